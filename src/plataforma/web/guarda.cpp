// The kept game in the page's storage (pagina/guarda.js), which also tells
// the page's controls that a game is on, or no longer.
#include "plataforma/plataforma.h"
#include "plataforma/web/pagina.h"

void guardar_bytes_do_jogo(const uint8_t *bytes, int n)
{
    pagina_guardar(bytes, n);
}

int buscar_bytes_do_jogo(uint8_t *bytes, int maximo)
{
    return pagina_buscar(bytes, maximo);
}
