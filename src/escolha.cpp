#include "escolha.h"
#include "geometria.h"
#include "pilha.h"
#include "pontos.h"

#include <stddef.h>

int cartas_levadas(const jogo *j, int coluna, int indice)
{
    int x, y;
    if (!ponto_da_carta(j, coluna, indice, &x, &y) || identifica_click_x(x, y) != coluna)
        return 0;
    pilha col = j->pilhas[coluna];
    return qtd_cartas_mov(y, top_y(&col), &col);
}

// How good a place column `alvo` is for a run whose deepest card is `fundo`:
// 1 the same suit a rank above, 2 any suit a rank above, 3 empty, 0 none.
static int classe_do_alvo(const jogo *j, int alvo, const carta *fundo)
{
    int x, y;
    if (!ponto_de_soltar(j, alvo, &x, &y))
        return 0;
    const carta *topo = j->pilhas[alvo];
    if (topo == NULL)
        return 3;
    // The drop rule compares ranks alone.
    if (topo->num != fundo->num + 1)
        return 0;
    return topo->naipe == fundo->naipe ? 1 : 2;
}

int escolher_destino(const jogo *j, int coluna, int cartas)
{
    if (cartas < 1 || cartas_levadas(j, coluna, cartas - 1) != cartas)
        return -1;
    const carta *fundo = j->pilhas[coluna];
    for (int i = 1; i < cartas; i++)
        fundo = fundo->next;
    int melhor = -1, classe_melhor = 0;
    for (int passo = 1; passo < NUM_COLUNAS; passo++) {
        int alvo = (coluna + passo) % NUM_COLUNAS;
        int classe = classe_do_alvo(j, alvo, fundo);
        if (classe != 0 && (melhor < 0 || classe < classe_melhor)) {
            melhor = alvo;
            classe_melhor = classe;
        }
    }
    return melhor;
}
