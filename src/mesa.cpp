/*
 * Draws the table screen into a bitmap from the game record and the datafile's pictures, with
 * later layers covering earlier ones. imprimir_mesa composes the still table and
 * imprimir_quadro_arrasto adds the held hand, the hint and the status lines. For cheaper drag
 * frames, imprimir_base_arrasto composes the still part once. remendar_arrasto then copies back
 * from it the rectangles the last frame covered and redraws over them, using retangulo_mao's
 * placement, which matches imprimir_pilha_mouse card for card.
 */
#include "mesa.h"
#include "cartas.h"
#include "escala.h"

#include <stdio.h>

int cor_amarela(void)
{
    return makecol(255, 255, 0);
}

void escrever(BITMAP *destino, int x, int y, const char *texto)
{
    escrever_texto(destino, x, y, cor_amarela(), texto);
}

void imprimir_pilha(pilha *p, BITMAP *destino, DATAFILE *dados)
{
    // Top card first, so the bottom card lies uppermost where cards overlap.
    for (carta *c = *p; c != NULL; c = c->next)
        imprimir_bmp(c->x, c->y, c->face, c->num, c->naipe, destino, dados);
}

void imprimir_pilha_mouse(pilha *mao, int x, int y, BITMAP *destino, DATAFILE *dados)
{
    // Centred across the pointer, the top edge 30 pixels above it, each card 30 lower.
    int k = 0;
    // Card k's top edge is y - PASSO_ABERTA + k·PASSO_ABERTA, so the top card sits at y -
    // PASSO_ABERTA and the third (k = 2) at y + PASSO_ABERTA. Each later card is drawn over the
    // one before.
    for (carta *c = *mao; c != NULL; c = c->next, k++)
        imprimir_bmp(x - LARGURA_CARTA / 2, y - PASSO_ABERTA + PASSO_ABERTA * k, c->face, c->num, c->naipe,
                     destino, dados);
}

void area(BITMAP *destino)
{
    // Outlines start at X_CONTORNO and repeat every PASSO_CONTORNO while their left edge is at
    // most LARGURA_TELA.
    for (int x = X_CONTORNO; x <= LARGURA_TELA; x += PASSO_CONTORNO)
        desenhar_contorno(destino, x, Y_CONTORNO_1, x + LARGURA_CONTORNO, Y_CONTORNO_2, cor_amarela());
}

void imprime_nivel(int nivel, BITMAP *destino)
{
    const char *linha1, *linha2;
    switch (nivel) {
    case NIVEL_DIFICIL:
        linha1 = TXT_DIFICIL_1;
        linha2 = TXT_DIFICIL_2;
        break;
    case NIVEL_MEDIO:
        linha1 = TXT_MEDIO_1;
        linha2 = TXT_MEDIO_2;
        break;
    case NIVEL_FACIL:
        linha1 = TXT_FACIL_1;
        linha2 = TXT_FACIL_2;
        break;
    // Any other level draws no caption.
    default:
        return;
    }
    escrever(destino, TXT_X, TXT_NIVEL_Y1, linha1);
    escrever(destino, TXT_X, TXT_NIVEL_Y2, linha2);
}

// Draws a pile bottom card first, through the scratch pile, so its top card is seen.
static void imprimir_pela_base(jogo *j, int indice, BITMAP *destino, DATAFILE *dados)
{
    // The scratch pile must be empty on entry, or its cards would be drawn too; emptying it
    // afterwards keeps that true for the next call. The copy is pushed from the top down, so its
    // head is the bottom card, drawn first and covered by the rest.
    pilha *rascunho = &j->pilhas[PILHA_RASCUNHO];
    inverter_pilha(&j->pilhas[indice], rascunho);
    imprimir_pilha(rascunho, destino, dados);
    esvaziar_pilha(rascunho);
}

void imprimir_mesa(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    limpar_com_fundo(buffer, fundo);
    desenhar_opaca(buffer, painel, PAINEL_X, PAINEL_Y);
    area(buffer);
    imprime_nivel(j->nivel, buffer);
    for (int k = 0; k < NUM_COLUNAS; k++)
        imprimir_pela_base(j, k, buffer, dados);
    // All cards of a stock pile share one place; the leftmost pile ends on top.
    for (int k = PILHA_ESTOQUE + NUM_ESTOQUES - 1; k >= PILHA_ESTOQUE; k--)
        imprimir_pilha(&j->pilhas[k], buffer, dados);
    for (int k = PILHA_COMPLETA; k < PILHA_COMPLETA + NUM_COMPLETAS; k++)
        imprimir_pela_base(j, k, buffer, dados);
}

