// What reaches the window: a frame, or only some rectangles of it, and never
// a picture the window already shows, since the copy is most of a frame's
// cost (and, on X11, of the X server's).
#ifndef VELMORA_ENVIO_H
#define VELMORA_ENVIO_H

#include <allegro.h>
#include "retangulos.h"

// Copies `buffer` onto `destino` (the screen), unless it holds the very picture
// `destino` shows.  Returns 1 when it copied, 0 when it left `destino` as it was.
int mostrar_quadro_em(BITMAP *buffer, BITMAP *destino);

// Copies onto `destino` the rectangles `r` of `buffer` (in its pixels) that
// differ from what `destino` shows; rectangles that overlap go as the one
// that holds both.  When what `destino` shows is not known (the first frame
// sent to it), the whole frame goes.  Returns how many rectangles it copied.
int mostrar_retangulos_em(BITMAP *buffer, BITMAP *destino, const retangulo *r, int n);

// The pixels copied by both since the program began.
long pixels_enviados(void);

#endif
