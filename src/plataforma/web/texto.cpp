// The library's 8 x 8 font and its text output.  The glyphs are the desktop
// library's own: a native program (tools/build/capturar_fonte.cpp) draws every
// character with it at build time and writes them as a table.
#include <allegro.h>

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

#include "plataforma/web/pagina.h"

// Written by tools/build/capturar_fonte.cpp into the native build: for each code
// point below FONTE_CARACTERES, its 8 rows, the leftmost pixel in bit 7.
#define FONTE_CARACTERES 0x180
extern "C" const unsigned char velmora_fonte_8x8[FONTE_CARACTERES][8];

struct FONT {
    int lado;
};

namespace {

FONT fonte_8x8 = {8};

// The next code point of UTF-8 text, the library's own text encoding; a byte
// that starts no valid sequence stands for itself.
int proximo(const unsigned char *&p)
{
    int c = *p++;
    int seguem = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c < 0x80 || seguem == 0)
        return c;
    int v = c & (0x3F >> seguem);
    for (int i = 0; i < seguem; i++) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
    }
    for (int i = 0; i < seguem; i++)
        v = v << 6 | (*p++ & 0x3F);
    return v;
}

const unsigned char *glifo(int c)
{
    if (c <= 0 || c >= FONTE_CARACTERES)
        c = allegro_404_char > 0 && allegro_404_char < FONTE_CARACTERES ? allegro_404_char : '^';
    return velmora_fonte_8x8[c];
}

}  // namespace

FONT *font = &fonte_8x8;
int allegro_404_char = '^';

int text_length(const FONT *f, const char *texto)
{
    int n = 0;
    for (const unsigned char *p = (const unsigned char *)texto; *p != 0; proximo(p))
        n++;
    return n * f->lado;
}

int text_height(const FONT *f)
{
    return f->lado;
}

void textprintf_ex(BITMAP *b, const FONT *f, int x, int y, int cor, int fundo, const char *formato, ...)
{
    // The library's own bound on a formatted text.
    char texto[1024];
    va_list args;
    va_start(args, formato);
    vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    int lado = f->lado;
    int w = text_length(f, texto);
    if (w == 0)
        return;
    // The letters go into a picture of their own, over the background or a
    // colour they do not have, and that picture onto the bitmap: so the clip
    // rectangle, and the page for the screen, are minded as for any picture.
    static BITMAP *linha = NULL;
    if (linha == NULL || linha->w < w) {
        destroy_bitmap(linha);
        linha = create_bitmap_ex(32, w > 1024 ? w : 1024, lado);
        if (linha == NULL)
            return;
    }
    uint32_t vazio = fundo >= 0 ? (uint32_t)fundo : (uint32_t)cor ^ 1u;
    int k = 0;
    for (const unsigned char *p = (const unsigned char *)texto; *p != 0; k++) {
        const unsigned char *g = glifo(proximo(p));
        for (int j = 0; j < lado; j++) {
            uint32_t *px = (uint32_t *)linha->line[j] + k * lado;
            for (int i = 0; i < lado; i++)
                px[i] = (g[j] & (0x80 >> i)) ? (uint32_t)cor : vazio;
        }
    }
    if (fundo >= 0)
        blit(linha, b, 0, 0, x, y, w, lado);
    else
        copiar_sem_cor(linha, b, x, y, w, lado, vazio);
}
