#include "regras.h"
#include "cartas.h"
#include "geometria.h"
#include "pilha.h"

#include <stdlib.h>
#include <time.h>

// ================================================================ the deal

// Ranks of the two packs by deck slot: ace to king, eight times over.
static const int baralho[NUM_CARTAS] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
};

int posto_do_slot(int slot)
{
    return baralho[slot];
}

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

int fechadas_da_distribuicao(int coluna)
{
    // The deal goes round the columns, card 1 on column 0, the first cards face down.
    int n = 0;
    for (int carta = 1; carta < PRIMEIRA_ABERTA; carta++)
        n += (carta - 1) % NUM_COLUNAS == coluna;
    return n;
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
        dar_carta(copia, nivel, &j->pilhas[PILHA_ESTOQUE + k], x_do_estoque(k), Y_ESTOQUE, 0);
    }

    j->nivel = nivel;
    j->cumulativa = CUMULATIVA_INICIAL;
    j->efetuadas = 0;
    j->mensagem = MSG_NENHUMA;
    entre_quadros(j);
}

void entre_quadros(jogo *j)
{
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
    int x = x_da_completa(c - PILHA_COMPLETA);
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
