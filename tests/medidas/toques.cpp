// How often a tap moves a run: random games played by taps alone (and a deal
// from the stock when a tap can do nothing), every tap on a face-up card of a
// column counted, and those the chooser sends somewhere.  Not a test: run by
// hand from the test tree (medir_toques [games]).
#include <stdio.h>
#include <stdlib.h>

#include "escolha.h"
#include "pilha.h"
#include "pontos.h"
#include "regras.h"

int main(int argc, char **argv)
{
    int partidas = argc > 1 ? atoi(argv[1]) : 300;
    long toques[4] = {0}, movem[4] = {0}, levam[4] = {0};
    for (int nivel = NIVEL_DIFICIL; nivel <= NIVEL_FACIL; nivel++) {
        for (int p = 0; p < partidas; p++) {
            jogo j;
            srand(1000 + p);
            distribuir(&j, nivel);
            for (int vez = 0; vez < 400 && j.resultado == EM_JOGO; vez++) {
                // A face-up card of a column, chosen at random as a player might.
                int coluna[NUM_CARTAS], indice[NUM_CARTAS], n = 0;
                for (int k = 0; k < NUM_COLUNAS; k++) {
                    int i = 0;
                    for (carta *c = j.pilhas[k]; c != NULL; c = c->next, i++)
                        if (c->face)
                            coluna[n] = k, indice[n++] = i;
                }
                if (n == 0)
                    break;
                int e = rand() % n, leva = cartas_levadas(&j, coluna[e], indice[e]);
                int destino = leva > 0 ? escolher_destino(&j, coluna[e], leva) : -1;
                toques[nivel]++;
                levam[nivel] += leva > 0;
                int x, y, sx, sy;
                if (destino >= 0 && ponto_da_carta(&j, coluna[e], indice[e], &x, &y) &&
                    ponto_de_soltar(&j, destino, &sx, &sy)) {
                    movem[nivel]++;
                    if (pressionar(&j, x, y) == PRESSAO_ARRASTO)
                        avaliar_destino(&j, sx, sy);
                    concluir_quadro(&j);
                } else if (rand() % 8 == 0) {
                    pressionar(&j, FAIXA_ESTOQUE_X1 + 10, FAIXA_ESTOQUE_Y1 + 10);
                    concluir_quadro(&j);
                }
            }
            liberar_jogo(&j);
        }
        printf("nivel %d: %ld toques em cartas abertas, %.1f %% movem uma sequencia "
               "(%.1f %% levariam cartas; dos que levam, %.1f %% movem)\n",
               nivel, toques[nivel], 100.0 * movem[nivel] / toques[nivel], 100.0 * levam[nivel] / toques[nivel],
               100.0 * movem[nivel] / (levam[nivel] ? levam[nivel] : 1));
    }
    return 0;
}
