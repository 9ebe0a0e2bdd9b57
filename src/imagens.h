// The image datafile: walked and bounded without trusting it, then loaded.
#ifndef VELMORA_IMAGENS_H
#define VELMORA_IMAGENS_H

#include <allegro.h>
#include <stdint.h>
#include "plataforma/plataforma.h"

// The image datafile of a scale.
const char *arquivo_de_imagens(int s);

// Checks the image datafile at `caminho`, then loads it.  Returns the loaded
// datafile, or NULL with a message naming the file and the fault.
DATAFILE *carregar_imagens(const char *caminho, char *erro, int tamanho_erro);

// The two halves of carregar_imagens.  The library's loader opens the file by
// its name again, so the check keeps its own open until the load is done, and
// a file that is not the one it walked, or that changed, is refused.
struct imagens_conferidas {
    const char *caminho;
    PACKFILE *arquivo;                    // the check's, open until the load
    identidade_arquivo identidade;        // of that file when the check opened it
    int do_jogo;                          // plain, its pictures with the 32-bit tag (carga.h)
};
// Walks the file; 1 when it may be loaded, 0 with the message.
int conferir_imagens(const char *caminho, imagens_conferidas *c, char *erro, int tamanho_erro);
// Loads what conferir_imagens accepted, and lets go of its file.
DATAFILE *carregar_conferidas(imagens_conferidas *c, char *erro, int tamanho_erro);
// carregar_conferidas in two halves, so that a first frame is shown before
// the pictures it does not need are read: the pictures `primeiras` (n entry
// numbers; NULL for all), the others left with no pixels yet in a file of the
// game's own kind (any other is loaded whole); then the rest.  The checks are
// those of carregar_conferidas: the file still the one walked, after each half,
// and every entry a picture.  Each returns NULL with the message, the datafile
// freed and the check's file let go, when it fails; the second lets go of the
// file when it succeeds.
DATAFILE *carregar_primeiras(imagens_conferidas *c, const int *primeiras, int n, char *erro, int tamanho_erro);
DATAFILE *carregar_restantes(imagens_conferidas *c, DATAFILE *dados, char *erro, int tamanho_erro);

// The bounds of one picture the check walks: stored at `bits` (the library's
// depths), w x h, entry `indice`, with `*pixels_somados` the pixels of the
// pictures before it as loaded at 32 bits, to which its own are added.  NULL,
// or the message (a format for the file's name and the entry) of the bound it
// passes.  Also the check of a picture that comes on its own (pedacos.h).
const char *conferir_tamanho_imagem(int bits, int w, int h, int indice, int64_t *pixels_somados);

#endif
