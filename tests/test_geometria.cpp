// The table geometry and the pointer's hit tests.
#include "apoio.h"

namespace {

// Column left edges are 8, then 80 apart from 80 to 720; an x in a column's strip gives that edge,
// and an x between strips, such as 68 to 79, gives -1.
TEST(Geometria, CoordenadaXPorFaixa)
{
    const int casos[][2] = {
        {7, -1}, {8, 8}, {67, 8}, {68, -1}, {79, -1}, {80, 80}, {140, 80}, {141, -1},
        {220, 160}, {221, -1}, {300, 240}, {380, 320}, {458, 400}, {459, -1}, {460, -1},
        {480, 480}, {540, 480}, {620, 560}, {700, 640}, {720, 720}, {780, 720}, {781, -1},
    };
    for (auto &c : casos)
        EXPECT_EQ(coordenada_x(c[0]), c[1]) << "x " << c[0];
    for (int k = 0; k < NUM_COLUNAS; k++)
        EXPECT_EQ(coordenada_x(x_coluna(k)), x_coluna(k));
}

TEST(Geometria, IdentificaClickX)
{
    // Rows 490 to 574 answer only from x 623 to 760, with 10; elsewhere x gives the column index,
    // and -1 between strips.
    const int casos[][3] = {
        {100, 489, 1}, {100, 490, -1}, {100, 574, -1}, {100, 575, 1},
        {623, 500, 10}, {622, 500, -1}, {760, 574, 10}, {761, 500, -1}, {620, 490, -1},
        {8, 0, 0}, {0, 100, -1}, {67, 300, 0}, {68, 300, -1}, {458, 10, 5}, {459, 10, -1},
        {780, 599, 9}, {781, 100, -1},
    };
    for (auto &c : casos)
        EXPECT_EQ(identifica_click_x(c[0], c[1]), c[2]) << "(" << c[0] << ", " << c[1] << ")";
}

TEST(Geometria, IdentificaClickYCobreACartaInteira)
{
    // A card whose top is at 100 is hit on rows 100 to 185 inclusive.
    EXPECT_EQ(identifica_click_y(99, 100), 0);
    EXPECT_EQ(identifica_click_y(100, 100), 1);
    EXPECT_EQ(identifica_click_y(185, 100), 1);
    EXPECT_EQ(identifica_click_y(186, 100), 0);
}

TEST(Geometria, CoordenadaYContaFechadasEAbertas)
{
    jogo j;
    jogo_vazio(&j);
    // The y where the next card goes: 8 on an empty column, then 15 for each face-down card and 30
    // for each face-up one, so 8 + 4 × 15 + 30 = 98 and 8 + 5 × 15 = 83.
    EXPECT_EQ(coordenada_y(&j.pilhas[0]), 8);
    por_coluna(&j, 0, {fechada(1), fechada(1), fechada(1), fechada(1), aberta(1)});
    EXPECT_EQ(coordenada_y(&j.pilhas[0]), 98);
    por_coluna(&j, 1, {fechada(1), fechada(1), fechada(1), fechada(1), fechada(1)});
    EXPECT_EQ(coordenada_y(&j.pilhas[1]), 83);
    liberar_jogo(&j);
}

// Rows a press picks up from, as (first row, last row, cards).
struct Janela {
    int y1, y2, n;
};

void conferir_janelas(pilha *col, std::initializer_list<Janela> janelas)
{
    for (const Janela &w : janelas)
        for (int y = w.y1; y <= w.y2; y++)
            EXPECT_EQ(qtd_cartas_mov(y, top_y(col), col), w.n) << "y " << y;
}

TEST(Geometria, QtdCartasMovPelaAlturaDoPonteiro)
{
    jogo j;
    jogo_vazio(&j);
    por_coluna(&j, 2, {fechada(9), fechada(9), fechada(9), fechada(9), aberta(5), aberta(4), aberta(3)});
    // Face-up cards sit at 68, 98 and 128. A press on a card's visible rows lifts it and the cards
    // above it. The top card answers down to 128 + 85 = 213, and face-down rows lift nothing.
    conferir_janelas(&j.pilhas[2], {{0, 67, 0}, {68, 97, 3}, {98, 127, 2}, {128, 213, 1}, {214, 599, 0}});

    // The deepest face-up card is of another suit: it is not part of the run.
    por_coluna(&j, 3, {fechada(9), fechada(9), fechada(9), fechada(9), aberta(5, COPAS), aberta(4), aberta(3)});
    conferir_janelas(&j.pilhas[3], {{68, 97, 0}, {98, 127, 2}, {128, 213, 1}});

    por_coluna(&j, 4, {aberta(8)});
    conferir_janelas(&j.pilhas[4], {{0, 7, 0}, {8, 93, 1}, {94, 599, 0}});

    // A full run: nothing below the top card's bottom edge.
    std::vector<c_> treze;
    for (int n = 13; n >= 1; n--)
        treze.push_back(aberta(n));
    por_coluna(&j, 5, treze);
    pilha *col = &j.pilhas[5];
    // Last row of the top card; the first card, at 8, lifts all 13 from its 30 visible rows.
    int base = top_y(col) + 85;
    conferir_janelas(col, {{8, 37, 13}, {top_y(col) - 30, top_y(col) - 1, 2}, {top_y(col), base, 1},
                           {base + 1, 599, 0}});
    liberar_jogo(&j);
}

}  // namespace
