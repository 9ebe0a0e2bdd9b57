#include "relogio.h"

#include "plataforma/plataforma.h"

#include <string.h>

namespace {

const int64_t PERIODO = 1000000000 / QUADROS_POR_SEGUNDO;  // nanoseconds
const int64_t NUNCA = INT64_MIN;

funcao_agora agora = agora_do_relogio;
funcao_dormir_ate dormir = dormir_ate;
int64_t proximo = NUNCA;  // the next tick; in the past before the first call

// The picture last copied, and the bitmap it went to.
BITMAP *copiado = NULL;
BITMAP *destino_copiado = NULL;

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

void usar_relogio(funcao_agora novo_agora, funcao_dormir_ate novo_dormir_ate)
{
    agora = novo_agora ? novo_agora : agora_do_relogio;
    dormir = novo_dormir_ate ? novo_dormir_ate : dormir_ate;
    proximo = NUNCA;
}

void esperar_quadro(void)
{
    int64_t t = agora();
    if (t >= proximo) {
        proximo = t + PERIODO;
        return;
    }
    dormir(proximo);
    proximo += PERIODO;
}

int mostrar_quadro_em(BITMAP *buffer, BITMAP *destino)
{
    if (copiado != NULL && destino_copiado == destino && mesmo_formato(copiado, buffer) && iguais(buffer, copiado))
        return 0;
    blit(buffer, destino, 0, 0, 0, 0, buffer->w, buffer->h);
    if (copiado != NULL && !mesmo_formato(copiado, buffer)) {
        destroy_bitmap(copiado);
        copiado = NULL;
    }
    if (copiado == NULL)
        copiado = create_bitmap_ex(bitmap_color_depth(buffer), buffer->w, buffer->h);
    if (copiado != NULL)
        blit(buffer, copiado, 0, 0, 0, 0, buffer->w, buffer->h);
    destino_copiado = destino;
    return 1;
}
