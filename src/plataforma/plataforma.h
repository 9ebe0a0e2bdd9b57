// Where the game's own files are found, and opening a file by a path written as
// the library writes text (UTF-8), on every system.
#ifndef VELMORA_ARQUIVOS_H
#define VELMORA_ARQUIVOS_H

#include <stdio.h>
#include <sys/stat.h>

#include "constantes.h"

struct busca_arquivo {
    int achado;                                    // 1 when the file is in one of the places
    char caminho[CAMINHO_MAXIMO];                  // what to open: the name itself, or a full path
    int lugares;                                   // how many places were looked in
    char lugar[LUGARES_MAXIMOS][CAMINHO_MAXIMO];   // each place, as the full path of the file there
};

// Looks for the file `nome` in the working directory and, on Windows, then in the
// program's own folder (the same folder is looked in once).  When it is in
// neither, `caminho` is `nome` itself.
void procurar_arquivo(const char *nome, busca_arquivo *b);

// The message for a file that the search did not find: on Windows it names every
// place looked in.  Returns `texto`.
const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho);

// fopen and access for a UTF-8 path: on Windows through the wide-character calls,
// as the library itself opens files, so a folder such as C:\Users\João works.
FILE *abrir_arquivo(const char *caminho, const char *modo);
int acessar_arquivo(const char *caminho, int modo);

// stat for a UTF-8 path, in the 64-bit form on Windows.
#ifdef _WIN32
typedef struct _stat64 estado_arquivo;
#else
typedef struct stat estado_arquivo;
#endif
int estado_do_arquivo(const char *caminho, estado_arquivo *st);

#endif
