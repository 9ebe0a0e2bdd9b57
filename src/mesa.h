// The table picture: the piles, the hand at the pointer, the column outlines,
// the level caption, the panel with its status lines, and the messages.  It
// only reads the game record; every picture goes through the scale module.
#ifndef VELMORA_MESA_H
#define VELMORA_MESA_H

#include <allegro.h>
#include "pilha.h"
#include "regras.h"
#include "retangulos.h"

// Yellow, the colour of every text and outline.
int cor_amarela(void);
// Draws `texto` in yellow with a transparent background.
void escrever(BITMAP *destino, int x, int y, const char *texto);

void imprimir_pilha(pilha *p, BITMAP *destino, DATAFILE *dados);
void imprimir_pilha_mouse(pilha *mao, int x, int y, BITMAP *destino, DATAFILE *dados);
void area(BITMAP *destino);
void imprime_nivel(int nivel, BITMAP *destino);
// The whole table: background, panel, outlines, caption, columns, stock, completed piles.
void imprimir_mesa(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);
void imprimir_mensagem(jogo *j, BITMAP *destino);
void imprimir_status(jogo *j, BITMAP *destino);
// The frame of a drag with the hand held at (x, y), the target already
// evaluated: the table, the hand, the hint when the frame action is a drop,
// the status lines.
void imprimir_quadro_arrasto(jogo *j, int x, int y, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);

// ---------------------------------------------------------------- a drag, patched
// A drag changes only the hand and the hint between two frames, so its frames
// are patched from one picture composed at the pick-up instead of composed whole.
//
// Where the hand held at (x, y) is drawn, and where the hint is written.
retangulo retangulo_mao(pilha *mao, int x, int y, DATAFILE *dados);
retangulo retangulo_dica(void);
// The picture a drag's frames are patched from: the table without the hand
// (it is in the hand already), and the status lines.
void imprimir_base_arrasto(jogo *j, BITMAP *base, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);
// A frame of the drag made from the last one: the rectangles `restaurar` (what
// the last frame drew over the base) taken back from `base`, then the hand at
// (x, y), the hint when the frame action is a drop, and the status lines again
// where the hand covers them.  Equal to imprimir_quadro_arrasto's frame
// wherever the last frame was.
void remendar_arrasto(jogo *j, int x, int y, const retangulo *restaurar, int n, BITMAP *buffer, BITMAP *base,
                      DATAFILE *dados);

#endif
