/*
 * Picks the scale the game is drawn at from what the desktop reports: a scale asked for (1 or 2)
 * is kept, otherwise 2 only on a high-density desktop big enough for the 2x window when the 2x
 * pictures exist. The Windows variant also tells whether to declare DPI awareness, and
 * dpi_dos_recursos pulls Xft.dpi out of X resource text.
 */
#include "desktop.h"

#include <stdlib.h>
#include <string.h>

static int cabe_2x(const desktop *d)
{
    return d->largura >= DESKTOP_MINIMO_2X_L && d->altura >= DESKTOP_MINIMO_2X_A;
}

int escolher_escala(int pedida, const desktop *d, int tem_2x)
{
    if (pedida == 1 || pedida == 2)
        return pedida;
    // Either sign suffices: with Xft.dpi unknown (0), GDK_SCALE 2 alone makes the desktop dense.
    int denso = d->dpi >= DPI_ALTO_X11 || d->gdk_scale >= GDK_SCALE_ALTO;
    return denso && cabe_2x(d) && tem_2x ? 2 : 1;
}

int escolher_escala_windows(int pedida, const desktop *d, int tem_2x, int *consciente)
{
    if (pedida == 1 || pedida == 2) {
        *consciente = 1;
        return pedida;
    }
    if (d->dpi >= DPI_ALTO_WINDOWS && cabe_2x(d) && tem_2x) {
        *consciente = 1;
        return 2;
    }
    *consciente = d->dpi <= DPI_NORMAL_WINDOWS;
    return 1;
}

double dpi_dos_recursos(const char *recursos)
{
    // One resource a line, "name:<blanks>value"; the last line that sets it wins.
    static const char NOME[] = "Xft.dpi";
    double dpi = 0;
    for (const char *linha = recursos; linha != NULL && *linha != 0;) {
        const char *fim = strchr(linha, '\n');
        size_t n = strlen(NOME);
        if (strncmp(linha, NOME, n) == 0) {
            const char *p = linha + n;
            while (*p == ' ' || *p == '\t')
                p++;
            // A longer name that only starts with Xft.dpi stops here, since a colon must follow
            // the name and blanks.
            if (*p == ':') {
                char *depois;
                double v = strtod(p + 1, &depois);
                // An unparsed or non-positive value leaves the dpi of an earlier line.
                if (depois != p + 1 && v > 0)
                    dpi = v;
            }
        }
        linha = fim != NULL ? fim + 1 : NULL;
    }
    return dpi;
}
