// What the browser's library, run natively, sent to the page (pagina_falsa.cpp).
#ifndef VELMORA_TESTES_PAGINA_FALSA_H
#define VELMORA_TESTES_PAGINA_FALSA_H

#include <stdint.h>
#include <vector>

struct envio {
    int x, y, w, h;
    std::vector<uint32_t> rgba;   // as the canvas takes them: red, green, blue, alpha bytes
};
extern std::vector<envio> envios;

// Pictures for the game to take (pedacos.cpp): each batch comes when the game
// next waits; what the game said it waits for, a list each time (empty: the
// wait is over).
struct imagem_falsa {
    int entrada, largura, altura, falha;
    std::vector<uint32_t> rgba;   // red, green, blue, alpha bytes of a little-endian word; none: grey
};
extern std::vector<std::vector<imagem_falsa>> lotes;

// The page's events queued for the library to take (EVENTO_* and its values).
struct evento_falso {
    int tipo, a, b;
};
extern std::vector<evento_falso> eventos_da_pagina;
extern std::vector<std::vector<int>> aguardadas;

#endif
