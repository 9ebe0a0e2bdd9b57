// Rectangles of a frame: where a part of the picture lies, so that only the
// parts that changed are drawn again and sent to the window.
#ifndef VELMORA_RETANGULOS_H
#define VELMORA_RETANGULOS_H

// The pixels x .. x + w - 1 by y .. y + h - 1; empty when w or h is not positive.
struct retangulo {
    int x, y, w, h;
};

// At most this many rectangles go to the window in one frame.
#define RETANGULOS_MAXIMOS 8

int vazio(const retangulo *r);
// Whether the two share a pixel.
int cruzam(const retangulo *a, const retangulo *b);
// The smallest rectangle that holds both (either may be empty).
retangulo uniao(const retangulo *a, const retangulo *b);
// The part of `r` inside `limite`.
retangulo dentro(const retangulo *r, const retangulo *limite);
// `r` in the pixels of a picture `s` times as big.
retangulo ampliado(const retangulo *r, int s);

// Clips the n rectangles of `r` to `limite`, drops the empty ones and puts
// together those that share a pixel, each pair into the rectangle that holds
// both, until no two share one; returns how many are left, in place.
int juntar(retangulo *r, int n, const retangulo *limite);

#endif
