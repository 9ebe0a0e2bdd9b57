// The shell: start-up, the frame loop and shutdown.
#ifndef VELMORA_MAIN_H
#define VELMORA_MAIN_H

#include <allegro.h>
#include "fechar.h"
#include "imagens.h"
#include "telas.h"

// Starts the library and opens the window at the scale asked for (0: chosen from the desktop).
void init(int escala_pedida);
// The image datafile of a scale.
const char *arquivo_de_imagens(int s);
void deinit(void);

#endif
