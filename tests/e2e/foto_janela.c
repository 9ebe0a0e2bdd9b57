/* What a window shows, as a binary PPM on standard output: what `import
 * -window` gives, without the tens of milliseconds ImageMagick takes to start,
 * which the end-to-end tests would pay at every look at the window.
 *
 *   foto_janela <window id> [x y w h]     (id decimal or 0x hex)
 *
 * With a rectangle, only that part of the window.  Exit status 1 on failure. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* The bits of a component in a visual's mask, scaled to 0..255. */
static unsigned componente(unsigned long pixel, unsigned long mascara, int deslocamento, unsigned long maximo)
{
    return (unsigned)(((pixel & mascara) >> deslocamento) * 255 / maximo);
}

static int deslocamento_de(unsigned long mascara)
{
    int d = 0;
    while (mascara && !((mascara >> d) & 1))
        d++;
    return d;
}

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 6) {
        fprintf(stderr, "uso: %s <id da janela> [x y w h]\n", argv[0]);
        return 1;
    }
    Window janela = (Window)strtoul(argv[1], NULL, 0);
    Display *d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "foto_janela: sem display\n");
        return 1;
    }
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, janela, &a)) {
        fprintf(stderr, "foto_janela: janela %s desconhecida\n", argv[1]);
        return 1;
    }
    int x = 0, y = 0, w = a.width, h = a.height;
    if (argc == 6) {
        x = atoi(argv[2]);
        y = atoi(argv[3]);
        w = atoi(argv[4]);
        h = atoi(argv[5]);
    }
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > a.width || y + h > a.height) {
        fprintf(stderr, "foto_janela: retangulo fora da janela\n");
        return 1;
    }
    XImage *img = XGetImage(d, janela, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (img == NULL) {
        fprintf(stderr, "foto_janela: XGetImage falhou\n");
        return 1;
    }
    int dr = deslocamento_de(img->red_mask), dg = deslocamento_de(img->green_mask), db = deslocamento_de(img->blue_mask);
    unsigned long mr = img->red_mask >> dr, mg = img->green_mask >> dg, mb = img->blue_mask >> db;
    if (mr == 0 || mg == 0 || mb == 0) {
        fprintf(stderr, "foto_janela: visual sem cores verdadeiras\n");
        return 1;
    }
    unsigned char *linha = malloc((size_t)w * 3);
    printf("P6\n%d %d\n255\n", w, h);
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            unsigned long p = XGetPixel(img, i, j);
            linha[3 * i] = (unsigned char)componente(p, img->red_mask, dr, mr);
            linha[3 * i + 1] = (unsigned char)componente(p, img->green_mask, dg, mg);
            linha[3 * i + 2] = (unsigned char)componente(p, img->blue_mask, db, mb);
        }
        fwrite(linha, 1, (size_t)w * 3, stdout);
    }
    free(linha);
    XDestroyImage(img);
    XCloseDisplay(d);
    return fflush(stdout) == 0 ? 0 : 1;
}
