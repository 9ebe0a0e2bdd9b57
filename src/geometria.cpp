/*
 * Turns the table's fixed constants into places: the x of each column, stock pile and completed
 * pile, the pointer's column or the stock, a column's next card y from its cards' faces, how many
 * cards a click takes, and a pile laid onto a column card by card.
 */
#include "geometria.h"
#include "constantes.h"
#include "pilha.h"

#include <stddef.h>

int x_da_coluna(int coluna)
{
    // Column 0 has an x of its own; column k otherwise sits at PASSO_COLUNA * k.
    return coluna == 0 ? X_COLUNA_0 : PASSO_COLUNA * coluna;
}

int x_do_estoque(int k)
{
    return X_ESTOQUE + PASSO_ESTOQUE * k;
}

int x_da_completa(int k)
{
    return X_COMPLETA + PASSO_COMPLETA * k;
}

int fim_da_faixa(int coluna)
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
    // The first column whose range holds x; an x between ranges gives NENHUM.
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
    // An empty pile gives Y_COLUNA.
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
        // This reduces to coordenada_y(coluna) - PASSO_ABERTA * i, so i = 2 takes the band from
        // two steps above the next y to one step above it.
        int borda = base - (ALTURA_CARTA - PASSO_ABERTA) - PASSO_ABERTA * i;
        if (y >= borda && y <= borda + PASSO_ABERTA)
            return i;
    }
    return 0;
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
