// The page, for the browser's library run natively by the tests of tests/web/:
// what is sent to the canvas is kept, so that a test can check it; nothing
// waits; the events a test queues are taken in order; pictures come in the
// batches a test sets, one each time the game waits for them.
#include "plataforma/web/pagina.h"
#include "pagina_falsa.h"

#include <stdlib.h>

std::vector<envio> envios;
std::vector<std::vector<imagem_falsa>> lotes;
std::vector<std::vector<int>> aguardadas;
std::vector<evento_falso> eventos_da_pagina;

namespace {
std::vector<imagem_falsa> chegadas;
imagem_falsa atual;
}  // namespace

extern "C" {

void pagina_abrir_tela(int, int) {}

void pagina_enviar(const uint32_t *rgba, int x, int y, int w, int h)
{
    envios.push_back({x, y, w, h, std::vector<uint32_t>(rgba, rgba + (size_t)w * h)});
}

void pagina_mensagem(const char *) {}

int pagina_evento(int *e, int tirar)
{
    if (eventos_da_pagina.empty())
        return 0;
    e[0] = eventos_da_pagina.front().tipo;
    e[1] = eventos_da_pagina.front().a;
    e[2] = eventos_da_pagina.front().b;
    if (tirar)
        eventos_da_pagina.erase(eventos_da_pagina.begin());
    return 1;
}

void pagina_esperar(double, int) {}
void pagina_ceder(void) {}

int pagina_tomar_imagem(int *v)
{
    if (chegadas.empty())
        return 0;
    atual = chegadas.front();
    chegadas.erase(chegadas.begin());
    v[0] = atual.entrada;
    v[1] = atual.largura;
    v[2] = atual.altura;
    v[3] = atual.falha;
    return 1;
}

int pagina_linha_da_imagem(int y, unsigned char *destino)
{
    for (int x = 0; x < atual.largura; x++) {
        // A picture with no pixels given is grey.
        uint32_t p = atual.rgba.empty() ? 0xFF808080u : atual.rgba[(size_t)y * atual.largura + x];
        for (int k = 0; k < 4; k++)
            destino[4 * x + k] = (unsigned char)(p >> (8 * k));
    }
    return atual.largura;
}

void pagina_aguardar_imagens(const int *entradas, int n)
{
    aguardadas.push_back(std::vector<int>(entradas, entradas + n));
    // A wait with nothing more to come would never end.
    if (n > 0 && lotes.empty())
        abort();
    if (n > 0) {
        chegadas.insert(chegadas.end(), lotes.front().begin(), lotes.front().end());
        lotes.erase(lotes.begin());
    }
}
}
