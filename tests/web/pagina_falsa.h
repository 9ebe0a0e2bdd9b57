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

#endif
