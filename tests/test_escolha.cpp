// Where the game sends a run the player names (a tap, a key), how many cards
// a press on a card lifts, and the points a press and a drop are made at:
// all held to the game's own press, hit tests and drop rule.
#include "apoio.h"
#include "escolha.h"
#include "pontos.h"

#include <map>
#include <random>

namespace {

// A table of the columns given; every other column holds a lone ace, on
// which nothing goes, so that no column is empty unless a case says so.
typedef std::map<int, std::vector<c_>> Colunas;
const std::vector<c_> VAZIA = {};

void montar(jogo *j, const Colunas &colunas)
{
    jogo_vazio(j);
    for (int k = 0; k < NUM_COLUNAS; k++) {
        auto c = colunas.find(k);
        por_coluna(j, k, c == colunas.end() ? std::vector<c_>{aberta(AS, PAUS)} : c->second);
    }
}

// Face-up spades from `de` down to `ate`, the lowest on top.
std::vector<c_> descendo(int de, int ate, int naipe = ESPADAS)
{
    std::vector<c_> r;
    for (int n = de; n >= ate; n--)
        r.push_back(aberta(n, naipe));
    return r;
}

// A column of `n` face-up cards of no run (alternate suits, ranks all 7 and 8),
// long enough to reach the stock's band and the window's foot.
std::vector<c_> comprida(int n, int topo = 8)
{
    std::vector<c_> r;
    for (int i = 0; i < n - 1; i++)
        r.push_back(aberta(i % 2 ? 7 : 8, i % 2 ? COPAS : ESPADAS));
    r.push_back(aberta(topo, OUROS));
    return r;
}

// Seven cards of no run, then a run of spades from the king (at y 218) to the
// ace (at 578): the three, at 518, lies wholly in the stock's band.
std::vector<c_> run_ate_a_faixa()
{
    std::vector<c_> r = comprida(7);
    for (c_ &c : descendo(REI, AS))
        r.push_back(c);
    return r;
}

struct CasoDestino {
    const char *nome;
    Colunas colunas;
    int coluna, cartas;
    int esperado;
};

TEST(Escolha, DestinoPelaPreferencia)
{
    const CasoDestino casos[] = {
        {"the same suit before any suit", {{0, {aberta(5, COPAS)}}, {1, {aberta(6)}}, {2, {aberta(6, COPAS)}}}, 0, 1, 2},
        {"any suit before an empty column", {{0, {aberta(5, COPAS)}}, {1, VAZIA}, {3, {aberta(6, OUROS)}}}, 0, 1, 3},
        {"an empty column", {{0, {aberta(5, COPAS)}}, {4, VAZIA}}, 0, 1, 4},
        {"a king to an empty column only", {{0, {aberta(REI)}}, {1, {aberta(REI)}}, {7, VAZIA}}, 0, 1, 7},
        {"nowhere", {{0, {aberta(5, COPAS)}}, {1, {aberta(7)}}, {2, {aberta(5)}}}, 0, 1, -1},
        {"a rank above the top card's, not the run's, does not take it",
         {{0, {fechada(2), aberta(9, COPAS), aberta(8, COPAS), aberta(7, COPAS)}}, {1, {aberta(8)}}}, 0, 3, -1},
        {"a run of three onto a ten of its suit",
         {{0, {fechada(2), aberta(9, COPAS), aberta(8, COPAS), aberta(7, COPAS)}}, {2, {aberta(10, PAUS)}},
          {5, {aberta(10, COPAS)}}},
         0, 3, 5},
        {"part of a run, from its second card",
         {{0, {fechada(2), aberta(9, COPAS), aberta(8, COPAS), aberta(7, COPAS)}}, {2, {aberta(10, PAUS)}},
          {6, {aberta(9, OUROS)}}},
         0, 2, 6},
        {"a face-down card beneath the part", {{0, {fechada(8), aberta(7)}}, {1, {aberta(9)}}, {2, VAZIA}}, 0, 2, -1},
        {"not a run: a rank missing", {{0, {aberta(9, COPAS), aberta(7, COPAS)}}, {1, {aberta(10, COPAS)}}}, 0, 2, -1},
        {"not a run: another suit", {{0, {aberta(8), aberta(7, COPAS)}}, {1, {aberta(9)}}}, 0, 2, -1},
        {"more cards than the column holds", {{0, {aberta(5)}}, {1, {aberta(7)}}, {2, VAZIA}}, 0, 2, -1},
        {"no cards", {{0, {aberta(5)}}, {1, VAZIA}}, 0, 0, -1},
        {"an empty column gives nothing", {{0, VAZIA}, {1, VAZIA}}, 0, 1, -1},
        {"ties: the nearest to the right", {{6, {aberta(4)}}, {2, {aberta(5)}}, {8, {aberta(5)}}}, 6, 1, 8},
        {"ties: round past the last column", {{8, {aberta(4)}}, {2, {aberta(5)}}, {5, {aberta(5)}}}, 8, 1, 2},
        {"ties among empty columns, round", {{9, {aberta(4)}}, {3, VAZIA}, {6, VAZIA}}, 9, 1, 3},
        {"a better class further round wins", {{1, {aberta(4, COPAS)}}, {2, {aberta(5)}}, {0, {aberta(5, COPAS)}}}, 1, 1, 0},
        {"never the column itself", {{3, {aberta(6), aberta(5, COPAS)}}}, 3, 1, -1},
        {"not onto a top card past the window's foot", {{0, {aberta(7)}}, {1, comprida(21)}}, 0, 1, -1},
        {"onto a top card reaching below the stock's band", {{0, {aberta(7)}}, {1, comprida(19)}}, 0, 1, 1},
        {"not from a card whose strip lies in the stock's band", {{0, {aberta(4)}}, {1, run_ate_a_faixa()}, {2, VAZIA}},
         1, 3, -1},
        {"from the card above it", {{0, {aberta(5)}}, {1, run_ate_a_faixa()}, {2, VAZIA}}, 1, 4, 0},
    };
    for (const CasoDestino &c : casos) {
        jogo j;
        montar(&j, c.colunas);
        EXPECT_EQ(escolher_destino(&j, c.coluna, c.cartas), c.esperado) << c.nome;
        liberar_jogo(&j);
    }
}

struct CasoLevadas {
    const char *nome;
    std::vector<c_> coluna;
    std::vector<int> levadas;   // for each card from the top, one past the bottom too
};

TEST(Escolha, CartasLevadasComoAPressao)
{
    const CasoLevadas casos[] = {
        {"a run of three over a face-down card", {fechada(3), aberta(9), aberta(8), aberta(7)}, {1, 2, 3, 0, 0}},
        {"a run broken by another suit", {aberta(9, COPAS), aberta(8), aberta(7)}, {1, 2, 0, 0}},
        {"a run broken by a gap", {aberta(10), aberta(8), aberta(7)}, {1, 2, 0, 0}},
        {"one card", {aberta(5)}, {1, 0}},
        {"empty", {}, {0}},
        {"thirteen of one suit", descendo(REI, AS), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}},
    };
    for (const CasoLevadas &c : casos) {
        jogo j;
        jogo_vazio(&j);
        por_coluna(&j, 4, c.coluna);
        for (size_t i = 0; i < c.levadas.size(); i++)
            EXPECT_EQ(cartas_levadas(&j, 4, (int)i), c.levadas[i]) << c.nome << ", card " << i;
        liberar_jogo(&j);
    }

