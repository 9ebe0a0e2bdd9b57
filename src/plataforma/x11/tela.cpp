// The screen on X11.
#include "plataforma/plataforma.h"

// The library draws the screen in its frame buffer (the shared image it
// sends to the X server, or a buffer of the game's own depth beside it) and
// reads nothing back from the server: its lines hold what was last drawn.
int tela_legivel(void)
{
    return 1;
}
