#include "plataforma/plataforma.h"

#include <stdarg.h>
#include <string.h>
#include <unistd.h>

#include <sys/stat.h>

// The game's files by their names, in the working directory.  What a message
// says of a missing one is the platform's own (x11/como_iniciar.cpp,
// web/como_iniciar.cpp).

namespace {

void copiar(char *destino, const char *origem)
{
    snprintf(destino, CAMINHO_MAXIMO, "%s", origem);
}

// Appends to `texto`, which holds `*usado` bytes, and never past `tamanho`.
void acrescentar(char *texto, int tamanho, int *usado, const char *formato, ...)
{
    if (*usado >= tamanho - 1)
        return;
    va_list args;
    va_start(args, formato);
    int n = vsnprintf(texto + *usado, tamanho - *usado, formato, args);
    va_end(args);
    if (n > 0)
        *usado = *usado + n < tamanho ? *usado + n : tamanho - 1;
}

}  // namespace

void procurar_arquivo(const char *nome, busca_arquivo *b)
{
    copiar(b->caminho, nome);
    b->achado = access(nome, F_OK) == 0;
    b->lugares = 0;
    char aqui[CAMINHO_MAXIMO];
    if (nome[0] == '/')
        copiar(b->lugar[b->lugares++], nome);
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
