// The library's internals that the game's fast loader (carga.cpp) reaches
// for, defined as that code uses them: the depth a picture is loaded at, the
// allocator every object of a datafile comes from, and the table of the
// object types the library has a loader of its own for.
#ifndef VELMORA_WEB_AINTERN_H
#define VELMORA_WEB_AINTERN_H

#include <allegro.h>
#include <stdlib.h>

// What unload_datafile frees with.
#define _AL_MALLOC(n) malloc(n)
#define _AL_FREE(p) free(p)
#define _AL_REALLOC(p, n) realloc((p), (n))

// The depth a picture stored at `profundidade` is loaded at: the one set with
// set_color_depth, which is 32 here.
int _color_load_depth(int profundidade, int tem_alfa);

struct DATAFILE_TYPE {
    int type;                                   // the object type, DAT_END for an unused place
    void *(*load)(PACKFILE *f, long tamanho);   // its loader; NULL: kept as plain data
    void (*destroy)(void *dados);
};
#define MAX_DATAFILE_TYPES 32
extern struct DATAFILE_TYPE _datafile_type[MAX_DATAFILE_TYPES];

#endif
