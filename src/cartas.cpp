#include "cartas.h"
#include "constantes.h"
#include "escala.h"

int entrada_face(int num, int naipe)
{
    // Within each rank the pictures stand in suit order 3, 1, 4, 2.
    static const int deslocamento[NUM_NAIPES + 1] = {-1, 1, 3, 0, 2};
    if (num < AS || num > REI || naipe < 1 || naipe > NUM_NAIPES)
        return -1;
    return 4 * (num - 1) + deslocamento[naipe];
}

int entrada_da_carta(int face, int num, int naipe)
{
    return face == 1 ? entrada_face(num, naipe) : IMG_VERSO;
}

void imprimir_bmp(int x, int y, int face, int num, int naipe, BITMAP *destino, DATAFILE *dados)
{
    int entrada = entrada_da_carta(face, num, naipe);
    if (entrada < 0)
        return;
    desenhar_mascarada(destino, (BITMAP *)dados[entrada].dat, x, y);
}

int determina_naipe(int slot, int nivel)
{
    // Every block of thirteen slots is one whole set of ranks in one suit.
    int bloco = slot / NUM_POSTOS;
    switch (nivel) {
    case NIVEL_DIFICIL:
        return bloco % NUM_NAIPES + 1;
    case NIVEL_MEDIO:
        return slot < NUM_CARTAS / 2 ? ESPADAS : COPAS;
    default:
        return ESPADAS;
    }
}
