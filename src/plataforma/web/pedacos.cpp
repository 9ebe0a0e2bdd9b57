// The pictures in the browser: the page fetches them in pieces, a screen's
// at a time, and decodes each picture with the browser's own decoder
// (pagina/imagens.js); the game takes them as they come (pedacos.h).
#include "plataforma/plataforma.h"

#include <allegro.h>

#include "plataforma/web/pagina.h"

int imagens_em_pedacos(void)
{
    return 1;
}

int tomar_imagem(imagem_chegada *c)
{
    int v[4];
    if (!pagina_tomar_imagem(v))
        return 0;
    c->entrada = v[0];
    c->largura = v[1];
    c->altura = v[2];
    c->falha = v[3];
    return 1;
}

void copiar_linha_da_imagem(int y, uint32_t *linha)
{
    // The canvas's red, green, blue and alpha bytes, in place, as the
    // desktop's 0x00RRGGBB with its alpha 0.
    int w = pagina_linha_da_imagem(y, (unsigned char *)linha);
    const unsigned char *c = (const unsigned char *)linha;
    for (int x = 0; x < w; x++, c += 4)
        linha[x] = (uint32_t)makecol32(c[0], c[1], c[2]);
}

void aguardar_imagens(const int *entradas, int n)
{
    pagina_aguardar_imagens(entradas, n);
    if (n == 0)
        return;
    // Until a picture comes, or anything else the page has: the page's events
    // are taken meanwhile (a press is not: the page keeps the button up while
    // the game waits).
    pagina_esperar(0, ESPERA_ENTRADA);
    tratar_eventos(0);
}