void imprimir_mensagem(jogo *j, BITMAP *destino)
{
    // A message with no case here, none included, draws nothing. The empty-column warning uses
    // three lines at positions of its own.
    switch (j->mensagem) {
    case MSG_EFETUADA:
        escrever(destino, TXT_X, TXT_MENSAGEM_Y, TXT_EFETUADA);
        break;
    case MSG_NAO_EFETUADA:
        escrever(destino, TXT_X, TXT_MENSAGEM_Y, TXT_NAO_EFETUADA);
        break;
    case MSG_DADAS:
        escrever(destino, TXT_X, TXT_MENSAGEM_Y, TXT_DADAS);
        break;
    case MSG_SEM_CARTAS:
        escrever(destino, TXT_X, TXT_MENSAGEM_Y, TXT_SEM_CARTAS);
        break;
    case MSG_COLUNA_VAZIA:
        escrever(destino, TXT_ATENCAO_X, TXT_ATENCAO_Y, TXT_ATENCAO);
        escrever(destino, TXT_AVISO_X, TXT_AVISO_Y1, TXT_AVISO_1);
        escrever(destino, TXT_AVISO_X, TXT_AVISO_Y2, TXT_AVISO_2);
        break;
    default:
        break;
    }
}

// The status lines: the two counters and how to leave.
struct linha_de_status {
    int x, y;
    char texto[64];
};
// Shared by imprimir_status and remendar_arrasto, so a patched frame writes the same texts at the
// same places as a whole one. snprintf cuts a counter line at 63 characters.
static void linhas_de_status(jogo *j, linha_de_status l[3])
{
    l[0] = {TXT_X, TXT_CUMULATIVA_Y, ""};
    snprintf(l[0].texto, sizeof l[0].texto, TXT_CUMULATIVA, j->cumulativa);
    l[1] = {TXT_X, TXT_EFETUADAS_Y, ""};
    snprintf(l[1].texto, sizeof l[1].texto, TXT_EFETUADAS, j->efetuadas);
    l[2] = {TXT_SAIR_X, TXT_SAIR_Y, TXT_SAIR};
}

void imprimir_status(jogo *j, BITMAP *destino)
{
    linha_de_status l[3];
    linhas_de_status(j, l);
    for (int i = 0; i < 3; i++)
        escrever(destino, l[i].x, l[i].y, l[i].texto);
}

void imprimir_quadro_arrasto(jogo *j, int x, int y, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    imprimir_mesa(j, buffer, painel, fundo, dados);
    imprimir_pilha_mouse(&j->pilhas[PILHA_MAO], x, y, buffer, dados);
    // While dragging, the only message is the hint over a target that takes the hand.
    if (j->acao == ACAO_JOGAR)
        escrever(buffer, TXT_X, TXT_MENSAGEM_Y, TXT_POSSIVEL);
    imprimir_status(j, buffer);
}

retangulo retangulo_mao(pilha *mao, int x, int y, DATAFILE *dados)
{
    retangulo r = {0, 0, 0, 0};
    int k = 0;
    // k advances even for a card with no picture entry, so each card's place matches
    // imprimir_pilha_mouse's. The bounds come from each card's own bitmap, which must already be
    // loaded.
    for (carta *c = *mao; c != NULL; c = c->next, k++) {
        int e = entrada_da_carta(c->face, c->num, c->naipe);
        if (e < 0)
            continue;
        retangulo carta_r = retangulo_da_imagem((BITMAP *)dados[e].dat, x - LARGURA_CARTA / 2,
                                                y - PASSO_ABERTA + PASSO_ABERTA * k);
        r = uniao(&r, &carta_r);
    }
    return r;
}

retangulo retangulo_dica(void)
{
    return retangulo_do_texto(TXT_X, TXT_MENSAGEM_Y, TXT_POSSIVEL);
}

void imprimir_base_arrasto(jogo *j, BITMAP *base, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    imprimir_mesa(j, base, painel, fundo, dados);
    imprimir_status(j, base);
}

void remendar_arrasto(jogo *j, int x, int y, const retangulo *restaurar, int n, BITMAP *buffer, BITMAP *base,
                      DATAFILE *dados)
{
    // Restoring first erases the last frame's hand and hint; the new ones are then drawn over the
    // base.
    for (int i = 0; i < n; i++)
        copiar_parte(base, buffer, &restaurar[i]);
    imprimir_pilha_mouse(&j->pilhas[PILHA_MAO], x, y, buffer, dados);
    // Over the hand, as in the frame composed whole: the hint, and the status
    // lines where the hand covers them (elsewhere they are the base's).
    if (j->acao == ACAO_JOGAR)
        escrever(buffer, TXT_X, TXT_MENSAGEM_Y, TXT_POSSIVEL);
    retangulo mao = retangulo_mao(&j->pilhas[PILHA_MAO], x, y, dados);
    linha_de_status l[3];
    linhas_de_status(j, l);
    // A line the hand misses stays as the restored base shows it. A line the hand crosses was just
    // covered by it, so it is written back on top.
    for (int i = 0; i < 3; i++) {
        retangulo t = retangulo_do_texto(l[i].x, l[i].y, l[i].texto);
        if (cruzam(&mao, &t))
            escrever(buffer, l[i].x, l[i].y, l[i].texto);
    }
}
