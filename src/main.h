// The shell: start-up, the frame loop and shutdown.
#ifndef VELMORA_MAIN_H
#define VELMORA_MAIN_H

#include <allegro.h>
#include "fechar.h"
#include "imagens.h"
#include "telas.h"

// Starts the library and opens the window at the scale asked for (0: chosen
// from the desktop), with the mouse; the keyboard comes with init_teclado.
void init(int escala_pedida);
void init_teclado(void);
// The pictures the title menu draws, pressed buttons too: those the first frame
// waits for.
#define NUM_IMAGENS_DO_MENU 6
extern const int IMAGENS_DO_MENU[NUM_IMAGENS_DO_MENU];
// The image datafile of a scale.
const char *arquivo_de_imagens(int s);
void deinit(void);

#endif
