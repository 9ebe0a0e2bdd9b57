#include "entrada.h"

#include <atomic>

namespace {

// Written by the library's input thread only: the presses counted so far,
// shifted left by one, and bit 0 set while the button is down.  One word, so
// a reader never sees a press counted without its state or the other way round.
std::atomic<unsigned> palavra(0);

// Read and written by the game's thread only.
unsigned vistas = 0;

const amostra_entrada *roteiro = nullptr;
int roteiro_n = 0;
int roteiro_i = 0;

void callback(int flags)
{
    registrar_mouse(flags);
}

}  // namespace

void instalar_entrada(void)
{
    mouse_callback = callback;
}

void registrar_mouse(int flags)
{
    unsigned w = palavra.load();
    if (flags & MOUSE_FLAG_LEFT_DOWN)
        palavra.store(((w >> 1) + 1) << 1 | 1u);
    else if (flags & MOUSE_FLAG_LEFT_UP)
        palavra.store(w & ~1u);
}

int botao_esquerdo(void)
{
    if (roteiro != nullptr) {
        if (roteiro_i >= roteiro_n)
            return 0;
        const amostra_entrada &a = roteiro[roteiro_i++];
        mouse_x = a.x;
        mouse_y = a.y;
        return a.abaixo;
    }
    unsigned w = palavra.load();
    if ((w >> 1) != vistas) {
        vistas++;
        return 1;
    }
    return w & 1u;
}

void ler_entrada(estado_entrada *e)
{
    e->x = mouse_x;
    e->y = mouse_y;
    e->botao = palavra.load();
    e->vistas = vistas;
}

int mesma_entrada(const estado_entrada *a, const estado_entrada *b)
{
    return a->x == b->x && a->y == b->y && a->botao == b->botao && a->vistas == b->vistas;
}

void roteiro_de_entrada(const amostra_entrada *amostras, int n)
{
    roteiro = amostras;
    roteiro_n = n;
    roteiro_i = 0;
}
