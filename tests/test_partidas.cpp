// Thousands of games played with random choices through the same functions the
// game loop calls, checking after every frame that the table stays sound, and
// that the game's record in bytes gives back the very game.
#include "apoio.h"
#include "registro.h"
#include "resolver.h"

#include <random>
#include <string.h>

namespace {

// Every card there exactly once, face-down cards only beneath face-up ones, every
// card where its column puts it, and the counters as the scoring says.
struct contagem {
    int n[14][5];
};

contagem contar(jogo *j)
{
    contagem k;
    memset(&k, 0, sizeof k);
    for (int i = 0; i < NUM_PILHAS; i++)
        for (carta *c = j->pilhas[i]; c; c = c->next)
            if (c->num >= 0 && c->num <= 13 && c->naipe >= 0 && c->naipe <= 4)
                k.n[c->num][c->naipe]++;
    return k;
}

void conferir_mesa(jogo *j, const contagem &esperadas, int passo)
{
    contagem vistas = contar(j);
    ASSERT_EQ(memcmp(&vistas, &esperadas, sizeof vistas), 0) << "cards lost or doubled, step " << passo;
    ASSERT_EQ(total_cartas(j), 104) << "step " << passo;
    ASSERT_EQ(vazia(&j->pilhas[PILHA_MAO]), 1) << "step " << passo;
    ASSERT_EQ(vazia(&j->pilhas[PILHA_RASCUNHO]), 1) << "step " << passo;

    for (int k = 0; k < NUM_COLUNAS; k++) {
        std::vector<carta *> de_baixo;
        for (carta *c = j->pilhas[k]; c; c = c->next)
            de_baixo.insert(de_baixo.begin(), c);
        int y = 8;
        bool aberta_vista = false;
        for (carta *c : de_baixo) {
            ASSERT_EQ(c->x, x_coluna(k)) << "step " << passo;
            ASSERT_EQ(c->y, y) << "step " << passo << " column " << k;
            ASSERT_FALSE(aberta_vista && c->face == 0) << "face-down card on a face-up one, step " << passo;
            aberta_vista = aberta_vista || c->face == 1;
            y += c->face ? 30 : 15;
        }
        if (!de_baixo.empty()) {
            ASSERT_EQ(de_baixo.back()->face, 1) << "a column's top card lies face down, step " << passo;
        }
    }
    int retiradas = 0;
    for (int c = PILHA_COMPLETA; c < PILHA_COMPLETA + NUM_COMPLETAS; c++) {
        int n = count_pilha(&j->pilhas[c]);
        ASSERT_TRUE(n == 0 || n == 13);
        retiradas += n == 13;
    }
    ASSERT_EQ(j->cumulativa, 500 - j->efetuadas + 100 * retiradas) << "step " << passo;
}

// A pointer height that picks up i cards of column k's top run.
int altura_para(jogo *j, int k, int i, std::mt19937 &r)
{
    pilha *col = &j->pilhas[k];
    if (i == 1)
        return top_y(col) + (int)(r() % 86);
    int borda = coordenada_y(col) - 30 * i;
    return borda + (int)(r() % 30);
}

// One frame of random play: now and then a stock click or a press anywhere,
// mostly a run of some column dragged, preferably onto a column that takes it.
void quadro_ao_acaso(jogo *j, std::mt19937 &r)
{
    int escolha = (int)(r() % 20);
    if (escolha == 0) {
        quadro(j, 623 + (int)(r() % 138), 490 + (int)(r() % 85), 0, 0);
    } else if (escolha == 1) {
        quadro(j, (int)(r() % 800), (int)(r() % 600), (int)(r() % 800), (int)(r() % 600));
    } else {
        int k = (int)(r() % 10);
        int corrida = count_pilha_seq(&j->pilhas[k]);
        int i = corrida ? 1 + (int)(r() % corrida) : 1;
        int y1 = altura_para(j, k, i, r);
        // Prefer a target that takes the run, else any column.
        int t = (int)(r() % 10);
        int fundo_run = top_num(&j->pilhas[k]) + i - 1;  // rank of the deepest card taken
        for (int tentativa = 0; tentativa < 10 && escolha < 12; tentativa++) {
            int u = (int)(r() % 10);
            if (vazia(&j->pilhas[u]) || top_num(&j->pilhas[u]) == fundo_run + 1) {
                t = u;
                break;
            }
        }
        if (escolha >= 16)
            t = k;  // back on its own column: accepted over a card one rank higher
        int x2 = x_coluna(t) + (int)(r() % 59);
        int y2 = vazia(&j->pilhas[t]) ? (int)(r() % 480) : top_y(&j->pilhas[t]) + (int)(r() % 86);
        quadro(j, x_coluna(k) + (int)(r() % 59), y1, x2, y2);
    }
}

TEST(Partidas, MesaSempreIntegra)
{
    std::mt19937 r(2026);
    int perdidas = 0, retiradas = 0;
    for (int partida = 0; partida < 2000; partida++) {
        int nivel = 1 + partida % 3;
        jogo j;
        srand((unsigned)r());
        distribuir(&j, nivel);
        contagem esperadas = contar(&j);
        for (int passo = 0; passo < 300 && j.resultado == EM_JOGO; passo++) {
            quadro_ao_acaso(&j, r);
            conferir_mesa(&j, esperadas, passo);
            if (HasFatalFailure()) {
                liberar_jogo(&j);
                return;
            }
        }
        perdidas += j.resultado == PERDEU;
        retiradas += !vazia(&j.pilhas[PILHA_COMPLETA]);
        liberar_jogo(&j);
    }
    // The random play went far enough to lift runs.
    EXPECT_GT(retiradas, 0);
    printf("games lost: %d, games with a run lifted: %d\n", perdidas, retiradas);
}

// At every step of random play the game written to bytes reads back as the
// very game, every card at the place play laid it, and plays on the same: the
// next frame, given both, leaves them alike.  A game over writes nothing.
TEST(Partidas, RegistroIdaEVoltaEmCadaPasso)
{
    std::mt19937 r(27);
    int passos = 0, retiradas = 0, acabadas = 0;
    // Every card of every pile, where it lies, and the counters: all a frame
    // and the rules read of a game at rest.
    retrato_jogo vivo, lido_retrato;
    for (int partida = 0; partida < 400; partida++) {
        jogo j;
        srand((unsigned)r());
        distribuir(&j, 1 + partida % 3);
        uint8_t b[TAMANHO_REGISTRO];
        for (int passo = 0; passo < 300 && j.resultado == EM_JOGO; passo++, passos++) {
            ASSERT_EQ(escrever_registro(&j, b), TAMANHO_REGISTRO);
            jogo lido;
            ASSERT_EQ(ler_registro(b, TAMANHO_REGISTRO, &lido), 1) << "game " << partida << ", step " << passo;
            retratar_jogo(&j, &vivo);
            retratar_jogo(&lido, &lido_retrato);
            EXPECT_TRUE(mesmo_retrato(&vivo, &lido_retrato)) << "game " << partida << ", step " << passo;
            std::mt19937 mesmo = r;
            quadro_ao_acaso(&j, r);
            quadro_ao_acaso(&lido, mesmo);
            retratar_jogo(&j, &vivo);
            retratar_jogo(&lido, &lido_retrato);
            EXPECT_TRUE(mesmo_retrato(&vivo, &lido_retrato)) << "game " << partida << ", the frame after step " << passo;
            liberar_jogo(&lido);
            if (HasFailure()) {
                liberar_jogo(&j);
                return;
            }
        }
        if (j.resultado != EM_JOGO) {
            EXPECT_EQ(escrever_registro(&j, b), 0);
            acabadas++;
        }
        retiradas += !vazia(&j.pilhas[PILHA_COMPLETA]);
        liberar_jogo(&j);
    }
    EXPECT_GT(retiradas, 0);
    printf("steps read back: %d, games with a run lifted: %d, games over: %d\n", passos, retiradas, acabadas);
}

// The game read back from its own bytes, compared with it: 1 when alike.
int ida_e_volta(jogo *j)
{
    uint8_t b[TAMANHO_REGISTRO];
    if (escrever_registro(j, b) != TAMANHO_REGISTRO)
        return 0;
    jogo lido;
    int ok = ler_registro(b, TAMANHO_REGISTRO, &lido);
    retrato_jogo a, c;
    retratar_jogo(j, &a);
    retratar_jogo(&lido, &c);
    ok = ok && mesmo_retrato(&a, &c);
    liberar_jogo(&lido);
    return ok;
}

// Games played to their end, read back at every step: easy deals won with
// the moves a search finds (every run lifted, one by one), and a game lost by
// dropping a card back on its own column 251 times.  Over, they write nothing.
TEST(Partidas, RegistroAteOFim)
{
    int ganhas = 0;
    for (unsigned semente = 1; semente < 60 && ganhas < 3; semente++) {
        jogo j;
        srand(semente);
        distribuir(&j, NIVEL_FACIL);
        std::vector<jogada> jogadas = resolver(&j, 300000);
        if (jogadas.empty()) {
            liberar_jogo(&j);
            continue;
        }
        for (size_t n = 0; n < jogadas.size() && j.resultado == EM_JOGO; n++) {
            EXPECT_EQ(ida_e_volta(&j), 1) << "seed " << semente << ", move " << n;
            um_quadro(&j, jogadas[n]);
            assentar(&j);
        }
        EXPECT_EQ(j.resultado, GANHOU) << "seed " << semente;
        uint8_t b[TAMANHO_REGISTRO];
        EXPECT_EQ(escrever_registro(&j, b), 0) << "a game won is kept";
        ganhas++;
        liberar_jogo(&j);
    }
    EXPECT_EQ(ganhas, 3);

    for (unsigned semente = 1;; semente++) {
        ASSERT_LT(semente, 200u) << "no deal with a card to drop back on its own column";
        jogo j;
        srand(semente);
        distribuir(&j, NIVEL_DIFICIL);
        int k = 0;
        while (k < NUM_COLUNAS && !(j.pilhas[k]->next && j.pilhas[k]->next->face == 1 &&
                                    j.pilhas[k]->next->num == j.pilhas[k]->num + 1))
            k++;
        if (k == NUM_COLUNAS) {
            liberar_jogo(&j);
            continue;
        }
        int x = x_coluna(k) + 30, y = top_y(&j.pilhas[k]) + 10;
        for (int n = 0; j.resultado == EM_JOGO; n++) {
            ASSERT_LT(n, 300);
            EXPECT_EQ(ida_e_volta(&j), 1) << "drop " << n;
            quadro(&j, x, y, x, y);
        }
        EXPECT_EQ(j.resultado, PERDEU);
        EXPECT_EQ(j.efetuadas, 251);
        uint8_t b[TAMANHO_REGISTRO];
        EXPECT_EQ(escrever_registro(&j, b), 0) << "a game lost is kept";
        liberar_jogo(&j);
        break;
    }
}

}  // namespace
