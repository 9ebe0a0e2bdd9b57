// The image datafile: walked and bounded without trusting it, then loaded.
#ifndef VELMORA_IMAGENS_H
#define VELMORA_IMAGENS_H

#include <allegro.h>

// Checks the image datafile at `caminho`, then loads it.  Returns the loaded
// datafile, or NULL with a message naming the file and the fault.
DATAFILE *carregar_imagens(const char *caminho, char *erro, int tamanho_erro);

#endif
