#include "pontos.h"
#include "geometria.h"

#include <stddef.h>

namespace {

// The middle of a column's pointer range, which for columns 0 and 5 is narrower than a card.
int x_do_meio(int coluna)
{
    return (x_da_coluna(coluna) + fim_da_faixa(coluna)) / 2;
}

// The middle of rows y1..y2 that the window holds outside the stock's band,
// the part above the band first; 0 when none is left.
int meio_fora_do_estoque(int y1, int y2, int *y)
{
    int cima = y2 < FAIXA_ESTOQUE_Y1 ? y2 : FAIXA_ESTOQUE_Y1 - 1;
    if (y1 < 0)
        y1 = 0;
    if (y1 <= cima) {
        *y = (y1 + cima) / 2;
        return 1;
    }
    int baixo = y1 > FAIXA_ESTOQUE_Y2 ? y1 : FAIXA_ESTOQUE_Y2 + 1;
    if (y2 > ALTURA_TELA - 1)
        y2 = ALTURA_TELA - 1;
    if (baixo <= y2) {
        *y = (baixo + y2) / 2;
        return 1;
    }
    return 0;
}

}  // namespace

int ponto_da_carta(const jogo *j, int coluna, int indice, int *x, int *y)
{
    if (coluna < 0 || coluna >= NUM_COLUNAS || indice < 0)
        return 0;
    const carta *acima = NULL, *c = j->pilhas[coluna];
    for (int i = 0; i < indice && c != NULL; i++) {
        acima = c;
        c = c->next;
    }
    if (c == NULL)
        return 0;
    // The top card answers down to 85 rows below its edge, as the hit test has it.
    int ate = acima == NULL ? c->y + ALTURA_CARTA : acima->y - 1;
    if (!meio_fora_do_estoque(c->y, ate, y))
        return 0;
    *x = x_do_meio(coluna);
    return 1;
}

int ponto_de_soltar(const jogo *j, int coluna, int *x, int *y)
{
    if (coluna < 0 || coluna >= NUM_COLUNAS)
        return 0;
    const carta *topo = j->pilhas[coluna];
    int achou = topo == NULL ? meio_fora_do_estoque(Y_COLUNA, Y_COLUNA + ALTURA_CARTA - 1, y)
                             : meio_fora_do_estoque(topo->y, topo->y + ALTURA_CARTA, y);
    if (!achou)
        return 0;
    *x = x_do_meio(coluna);
    return 1;
}
