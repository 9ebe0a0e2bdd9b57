// The table in words, for a screen reader (the browser's live region): a
// card's name, the place of a card in its column, the whole table.  Plain
// functions of the game record, in Brazilian Portuguese, UTF-8.
#ifndef VELMORA_FALAS_H
#define VELMORA_FALAS_H

#include "regras.h"

// Room for anything said here, the whole table with every card on it.
#define TAMANHO_FALA 4096

// Each writes its text into `texto` (`tamanho` bytes, never past them) and
// returns its length in bytes; 0, with "", for something that is not there.

// "7 de copas", "ás de espadas", "rei de ouros".
int nome_da_carta(int num, int naipe, char *texto, int tamanho);

// Card `indice` of column `coluna` (0 = the top card) and the face-down cards
// beneath it: "coluna 3, 7 de copas, 2 cartas abaixo viradas"; an empty
// column is "coluna 4, vazia" whatever `indice` is.
int falar_lugar(const jogo *j, int coluna, int indice, char *texto, int tamanho);

// The whole table: each column's face-down cards counted and its face-up
// ones named from the deepest to the top card, then the stock's piles left
// and the runs lifted.
int falar_mesa(const jogo *j, char *texto, int tamanho);

#endif
