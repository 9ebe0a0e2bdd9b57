// The screen in the browser: a memory bitmap, which the game may read, whose
// drawing is sent on to the canvas as it is done (desenho.cpp).  The browser
// paints what it was sent when the program gives it its turn.
#include "plataforma/plataforma.h"

#include <emscripten.h>

#include "plataforma/web/pagina.h"

int tela_legivel(void)
{
    return 1;
}

void enviar_agora(void)
{
    // Up to the next animation frame, at which the browser paints.
    pagina_esperar(emscripten_get_now(), ESPERA_QUADRO);
}
