// What the desktop is like, and the scale the game is drawn at there: the
// rules of every desktop, plain functions of what it says (the platform reads it).
#ifndef VELMORA_DESKTOP_H
#define VELMORA_DESKTOP_H

// The room a 2x window needs, with space left for a panel.
#define DESKTOP_MINIMO_2X_L 1600
#define DESKTOP_MINIMO_2X_A 1300
// X11: Xft.dpi from this on, or GDK_SCALE from 2 on, is a high-density screen.
#define DPI_ALTO_X11 144
#define GDK_SCALE_ALTO 2
// Windows: the system DPI at 200 % and at 100 %.
#define DPI_ALTO_WINDOWS 192
#define DPI_NORMAL_WINDOWS 96

struct desktop {
    double dpi;       // 0 when the desktop does not say
    int gdk_scale;    // 0 when not set
    int largura, altura;
};

// The scale on X11: `pedida` (1 or 2) when asked for, else 2 on a
// high-density desktop big enough for the 2x window when the 2x pictures can
// be found (`tem_2x`), else 1.
int escolher_escala(int pedida, const desktop *d, int tem_2x);

// The scale on Windows, and whether the program must declare itself aware
// of the DPI (so the system does not stretch its window).  At 200 % or more
// on a desktop big enough: 2, aware.  At 100 %: 1, aware.  In between (or
// too small a desktop for 2x, or no 2x pictures): 1, not aware, and the
// system stretches the window as it does for any older program.  A scale
// asked for is drawn as asked, aware.
int escolher_escala_windows(int pedida, const desktop *d, int tem_2x, int *consciente);

// Xft.dpi in the text of an X resource database; 0 when it is not there.
double dpi_dos_recursos(const char *recursos);

#endif
