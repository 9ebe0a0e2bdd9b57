#include "game.h"
#include "cartas.h"
#include "entrada.h"
#include "escala.h"
#include "mesa.h"
#include "relogio.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

// ================================================================ card pile

void inicializar(pilha *p)
{
    *p = NULL;
}

void push(pilha *p, int x, int y, int face, int num, int naipe)
{
    carta *c = (carta *)malloc(sizeof(carta));
    if (c == NULL) {
        // Without memory a card would be lost; better to stop with a word than play on.
        allegro_message("Velmora: memoria insuficiente para as cartas.\n");
        exit(-1);
    }
    c->x = x;
    c->y = y;
    c->face = face;
    c->num = num;
    c->naipe = naipe;
    c->next = *p;
    *p = c;
}

void pop(pilha *p)
{
    carta *topo = *p;
    if (topo == NULL)
        return;
    *p = topo->next;
    free(topo);
}

int vazia(pilha *p)
{
    return *p == NULL;
}

int count_pilha(pilha *p)
{
    int n = 0;
    for (carta *c = *p; c != NULL; c = c->next)
        n++;
    return n;
}

int count_pilha_seq(pilha *p)
{
    carta *topo = *p;
    if (topo == NULL)
        return 0;
    // The top card counts whatever its face; below it the run goes on while
    // the cards are face up, of the top card's suit and one rank higher each.
    int n = 1;
    int acima = topo->num;
    for (carta *c = topo->next; c != NULL; c = c->next) {
        if (c->naipe != topo->naipe || c->face != 1 || c->num != acima + 1)
            break;
        acima = c->num;
        n++;
    }
    return n;
}

int top_x(pilha *p) { return *p ? (*p)->x : 0; }
int top_y(pilha *p) { return *p ? (*p)->y : 0; }
int top_face(pilha *p) { return *p ? (*p)->face : 0; }
int top_num(pilha *p) { return *p ? (*p)->num : 0; }
int top_naipe(pilha *p) { return *p ? (*p)->naipe : 0; }

void esvaziar_pilha(pilha *p)
{
    while (*p != NULL)
        pop(p);
}

void inverter_pilha(pilha *origem, pilha *destino)
{
    for (carta *c = *origem; c != NULL; c = c->next)
        push(destino, c->x, c->y, c->face, c->num, c->naipe);
}

void movimentar_pilha(pilha *origem, pilha *destino, int modo, int x_ponteiro)
{
    int x_coluna = coordenada_x(x_ponteiro);
    while (*origem != NULL) {
        carta *c = *origem;
        if (modo == 1)
            push(destino, x_coluna, coordenada_y(destino), c->face, c->num, c->naipe);
        else
            push(destino, c->x, c->y, c->face, c->num, c->naipe);
        pop(origem);
    }
}

// ================================================================ table geometry

static int x_da_coluna(int coluna)
{
    return coluna == 0 ? X_COLUNA_0 : PASSO_COLUNA * coluna;
}

static int fim_da_faixa(int coluna)
{
    // Two columns answer to a narrower range than the rest.
    if (coluna == 0)
        return FIM_FAIXA_COLUNA_0;
    if (coluna == 5)
        return FIM_FAIXA_COLUNA_5;
    return x_da_coluna(coluna) + LARGURA_FAIXA;
}

static int coluna_de_x(int x)
{
    for (int k = 0; k < NUM_COLUNAS; k++)
        if (x >= x_da_coluna(k) && x <= fim_da_faixa(k))
            return k;
    return NENHUM;
}

int coordenada_x(int x)
{
    int k = coluna_de_x(x);
    return k == NENHUM ? NENHUM : x_da_coluna(k);
}

int coordenada_y(pilha *p)
{
    int y = Y_COLUNA;
    for (carta *c = *p; c != NULL; c = c->next)
        y += c->face == 0 ? PASSO_FECHADA : PASSO_ABERTA;
    return y;
}

int identifica_click_x(int x, int y)
{
    // Inside the stock band no column is ever hit.
    if (y >= FAIXA_ESTOQUE_Y1 && y <= FAIXA_ESTOQUE_Y2)
        return (x >= FAIXA_ESTOQUE_X1 && x <= FAIXA_ESTOQUE_X2) ? ALVO_ESTOQUE : NENHUM;
    return coluna_de_x(x);
}

int identifica_click_y(int y, int y_carta)
{
    return y >= y_carta && y <= y_carta + ALTURA_CARTA;
}

