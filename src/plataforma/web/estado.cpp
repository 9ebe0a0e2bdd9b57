// The game's state handed to the page (pagina/estado.js), for its status text
// and controls.
#include "plataforma/plataforma.h"
#include "plataforma/web/pagina.h"

void mostrar_estado(const char *texto)
{
    pagina_estado(texto);
}
