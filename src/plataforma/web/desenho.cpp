// Memory bitmaps, colours and drawing, as the library's manual describes them,
// at 32 bits a pixel.  Every drawing function keeps to the clip rectangle of
// the bitmap drawn on; whatever is drawn on the screen is sent to the page,
// that rectangle only.
#include <allegro.h>

#include <stdlib.h>
#include <string.h>

#include <utility>
#include <vector>

#include "plataforma/web/pagina.h"

BITMAP *screen = NULL;
int _rgb_r_shift_32 = DESLOCAMENTO_R_32, _rgb_g_shift_32 = DESLOCAMENTO_G_32, _rgb_b_shift_32 = DESLOCAMENTO_B_32,
    _rgb_a_shift_32 = DESLOCAMENTO_A_32;

namespace {

int profundidade_pedida = 8;   // the library's default until set_color_depth
int enviado = 0;               // a frame sent since tomar_quadro_enviado last asked

// A rectangle of pixels, right and bottom exclusive.
struct area {
    int x1, y1, x2, y2;
};

bool vazia(const area &a)
{
    return a.x1 >= a.x2 || a.y1 >= a.y2;
}

// Where a bitmap may be drawn on.
area recorte(const BITMAP *b)
{
    if (!b->clip)
        return {0, 0, b->w, b->h};
    return {b->cl, b->ct, b->cr, b->cb};
}

area cruzar(area a, const area &b)
{
    a.x1 = a.x1 > b.x1 ? a.x1 : b.x1;
    a.y1 = a.y1 > b.y1 ? a.y1 : b.y1;
    a.x2 = a.x2 < b.x2 ? a.x2 : b.x2;
    a.y2 = a.y2 < b.y2 ? a.y2 : b.y2;
    return a;
}

uint32_t *linha(BITMAP *b, int y)
{
    return (uint32_t *)b->line[y];
}

// The canvas wants red, green, blue, alpha in that order of bytes; the
// desktop's pixel is 0x00RRGGBB.  Every pixel sent is opaque.
void enviar(const area &a)
{
    static std::vector<uint32_t> rgba;
    int w = a.x2 - a.x1, h = a.y2 - a.y1;
    // Never shrunk: a whole frame after a few small rectangles would have
    // its 7.7 MB at 2x zeroed again before they are written over.
    if (rgba.size() < (size_t)w * h)
        rgba.resize((size_t)w * h);
    uint32_t *p = rgba.data();
    for (int y = a.y1; y < a.y2; y++) {
        const uint32_t *q = linha(screen, y) + a.x1;
        for (int x = 0; x < w; x++) {
            uint32_t c = q[x];
            *p++ = 0xFF000000u | (c & 0x0000FF00u) | (c >> 16 & 0xFFu) | (c & 0xFFu) << 16;
        }
    }
    pagina_enviar(rgba.data(), a.x1, a.y1, w, h);
    enviado = 1;
}

// Called by every drawing function with the area it changed.
void desenhado(BITMAP *b, const area &a)
{
    if (b == screen && !vazia(a))
        enviar(a);
}

void preencher(BITMAP *b, area a, uint32_t cor)
{
    a = cruzar(a, recorte(b));
    if (vazia(a))
        return;
    for (int y = a.y1; y < a.y2; y++) {
        uint32_t *p = linha(b, y);
        for (int x = a.x1; x < a.x2; x++)
            p[x] = cor;
    }
    desenhado(b, a);
}

// The part of a copy of (w x h) from (ox, oy) of `origem` to (dx, dy) of
// `destino` that lies inside the source and the destination's clip, as the
// destination's area; ox and oy moved along with it.
area clipar_copia(BITMAP *origem, BITMAP *destino, int &ox, int &oy, int dx, int dy, int w, int h)
{
    area a = {dx, dy, dx + w, dy + h};
    // Where the whole source would land.
    area fonte = {dx - ox, dy - oy, dx - ox + origem->w, dy - oy + origem->h};
    area r = cruzar(cruzar(a, fonte), recorte(destino));
    ox += r.x1 - dx;
    oy += r.y1 - dy;
    return r;
}

// A copy that skips the pixels of colour `chave` when `mascarada`.
void copiar(BITMAP *origem, BITMAP *destino, int ox, int oy, int dx, int dy, int w, int h, bool mascarada,
            uint32_t chave)
{
    if (origem == NULL || destino == NULL || w <= 0 || h <= 0)
        return;
    area a = clipar_copia(origem, destino, ox, oy, dx, dy, w, h);
    if (vazia(a))
        return;
    int largura = a.x2 - a.x1;
    // Down or up, so that a copy within one bitmap reads each row before it is written.
    bool subindo = origem == destino && oy < a.y1;
    for (int k = 0; k < a.y2 - a.y1; k++) {
        int i = subindo ? a.y2 - a.y1 - 1 - k : k;
        const uint32_t *de = linha(origem, oy + i) + ox;
        uint32_t *para = linha(destino, a.y1 + i) + a.x1;
        if (!mascarada) {
            memmove(para, de, (size_t)largura * 4);
            continue;
        }
        for (int x = 0; x < largura; x++)
            if (de[x] != chave)
                para[x] = de[x];
    }
    desenhado(destino, a);
}

}  // namespace

