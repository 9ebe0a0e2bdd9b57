#include "game.h"
#include "cartas.h"
#include "entrada.h"
#include "escala.h"
#include "estado.h"
#include "guarda.h"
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

void comecar_arrasto(arrasto *a, BITMAP *buffer)
{
    a->base = base_para(buffer);
    a->primeiro = 1;
    a->x = a->y = a->dica = 0;
    a->mao = {0, 0, 0, 0};
}

void quadro_de_arrasto(arrasto *a, jogo *j, int x, int y, BITMAP *buffer, BITMAP *painel, BITMAP *fundo,
                       DATAFILE *dados)
{
    if (a->base == NULL) {
        // No room for the base: every frame composed whole, as it comes out the same.
        imprimir_arrasto(j, x, y, buffer, painel, fundo, dados);
        copiar_para_tela(buffer);
        return;
    }
    const retangulo nada = {0, 0, 0, 0}, dica = retangulo_dica(), tudo = {0, 0, LARGURA_TELA, ALTURA_TELA};
    avaliar_destino(j, x, y);
    int com_dica = j->acao == ACAO_JOGAR;
    retangulo mao = retangulo_mao(&j->pilhas[PILHA_MAO], x, y, dados);
    if (a->primeiro) {
        imprimir_base_arrasto(j, a->base, painel, fundo, dados);
        remendar_arrasto(j, x, y, &tudo, 1, buffer, a->base, dados);
        copiar_para_tela(buffer);
    } else if (x != a->x || y != a->y || com_dica != a->dica) {
        retangulo restaurar[2] = {a->mao, a->dica && !com_dica ? dica : nada};
        remendar_arrasto(j, x, y, restaurar, 2, buffer, a->base, dados);
        retangulo enviar[3] = {a->mao, mao, a->dica || com_dica ? dica : nada};
        copiar_retangulos_para_tela(buffer, enviar, 3);
    }
    a->primeiro = 0;
    a->mao = mao;
    a->x = x;
    a->y = y;
    a->dica = com_dica;
}

// Holds the picked-up run at the pointer until the button is released; the
// last evaluation decides the drop.
static void arrastar(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    arrasto a;
    comecar_arrasto(&a, buffer);
    while (botao_esquerdo()) {
        j->acao = ACAO_NENHUMA;
        int x, y;
        ler_ponteiro(&x, &y);
        quadro_de_arrasto(&a, j, x, y, buffer, painel, fundo, dados);
        entregar_estado_do_jogo(j, j->acao == ACAO_JOGAR, x, y);
        esperar_quadro();
    }
}

int quadro_de_jogo(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    imprimir_mesa(j, buffer, painel, fundo, dados);
    int arrastou = 0;
    if (botao_esquerdo()) {
        int x, y;
        ler_ponteiro(&x, &y);
        switch (pressionar(j, x, y)) {
        case PRESSAO_ARRASTO:
            arrastar(j, buffer, painel, fundo, dados);
            arrastou = 1;
            break;
        case PRESSAO_ESTOQUE:
            // A stock click acts at the release; nothing is drawn meanwhile.
            while (botao_esquerdo())
                esperar_quadro();
            break;
        }
    }
    int fim = concluir_quadro(j);
    // The buffer still holds the last frame of a drag, its hand, its hint and
    // its counters, which the message and the new counters would be written
    // over: the frame of the release shows the table as the drop left it.
    if (arrastou)
        imprimir_mesa(j, buffer, painel, fundo, dados);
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

// Plays the game `j` to its end, keeping it at every change of its record
// (a frame that changes nothing keeps nothing again), and keeping nothing
// once it is over; frees it and returns GANHOU, PERDEU or SAIU.
static int jogar(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    guarda g;
    comecar_guarda(&g);
    repouso_jogo repouso;
    repouso.valido = 0;
    while (j->resultado == EM_JOGO) {
        if (key[KEY_ESC]) {
            j->resultado = SAIU;
            break;
        }
        // The frame that ends the game is not shown.
        if (passo_jogo(j, buffer, painel, fundo, dados, &repouso) != EM_JOGO)
            break;
        // A frame not composed changed nothing, nor its record.
        if (repouso.composto) {
            guardar_jogo(j, &g);
            entregar_estado_do_jogo(j, 0, 0, 0);
            copiar_para_tela(buffer);
        }
        esperar_quadro();
    }
    esquecer_jogo(&g);
    liberar_jogo(j);
    return j->resultado;
}

int novo_jogo(int nivel, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    jogo j;
    semear_jogo();
    distribuir(&j, nivel);
    return jogar(&j, buffer, painel, fundo, dados);
}

int imagens_do_guardado(int *lista)
{
    jogo j;
    if (!ler_jogo_guardado(&j))
        return 0;
    bool usada[NUM_IMAGENS] = {false};
    usada[IMG_FUNDO] = usada[IMG_PAINEL] = true;
    for (int i = 0; i < NUM_PILHAS; i++)
        for (carta *c = j.pilhas[i]; c != NULL; c = c->next)
            usada[entrada_da_carta(c->face, c->num, c->naipe)] = true;
    liberar_jogo(&j);
    int n = 0;
    for (int i = 0; i < NUM_IMAGENS; i++)
        if (usada[i])
            lista[n++] = i;
    return n;
}

int quadro_do_guardado(BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    jogo j;
    if (!ler_jogo_guardado(&j))
        return 0;
    quadro_de_jogo(&j, buffer, painel, fundo, dados);
    liberar_jogo(&j);
    return 1;
}

int retomar_jogo(BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    jogo j;
    if (!ler_jogo_guardado(&j))
        return SAIU;
    return jogar(&j, buffer, painel, fundo, dados);
}
