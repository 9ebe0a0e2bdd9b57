// Pictures that come while the game runs (the browser's pieces): each one
// checked as the datafile check checks a picture when it comes, and put in
// the datafile; a screen waits for its own before its first frame.  Where the
// pictures are read whole at start (the desktop), they are all there and no
// screen waits.
#ifndef VELMORA_PEDACOS_H
#define VELMORA_PEDACOS_H

#include <allegro.h>

// A datafile of NUM_IMAGENS pictures with none of them there yet, ended by
// DAT_END, as load_datafile makes one (unload_datafile frees it); NULL without memory.
DATAFILE *imagens_por_chegar(void);

// Takes every picture that has come and, until each of the `n` entries has its
// picture, waits for more.  `nome` is the picture file the pieces were made of,
// which the messages name.  1; or 0 with the check's message for the first
// picture that failed to come or is not a sound one.
int esperar_imagens(DATAFILE *dados, const int *entradas, int n, const char *nome, char *erro, int tamanho_erro);

// esperar_imagens for a screen about to be shown (which also takes in every
// picture come meanwhile): a fault ends the program with its message, as a
// damaged picture file does at start.
void exigir_imagens(DATAFILE *dados, const int *entradas, int n, const char *nome);

#endif