// ---------------------------------------------------------------- bitmaps

BITMAP *create_bitmap(int w, int h)
{
    return create_bitmap_ex(profundidade_pedida, w, h);
}

BITMAP *create_bitmap_ex(int profundidade, int w, int h)
{
    if (profundidade != 32 || w < 0 || h < 1 || w > 16384 || h > 16384)
        return NULL;
    BITMAP *b = (BITMAP *)malloc(sizeof(BITMAP) + sizeof(unsigned char *) * (size_t)h);
    if (b == NULL)
        return NULL;
    b->pixels = (uint32_t *)calloc((size_t)w * h + 1, 4);
    if (b->pixels == NULL) {
        free(b);
        return NULL;
    }
    b->w = w;
    b->h = h;
    b->profundidade = 32;
    for (int y = 0; y < h; y++)
        b->line[y] = (unsigned char *)(b->pixels + (size_t)y * w);
    b->clip = 1;
    b->cl = b->ct = 0;
    b->cr = w;
    b->cb = h;
    return b;
}

void destroy_bitmap(BITMAP *b)
{
    if (b == NULL)
        return;
    free(b->pixels);
    free(b);
}

int bitmap_color_depth(BITMAP *b)
{
    return b->profundidade;
}

int bitmap_mask_color(BITMAP *)
{
    return MASK_COLOR_32;
}

void set_clip_rect(BITMAP *b, int x1, int y1, int x2, int y2)
{
    // Kept as the bitmap's own rectangle, right and bottom exclusive; one that
    // misses the bitmap turns drawing off.
    area a = cruzar({x1, y1, x2 + 1, y2 + 1}, {0, 0, b->w, b->h});
    if (vazia(a))
        a = {0, 0, 0, 0};
    b->clip = 1;
    b->cl = a.x1;
    b->ct = a.y1;
    b->cr = a.x2;
    b->cb = a.y2;
}

void get_clip_rect(BITMAP *b, int *x1, int *y1, int *x2, int *y2)
{
    *x1 = b->cl;
    *y1 = b->ct;
    *x2 = b->cr - 1;
    *y2 = b->cb - 1;
}

void add_clip_rect(BITMAP *b, int x1, int y1, int x2, int y2)
{
    area a = cruzar({x1, y1, x2 + 1, y2 + 1}, {b->cl, b->ct, b->cr, b->cb});
    if (vazia(a))
        a = {0, 0, 0, 0};
    set_clip_rect(b, a.x1, a.y1, a.x2 - 1, a.y2 - 1);
}

// Off, drawing reaches the whole bitmap (and no further, where the desktop's
// library would write past it); the rectangle is kept for when it is on again.
void set_clip_state(BITMAP *b, int ligado)
{
    b->clip = ligado != 0;
}

int get_clip_state(BITMAP *b)
{
    return b->clip;
}

int tomar_quadro_enviado(void)
{
    int e = enviado;
    enviado = 0;
    return e;
}

// ---------------------------------------------------------------- colours

