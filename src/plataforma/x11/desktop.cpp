// The desktop on X11: Xft.dpi from the root window's resources, GDK_SCALE
// and the desktop's size, read once the library has opened the display.
#include "plataforma/plataforma.h"
#include "desktop.h"

#include <stdlib.h>

#include <allegro.h>
#include <X11/Xlib.h>
#include <xalleg.h>

int escala_antes_da_biblioteca(int, int)
{
    return 0;
}

int escala_depois_da_biblioteca(int pedida, int tem_2x)
{
    desktop d = {0, 0, 0, 0};
    // The root window's resources, as read when the display was opened.
    if (_xwin.display != NULL)
        d.dpi = dpi_dos_recursos(XResourceManagerString(_xwin.display));
    const char *gdk = getenv("GDK_SCALE");
    d.gdk_scale = gdk != NULL ? atoi(gdk) : 0;
    if (get_desktop_resolution(&d.largura, &d.altura) != 0)
        d.largura = d.altura = 0;
    return escolher_escala(pedida, &d, tem_2x);
}
