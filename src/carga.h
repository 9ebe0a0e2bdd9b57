// Loading a datafile the check has accepted.  The library's loader reads a
// file through its packfile layer a byte at a time, which is most of the
// game's start-up (and four times that at 2x).  A plain file of the game's
// own kind (pictures with the 32-bit tag, other objects of types the library
// keeps as plain data) is read here with the C library instead, giving the
// very objects, pixels and properties the library gives.
#ifndef VELMORA_CARGA_H
#define VELMORA_CARGA_H

#include <allegro.h>

// Whether the library has code of its own for objects of `tipo`, to load or
// to free them (which this reader leaves to it).
int tipo_com_leitor(int tipo);

// The plain datafile at `caminho` as load_datafile gives it (an array ending
// in DAT_END, freed by unload_datafile), or NULL.  For a file the check of
// imagens.cpp has found of the game's own kind; opened again by its name, it
// may have changed since, so nothing in it is trusted: a file it cannot read
// as the library would (a packed chunk, a picture not of the 32-bit tag, not
// exactly its chunk or wider or higher than LADO_MAXIMO_IMAGEM, an object of
// a type of tipo_com_leitor, DAT_END as a type or a name, anything cut short)
// gives NULL, nothing allocated for more than the file holds and nothing kept.
DATAFILE *ler_datafile_plano(const char *caminho);

// The same array, with only the objects whose index `ler` marks (n flags)
// read; every other object has its type, size and properties but no data
// yet (dat NULL), so that the pictures a first frame needs are read before
// the others.  completar_datafile_plano reads the others into it, from the
// same file; 0 when it could not (the array then still holds what it had).
DATAFILE *ler_datafile_plano_em_parte(const char *caminho, const bool *ler, int n);
int completar_datafile_plano(const char *caminho, DATAFILE *dados);

#endif
