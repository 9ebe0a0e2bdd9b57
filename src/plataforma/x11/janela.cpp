// The window's class and icon on X11.
#include "plataforma/plataforma.h"

#include <allegro.h>
#include <xalleg.h>

// The library's X11 port takes the window icon from this XPM; not in its public headers.
extern "C" void *allegro_icon;
// The 64-pixel icon as an XPM, written by the artwork generator at build time.
extern "C" const char *const velmora_icone_xpm[];

void preparar_janela(void)
{
    allegro_icon = const_cast<char **>(velmora_icone_xpm);
    xwin_set_window_name(CLASSE_JANELA, CLASSE_JANELA);
}
