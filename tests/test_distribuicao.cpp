// The deal: 104 cards into ten columns and five stock piles.
#include "apoio.h"

#include <map>

namespace {

TEST(Distribuicao, NaipePorSlotENivel)
{
    const int casos[][3] = {  // slot, level, suit
        {0, 1, 1}, {12, 1, 1}, {13, 1, 2}, {25, 1, 2}, {26, 1, 3}, {39, 1, 4}, {51, 1, 4},
        {52, 1, 1}, {65, 1, 2}, {78, 1, 3}, {103, 1, 4},
        {0, 2, 1}, {51, 2, 1}, {52, 2, 3}, {103, 2, 3},
        {0, 3, 1}, {60, 3, 1}, {103, 3, 1},
    };
    for (auto &c : casos)
        EXPECT_EQ(determina_naipe(c[0], c[1]), c[2]) << "slot " << c[0] << " level " << c[1];
}

TEST(Distribuicao, DisposicaoDeUmaMesa)
{
    jogo j;
    // A fixed seed makes the deal repeatable; the layout checked below depends only on each card's
    // count, place and face, not on which cards come out.
    srand(12345);
    distribuir(&j, NIVEL_DIFICIL);
    for (int k = 0; k < NUM_COLUNAS; k++) {
        std::vector<carta *> de_baixo;
        // The pile list runs from the top card down, so inserting each card at the front leaves
        // de_baixo[0] as the bottom card.
        for (carta *c = j.pilhas[k]; c; c = c->next)
            de_baixo.insert(de_baixo.begin(), c);
        // Columns 0 to 3 hold six cards and the other six hold five: 24 + 30 = 54, which with five
        // stock piles of ten makes 104.
        ASSERT_EQ(de_baixo.size(), k < 4 ? 6u : 5u) << "column " << k;
        // Cards step 15 below a face-down card and 30 below a face-up one: the fifth card, the
        // first face-up, sits at 68 and the sixth at 98.
        const int ys[] = {8, 23, 38, 53, 68, 98};
        for (size_t i = 0; i < de_baixo.size(); i++) {
            EXPECT_EQ(de_baixo[i]->x, x_coluna(k));
            EXPECT_EQ(de_baixo[i]->y, ys[i]);
            EXPECT_EQ(de_baixo[i]->face, i >= 4 ? 1 : 0);
        }
        // The next free y is 30 below the top face-up card: 98 + 30 = 128 for six cards, 68 + 30 =
        // 98 for five.
        EXPECT_EQ(coordenada_y(&j.pilhas[k]), k < 4 ? 128 : 98);
    }
    for (int e = 0; e < NUM_ESTOQUES; e++) {
        pilha *p = &j.pilhas[PILHA_ESTOQUE + e];
        EXPECT_EQ(count_pilha(p), 10);
        for (carta *c = *p; c; c = c->next) {
            // Each stock pile sits 20 pixels right of the one before: x is 620, 640, 660, 680,
            // 700.
            EXPECT_EQ(c->x, 620 + 20 * e);
            EXPECT_EQ(c->y, 490);
            EXPECT_EQ(c->face, 0);
        }
    }
    // Every pile from PILHA_COMPLETA to the end of pilhas starts empty.
    for (int i = PILHA_COMPLETA; i < NUM_PILHAS; i++)
        EXPECT_EQ(vazia(&j.pilhas[i]), 1);
    // A new game starts with 500 in cumulativa and with no moves made, no message, no action and
    // no outcome.
    EXPECT_EQ(j.cumulativa, 500);
    EXPECT_EQ(j.efetuadas, 0);
    EXPECT_EQ(j.mensagem, MSG_NENHUMA);
    EXPECT_EQ(j.acao, ACAO_NENHUMA);
    EXPECT_EQ(j.resultado, EM_JOGO);
    liberar_jogo(&j);
}

TEST(Distribuicao, MesmaSementeMesmaMesa)
{
    jogo a, b;
    srand(777);
    distribuir(&a, NIVEL_MEDIO);
    // Reseeding with the same value before the second deal must give the same cards in every pile,
    // compared through their description.
    srand(777);
    distribuir(&b, NIVEL_MEDIO);
    for (int i = 0; i < NUM_PILHAS; i++)
        EXPECT_EQ(descrever(&a.pilhas[i]), descrever(&b.pilhas[i]));
    liberar_jogo(&a);
    liberar_jogo(&b);
}

// The deal follows the clock in steps of two seconds, seeded as it always has
// been: the tops of the columns and the stock piles of two games, at two clock
// values, are those the game has always dealt there.
TEST(Distribuicao, MesaPeloRelogio)
{
    auto topos = [](long long t) {
        jogo j;
        srand(semente_do_relogio((time_t)t));
        distribuir(&j, NIVEL_DIFICIL);
        std::vector<std::string> r;
        for (int k = 0; k < NUM_COLUNAS + NUM_ESTOQUES; k++)
            r.push_back(std::to_string(top_num(&j.pilhas[k])) + "/" + std::to_string(top_naipe(&j.pilhas[k])));
        liberar_jogo(&j);
        return r;
    };
    const std::vector<std::string> em_1700000000 = {"8/1",  "3/4", "10/2", "12/2", "2/3", "4/1",  "3/2", "8/3",
                                                    "2/2",  "10/3", "7/3", "13/4", "11/3", "8/4", "1/4"};
    // Past 2106 the clock's value no longer fits the seed: it is cut to 32 bits, then halved.
    const std::vector<std::string> em_4294967298 = {"5/2",  "5/3", "1/2", "13/1", "4/3", "7/1", "7/3", "3/4",
                                                    "12/1", "2/4", "13/2", "9/4", "10/1", "13/4", "7/2"};
    EXPECT_EQ(topos(1700000000), em_1700000000);
    EXPECT_EQ(topos(1700000001), em_1700000000) << "an even second and the next share a deal";
    EXPECT_NE(topos(1700000002), em_1700000000);
    EXPECT_EQ(topos(4294967298LL), em_4294967298);
    // Halving drops the odd second: 1700000001 / 2 = 850000000, the same seed that 1700000000
    // gives.
    EXPECT_EQ(semente_do_relogio((time_t)1700000001), 850000000u);
    EXPECT_NE(semente_do_relogio((time_t)1700000001), semente_do_relogio((time_t)1700000002));
}

// Over many seeds: every card exactly once, suits by level.
TEST(Distribuicao, CadaSlotUmaVezESuitsPorNivel)
{
    for (int nivel = 1; nivel <= 3; nivel++) {
        for (unsigned semente = 0; semente < 300; semente++) {
            jogo j;
            srand(semente);
            distribuir(&j, nivel);
            std::map<std::pair<int, int>, int> vistas;  // (rank, suit) -> count
            int total = 0;
            for (int i = 0; i < NUM_PILHAS; i++)
                for (carta *c = j.pilhas[i]; c; c = c->next, total++)
                    vistas[{c->num, c->naipe}]++;
            ASSERT_EQ(total, 104);
            // Level 1 uses four suits, level 2 two and level 3 one. The 104 cards split evenly, so
            // each (rank, suit) pair appears 8 / naipes times: 2, 4 or 8.
            const int naipes = nivel == 1 ? 4 : nivel == 2 ? 2 : 1;
            // Thirteen ranks times the suit count gives the number of distinct cards expected: 52,
            // 26 or 13.
            ASSERT_EQ(vistas.size(), 13u * naipes) << "level " << nivel;
            for (auto &[carta_, n] : vistas) {
                EXPECT_EQ(n, 8 / naipes) << "level " << nivel << " seed " << semente;
                if (nivel == 2) {
                    EXPECT_TRUE(carta_.second == ESPADAS || carta_.second == COPAS);
                }
                if (nivel == 3) {
                    EXPECT_EQ(carta_.second, ESPADAS);
                }
            }
            liberar_jogo(&j);
        }
    }
}

}  // namespace
