/*
 * Looks up and opens the game's files on POSIX systems by the UTF-8 path as given, with no
 * conversion. procurar_arquivo also records the one place it looked, as a full path, for the
 * not-found message. The identity functions fill identidade_arquivo from stat so that two readings
 * of a file can be compared.
 */
#include "plataforma/plataforma.h"
#include "texto.h"

#include <string.h>
#include <unistd.h>

#include <sys/stat.h>

// The game's files by their names, in the working directory.  What a message
// says of a missing one is the platform's own (x11/como_iniciar.cpp,
// web/como_iniciar.cpp).

void procurar_arquivo(const char *nome, busca_arquivo *b)
{
    copiar_caminho(b->caminho, nome);
    b->achado = access(nome, F_OK) == 0;
    b->lugares = 0;
    char aqui[CAMINHO_MAXIMO];
    // An absolute name is its own only place; a relative one is joined to the working directory,
    // so "dados.dat" in /home/u gives "/home/u/dados.dat". If getcwd fails, lugares stays 0.
    if (nome[0] == '/')
        copiar_caminho(b->lugar[b->lugares++], nome);
    else if (getcwd(aqui, sizeof aqui) != NULL) {
        int usado = 0;
        b->lugar[0][0] = 0;
        acrescentar(b->lugar[0], CAMINHO_MAXIMO, &usado, "%s/%s", aqui, nome);
        b->lugares = 1;
    }
}

FILE *abrir_arquivo(const char *caminho, const char *modo)
{
    return fopen(caminho, modo);
}

int acessar_arquivo(const char *caminho, int modo)
{
    return access(caminho, modo);
}

// ---------------------------------------------------------------- which file

namespace {

identidade_arquivo identidade(const struct stat &st)
{
    identidade_arquivo id;
    id.dispositivo = (int64_t)st.st_dev;
    id.numero = (int64_t)st.st_ino;
    id.tamanho = (int64_t)st.st_size;
    id.segundos = (int64_t)st.st_mtime;
    id.nanossegundos = st.st_mtim.tv_nsec;
    return id;
}

}  // namespace

int identificar_aberto(int descritor, identidade_arquivo *id)
{
    struct stat st;
    // Only a regular file counts here, while identificar_caminho accepts whatever the path names.
    if (fstat(descritor, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    *id = identidade(st);
    return 0;
}

int identificar_caminho(const char *caminho, identidade_arquivo *id)
{
    struct stat st;
    if (stat(caminho, &st) != 0)
        return -1;
    *id = identidade(st);
    return 0;
}
