/*
 * Clips, unions and merges the pixel rectangles of a frame. vazio decides emptiness and the others
 * build on it: cruzam needs two non-empty rectangles, uniao passes the other one through when one
 * is empty, dentro shrinks an empty clip to zero size, and juntar clips a whole list and then
 * merges it in place.
 */
#include "retangulos.h"

static int menor(int a, int b) { return a < b ? a : b; }
static int maior(int a, int b) { return a > b ? a : b; }

int vazio(const retangulo *r)
{
    return r->w <= 0 || r->h <= 0;
}

int cruzam(const retangulo *a, const retangulo *b)
{
    return !vazio(a) && !vazio(b) && a->x < b->x + b->w && b->x < a->x + a->w && a->y < b->y + b->h &&
           b->y < a->y + a->h;
}

retangulo uniao(const retangulo *a, const retangulo *b)
{
    if (vazio(a))
        return *b;
    if (vazio(b))
        return *a;
    int x = menor(a->x, b->x), y = menor(a->y, b->y);
    return {x, y, maior(a->x + a->w, b->x + b->w) - x, maior(a->y + a->h, b->y + b->h) - y};
}

retangulo dentro(const retangulo *r, const retangulo *limite)
{
    int x = maior(r->x, limite->x), y = maior(r->y, limite->y);
    // For example, r {10,10,20,20} inside limite {0,0,15,100} gives x 10, y 10, w min(30,15) - 10
    // = 5, h 20.
    retangulo d = {x, y, menor(r->x + r->w, limite->x + limite->w) - x, menor(r->y + r->h, limite->y + limite->h) - y};
    if (vazio(&d))
        d.w = d.h = 0;
    return d;
}

retangulo ampliado(const retangulo *r, int s)
{
    return {r->x * s, r->y * s, r->w * s, r->h * s};
}

int juntar(retangulo *r, int n, const retangulo *limite)
{
    int k = 0;
    for (int i = 0; i < n; i++) {
        retangulo d = dentro(&r[i], limite);
        if (!vazio(&d))
            r[k++] = d;
    }
    // A union can reach a third rectangle the two did not: go round again
    // until a whole round joins nothing.
    for (int juntou = 1; juntou;) {
        juntou = 0;
        for (int i = 0; i < k; i++)
            for (int j = i + 1; j < k; j++)
                if (cruzam(&r[i], &r[j])) {
                    r[i] = uniao(&r[i], &r[j]);
                    // The last rectangle fills slot j so the first k stay packed. j = i restarts
                    // the inner scan, because the grown r[i] may now cross rectangles it already
                    // passed.
                    r[j] = r[--k];
                    juntou = 1;
                    j = i;
                }
    }
    return k;
}
