// The browser's library beside the desktop's: this one program is built twice,
// against the Allegro library and against src/plataforma/web/, and both print
// what they drew and loaded, one line a case; the test (igual_ao_desktop.cmake)
// wants the very same lines.  The cases are what the game draws and what it
// may: copies partly outside either bitmap, masked ones, sprites, outlines,
// fills and text, each under clip rectangles inside, across and outside the
// bitmap, the doubled text of scale 2, and datafiles of every stored depth.
//
//   igual_ao_desktop <folder to write a datafile in>
#include <allegro.h>

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const int W = 40, H = 30;

// Every pixel a colour of its own, none of them the mask colour.
void padrao(BITMAP *b, int semente)
{
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            putpixel(b, x, y, makecol((x * 7 + semente) & 0xFF, (y * 11 + semente) & 0xFE, (x + y * 3) & 0xFF));
}

// A sprite with the mask colour on a checkerboard of 2 x 2 squares.
BITMAP *sprite(void)
{
    BITMAP *s = create_bitmap_ex(32, 13, 9);
    padrao(s, 90);
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            if ((x / 2 + y / 2) % 2)
                putpixel(s, x, y, bitmap_mask_color(s));
    return s;
}

// FNV-1a over every pixel, as 0xRRGGBB: what the bitmap shows.
unsigned long assinatura(BITMAP *b)
{
    uint32_t h = 2166136261u;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            int c = getpixel(b, x, y);
            uint32_t v = (uint32_t)(getr(c) << 16 | getg(c) << 8 | getb(c));
            for (int k = 0; k < 4; k++)
                h = (h ^ (v >> (8 * k) & 0xFF)) * 16777619u;
        }
    return h;
}

struct recorte {
    const char *nome;
    int x1, y1, x2, y2;  // as set_clip_rect takes them; x2 < x1 for none set
};

// A clip rectangle wholly outside the bitmap is left out: the manual says it
// turns drawing off, as the browser's library does, where the desktop's still
// draws the bitmap's last pixel.
const recorte RECORTES[] = {
    {"inteiro", 0, 0, -1, -1},
    {"dentro", 5, 4, 30, 20},
    {"atravessa", -6, 18, 12, 45},
    {"um_pixel", 7, 7, 7, 7},
    {"na_borda", 39, 0, 45, 29},
    {"desligado", 0, 0, -1, -1},
    {"somado", 5, 4, 30, 20},   // and then add_clip_rect
};

typedef void (*desenho)(BITMAP *destino, BITMAP *fonte, BITMAP *s);

