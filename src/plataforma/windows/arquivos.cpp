#include "plataforma/plataforma.h"
#include "texto.h"

#include <string.h>

#include <io.h>
#include <sys/stat.h>
#include <wchar.h>
#include <windows.h>

// Windows looks in two places and says which; the pictures come with the
// installer or the zip.  Its message box shows the library's UTF-8, accents too.
#define TXT_ARQ_NAO_ENCONTRADO "%s: arquivo de imagens não encontrado."
#define TXT_PROCURADO_EM "Procurado em:"
const char TXT_COMO_INICIAR[] = "Reinstale o Velmora ou extraia de novo o zip, com todos os arquivos na mesma pasta.";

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
    copiar_caminho(b->caminho, nome);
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
    copiar_caminho(b->lugar[b->lugares++], utf8);
    if (existe(la)) {
        b->achado = 1;
        copiar_caminho(b->caminho, utf8);
    }
}

const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho)
{
    int usado = 0;
    texto[0] = 0;
    acrescentar(texto, tamanho, &usado, TXT_ARQ_NAO_ENCONTRADO "\n" TXT_PROCURADO_EM, b->caminho);
    for (int i = 0; i < b->lugares; i++)
        acrescentar(texto, tamanho, &usado, "\n%s", b->lugar[i]);
    acrescentar(texto, tamanho, &usado, "\n%s", TXT_COMO_INICIAR);
    return texto;
}

void texto_arquivo_ausente(const char *caminho, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n%s", caminho, TXT_COMO_INICIAR);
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

// ---------------------------------------------------------------- which file
// Windows numbers no files, and tells the drive by name but not by handle:
// there only the size and the change time, to the second, are compared.

namespace {

identidade_arquivo identidade(const struct _stat64 &st)
{
    identidade_arquivo id;
    id.dispositivo = 0;
    id.numero = 0;
    id.tamanho = (int64_t)st.st_size;
    id.segundos = (int64_t)st.st_mtime;
    id.nanossegundos = 0;
    return id;
}

}  // namespace

int identificar_aberto(int descritor, identidade_arquivo *id)
{
    struct _stat64 st;
    if (_fstat64(descritor, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG)
        return -1;
    *id = identidade(st);
    return 0;
}

int identificar_caminho(const char *caminho, identidade_arquivo *id)
{
    wchar_t c[CAMINHO_MAXIMO];
    struct _stat64 st;
    if (!para_largo(caminho, c, CAMINHO_MAXIMO) || _wstat64(c, &st) != 0)
        return -1;
    *id = identidade(st);
    return 0;
}