int qtd_cartas_mov(int y, int y_topo, pilha *coluna)
{
    int r = count_pilha_seq(coluna);
    if (r == 0)
        return 0;
    if (identifica_click_y(y, y_topo))
        return 1;
    // Bottom edge of the top card, as if it lay face up at the column's next y.
    int base = coordenada_y(coluna) + ALTURA_CARTA - PASSO_ABERTA;
    for (int i = 2; i <= r; i++) {
        int borda = base - (ALTURA_CARTA - PASSO_ABERTA) - PASSO_ABERTA * i;
        if (y >= borda && y <= borda + PASSO_ABERTA)
            return i;
    }
    return 0;
}

// ================================================================ the deal

// Ranks of the two packs by deck slot: ace to king, eight times over.
static const int baralho[NUM_CARTAS] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
};

unsigned semente_do_relogio(time_t agora)
{
    // Halved: two games begun within the same two seconds get the same deal.
    return (unsigned)agora / 2;
}

void semear_jogo(void)
{
    srand(semente_do_relogio(time(NULL)));
}

// Draws a slot not yet dealt and pushes its card; a slot already dealt is drawn again.
static void dar_carta(int copia[], int nivel, pilha *p, int x, int y, int face)
{
    int slot;
    do
        slot = rand() % NUM_CARTAS;
    while (copia[slot] == 0);
    push(p, x, y, face, copia[slot], determina_naipe(slot, nivel));
    copia[slot] = 0;
}

void distribuir(jogo *j, int nivel)
{
    int copia[NUM_CARTAS];
    for (int s = 0; s < NUM_CARTAS; s++)
        copia[s] = baralho[s];
    for (int i = 0; i < NUM_PILHAS; i++)
        inicializar(&j->pilhas[i]);

    int coluna = 0, y = Y_COLUNA, face = 0;
    for (int n = 1; n <= CARTAS_NAS_COLUNAS; n++) {
        if (coluna >= NUM_COLUNAS) {
            coluna = 0;
            y += face ? PASSO_ABERTA : PASSO_FECHADA;
        }
        face = n >= PRIMEIRA_ABERTA;
        dar_carta(copia, nivel, &j->pilhas[coluna], x_da_coluna(coluna), y, face);
        coluna++;
    }
    for (int n = CARTAS_NAS_COLUNAS; n < NUM_CARTAS; n++) {
        int k = (n - CARTAS_NAS_COLUNAS) % NUM_ESTOQUES;
        dar_carta(copia, nivel, &j->pilhas[PILHA_ESTOQUE + k], X_ESTOQUE + PASSO_ESTOQUE * k, Y_ESTOQUE, 0);
    }

    j->nivel = nivel;
    j->cumulativa = CUMULATIVA_INICIAL;
    j->efetuadas = 0;
    j->mensagem = MSG_NENHUMA;
    j->acao = ACAO_NENHUMA;
    j->origem = 0;
    j->destino = 0;
    j->destino_x = 0;
    j->coluna_completa = 0;
    j->resultado = EM_JOGO;
}

void liberar_jogo(jogo *j)
{
    for (int i = 0; i < NUM_PILHAS; i++)
        esvaziar_pilha(&j->pilhas[i]);
}

// ================================================================ play and rules

int pressionar(jogo *j, int x, int y)
{
    j->acao = ACAO_NENHUMA;
    int p = identifica_click_x(x, y);
    if (p >= 0 && p < NUM_COLUNAS)
        return pegar_cartas(j, p, y) > 0 ? PRESSAO_ARRASTO : PRESSAO_NADA;
    if (p == ALVO_ESTOQUE) {
        j->acao = ACAO_DAR;
        return PRESSAO_ESTOQUE;
    }
    return PRESSAO_NADA;
}

int pegar_cartas(jogo *j, int coluna, int y)
{
    pilha *col = &j->pilhas[coluna];
    int n = vazia(col) ? 0 : qtd_cartas_mov(y, top_y(col), col);
    if (n == 0)
        return 0;
    j->origem = coluna;
    // The hand ends with the deepest picked-up card, the run's highest, on top.
    pilha *mao = &j->pilhas[PILHA_MAO];
    for (int i = 0; i < n; i++) {
        push(mao, top_x(col), top_y(col), top_face(col), top_num(col), top_naipe(col));
        pop(col);
    }
    return n;
}

void avaliar_destino(jogo *j, int x, int y)
{
    int t = identifica_click_x(x, y);
    j->destino = t;
    j->destino_x = x;
    if (t < 0 || t >= NUM_COLUNAS) {
        j->acao = ACAO_DEVOLVER;
        return;
    }
    // Suits are not compared, and the target may be the source column itself.
    pilha *alvo = &j->pilhas[t];
    int cabe = vazia(alvo) ||
               (identifica_click_y(y, top_y(alvo)) && top_num(&j->pilhas[PILHA_MAO]) == top_num(alvo) - 1);
    j->acao = cabe ? ACAO_JOGAR : ACAO_DEVOLVER;
}

