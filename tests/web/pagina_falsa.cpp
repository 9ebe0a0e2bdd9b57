// The page, for the browser's library run natively by the tests of tests/web/:
// what is sent to the canvas is kept, so that a test can check it; nothing
// waits and no event ever comes.
#include "plataforma/web/pagina.h"
#include "pagina_falsa.h"

std::vector<envio> envios;

extern "C" {

void pagina_abrir_tela(int, int) {}

void pagina_enviar(const uint32_t *rgba, int x, int y, int w, int h)
{
    envios.push_back({x, y, w, h, std::vector<uint32_t>(rgba, rgba + (size_t)w * h)});
}

void pagina_titulo(const char *) {}
void pagina_mensagem(const char *) {}

int pagina_evento(int *, int)
{
    return 0;
}

void pagina_esperar(double, int) {}
void pagina_ceder(void) {}
}
