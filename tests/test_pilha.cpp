// The card pile: a linked stack of card records.
#include "apoio.h"

namespace {

// Each test gets two piles, p and q, made empty before it and emptied after it, so a test may
// leave cards on either without freeing them.
struct PilhaTeste : ::testing::Test {
    pilha p, q;
    void SetUp() override
    {
        inicializar(&p);
        inicializar(&q);
    }
    void TearDown() override
    {
        esvaziar_pilha(&p);
        esvaziar_pilha(&q);
    }
    // Pushes face-up cards of (rank, suit) given from the bottom up, at (x, y).
    void empilhar(pilha *alvo, std::initializer_list<c_> cartas, int x = 0, int y = 0)
    {
        // Cards are pushed in list order, so the last one listed ends on top, and all share the
        // same x and y.
        for (const c_ &c : cartas)
            push(alvo, x, y, c.face, c.num, c.naipe);
    }
};

TEST_F(PilhaTeste, PilhaVaziaResponde0EmTudo)
{
    EXPECT_EQ(vazia(&p), 1);
    EXPECT_EQ(count_pilha(&p), 0);
    EXPECT_EQ(count_pilha_seq(&p), 0);
    // The OR of the five readings is 0 only when each of them is 0, so this one check covers all
    // five on an empty pile.
    EXPECT_EQ(top_x(&p) | top_y(&p) | top_face(&p) | top_num(&p) | top_naipe(&p), 0);
    // Popping, emptying, reversing and moving an empty pile must return and change nothing; q
    // still being null shows that neither call put a card on it.
    pop(&p);
    esvaziar_pilha(&p);
    EXPECT_EQ(p, nullptr);
    inverter_pilha(&p, &q);
    movimentar_pilha(&p, &q, 1, 100);
    EXPECT_EQ(q, nullptr);
}

TEST_F(PilhaTeste, PushGuardaOsCincoValoresEPopLibera)
{
    // The arguments go x, y, face, rank, suit: here x 80, y 38, face up, rank 7, suit 2, as the
    // reads below give back.
    push(&p, 80, 38, 1, 7, 2);
    EXPECT_EQ(top_x(&p), 80);
    EXPECT_EQ(top_y(&p), 38);
    EXPECT_EQ(top_face(&p), 1);
    EXPECT_EQ(top_num(&p), 7);
    EXPECT_EQ(top_naipe(&p), 2);
    EXPECT_EQ(count_pilha(&p), 1);
    EXPECT_EQ(vazia(&p), 0);
    pop(&p);
    EXPECT_EQ(vazia(&p), 1);
}

// Runs are read from the top down; cards are listed here from the bottom up.
struct CasoSeq {
    const char *nome;
    std::vector<c_> de_baixo_para_cima;
    int esperado;
};

TEST_F(PilhaTeste, SequenciaNoTopo)
{
    std::vector<c_> treze;
    treze.push_back(aberta(5, COPAS));  // anything beneath a full run
    for (int n = 13; n >= 1; n--)
        treze.push_back(aberta(n));
    const CasoSeq casos[] = {
        {"uma carta aberta", {aberta(9)}, 1},
        {"uma carta fechada", {fechada(9)}, 1},
        {"troca de naipe", {aberta(6, PAUS), aberta(5), aberta(4), aberta(3)}, 3},
        {"salto de posto", {aberta(6), aberta(4), aberta(3)}, 2},
        {"posto repetido", {aberta(3), aberta(3)}, 1},
        {"posto descendo", {aberta(2), aberta(3)}, 1},
        {"carta fechada abaixo", {fechada(4), aberta(3)}, 1},
        {"topo fechado conta", {aberta(4), fechada(3)}, 2},
        {"treze com mais abaixo", treze, 13},
    };
    for (const CasoSeq &c : casos) {
        pilha t;
        inicializar(&t);
        for (const c_ &k : c.de_baixo_para_cima)
            push(&t, 0, 0, k.face, k.num, k.naipe);
        EXPECT_EQ(count_pilha_seq(&t), c.esperado) << c.nome;
        esvaziar_pilha(&t);
    }
}

TEST_F(PilhaTeste, InverterCopiaDeTrasParaFrenteSemTocarAOrigem)
{
    push(&p, 1, 1, 1, 3, 1);  // R
    push(&p, 2, 2, 1, 2, 1);  // Q
    push(&p, 3, 3, 1, 1, 1);  // P, top
    push(&q, 9, 9, 0, 9, 4);  // already there
    inverter_pilha(&p, &q);
    // The first string is the top card, num/suit/face@x,y: P, Q and R were popped onto q in that
    // order, so R ends on top above S, each keeping its place, while p still reads P, Q, R.
    EXPECT_EQ(descrever(&q), (std::vector<std::string>{"3/1/1@1,1", "2/1/1@2,2", "1/1/1@3,3", "9/4/0@9,9"}));
    EXPECT_EQ(descrever(&p), (std::vector<std::string>{"1/1/1@3,3", "2/1/1@2,2", "3/1/1@1,1"}));
}

TEST_F(PilhaTeste, MovimentarModo0MantemAsPosicoes)
{
    push(&p, 1, 1, 1, 3, 1);  // R
    push(&p, 2, 2, 1, 2, 1);  // Q
    push(&p, 3, 3, 1, 1, 1);  // P, top
    push(&q, 9, 9, 0, 9, 4);  // S
    movimentar_pilha(&p, &q, 0, 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(descrever(&q), (std::vector<std::string>{"3/1/1@1,1", "2/1/1@2,2", "1/1/1@3,3", "9/4/0@9,9"}));
}

TEST_F(PilhaTeste, MovimentarModo1PoeNaColunaDoPonteiro)
{
    for (int y = 8; y <= 53; y += 15)
        push(&q, 80, y, 0, 1, 1);
    // The column at x 80: four face-down cards at y 8, 23, 38 and 53, then a face-up 9 at 68.
    push(&q, 80, 68, 1, 9, 1);
    // The hand holds the run reversed: its top is the deeper card.
    push(&p, 300, 300, 1, 7, 2);
    push(&p, 300, 270, 1, 8, 2);
    movimentar_pilha(&p, &q, 1, 100);
    EXPECT_EQ(p, nullptr);
    std::vector<std::string> d = descrever(&q);
    ASSERT_EQ(d.size(), 7u);
    // The 8 lands at 68 + 30 = 98 and the 7 at 128, both at the column's x of 80, each face-up
    // card 30 below the last.
    EXPECT_EQ(d[0], "7/2/1@80,128");
    EXPECT_EQ(d[1], "8/2/1@80,98");
}

}  // namespace
