#include "entrada.h"

#include <atomic>

namespace {

// Written by the library's input thread only: the presses counted so far,
// shifted left by one, and bit 0 set while the button is down.  One word, so
// a reader never sees a press counted without its state or the other way round.
std::atomic<unsigned> palavra(0);

// Where each of the last presses happened, by its number: written by the
// input thread before the press is counted, so the count publishes it.
const unsigned LUGARES = 16;
std::atomic<int> lugar_x[LUGARES], lugar_y[LUGARES];

// Read and written by the game's thread only: the presses seen, and the place
// of the one seen last while the next pointer read has yet to take it.
unsigned vistas = 0;
int pendente = 0, pendente_x = 0, pendente_y = 0;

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
    if (flags & MOUSE_FLAG_LEFT_DOWN) {
        unsigned n = (w >> 1) + 1;
        lugar_x[n % LUGARES].store(mouse_x);
        lugar_y[n % LUGARES].store(mouse_y);
        palavra.store(n << 1 | 1u);
    } else if (flags & MOUSE_FLAG_LEFT_UP) {
        palavra.store(w & ~1u);
    }
}

int botao_esquerdo(void)
{
    unsigned w = palavra.load();
    if ((w >> 1) != vistas) {
        vistas++;
        // What a press acts on is where it happened, however late the frame.
        pendente = 1;
        pendente_x = lugar_x[vistas % LUGARES].load();
        pendente_y = lugar_y[vistas % LUGARES].load();
        return 1;
    }
    pendente = 0;
    return w & 1u;
}

void posicao_do_ponteiro(int *x, int *y)
{
    if (pendente) {
        pendente = 0;
        *x = pendente_x;
        *y = pendente_y;
        return;
    }
    *x = mouse_x;
    *y = mouse_y;
}

void ler_entrada(estado_entrada *e)
{
    e->botao = palavra.load();
    e->vistas = vistas;
    // No frame shows the pointer, and with the button up and every press
    // seen nothing is decided from it: a pointer wandering over a screen at
    // rest composes nothing.
    int conta = (e->botao & 1u) || (e->botao >> 1) != vistas;
    e->x = conta ? mouse_x : -1;
    e->y = conta ? mouse_y : -1;
}

int mesma_entrada(const estado_entrada *a, const estado_entrada *b)
{
    return a->x == b->x && a->y == b->y && a->botao == b->botao && a->vistas == b->vistas;
}
