// The words for a picture file not found on the desktop, where the game is
// started in its folder, by hand or by its launcher.
#include "plataforma/plataforma.h"

#include <stdio.h>

#define TXT_ARQ_NAO_ENCONTRADO "%s: arquivo de imagens nao encontrado."
// the line after it: the game reads img.dat from its working folder
const char TXT_COMO_INICIAR[] = "Inicie o jogo na pasta dele, onde fica o img.dat, ou pelo comando velmora quando instalado.";

const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n%s", b->caminho, TXT_COMO_INICIAR);
    return texto;
}

void texto_arquivo_ausente(const char *caminho, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n%s", caminho, TXT_COMO_INICIAR);
}