void copia_que_sai(BITMAP *d, BITMAP *f, BITMAP *) { blit(f, d, 3, 2, -4, -3, 30, 25); }
void copia_de_fora(BITMAP *d, BITMAP *f, BITMAP *) { blit(f, d, -5, 20, 10, 5, 20, 20); }
void copia_de_si(BITMAP *d, BITMAP *, BITMAP *) { blit(d, d, 2, 3, 6, 8, 20, 15); }
void mascarada(BITMAP *d, BITMAP *, BITMAP *s) { masked_blit(s, d, 2, 1, 25, -2, 13, 9); }
void sprites(BITMAP *d, BITMAP *, BITMAP *s)
{
    draw_sprite(d, s, -3, 24);
    draw_sprite(d, s, 33, 3);
    draw_sprite(d, s, 10, 10);
}
void contornos(BITMAP *d, BITMAP *, BITMAP *)
{
    rect(d, 2, 3, 30, 25, makecol(255, 255, 0));
    rect(d, 35, 28, 20, 12, makecol(0, 200, 255));   // corners given the other way round
    rect(d, -4, 6, 60, 6, makecol(10, 20, 30));       // one row high
    rect(d, 15, -2, 15, 40, makecol(90, 0, 90));      // one column wide
    rect(d, 9, 9, 9, 9, makecol(1, 2, 3));            // one pixel
    rect(d, 3, 14, 4, 15, makecol(200, 100, 0));      // two by two
}
void preenchidos(BITMAP *d, BITMAP *, BITMAP *)
{
    rectfill(d, -3, -3, 8, 5, makecol(255, 0, 0));
    rectfill(d, 38, 27, 22, 14, makecol(0, 255, 0));
    putpixel(d, 0, 0, makecol(1, 1, 1));
    putpixel(d, W - 1, H - 1, makecol(2, 2, 2));
    putpixel(d, W, 5, makecol(3, 3, 3));
}
void limpo(BITMAP *d, BITMAP *, BITMAP *) { clear_to_color(d, makecol(12, 34, 56)); }
void limpo_a_zero(BITMAP *d, BITMAP *, BITMAP *) { clear_bitmap(d); }
void textos(BITMAP *d, BITMAP *, BITMAP *)
{
    textprintf_ex(d, font, -3, 2, makecol(255, 255, 0), -1, "Cumulativa: %d", 499);
    textprintf_ex(d, font, 4, 14, makecol(255, 255, 255), makecol(0, 0, 128), "%s", "ÇÃé\xce\x94~");
    textprintf_ex(d, font, 20, 25, makecol(255, 0, 255), -1, "%c%c", 'M', 'x');
}
// Scale 2's text: drawn at 1x over the mask colour, then doubled.
void texto_dobrado(BITMAP *d, BITMAP *, BITMAP *)
{
    const char *t = "Jogo";
    int w = text_length(font, t), h = text_height(font);
    BITMAP *r = create_bitmap_ex(32, w, h);
    clear_to_color(r, bitmap_mask_color(r));
    textprintf_ex(r, font, 0, 0, makecol(255, 255, 0), -1, "%s", t);
    masked_stretch_blit(r, d, 0, 0, w, h, -5, 9, 2 * w, 2 * h);
    destroy_bitmap(r);
}

struct caso {
    const char *nome;
    desenho f;
};

const caso CASOS[] = {
    {"blit_que_sai", copia_que_sai},     {"blit_de_fora", copia_de_fora},   {"blit_de_si", copia_de_si},
    {"masked_blit", mascarada},          {"draw_sprite", sprites},          {"rect", contornos},
    {"rectfill_putpixel", preenchidos},  {"clear_to_color", limpo},         {"clear_bitmap", limpo_a_zero},
    {"textprintf_ex", textos},           {"texto_dobrado", texto_dobrado},
};

void desenhos(void)
{
    BITMAP *fonte = create_bitmap_ex(32, 24, 22);
    padrao(fonte, 40);
    BITMAP *s = sprite();
    for (const caso &c : CASOS)
        for (const recorte &r : RECORTES) {
            BITMAP *d = create_bitmap_ex(32, W, H);
            padrao(d, 0);
            if (r.x2 >= r.x1 || strcmp(r.nome, "desligado") == 0)
                set_clip_rect(d, r.x1, r.y1, r.x2, r.y2);
            if (strcmp(r.nome, "somado") == 0)
                add_clip_rect(d, 10, -5, 50, 12);
            c.f(d, fonte, s);
            printf("%s %s %08lx\n", c.nome, r.nome, assinatura(d));
            destroy_bitmap(d);
        }
    printf("text_length %d %d text_height %d\n", text_length(font, "Cumulativa: 499"), text_length(font, "ÇÃé"),
           text_height(font));
    destroy_bitmap(s);
    destroy_bitmap(fonte);
}

// ---------------------------------------------------------------- datafiles

void por_32(std::string &s, uint32_t v)
{
    for (int k = 3; k >= 0; k--)
        s += (char)(v >> (8 * k) & 0xFF);
}

void por_16(std::string &s, int v)
{
    s += (char)(v >> 8 & 0xFF);
    s += (char)(v & 0xFF);
}

