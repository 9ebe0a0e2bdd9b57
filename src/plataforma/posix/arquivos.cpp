#include "plataforma/plataforma.h"
#include "texto.h"

#include <string.h>
#include <unistd.h>

#include <sys/stat.h>

// Elsewhere the game is started in its folder, by hand or by its launcher.
#define TXT_ARQ_NAO_ENCONTRADO "%s: arquivo de imagens nao encontrado."
// the line after it: the game reads img.dat from its working folder
const char TXT_COMO_INICIAR[] = "Inicie o jogo na pasta dele, onde fica o img.dat, ou pelo comando velmora quando instalado.";

void procurar_arquivo(const char *nome, busca_arquivo *b)
{
    copiar_caminho(b->caminho, nome);
    b->achado = access(nome, F_OK) == 0;
    b->lugares = 0;
    char aqui[CAMINHO_MAXIMO];
    if (nome[0] == '/')
        copiar_caminho(b->lugar[b->lugares++], nome);
    else if (getcwd(aqui, sizeof aqui) != NULL) {
        int usado = 0;
        b->lugar[0][0] = 0;
        acrescentar(b->lugar[0], CAMINHO_MAXIMO, &usado, "%s/%s", aqui, nome);
        b->lugares = 1;
    }
}

const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n%s", b->caminho, TXT_COMO_INICIAR);
    return texto;
}

void texto_arquivo_ausente(const char *caminho, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n%s", caminho, TXT_COMO_INICIAR);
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
