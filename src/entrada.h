// The left button as the game reads it.  The library samples the button in
// the background; a press and release that both fall between two frames
// would be lost to a loop that reads the button's state once a frame, so
// every press is also counted as it happens, in the library's mouse callback.
#ifndef VELMORA_ENTRADA_H
#define VELMORA_ENTRADA_H

#include <allegro.h>

// Hands the library our mouse callback; after install_mouse.
void instalar_entrada(void);

// What the callback does with the library's flags (MOUSE_FLAG_*).
void registrar_mouse(int flags);

// Is the left button down?  A press not yet seen by this test counts as
// down once, even if the button is already up again, so a press shorter than
// a frame is held for exactly one test.
int botao_esquerdo(void);

// The pointer in window pixels: after a test of the button that took a
// press, once, the place of that press; otherwise where the pointer is now.
void posicao_do_ponteiro(int *x, int *y);

// Everything the input can change on screen, to tell whether a frame must be
// composed again: the button, the presses seen so far, and the pointer while
// the button is down or a press is yet to be seen.
struct estado_entrada {
    int x, y;            // the pointer, in window pixels; -1 when it counts for nothing
    unsigned botao;      // presses counted by the callback, and whether it is down
    unsigned vistas;     // presses seen by botao_esquerdo
};
void ler_entrada(estado_entrada *e);
int mesma_entrada(const estado_entrada *a, const estado_entrada *b);

#endif
