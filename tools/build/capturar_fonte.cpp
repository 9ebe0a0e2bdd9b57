// Writes the library's 8 x 8 font as C source, for the browser's library
// (src/plataforma/web/texto.cpp), which has no font of its own: every code
// point below 0x180 is drawn with the desktop library itself, by
// textprintf_ex into a bitmap, and its pixels are read back.  The font holds
// ASCII, Latin-1 and Latin Extended-A; whatever the library draws for a code
// point it lacks is what is captured for it.  The table is made in every
// build, never kept in the sources.
//
//   capturar_fonte <output.c>
#include <allegro.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

const int CARACTERES = 0x180;
const int LADO = 8;

// The code point as UTF-8, the library's own text encoding.
void utf8(int c, char *s)
{
    if (c < 0x80) {
        s[0] = (char)c;
        s[1] = 0;
    } else {
        s[0] = (char)(0xC0 | c >> 6);
        s[1] = (char)(0x80 | (c & 0x3F));
        s[2] = 0;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: capturar_fonte <saida.c>\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fprintf(stderr, "capturar_fonte: Allegro nao iniciou\n");
        return 1;
    }
    set_color_depth(32);
    BITMAP *b = create_bitmap(4 * LADO, 2 * LADO);
    FILE *f = fopen(argv[1], "w");
    if (b == NULL || f == NULL) {
        fprintf(stderr, "capturar_fonte: nao foi possivel escrever %s\n", argv[1]);
        return 1;
    }
    if (text_height(font) != LADO) {
        fprintf(stderr, "capturar_fonte: a fonte tem %d pixels de altura, nao %d\n", text_height(font), LADO);
        return 1;
    }
    fprintf(f, "/* The library's 8 x 8 font, drawn by the library itself: written by\n"
               "   capturar_fonte at build time.  Each code point's 8 rows, the leftmost\n"
               "   pixel in bit 7. */\n");
    fprintf(f, "const unsigned char velmora_fonte_8x8[%#x][%d] = {\n", CARACTERES, LADO);
    const int branco = makecol(255, 255, 255);
    for (int c = 0; c < CARACTERES; c++) {
        char s[4];
        utf8(c, s);
        clear_bitmap(b);
        if (c != 0) {
            if (text_length(font, s) != LADO) {
                fprintf(stderr, "capturar_fonte: o caractere %#x tem %d pixels de largura\n", c, text_length(font, s));
                return 1;
            }
            // Drawn away from the corner, so that a glyph reaching past its cell would be seen.
            textprintf_ex(b, font, LADO, LADO / 2, branco, -1, "%s", s);
        }
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                bool dentro = x >= LADO && x < 2 * LADO && y >= LADO / 2 && y < LADO / 2 + LADO;
                if (!dentro && getpixel(b, x, y) != 0) {
                    fprintf(stderr, "capturar_fonte: o caractere %#x passa da sua celula\n", c);
                    return 1;
                }
            }
        fprintf(f, "    {");
        for (int y = 0; y < LADO; y++) {
            int linha = 0;
            for (int x = 0; x < LADO; x++) {
                int p = getpixel(b, LADO + x, LADO / 2 + y);
                if (p == branco)
                    linha |= 0x80 >> x;
                else if (p != 0) {
                    fprintf(stderr, "capturar_fonte: o caractere %#x tem um pixel de outra cor\n", c);
                    return 1;
                }
            }
            fprintf(f, "%s0x%02x", y ? ", " : "", linha);
        }
        fprintf(f, "},  /* %#x */\n", c);
    }
    fprintf(f, "};\n");
    if (fclose(f) != 0) {
        fprintf(stderr, "capturar_fonte: nao foi possivel escrever %s\n", argv[1]);
        return 1;
    }
    destroy_bitmap(b);
    return 0;
}
