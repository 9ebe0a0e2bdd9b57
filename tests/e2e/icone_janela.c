/* Reads back the icon a window hands to the window manager: the pixmap and
 * mask named in its WM_HINTS, as a window manager would draw them.
 *
 *   icone_janela <window id>     (decimal or 0x hex)
 *
 * Prints "largura altura" on one line, then 4 bytes a pixel, row by row:
 * red, green, blue and 255 where the mask shows the pixel, four zeros where
 * it hides it.
 * Exit status 2 when the hints name no icon pixmap, 1 on any other failure. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* The bits of a component in a visual's mask, scaled to 0..255. */
static unsigned componente(unsigned long pixel, unsigned long mascara)
{
    if (mascara == 0)
        return 0;
    int deslocamento = 0;
    while (!((mascara >> deslocamento) & 1))
        deslocamento++;
    unsigned long maximo = mascara >> deslocamento;
    return (unsigned)(((pixel & mascara) >> deslocamento) * 255 / maximo);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: %s <id da janela>\n", argv[0]);
        return 1;
    }
    Window janela = (Window)strtoul(argv[1], NULL, 0);
    Display *d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "icone_janela: sem display\n");
        return 1;
    }
    XWMHints *dicas = XGetWMHints(d, janela);
    if (dicas == NULL || !(dicas->flags & IconPixmapHint)) {
        fprintf(stderr, "icone_janela: a janela 0x%lx nao indica icone\n", (unsigned long)janela);
        XCloseDisplay(d);
        return 2;
    }
    Window raiz;
    int x, y;
    unsigned w, h, borda, profundidade;
    if (!XGetGeometry(d, dicas->icon_pixmap, &raiz, &x, &y, &w, &h, &borda, &profundidade)) {
        fprintf(stderr, "icone_janela: pixmap do icone invalido\n");
        return 1;
    }
    XImage *img = XGetImage(d, dicas->icon_pixmap, 0, 0, w, h, AllPlanes, ZPixmap);
    XImage *masc = NULL;
    if ((dicas->flags & IconMaskHint) && dicas->icon_mask != None)
        masc = XGetImage(d, dicas->icon_mask, 0, 0, w, h, 1, XYPixmap);
    if (img == NULL) {
        fprintf(stderr, "icone_janela: nao foi possivel ler o pixmap\n");
        return 1;
    }
    Visual *v = DefaultVisual(d, DefaultScreen(d));
    printf("%u %u\n", w, h);
    for (unsigned j = 0; j < h; j++)
        for (unsigned i = 0; i < w; i++) {
            if (masc != NULL && !XGetPixel(masc, (int)i, (int)j)) {
                fwrite("\0\0\0\0", 1, 4, stdout);
                continue;
            }
            unsigned long p = XGetPixel(img, (int)i, (int)j);
            putchar((int)componente(p, v->red_mask));
            putchar((int)componente(p, v->green_mask));
            putchar((int)componente(p, v->blue_mask));
            putchar(255);
        }
    XDestroyImage(img);
    if (masc != NULL)
        XDestroyImage(masc);
    XFree(dicas);
    XCloseDisplay(d);
    return 0;
}