    // A run that reaches down past the band: its card wholly in it cannot be taken.
    jogo j;
    jogo_vazio(&j);
    por_coluna(&j, 2, run_ate_a_faixa());
    const int esperado[] = {1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0};
    for (int i = 0; i < 14; i++)
        EXPECT_EQ(cartas_levadas(&j, 2, i), esperado[i]) << "card " << i << " of a run past the band";
    liberar_jogo(&j);
}

// The rows a press on card `indice` of column `k` (0 = the top) may land on: its
// own y down to the y of the card on it, and the whole card for the top one.
void faixa_da_carta(jogo *j, int k, int indice, int *y1, int *y2)
{
    carta *acima = NULL, *c = j->pilhas[k];
    for (int i = 0; i < indice; i++) {
        acima = c;
        c = c->next;
    }
    *y1 = c->y;
    *y2 = acima ? acima->y - 1 : c->y + ALTURA_CARTA;
}

TEST(Escolha, PontosOndeAPressaoEAQuedaAcertam)
{
    // Columns 0 and 5 answer to a narrower range; column 1 reaches into the
    // band, column 3 past the window's foot, column 9 is empty.
    jogo j;
    montar(&j, {{0, {fechada(3), fechada(4), aberta(9), aberta(8), aberta(7)}},
                {5, {fechada(2), fechada(2), fechada(2), fechada(2), aberta(6, COPAS), aberta(5, COPAS)}},
                {1, comprida(17)},
                {3, comprida(21)},
                {7, descendo(REI, AS)},
                {9, VAZIA}});
    for (int k = 0; k < NUM_COLUNAS; k++) {
        int n = count_pilha(&j.pilhas[k]);
        for (int i = 0; i <= n; i++) {
            int x = -1, y = -1;
            int ha = ponto_da_carta(&j, k, i, &x, &y);
            if (i == n) {
                EXPECT_EQ(ha, 0) << "column " << k << ": no card " << i;
                continue;
            }
            int y1, y2;
            faixa_da_carta(&j, k, i, &y1, &y2);
            bool na_janela = false;
            for (int r = y1; r <= y2 && r < ALTURA_TELA; r++)
                na_janela = na_janela || identifica_click_x(x_coluna(k) + 1, r) == k;
            ASSERT_EQ(ha, na_janela ? 1 : 0) << "column " << k << ", card " << i;
            if (!ha)
                continue;
            EXPECT_GE(y, y1) << "column " << k << ", card " << i;
            EXPECT_LE(y, y2) << "column " << k << ", card " << i;
            EXPECT_EQ(identifica_click_x(x, y), k) << "column " << k << ", card " << i;
            // The press itself, there: it lifts what cartas_levadas says.
            int levadas = cartas_levadas(&j, k, i);
            int pressao = pressionar(&j, x, y);
            EXPECT_EQ(pressao, levadas ? PRESSAO_ARRASTO : PRESSAO_NADA) << "column " << k << ", card " << i;
            EXPECT_EQ(count_pilha(&j.pilhas[PILHA_MAO]), levadas) << "column " << k << ", card " << i;
            devolver_mao(&j);
        }
        int x = -1, y = -1;
        int ha = ponto_de_soltar(&j, k, &x, &y);
        EXPECT_EQ(ha, k != 3) << "column " << k << ": a drop point only where the top card is in the window";
        if (!ha)
            continue;
        EXPECT_EQ(identifica_click_x(x, y), k) << "column " << k;
        if (!vazia(&j.pilhas[k])) {
            EXPECT_EQ(identifica_click_y(y, top_y(&j.pilhas[k])), 1) << "column " << k;
        }
    }
    // The top of column 1 reaches from 488 into the band: taken above it.
    int x, y;
    ASSERT_EQ(ponto_da_carta(&j, 1, 0, &x, &y), 1);
    EXPECT_EQ(y, 488 + (489 - 488) / 2);
    EXPECT_EQ(cartas_levadas(&j, 1, 0), 1);
    EXPECT_EQ(cartas_levadas(&j, 3, 0), 0) << "a top card past the window's foot";
    liberar_jogo(&j);

    // Outside the table.
    jogo_vazio(&j);
    EXPECT_EQ(ponto_de_soltar(&j, -1, &x, &y), 0);
    EXPECT_EQ(ponto_de_soltar(&j, NUM_COLUNAS, &x, &y), 0);
    EXPECT_EQ(ponto_da_carta(&j, NUM_COLUNAS, 0, &x, &y), 0);
    EXPECT_EQ(ponto_da_carta(&j, 0, -1, &x, &y), 0);
    EXPECT_EQ(cartas_levadas(&j, -1, 0), 0);
    EXPECT_EQ(escolher_destino(&j, NUM_COLUNAS, 1), -1);
    liberar_jogo(&j);
}

