#include "guarda.h"
#include "plataforma/plataforma.h"

#include <string.h>

namespace {

funcao_guardar guardar_bytes = guardar_bytes_do_jogo;
funcao_buscar buscar_bytes = buscar_bytes_do_jogo;

}  // namespace

void usar_guarda(funcao_guardar guardar, funcao_buscar buscar)
{
    guardar_bytes = guardar != NULL ? guardar : guardar_bytes_do_jogo;
    buscar_bytes = buscar != NULL ? buscar : buscar_bytes_do_jogo;
}

void comecar_guarda(guarda *g)
{
    g->n = 0;
}

void guardar_jogo(const jogo *j, guarda *g)
{
    uint8_t b[TAMANHO_REGISTRO];
    int n = escrever_registro(j, b);
    if (n == 0) {
        esquecer_jogo(g);
        return;
    }
    if (n == g->n && memcmp(b, g->bytes, n) == 0)
        return;
    guardar_bytes(b, n);
    memcpy(g->bytes, b, n);
    g->n = n;
}

void esquecer_jogo(guarda *g)
{
    guardar_bytes(NULL, 0);
    g->n = 0;
}

int ler_jogo_guardado(jogo *j)
{
    // One byte more than a record, so that a longer one is seen to be.
    uint8_t b[TAMANHO_REGISTRO + 1];
    int n = buscar_bytes(b, sizeof b);
    if (ler_registro(b, n <= (int)sizeof b ? n : 0, j))
        return 1;
    // What does not read back would not read back next time either.
    if (n != 0)
        guardar_bytes(NULL, 0);
    return 0;
}

int ha_jogo_guardado(void)
{
    jogo j;
    int ha = ler_jogo_guardado(&j);
    liberar_jogo(&j);
    return ha;
}
