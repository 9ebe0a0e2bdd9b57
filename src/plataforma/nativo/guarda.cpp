// The desktop keeps no game between runs: each start is at the title menu.
#include "plataforma/plataforma.h"

void guardar_bytes_do_jogo(const uint8_t *, int) {}

int buscar_bytes_do_jogo(uint8_t *, int)
{
    return 0;
}
