// The table's fixed geometry: where each column and card lies, and what the
// pointer is over (a column, the stock or nothing) and how many cards it takes.
#ifndef VELMORA_GEOMETRIA_H
#define VELMORA_GEOMETRIA_H

#include "struct.h"

// The x of column 0..9.
int x_da_coluna(int coluna);
int coordenada_x(int x);
int coordenada_y(pilha *p);
int identifica_click_x(int x, int y);
int identifica_click_y(int y, int y_carta);
int qtd_cartas_mov(int y, int y_topo, pilha *coluna);

#endif
