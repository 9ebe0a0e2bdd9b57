// The scale: the game decides everything in its 800 x 600 space and this
// module alone turns that into the pixels of a window s times as big.  The
// shell, the table and the cards draw only through these functions.
#ifndef VELMORA_ESCALA_H
#define VELMORA_ESCALA_H

#include <allegro.h>
#include "retangulos.h"

#define ESCALA_MAXIMA 2

// The scale of this run, 1 or 2; 1 until it is set.
void definir_escala(int s);
int escala(void);

// The frame every screen is composed in: the window's size, the screen's depth.
BITMAP *criar_quadro(void);
// Fills the frame with colour 0.
void limpar(BITMAP *destino);
// The same, then the picture `fundo` drawn opaque at the frame's corner: the
// picture where it reaches and colour 0 elsewhere, with only what the picture
// leaves uncovered cleared (the frame is written once, not twice).
void limpar_com_fundo(BITMAP *destino, BITMAP *fundo);

// A picture whole, its corner at (x, y) of the 800 x 600 space: opaque,
// skipping the mask colour, or as a sprite.  At scale s the picture is the
// one drawn for that scale, s times the 1x size.
void desenhar_opaca(BITMAP *destino, BITMAP *imagem, int x, int y);
void desenhar_mascarada(BITMAP *destino, BITMAP *imagem, int x, int y);
void desenhar_sprite(BITMAP *destino, BITMAP *imagem, int x, int y);

// How wide a picture is in the 800 x 600 space.
int largura_no_jogo(BITMAP *imagem);
// Where a picture drawn with its corner at (x, y) lies in the 800 x 600
// space, every pixel of it included; where a text written at (x, y) lies.
retangulo retangulo_da_imagem(BITMAP *imagem, int x, int y);
retangulo retangulo_do_texto(int x, int y, const char *texto);

// Drawing into `destino` reaches only the rectangle `r` of the 800 x 600
// space until sem_recorte; a part of a frame is drawn again so.
void recortar(BITMAP *destino, const retangulo *r);
void sem_recorte(BITMAP *destino);
// The rectangle `r` of `origem`, a frame of the window's size, onto the same
// place of `destino`.
void copiar_parte(BITMAP *origem, BITMAP *destino, const retangulo *r);

// A text in the library's 8 x 8 font, background left as it is; at scale 2
// every glyph pixel is doubled, so it stays a crisp pixel font.
void escrever_texto(BITMAP *destino, int x, int y, int cor, const char *texto);

// The outline of the rectangle (x1, y1)..(x2, y2), both corners included:
// at scale 2 the doubled rectangle, with lines two pixels wide.
void desenhar_contorno(BITMAP *destino, int x1, int y1, int x2, int y2, int cor);

// The frame to the window.
void copiar_para_tela(BITMAP *quadro);
// Only the rectangles `r` of the frame, in the 800 x 600 space, to the window:
// what changed since the frame it shows.
void copiar_retangulos_para_tela(BITMAP *quadro, const retangulo *r, int n);

// The pointer in the 800 x 600 space: the window position divided by the
// scale, rounding down.  Right after a test of the button that took a press,
// the place of that press (see posicao_do_ponteiro).
void ler_ponteiro(int *x, int *y);

#endif
