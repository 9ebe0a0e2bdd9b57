#include "arquivos.h"

#include <stdarg.h>
#include <string.h>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#include <wchar.h>
#include <windows.h>
#endif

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

#ifdef _WIN32

namespace {

// The library keeps text, file names too, in UTF-8 and hands Windows UTF-16.
bool para_largo(const char *texto, wchar_t *largo, int n)
{
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, texto, -1, largo, n) > 0;
}

bool para_utf8(const wchar_t *largo, char *texto, int n)
{
    return WideCharToMultiByte(CP_UTF8, 0, largo, -1, texto, n, NULL, NULL) > 0;
}

bool existe(const wchar_t *caminho)
{
    DWORD a = GetFileAttributesW(caminho);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder of the running program, with its last separator, or false.
bool pasta_do_programa(wchar_t *pasta, int n)
{
    DWORD k = GetModuleFileNameW(NULL, pasta, n);
    if (k == 0 || k >= (DWORD)n)
        return false;  // a path longer than we keep: not looked in
    wchar_t *barra = wcsrchr(pasta, L'\\');
    if (barra == NULL)
        return false;
    barra[1] = 0;
    return true;
}

}  // namespace

void procurar_arquivo(const char *nome, busca_arquivo *b)
{
    b->achado = 0;
    b->lugares = 0;
    copiar(b->caminho, nome);
    wchar_t largo[CAMINHO_MAXIMO], aqui[CAMINHO_MAXIMO], la[CAMINHO_MAXIMO];
    if (!para_largo(nome, largo, CAMINHO_MAXIMO))
        return;

    // The working directory first, by the name alone, as the game always has.
    DWORD k = GetFullPathNameW(largo, CAMINHO_MAXIMO, aqui, NULL);
    bool tem_aqui = k > 0 && k < CAMINHO_MAXIMO;
    if (tem_aqui && para_utf8(aqui, b->lugar[b->lugares], CAMINHO_MAXIMO))
        b->lugares++;
    if (existe(largo)) {
        b->achado = 1;
        return;
    }

    // Then beside the program: a shortcut or a command prompt may start it elsewhere.
    if (!pasta_do_programa(la, CAMINHO_MAXIMO) || wcslen(la) + wcslen(largo) >= CAMINHO_MAXIMO)
        return;
    wcscat(la, largo);
    if (tem_aqui && _wcsicmp(la, aqui) == 0)
        return;
    char utf8[CAMINHO_MAXIMO];
    if (!para_utf8(la, utf8, CAMINHO_MAXIMO))
        return;
    copiar(b->lugar[b->lugares++], utf8);
    if (existe(la)) {
        b->achado = 1;
        copiar(b->caminho, utf8);
    }
}

const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho)
{
    int usado = 0;
    texto[0] = 0;
    acrescentar(texto, tamanho, &usado, TXT_ARQ_NAO_ENCONTRADO "\n" TXT_PROCURADO_EM, b->caminho);
    for (int i = 0; i < b->lugares; i++)
        acrescentar(texto, tamanho, &usado, "\n%s", b->lugar[i]);
    acrescentar(texto, tamanho, &usado, "\n" TXT_COMO_INICIAR);
    return texto;
}

FILE *abrir_arquivo(const char *caminho, const char *modo)
{
    wchar_t c[CAMINHO_MAXIMO], m[16];
    if (!para_largo(caminho, c, CAMINHO_MAXIMO) || !para_largo(modo, m, 16))
        return NULL;
    return _wfopen(c, m);
}

int acessar_arquivo(const char *caminho, int modo)
{
    wchar_t c[CAMINHO_MAXIMO];
    if (!para_largo(caminho, c, CAMINHO_MAXIMO))
        return -1;
    return _waccess(c, modo);
}

int estado_do_arquivo(const char *caminho, estado_arquivo *st)
{
    wchar_t c[CAMINHO_MAXIMO];
    if (!para_largo(caminho, c, CAMINHO_MAXIMO))
        return -1;
    return _wstat64(c, st);
}

#else

// Elsewhere the game is started in its folder, by hand or by its launcher.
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

const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n" TXT_COMO_INICIAR, b->caminho);
    return texto;
}

FILE *abrir_arquivo(const char *caminho, const char *modo)
{
    return fopen(caminho, modo);
}

int acessar_arquivo(const char *caminho, int modo)
{
    return access(caminho, modo);
}

int estado_do_arquivo(const char *caminho, estado_arquivo *st)
{
    return stat(caminho, st);
}

#endif