// A face-down card left on top of a column is turned face up where it lies.
static void virar_topo(pilha *coluna)
{
    if (vazia(coluna) || top_face(coluna) != 0)
        return;
    int x = top_x(coluna), y = top_y(coluna), num = top_num(coluna), naipe = top_naipe(coluna);
    pop(coluna);
    push(coluna, x, y, 1, num, naipe);
}

static void procurar_sequencia(jogo *j)
{
    for (int k = 0; k < NUM_COLUNAS; k++) {
        if (count_pilha_seq(&j->pilhas[k]) == NUM_POSTOS) {
            // A completed run goes first, whatever else the frame had to do.
            j->acao = ACAO_RETIRAR;
            j->coluna_completa = k;
            return;
        }
    }
}

static void jogar(jogo *j)
{
    movimentar_pilha(&j->pilhas[PILHA_MAO], &j->pilhas[j->destino], 1, j->destino_x);
    virar_topo(&j->pilhas[j->origem]);
    j->efetuadas++;
    j->cumulativa--;
    j->mensagem = MSG_EFETUADA;
}

static void devolver(jogo *j)
{
    movimentar_pilha(&j->pilhas[PILHA_MAO], &j->pilhas[j->origem], 0, 0);
    j->mensagem = MSG_NAO_EFETUADA;
}

static void dar_cartas(jogo *j)
{
    pilha *estoque = NULL;
    for (int k = 0; k < NUM_ESTOQUES && estoque == NULL; k++)
        if (!vazia(&j->pilhas[PILHA_ESTOQUE + k]))
            estoque = &j->pilhas[PILHA_ESTOQUE + k];
    if (estoque == NULL) {
        j->mensagem = MSG_SEM_CARTAS;
        return;
    }
    for (int k = 0; k < NUM_COLUNAS; k++) {
        if (vazia(&j->pilhas[k])) {
            j->mensagem = MSG_COLUNA_VAZIA;
            return;
        }
    }
    for (int k = 0; k < NUM_COLUNAS; k++) {
        pilha *col = &j->pilhas[k];
        push(col, coordenada_x(top_x(col)), coordenada_y(col), 1, top_num(estoque), top_naipe(estoque));
        pop(estoque);
    }
    j->mensagem = MSG_DADAS;
}

static void retirar_sequencia(jogo *j)
{
    int c = PILHA_COMPLETA;
    while (c < PILHA_COMPLETA + NUM_COMPLETAS - 1 && !vazia(&j->pilhas[c]))
        c++;
    int x = X_COMPLETA + PASSO_COMPLETA * (c - PILHA_COMPLETA);
    pilha *col = &j->pilhas[j->coluna_completa];
    // The ace goes first, so the king ends on top.
    for (int i = 0; i < NUM_POSTOS; i++) {
        push(&j->pilhas[c], x, Y_COMPLETA, top_face(col), top_num(col), top_naipe(col));
        pop(col);
    }
    virar_topo(col);
    j->cumulativa += BONUS_SEQUENCIA;
}

void passo_regras(jogo *j)
{
    procurar_sequencia(j);
    switch (j->acao) {
    case ACAO_JOGAR:
        jogar(j);
        break;
    case ACAO_DEVOLVER:
        devolver(j);
        break;
    case ACAO_DAR:
        dar_cartas(j);
        break;
    case ACAO_RETIRAR:
        retirar_sequencia(j);
        break;
    default:
        break;
    }
}

void devolver_mao(jogo *j)
{
    // No message and no count: the cards simply go back where they lay.
    movimentar_pilha(&j->pilhas[PILHA_MAO], &j->pilhas[j->origem], 0, 0);
}

int testar_resultado(jogo *j)
{
    int cheias = 0;
    while (cheias < NUM_COMPLETAS && count_pilha(&j->pilhas[PILHA_COMPLETA + cheias]) == NUM_POSTOS)
        cheias++;
    if (cheias == NUM_COMPLETAS)
        j->resultado = GANHOU;
    else if (j->cumulativa < j->efetuadas)
        j->resultado = PERDEU;
    return j->resultado;
}

int concluir_quadro(jogo *j)
{
    passo_regras(j);
    if (testar_resultado(j) != EM_JOGO)
        return j->resultado;
    devolver_mao(j);
    j->acao = ACAO_NENHUMA;
    return EM_JOGO;
}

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

// Holds the picked-up run at the pointer until the button is released; the
// last evaluation decides the drop.
static void arrastar(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados)
{
    while (botao_esquerdo()) {
        j->acao = ACAO_NENHUMA;
        int x, y;
        ler_ponteiro(&x, &y);
        imprimir_arrasto(j, x, y, buffer, painel, fundo, dados);
        copiar_para_tela(buffer);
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
