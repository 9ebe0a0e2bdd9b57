// The frame clock's time and sleep in the browser.  The program runs on the
// page's only thread: the browser paints, and hands over the page's events,
// only while the program sleeps.  So the sleep gives the browser its turn and
// waits no longer than it must: for the animation frame that shows a frame just
// sent, for its tick when a pass is due, and at rest (nothing sent, nothing
// due) for the page's next event (or a slow heartbeat), not for every tick of
// a clock that nothing has moved.
#include "plataforma/plataforma.h"

#include <emscripten.h>

#include "plataforma/web/pagina.h"

namespace {

// A frame's time, in milliseconds: a program that has held the thread this long
// without sleeping (a frame that came late is not slept after) gives the
// browser its turn when it next reads the clock.
const double VEZ = 1000.0 / 60;
double ultima_vez = 0;

void voltou(int fim_do_quadro)
{
    ultima_vez = emscripten_get_now();
    tratar_eventos(fim_do_quadro);
}

}  // namespace

int64_t agora_do_relogio(void)
{
    if (emscripten_get_now() - ultima_vez >= VEZ) {
        pagina_ceder();
        voltou(0);
    }
    return (int64_t)(emscripten_get_now() * 1e6);
}

void dormir_ate(int64_t instante, int repouso)
{
    int como = tomar_quadro_enviado() ? ESPERA_QUADRO : repouso ? ESPERA_ENTRADA : ESPERA_HORA;
    pagina_esperar((double)instante / 1e6, como);
    voltou(1);
}
