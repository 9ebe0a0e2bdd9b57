// The words for a picture file the page could not give the program: the page
// fetches it from beside itself, so it is the site that lacks it.
#include "plataforma/plataforma.h"

#include <stdio.h>

#define TXT_ARQ_NAO_ENCONTRADO "%s: arquivo de imagens não encontrado."
const char TXT_COMO_INICIAR[] =
    "Recarregue a página. Se o erro continuar, o site não tem esse arquivo ao lado do index.html.";

const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n%s", b->caminho, TXT_COMO_INICIAR);
    return texto;
}

void texto_arquivo_ausente(const char *caminho, char *texto, int tamanho)
{
    snprintf(texto, tamanho, TXT_ARQ_NAO_ENCONTRADO "\n%s", caminho, TXT_COMO_INICIAR);
}