// A bitmap object of 5 x 3 at `bits`, its pixels stored as the datafile
// format stores that depth, each a colour of its own.
std::string bitmap(int bits)
{
    std::string corpo;
    por_16(corpo, bits);
    por_16(corpo, 5);
    por_16(corpo, 3);
    for (int i = 0; i < 15; i++) {
        int r = (i * 37 + 11) & 0xFF, g = (i * 59 + 3) & 0xFF, b = (i * 83 + 200) & 0xFF;
        if (bits == 15 || bits == 16) {
            por_16(corpo, (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
        } else {
            corpo += (char)r;
            corpo += (char)g;
            corpo += (char)b;
            if (bits == -32)
                corpo += (char)(i * 16);
        }
    }
    std::string o;
    por_32(o, DAT_BITMAP);
    por_32(o, (uint32_t)corpo.size());
    por_32(o, (uint32_t)corpo.size());
    return o + corpo;
}

std::string propriedade(uint32_t nome, const std::string &texto)
{
    std::string o;
    por_32(o, DAT_PROPERTY);
    por_32(o, nome);
    por_32(o, (uint32_t)texto.size());
    return o + texto;
}

void datafiles(const char *pasta)
{
    std::string d;
    por_32(d, F_NOPACK_MAGIC);
    por_32(d, DAT_MAGIC);
    por_32(d, 7);
    d += propriedade(DAT_ID('N', 'A', 'M', 'E'), "quinze") + bitmap(15);
    d += bitmap(16);
    d += propriedade(DAT_ID('N', 'A', 'M', 'E'), "vinte_e_quatro") + propriedade(DAT_ID('X', 'P', 'O', 'S'), "12") +
         bitmap(24);
    d += bitmap(32);
    d += bitmap(-32);
    std::string dados = "dados de um tipo sem leitor";
    por_32(d, DAT_ID('D', 'A', 'T', 'A'));
    por_32(d, (uint32_t)dados.size());
    por_32(d, (uint32_t)dados.size());
    d += dados;
    d += propriedade(DAT_ID('N', 'A', 'M', 'E'), "info") + bitmap(24);
    std::string caminho = std::string(pasta) + "/profundidades.dat";
    FILE *f = fopen(caminho.c_str(), "wb");
    if (f == NULL || fwrite(d.data(), 1, d.size(), f) != d.size() || fclose(f) != 0) {
        fprintf(stderr, "igual_ao_desktop: nao foi possivel escrever %s\n", caminho.c_str());
        exit(1);
    }
    DATAFILE *dat = load_datafile(caminho.c_str());
    if (dat == NULL) {
        printf("load_datafile NULL\n");
        return;
    }
    for (int i = 0; dat[i].type != DAT_END; i++) {
        printf("objeto %d tipo %08x tamanho %ld", i, (unsigned)dat[i].type, dat[i].size);
        if (dat[i].type == DAT_BITMAP) {
            BITMAP *b = (BITMAP *)dat[i].dat;
            printf(" %dx%d a %d bits:", b->w, b->h, bitmap_color_depth(b));
            // Each library keeps its own order of the channels in a pixel: compared by channel.
            for (int y = 0; y < b->h; y++)
                for (int x = 0; x < b->w; x++) {
                    int c = getpixel(b, x, y);
                    printf(" %02x%02x%02x/%02x", getr(c), getg(c), getb(c), (unsigned)c >> 24);
                }
        } else {
            printf(" \"%.*s\"", (int)dat[i].size, (const char *)dat[i].dat);
        }
        for (DATAFILE_PROPERTY *p = (DATAFILE_PROPERTY *)dat[i].prop; p != NULL && p->type != DAT_END; p++)
            printf(" %08x=%s", (unsigned)p->type, p->dat);
        printf("\n");
    }
    unload_datafile(dat);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: igual_ao_desktop <pasta>\n");
        return 2;
    }
#ifdef VELMORA_WEB_ALLEGRO_H
    allegro_init();
#else
    install_allegro(SYSTEM_NONE, &errno, atexit);
#endif
    set_color_depth(32);
    desenhos();
    datafiles(argv[1]);
    return 0;
}
