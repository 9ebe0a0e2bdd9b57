#include "envio.h"
#include "plataforma/plataforma.h"

#include <string.h>

namespace {

// Where the screen's own pixels cannot be read back, a copy of the last
// frame sent, and the bitmap it went to.
BITMAP *copiado = NULL;
BITMAP *destino_copiado = NULL;
long enviados = 0;

bool mesmo_formato(BITMAP *a, BITMAP *b)
{
    return a->w == b->w && a->h == b->h && bitmap_color_depth(a) == bitmap_color_depth(b);
}

// The part of `r` where `a` and `b` differ: the rectangle that holds every
// pixel that does (empty when none).
retangulo diferenca_em(BITMAP *a, BITMAP *b, const retangulo &r)
{
    size_t bytes = (bitmap_color_depth(a) + 7) / 8;
    retangulo d = {0, 0, 0, 0};
    for (int y = r.y; y < r.y + r.h; y++) {
        const unsigned char *pa = a->line[y] + r.x * bytes, *pb = b->line[y] + r.x * bytes;
        size_t n = r.w * bytes;
        if (memcmp(pa, pb, n) == 0)
            continue;
        // The first and last bytes that differ, byte by byte: a call of
        // memcmp for every pixel made this the slowest part of a new screen's
        // frame at 2x in the browser.
        size_t b1 = 0, b2 = n - 1;
        while (pa[b1] == pb[b1])
            b1++;
        while (pa[b2] == pb[b2])
            b2--;
        int x1 = (int)(b1 / bytes), x2 = (int)(b2 / bytes);
        retangulo linha = {r.x + x1, y, x2 - x1 + 1, 1};
        d = uniao(&d, &linha);
    }
    return d;
}

// What `destino` shows, to compare a frame with: the screen itself where
// the platform keeps its pixels in plain memory, else the copy of what was
// sent to it; NULL when neither is known.
BITMAP *mostrado(BITMAP *quadro, BITMAP *destino)
{
    if (destino == screen && tela_legivel())
        return mesmo_formato(quadro, destino) ? destino : NULL;
    if (copiado != NULL && destino_copiado == destino && mesmo_formato(copiado, quadro))
        return copiado;
    return NULL;
}

void copiar(BITMAP *quadro, BITMAP *destino, const retangulo &r)
{
    blit(quadro, destino, r.x, r.y, r.x, r.y, r.w, r.h);
    enviados += (long)r.w * r.h;
}

// The whole frame, and the copy of it where one is kept.
void mostrar_todo(BITMAP *quadro, BITMAP *destino)
{
    retangulo todo = {0, 0, quadro->w, quadro->h};
    copiar(quadro, destino, todo);
    if (destino == screen && tela_legivel())
        return;
    if (copiado != NULL && !mesmo_formato(copiado, quadro)) {
        destroy_bitmap(copiado);
        copiado = NULL;
    }
    if (copiado == NULL)
        copiado = create_bitmap_ex(bitmap_color_depth(quadro), quadro->w, quadro->h);
    if (copiado != NULL)
        blit(quadro, copiado, 0, 0, 0, 0, quadro->w, quadro->h);
    destino_copiado = destino;
}

}  // namespace

int mostrar_quadro_em(BITMAP *buffer, BITMAP *destino)
{
    retangulo todo = {0, 0, buffer->w, buffer->h};
    return mostrar_retangulos_em(buffer, destino, &todo, 1) > 0;
}

int mostrar_retangulos_em(BITMAP *buffer, BITMAP *destino, const retangulo *r, int n)
{
    BITMAP *antes = mostrado(buffer, destino);
    if (antes == NULL) {
        mostrar_todo(buffer, destino);
        return 1;
    }
    // More than the list holds go as the one rectangle that holds them all.
    retangulo lista[RETANGULOS_MAXIMOS];
    int k = 0;
    for (int i = 0; i < n; i++) {
        if (k < RETANGULOS_MAXIMOS)
            lista[k++] = r[i];
        else
            lista[RETANGULOS_MAXIMOS - 1] = uniao(&lista[RETANGULOS_MAXIMOS - 1], &r[i]);
    }
    retangulo quadro = {0, 0, buffer->w, buffer->h};
    k = juntar(lista, k, &quadro);
    // Each only where it differs from what the window shows.
    for (int i = 0; i < k; i++)
        lista[i] = diferenca_em(buffer, antes, lista[i]);
    k = juntar(lista, k, &quadro);
    for (int i = 0; i < k; i++) {
        copiar(buffer, destino, lista[i]);
        if (antes == copiado)
            blit(buffer, copiado, lista[i].x, lista[i].y, lista[i].x, lista[i].y, lista[i].w, lista[i].h);
    }
    return k;
}

long pixels_enviados(void)
{
    return enviados;
}
