// The frame clock: every loop that shows a frame waits here for its next tick,
// so the game runs at a steady rate instead of as fast as the machine allows.
#ifndef VELMORA_RELOGIO_H
#define VELMORA_RELOGIO_H

#include <allegro.h>

#define QUADROS_POR_SEGUNDO 60

// Waits for the next tick of the clock.  A call that comes late returns at
// once and the ticks start again from then, so a slow frame is never
// followed by a burst of quick ones.
void esperar_quadro(void);

// Copies `buffer` to the screen, unless it holds the very picture copied last
// time: the window would show the same, and the copy is most of a frame's cost.
void mostrar_quadro(BITMAP *buffer);

#endif
