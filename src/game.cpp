#include "game.h"
#include "entrada.h"
#include "escala.h"
#include "mesa.h"
#include "relogio.h"

// ================================================================ the game's frame loop

void retratar_jogo(jogo *j, retrato_jogo *r)
{
    int n = 0;
    int *v = r->v;
    v[n++] = j->nivel;
    v[n++] = j->cumulativa;
    v[n++] = j->efetuadas;
    v[n++] = j->mensagem;
    v[n++] = j->resultado;
    for (int i = 0; i < NUM_PILHAS; i++) {
        // Each pile's cards, then a mark no card field takes, so piles cannot run together.
        for (carta *c = j->pilhas[i]; c != NULL && n + 6 <= TAMANHO_RETRATO; c = c->next) {
            v[n++] = c->x;
            v[n++] = c->y;
            v[n++] = c->face;
            v[n++] = c->num;
            v[n++] = c->naipe;
        }
        if (n < TAMANHO_RETRATO)
            v[n++] = -1000000 - i;
    }
    r->n = n;
}

int mesmo_retrato(const retrato_jogo *a, const retrato_jogo *b)
{
    if (a->n != b->n)
        return 0;
    for (int i = 0; i < a->n; i++)
        if (a->v[i] != b->v[i])
            return 0;
    return 1;
}

void imprimir_arrasto(jogo *j, int x, int y, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    // The rule decides first; the picture only shows what it decided.
    avaliar_destino(j, x, y);
    imprimir_quadro_arrasto(j, x, y, buffer, painel, fundo, dados);
}

namespace {

// The picture a drag's frames are patched from, the frame's size; made at
// the first drag and kept for the run.
BITMAP *base_do_arrasto = NULL;

BITMAP *base_para(BITMAP *buffer)
{
    BITMAP *b = base_do_arrasto;
    if (b != NULL && (b->w != buffer->w || b->h != buffer->h || bitmap_color_depth(b) != bitmap_color_depth(buffer))) {
        destroy_bitmap(b);
        b = NULL;
    }
    if (b == NULL)
        b = create_bitmap_ex(bitmap_color_depth(buffer), buffer->w, buffer->h);
    base_do_arrasto = b;
    return b;
}

}  // namespace

// Holds the picked-up run at the pointer until the button is released; the
// last evaluation decides the drop.  The first frame is composed whole over a
// base picture of the table without the hand; every later one only takes back
// from the base what the last frame drew over it (the hand, the hint), draws
// them where they are now and sends just those rectangles.
static void arrastar(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    BITMAP *base = base_para(buffer);
    retangulo mao_antes = {0, 0, 0, 0}, tudo = {0, 0, LARGURA_TELA, ALTURA_TELA};
    const retangulo nada = {0, 0, 0, 0}, dica = retangulo_dica();
    int primeiro = 1, x_antes = 0, y_antes = 0, dica_antes = 0;
    while (botao_esquerdo()) {
        j->acao = ACAO_NENHUMA;
        int x, y;
        ler_ponteiro(&x, &y);
        if (base == NULL) {
            imprimir_arrasto(j, x, y, buffer, painel, fundo, dados);
            copiar_para_tela(buffer);
            esperar_quadro();
            continue;
        }
        avaliar_destino(j, x, y);
        int com_dica = j->acao == ACAO_JOGAR;
        retangulo mao = retangulo_mao(&j->pilhas[PILHA_MAO], x, y, dados);
        if (primeiro) {
            imprimir_base_arrasto(j, base, painel, fundo, dados);
            remendar_arrasto(j, x, y, &tudo, 1, buffer, base, dados);
            copiar_para_tela(buffer);
        } else if (x != x_antes || y != y_antes || com_dica != dica_antes) {
            retangulo restaurar[2] = {mao_antes, dica_antes && !com_dica ? dica : nada};
            remendar_arrasto(j, x, y, restaurar, 2, buffer, base, dados);
            retangulo enviar[3] = {mao_antes, mao, dica_antes || com_dica ? dica : nada};
            copiar_retangulos_para_tela(buffer, enviar, 3);
        }
        primeiro = 0;
        mao_antes = mao;
        x_antes = x;
        y_antes = y;
        dica_antes = com_dica;
        esperar_quadro();
    }
}

int quadro_de_jogo(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    imprimir_mesa(j, buffer, painel, fundo, dados);
    if (botao_esquerdo()) {
        int x, y;
        ler_ponteiro(&x, &y);
        switch (pressionar(j, x, y)) {
        case PRESSAO_ARRASTO:
            arrastar(j, buffer, painel, fundo, dados);
            break;
        case PRESSAO_ESTOQUE:
            // A stock click acts at the release; nothing is drawn meanwhile.
            while (botao_esquerdo())
                esperar_quadro();
            break;
        }
    }
    int fim = concluir_quadro(j);
    // The hand going back changes neither the message nor the counters.
    imprimir_mensagem(j, buffer);
    imprimir_status(j, buffer);
    return fim;
}

static void tomar_chave(jogo *j, chave_jogo *k)
{
    retratar_jogo(j, &k->jogo);
    ler_entrada(&k->entrada);
}

static int mesma_chave(const chave_jogo *a, const chave_jogo *b)
{
    return mesmo_retrato(&a->jogo, &b->jogo) && mesma_entrada(&a->entrada, &b->entrada);
}

int passo_jogo(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados, repouso_jogo *r)
{
    chave_jogo agora;
    tomar_chave(j, &agora);
    r->composto = 0;
    if (r->valido && mesma_chave(&agora, &r->chave))
        return EM_JOGO;
    r->composto = 1;
    int fim = quadro_de_jogo(j, buffer, painel, fundo, dados);
    // A frame that changed nothing while it ran is the picture of its key.
    tomar_chave(j, &r->chave);
    r->valido = mesma_chave(&agora, &r->chave);
    return fim;
}

int novo_jogo(int nivel, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    jogo j;
    semear_jogo();
    distribuir(&j, nivel);
    repouso_jogo repouso;
    repouso.valido = 0;
    while (j.resultado == EM_JOGO) {
        if (key[KEY_ESC]) {
            j.resultado = SAIU;
            break;
        }
        // The frame that ends the game is not shown.
        if (passo_jogo(&j, buffer, painel, fundo, dados, &repouso) != EM_JOGO)
            break;
        if (repouso.composto)
            copiar_para_tela(buffer);
        esperar_quadro();
    }
    liberar_jogo(&j);
    return j.resultado;
}
