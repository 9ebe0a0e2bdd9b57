// On the desktop the pictures are a file read whole at start (imagens.h):
// none comes while the game runs, and no screen waits for its own.
#include "plataforma/plataforma.h"

int imagens_em_pedacos(void)
{
    return 0;
}

int tomar_imagem(imagem_chegada *)
{
    return 0;
}

void copiar_linha_da_imagem(int, uint32_t *) {}

void aguardar_imagens(const int *, int) {}
