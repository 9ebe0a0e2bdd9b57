// The shell: start-up, the frame loop and shutdown.
#ifndef VELMORA_MAIN_H
#define VELMORA_MAIN_H

#include <allegro.h>
#include "fechar.h"
#include "imagens.h"
#include "imagens_das_telas.h"
#include "telas.h"

// Starts the library and opens the window at the scale asked for (0: chosen
// from the desktop), with the mouse; the keyboard comes with init_teclado.
void init(int escala_pedida);
void init_teclado(void);
void deinit(void);

#endif