// The move a tap makes, as the game's loop makes a drag: a press at the
// card, the drop evaluated at the target's drop point, the rules step.
// Returns the frame action the evaluation set (the hand is still held).
int tentar(jogo *j, int coluna, int cartas, int alvo)
{
    int x, y;
    if (!ponto_da_carta(j, coluna, cartas - 1, &x, &y) || pressionar(j, x, y) != PRESSAO_ARRASTO)
        return ACAO_NENHUMA;
    if (count_pilha(&j->pilhas[PILHA_MAO]) != cartas || !ponto_de_soltar(j, alvo, &x, &y)) {
        devolver_mao(j);
        return ACAO_NENHUMA;
    }
    avaliar_destino(j, x, y);
    return j->acao;
}

// Random games, moved by the chooser and the stock: at every step, every part
// of every column is tried against the drop rule at every other column, the
// chosen target accepting it and no target being missed; then one chosen move
// is made through the rules step and lands where it was sent.
TEST(Escolha, DestinoAceitoPelaRegraEmJogosAoAcaso)
{
    std::mt19937 r(32);
    int movidas = 0, nenhuma = 0, toques = 0, movem = 0;
    for (int partida = 0; partida < 30; partida++) {
        jogo j;
        srand((unsigned)r());
        distribuir(&j, 1 + partida % 3);
        for (int passo = 0; passo < 150 && j.resultado == EM_JOGO; passo++) {
            std::vector<std::pair<int, int>> possiveis;
            for (int k = 0; k < NUM_COLUNAS; k++) {
                int corrida = count_pilha_seq(&j.pilhas[k]);
                for (int n = 1; n <= corrida + 1; n++) {
                    int t = escolher_destino(&j, k, n);
                    int aceitos = 0;
                    for (int u = 0; u < NUM_COLUNAS; u++) {
                        if (u == k)
                            continue;
                        int acao = tentar(&j, k, n, u);
                        aceitos += acao == ACAO_JOGAR;
                        if (u == t) {
                            ASSERT_EQ(acao, ACAO_JOGAR) << "game " << partida << ", step " << passo << ": "
                                                        << n << " of column " << k << " sent to " << t;
                            ASSERT_EQ(j.destino, t);
                        }
                        if (acao != ACAO_NENHUMA)
                            devolver_mao(&j);
                        j.acao = ACAO_NENHUMA;
                    }
                    // A tap on a card of the top run, and whether it moves.
                    toques += n <= corrida;
                    movem += n <= corrida && t >= 0;
                    ASSERT_EQ(t < 0, aceitos == 0) << "game " << partida << ", step " << passo << ": " << n
                                                   << " of column " << k;
                    if (t >= 0)
                        possiveis.push_back({k, n});
                    else
                        nenhuma++;
                }
            }
            if (possiveis.empty() || r() % 6 == 0) {
                quadro(&j, 700, 530, 700, 530);
                continue;
            }
            auto [k, n] = possiveis[r() % possiveis.size()];
            int t = escolher_destino(&j, k, n);
            int antes = count_pilha(&j.pilhas[t]), efetuadas = j.efetuadas, topo = top_num(&j.pilhas[k]);
            ASSERT_EQ(tentar(&j, k, n, t), ACAO_JOGAR);
            concluir_quadro(&j);
            movidas++;
            ASSERT_EQ(j.efetuadas, efetuadas + 1);
            ASSERT_EQ(vazia(&j.pilhas[PILHA_MAO]), 1);
            ASSERT_EQ(count_pilha(&j.pilhas[t]), antes + n);
            ASSERT_EQ(top_num(&j.pilhas[t]), topo);
            // A run the move completed goes off in the next frame.
            quadro_parado(&j);
        }
        liberar_jogo(&j);
    }
    EXPECT_GT(movidas, 1000);
    EXPECT_GT(nenhuma, 1000);
    printf("cards of a top run tapped: %d, moved: %d; moves made: %d\n", toques, movem, movidas);
}

}  // namespace