void set_color_depth(int profundidade)
{
    profundidade_pedida = profundidade;
}

// ---------------------------------------------------------------- drawing

void clear_to_color(BITMAP *b, int cor)
{
    preencher(b, {0, 0, b->w, b->h}, (uint32_t)cor);
}

void clear_bitmap(BITMAP *b)
{
    clear_to_color(b, 0);
}

void putpixel(BITMAP *b, int x, int y, int cor)
{
    preencher(b, {x, y, x + 1, y + 1}, (uint32_t)cor);
}

int getpixel(BITMAP *b, int x, int y)
{
    if (x < 0 || y < 0 || x >= b->w || y >= b->h)
        return -1;
    return (int)linha(b, y)[x];
}

namespace {

// The manual's corners may come in either order.
void em_ordem(int &a, int &b)
{
    if (b < a)
        std::swap(a, b);
}

}  // namespace

void rectfill(BITMAP *b, int x1, int y1, int x2, int y2, int cor)
{
    em_ordem(x1, x2);
    em_ordem(y1, y2);
    preencher(b, {x1, y1, x2 + 1, y2 + 1}, (uint32_t)cor);
}

void rect(BITMAP *b, int x1, int y1, int x2, int y2, int cor)
{
    em_ordem(x1, x2);
    em_ordem(y1, y2);
    // The four sides, each corner drawn once.
    preencher(b, {x1, y1, x2 + 1, y1 + 1}, (uint32_t)cor);
    if (y2 > y1)
        preencher(b, {x1, y2, x2 + 1, y2 + 1}, (uint32_t)cor);
    if (y2 - y1 > 1) {
        preencher(b, {x1, y1 + 1, x1 + 1, y2}, (uint32_t)cor);
        if (x2 > x1)
            preencher(b, {x2, y1 + 1, x2 + 1, y2}, (uint32_t)cor);
    }
}

void blit(BITMAP *origem, BITMAP *destino, int origem_x, int origem_y, int destino_x, int destino_y, int w, int h)
{
    copiar(origem, destino, origem_x, origem_y, destino_x, destino_y, w, h, false, 0);
}

void masked_blit(BITMAP *origem, BITMAP *destino, int origem_x, int origem_y, int destino_x, int destino_y, int w,
                 int h)
{
    copiar(origem, destino, origem_x, origem_y, destino_x, destino_y, w, h, true, MASK_COLOR_32);
}

void draw_sprite(BITMAP *destino, BITMAP *sprite, int x, int y)
{
    copiar(sprite, destino, 0, 0, x, y, sprite->w, sprite->h, true, MASK_COLOR_32);
}

void copiar_sem_cor(BITMAP *origem, BITMAP *destino, int x, int y, int w, int h, uint32_t chave)
{
    copiar(origem, destino, 0, 0, x, y, w, h, true, chave);
}

void masked_stretch_blit(BITMAP *origem, BITMAP *destino, int origem_x, int origem_y, int origem_w, int origem_h,
                         int destino_x, int destino_y, int destino_w, int destino_h)
{
    if (origem_w <= 0 || origem_h <= 0 || destino_w <= 0 || destino_h <= 0)
        return;
    area a = cruzar({destino_x, destino_y, destino_x + destino_w, destino_y + destino_h}, recorte(destino));
    if (vazia(a))
        return;
    // Each pixel of the destination takes the source pixel its place falls
    // on; the caller keeps to the source, as the manual asks, and a place
    // outside it is skipped all the same.
    for (int y = a.y1; y < a.y2; y++) {
        int oy = origem_y + (int)((int64_t)(y - destino_y) * origem_h / destino_h);
        if (oy < 0 || oy >= origem->h)
            continue;
        const uint32_t *de = linha(origem, oy);
        uint32_t *para = linha(destino, y);
        for (int x = a.x1; x < a.x2; x++) {
            int ox = origem_x + (int)((int64_t)(x - destino_x) * origem_w / destino_w);
            if (ox >= 0 && ox < origem->w && de[ox] != MASK_COLOR_32)
                para[x] = de[ox];
        }
    }
    desenhado(destino, a);
}
