// The table's fixed geometry: where each column and card lies, what the
// pointer is over (a column, the stock or nothing) and how many cards it
// takes, and a pile moved onto a column at its places.
#ifndef VELMORA_GEOMETRIA_H
#define VELMORA_GEOMETRIA_H

#include "struct.h"

// The x of column 0..9, of stock pile 0..4 and of completed pile 0..7.
int x_da_coluna(int coluna);
int x_do_estoque(int k);
int x_da_completa(int k);
// The last pointer x column 0..9 answers to (its range begins at its x).
int fim_da_faixa(int coluna);
int coordenada_x(int x);
int coordenada_y(pilha *p);
int identifica_click_x(int x, int y);
int identifica_click_y(int y, int y_carta);
int qtd_cartas_mov(int y, int y_topo, pilha *coluna);

// Moves every card of `origem` onto `destino`, one by one from the top.  Mode
// 1 lays each card on column `destino` at the x of the column under
// `x_ponteiro` and the column's next y; any other mode keeps each card's
// position.  A pile operation that needs the table's places, so it lives here:
// the pile below knows none.
void movimentar_pilha(pilha *origem, pilha *destino, int modo, int x_ponteiro);

#endif
