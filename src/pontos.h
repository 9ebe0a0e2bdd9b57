// Where on the table a press or a drop acts for a given card or column of a
// game: points of the 800 by 600 game space that the game's own hit tests
// answer as asked.  A tap or a key that stands for a drag (the browser's)
// is made as a press at one and a release at the other.
#ifndef VELMORA_PONTOS_H
#define VELMORA_PONTOS_H

#include "regras.h"

// A point of the visible part of card `indice` of column `coluna` (0 = the
// top card): the whole card for the top one, the strip the card above leaves
// for any other, and never in the stock's band, where no column is hit.
// Returns 1, or 0 when there is no such card or no such point in the window.
int ponto_da_carta(const jogo *j, int coluna, int indice, int *x, int *y);

// A point where the drop rule takes a run let go over column `coluna`: over
// its top card, or anywhere on an empty column's place.  Returns 1, or 0 when
// there is none in the window (a column grown past its foot), or no such column.
int ponto_de_soltar(const jogo *j, int coluna, int *x, int *y);

#endif
