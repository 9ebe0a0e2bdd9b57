// One card: its picture and the suit of a deck slot.
#ifndef VELMORA_CARTAS_H
#define VELMORA_CARTAS_H

#include <allegro.h>

// Datafile entry of the face of a card, or -1 when rank or suit is out of range.
int entrada_face(int num, int naipe);

// Datafile entry of a card's picture: its face, or the back when it lies face
// down; -1 for a face-up card whose rank or suit is out of range.
int entrada_da_carta(int face, int num, int naipe);

// Draws one card, face or back, with its top-left corner at (x, y).
// A face-up card whose rank or suit is out of range draws nothing.
void imprimir_bmp(int x, int y, int face, int num, int naipe, BITMAP *destino, DATAFILE *dados);

// Suit of deck slot 0..103 at a level 1..3.
int determina_naipe(int slot, int nivel);

#endif
