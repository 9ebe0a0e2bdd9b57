// The target a run is sent to when the player names the run and leaves the
// place to the game (a tap, a key): a function of the game record, under the
// same rules as a drag.
#ifndef VELMORA_ESCOLHA_H
#define VELMORA_ESCOLHA_H

#include "regras.h"

// How many cards a press on card `indice` of column `coluna` (0 = the top
// card) lifts, by the press's own rule at that card (ponto_da_carta); 0 when
// it lifts none (a face-down card, a card beneath the top run, no such card).
int cartas_levadas(const jogo *j, int coluna, int indice);

// Where the top `cartas` cards of column `coluna` go: a column whose top card
// is one rank above the deepest of them and of its suit, else one of any
// suit a rank above, else an empty column; among equals the nearest to the
// right, wrapping round.  Every column chosen takes the run when it is let go
// at ponto_de_soltar.  Returns the column 0..9, or -1 when the cards can go
// nowhere or are not what a press lifts (cartas_levadas).
int escolher_destino(const jogo *j, int coluna, int cartas);

#endif
