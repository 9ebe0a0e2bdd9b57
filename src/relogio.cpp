#include "relogio.h"

#include <chrono>
#include <string.h>
#include <thread>

namespace {

typedef std::chrono::steady_clock relogio;
const relogio::duration PERIODO =
    std::chrono::duration_cast<relogio::duration>(std::chrono::seconds(1)) / QUADROS_POR_SEGUNDO;
relogio::time_point proximo;  // the next tick; in the past before the first call

// The picture last copied to the screen, and the screen it went to.
BITMAP *copiado = NULL;
BITMAP *tela_copiada = NULL;

bool mesmo_formato(BITMAP *a, BITMAP *b)
{
    return a->w == b->w && a->h == b->h && bitmap_color_depth(a) == bitmap_color_depth(b);
}

bool iguais(BITMAP *a, BITMAP *b)
{
    size_t linha = (size_t)a->w * ((bitmap_color_depth(a) + 7) / 8);
    for (int y = 0; y < a->h; y++)
        if (memcmp(a->line[y], b->line[y], linha) != 0)
            return false;
    return true;
}

}  // namespace

void esperar_quadro(void)
{
    relogio::time_point agora = relogio::now();
    if (agora >= proximo) {
        proximo = agora + PERIODO;
        return;
    }
    std::this_thread::sleep_until(proximo);
    proximo += PERIODO;
}

void mostrar_quadro(BITMAP *buffer)
{
    if (copiado != NULL && tela_copiada == screen && mesmo_formato(copiado, buffer) && iguais(buffer, copiado))
        return;
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
    if (copiado != NULL && !mesmo_formato(copiado, buffer)) {
        destroy_bitmap(copiado);
        copiado = NULL;
    }
    if (copiado == NULL)
        copiado = create_bitmap_ex(bitmap_color_depth(buffer), buffer->w, buffer->h);
    if (copiado != NULL)
        blit(buffer, copiado, 0, 0, 0, 0, buffer->w, buffer->h);
    tela_copiada = screen;
}
