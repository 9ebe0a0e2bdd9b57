// The drop rule, the frame actions, the counters and the outcome, on tables we lay out.
#include "apoio.h"

namespace {

// Each test starts from the table jogo_vazio lays out, and TearDown frees it, so a test changes
// only what it lays out itself.
struct Regras : ::testing::Test {
    jogo j;
    void SetUp() override { jogo_vazio(&j); }
    void TearDown() override { liberar_jogo(&j); }
    // Centre x of column k and the middle of its top card.
    int cx(int k) { return x_coluna(k) + 30; }
    int meio_topo(int k) { return top_y(&j.pilhas[k]) + 40; }
    // The king is pushed first and the ace last, so the column holds one suit from king down to
    // ace with the ace on top.
    std::vector<c_> run_completa(int naipe)
    {
        std::vector<c_> r;
        for (int n = 13; n >= 1; n--)
            r.push_back(aberta(n, naipe));
        return r;
    }
};

struct CasoQueda {
    const char *nome;
    std::vector<c_> origem, alvo;
    int alvo_coluna;   // 1, or 0 to drop back on the source column
    int dy;            // pointer y relative to the target's top card y
    // Holds 0 or 1 and is used as a number: it is added to the target's count and taken from 500
    // for the expected cumulativa.
    int aceito;
};

TEST_F(Regras, QuedaAceitaOuRecusada)
{
    const CasoQueda casos[] = {
        {"5 em 6 de outro naipe", {aberta(5)}, {aberta(6, COPAS)}, 1, 40, 1},
        {"5 em 7", {aberta(5)}, {aberta(7)}, 1, 40, 0},
        {"acima do 6", {aberta(5)}, {aberta(6)}, 1, -1, 0},
        {"borda de cima do 6", {aberta(5)}, {aberta(6)}, 1, 0, 1},
        {"85 abaixo do 6", {aberta(5)}, {aberta(6)}, 1, 85, 1},
        {"86 abaixo do 6", {aberta(5)}, {aberta(6)}, 1, 86, 0},
        {"rei em coluna vazia", {aberta(13)}, {}, 1, 300, 1},
        {"rei em dama", {aberta(13)}, {aberta(12)}, 1, 40, 0},
        {"qualquer carta em coluna vazia", {aberta(4)}, {}, 1, 380, 1},
        {"de volta sobre um posto acima", {aberta(8), aberta(7)}, {}, 0, 40, 1},
        {"de volta sobre fechada um posto acima", {fechada(8), aberta(7)}, {}, 0, 40, 1},
        {"de volta sobre outro posto", {aberta(9), aberta(7)}, {}, 0, 40, 0},
        {"de volta em coluna agora vazia", {aberta(7)}, {}, 0, 300, 1},
    };
    // The table is freed and laid out again for every case, because the case before may have moved
    // cards.
    for (const CasoQueda &c : casos) {
        liberar_jogo(&j);
        jogo_vazio(&j);
        por_coluna(&j, 0, c.origem);
        por_coluna(&j, 1, c.alvo);
        int y_pega = meio_topo(0);
        pilha *alvo = &j.pilhas[c.alvo_coluna];
        // Dropping back, the target's top is the card beneath, which lies at y 8.
        int y_alvo = c.alvo_coluna == 0 ? 8 : top_y(alvo);
        int antes = count_pilha(alvo);
        // One frame that presses at the first point and releases at the second. The accepting band
        // over the target's top card runs from dy 0 to 85: a dy of -1 or 86 is refused.
        quadro(&j, cx(0), y_pega, cx(c.alvo_coluna), y_alvo + c.dy);
        EXPECT_EQ(j.mensagem, c.aceito ? MSG_EFETUADA : MSG_NAO_EFETUADA) << c.nome;
        EXPECT_EQ(j.efetuadas, c.aceito) << c.nome;
        // Cumulativa starts at 500 and drops by one for each accepted drop, so an accepted case
        // expects 499 and a refused one 500.
        EXPECT_EQ(j.cumulativa, 500 - c.aceito) << c.nome;
        // The hand is empty after the frame whichever way the drop went, so no card is left held.
        EXPECT_EQ(vazia(&j.pilhas[PILHA_MAO]), 1) << c.nome;
        // Dropping back returns the card to the column it left, so that column's count does not
        // grow. Only the other column is checked this way.
        if (c.alvo_coluna == 1) {
            EXPECT_EQ(count_pilha(alvo), antes + c.aceito) << c.nome;
        }
        // Whether the drop is taken or refused, no card is lost or doubled.
        EXPECT_EQ(total_cartas(&j), (int)(c.origem.size() + c.alvo.size())) << c.nome;
    }
}

TEST_F(Regras, QuedaForaDasColunasDevolve)
{
    por_coluna(&j, 0, {fechada(3), aberta(8), aberta(7)});
    std::vector<std::string> antes = descrever(&j.pilhas[0]);
    const int alvos[][2] = {{700, 500}, {70, 100}, {0, 100}, {790, 100}, {100, 574}};
    for (auto &a : alvos) {
        quadro(&j, cx(0), 70, a[0], a[1]);
        EXPECT_EQ(j.mensagem, MSG_NAO_EFETUADA);
        // descrever gives rank, face and place, so the card must come back to the exact spot it
        // had.
        EXPECT_EQ(descrever(&j.pilhas[0]), antes) << "drop at " << a[0] << "," << a[1];
    }
    EXPECT_EQ(j.efetuadas, 0);
}

TEST_F(Regras, RunPousaNaOrdemEVira)
{
    por_coluna(&j, 0, {fechada(2), fechada(10, COPAS), aberta(8), aberta(7)});
    por_coluna(&j, 4, {fechada(1), fechada(1), fechada(1), fechada(1), aberta(9, OUROS)});
    // Face-down cards step 15 from y 8, so the 8 lies at 38 and a press at 48 takes it with the 7.
    // Column 4's 9 lies at 68, and 68 + 50 falls inside its band.
    quadro(&j, cx(0), 38 + 10, cx(4) + 20, 68 + 50);  // both cards, from the 8
    // descrever lists the top card first. Face-up cards step 30, so the 8 lands at 68 + 30 = 98
    // and the 7 at 128.
    EXPECT_EQ(descrever(&j.pilhas[4])[0], "7/1/1@320,128");
    EXPECT_EQ(descrever(&j.pilhas[4])[1], "8/1/1@320,98");
    // The card uncovered is turned where it lies.
    EXPECT_EQ(descrever(&j.pilhas[0])[0], "10/3/1@8,23");
    EXPECT_EQ(j.efetuadas, 1);
    EXPECT_EQ(j.cumulativa, 499);
}

TEST_F(Regras, RecusaNaoVira)
{
    por_coluna(&j, 0, {fechada(2), aberta(7)});
    por_coluna(&j, 1, {aberta(3)});
    quadro(&j, cx(0), 40, cx(1), 40);
    // The refused 7 is back at 23, and the 2 beneath keeps face flag 0.
    EXPECT_EQ(descrever(&j.pilhas[0]), (std::vector<std::string>{"7/1/1@8,23", "2/1/0@8,8"}));
    EXPECT_EQ(j.mensagem, MSG_NAO_EFETUADA);
}

TEST_F(Regras, PressaoQueNaoPegaNadaNaoMudaMensagem)
{
    por_coluna(&j, 0, {fechada(2), aberta(7)});
    // MSG_DADAS is set beforehand so that any change to the message made by the frame would show.
    j.mensagem = MSG_DADAS;
    // The 2 lies at y 8 and the 7 at 23, so y 10 is on the face-down card only.
    quadro(&j, cx(0), 10, cx(1), 40);      // over the face-down card
    quadro(&j, cx(2), 40, cx(1), 40);      // an empty column
    EXPECT_EQ(j.mensagem, MSG_DADAS);
    EXPECT_EQ(count_pilha(&j.pilhas[0]), 2);
}

TEST_F(Regras, SequenciaCompletaTemPrioridadeSobreAQueda)
{
    std::vector<c_> run = run_completa(COPAS);
    run.insert(run.begin(), fechada(4));
    por_coluna(&j, 3, run);
    por_coluna(&j, 0, {aberta(5)});
    por_coluna(&j, 1, {aberta(6)});
    j.mensagem = MSG_DADAS;
    // In this one frame a complete run stands on column 3 and a valid drop is made.
    quadro(&j, cx(0), 40, cx(1), 40);
    // The drop is not made; the 5 is back, the run lifted, the card beneath turned.
    EXPECT_EQ(descrever(&j.pilhas[0]), (std::vector<std::string>{"5/1/1@8,8"}));
    EXPECT_EQ(count_pilha(&j.pilhas[1]), 1);
    EXPECT_EQ(count_pilha(&j.pilhas[PILHA_COMPLETA]), 13);
    EXPECT_EQ(top_num(&j.pilhas[PILHA_COMPLETA]), 13);
    EXPECT_EQ(top_x(&j.pilhas[PILHA_COMPLETA]), 245);
    EXPECT_EQ(top_y(&j.pilhas[PILHA_COMPLETA]), 490);
    EXPECT_EQ(descrever(&j.pilhas[3]), (std::vector<std::string>{"4/1/1@240,8"}));
    // Each lifted run adds 100 to cumulativa: 500 + 100 = 600.
    EXPECT_EQ(j.cumulativa, 600);
    EXPECT_EQ(j.efetuadas, 0);
    EXPECT_EQ(j.mensagem, MSG_DADAS);
    // A deal request in that frame would have been dropped as well.
}

TEST_F(Regras, DuasSequenciasUmaPorQuadro)
{
    por_coluna(&j, 6, run_completa(ESPADAS));
    por_coluna(&j, 2, run_completa(COPAS));
    // Each still frame lifts one run. Here column 2's run goes before column 6's.
    quadro_parado(&j);
    EXPECT_EQ(vazia(&j.pilhas[2]), 1);
    EXPECT_EQ(count_pilha(&j.pilhas[6]), 13);
    EXPECT_EQ(top_naipe(&j.pilhas[PILHA_COMPLETA]), COPAS);
    quadro_parado(&j);
    EXPECT_EQ(vazia(&j.pilhas[6]), 1);
    // The second completed pile sits 20 to the right of the first, at 265 against 245.
    EXPECT_EQ(top_x(&j.pilhas[PILHA_COMPLETA + 1]), 265);
    EXPECT_EQ(j.cumulativa, 700);
}

TEST_F(Regras, SequenciaNaUltimaColunaERetirada)
{
    por_coluna(&j, 9, run_completa(OUROS));
    quadro_parado(&j);
    EXPECT_EQ(vazia(&j.pilhas[9]), 1);
    EXPECT_EQ(count_pilha(&j.pilhas[PILHA_COMPLETA]), 13);
    EXPECT_EQ(j.cumulativa, 600);
}

TEST_F(Regras, TrezeDeNaipesMisturadosFicam)
{
    std::vector<c_> mistura;
    for (int n = 13; n >= 1; n--)
        mistura.push_back(aberta(n, n % 2 ? ESPADAS : COPAS));
    por_coluna(&j, 0, mistura);
    quadro_parado(&j);
    EXPECT_EQ(count_pilha(&j.pilhas[0]), 13);
    EXPECT_EQ(vazia(&j.pilhas[PILHA_COMPLETA]), 1);
}

TEST_F(Regras, DarCartas)
{
    for (int k = 0; k < NUM_COLUNAS; k++)
        por_coluna(&j, k, {fechada(1), aberta(k + 1)});
    for (int e = 0; e < 2; e++)
        for (int i = 0; i < 10; i++)
            push(&j.pilhas[PILHA_ESTOQUE + e], 620 + 20 * e, 490, 0, i + 1, e + 1);
    quadro(&j, 700, 500, 700, 500);
    EXPECT_EQ(j.mensagem, MSG_DADAS);
    EXPECT_EQ(vazia(&j.pilhas[PILHA_ESTOQUE]), 1);
    EXPECT_EQ(count_pilha(&j.pilhas[PILHA_ESTOQUE + 1]), 10);
    for (int k = 0; k < NUM_COLUNAS; k++) {
        // Pile 10's top (rank 10) goes to column 0, and so on down.
        char s[48];
        // Each column holds a face-down ace at y 8 and a face-up card at 23, so the dealt card
        // lands at 23 + 30 = 53.
        snprintf(s, sizeof s, "%d/1/1@%d,53", 10 - k, x_coluna(k));
        EXPECT_EQ(descrever(&j.pilhas[k])[0], s);
    }
    // Dealing changes neither cumulativa nor the count of made moves.
    EXPECT_EQ(j.cumulativa, 500);
    EXPECT_EQ(j.efetuadas, 0);

    // A column emptied: refused with the warning, nothing moves.
    esvaziar_pilha(&j.pilhas[7]);
    // A second press on the stock. Column 7 is empty, so the deal is refused and the stock keeps
    // its 10 cards.
    quadro(&j, 623, 490, 623, 490);
    EXPECT_EQ(j.mensagem, MSG_COLUNA_VAZIA);
    EXPECT_EQ(count_pilha(&j.pilhas[PILHA_ESTOQUE + 1]), 10);

    // The stock exhausted: nothing moves, and it says so.
    esvaziar_pilha(&j.pilhas[PILHA_ESTOQUE + 1]);
    int antes = total_cartas(&j);
    quadro(&j, 760, 574, 760, 574);
    EXPECT_EQ(j.mensagem, MSG_SEM_CARTAS);
    EXPECT_EQ(total_cartas(&j), antes);
}

TEST_F(Regras, QuintoMonteEDadoEDepoisAcabam)
{
    for (int k = 0; k < NUM_COLUNAS; k++)
        por_coluna(&j, k, {aberta(13)});
    for (int i = 0; i < 10; i++)
        push(&j.pilhas[PILHA_ESTOQUE + 4], 700, 490, 0, i + 1, OUROS);
    quadro(&j, 700, 500, 700, 500);
    EXPECT_EQ(j.mensagem, MSG_DADAS);
    EXPECT_EQ(vazia(&j.pilhas[PILHA_ESTOQUE + 4]), 1);
    EXPECT_EQ(descrever(&j.pilhas[9])[0], "1/4/1@720,38");
    quadro(&j, 700, 500, 700, 500);
    EXPECT_EQ(j.mensagem, MSG_SEM_CARTAS);
    // The ten kings plus the ten cards dealt.
    EXPECT_EQ(total_cartas(&j), 20);
}

// A move back and forth that is always accepted: a 7 on an 8 of column 0.
void preparar_vai_e_volta(jogo *j)
{
    por_coluna(j, 0, {aberta(8)});
    por_coluna(j, 1, {aberta(8)});
    // A second call on column 0 adds the 7 on top of its 8.
    por_coluna(j, 0, {aberta(7)});
}
void vai_e_volta(jogo *j, int i)
{
    int de = i % 2, para = 1 - de;
    // The press at y 70 falls on the moving 7, which lies at 38. The release at 40 is 32 below the
    // target's 8 at y 8, inside the band.
    quadro(j, x_coluna(de) + 30, 40 + 30, x_coluna(para) + 30, 40);
}

TEST_F(Regras, DuzentasECinquentaJogadasNaoPerdemAProximaPerde)
{
    preparar_vai_e_volta(&j);
    for (int i = 0; i < 250; i++) {
        vai_e_volta(&j, i);
        ASSERT_EQ(j.resultado, EM_JOGO) << "move " << i + 1;
    }
    // 500 less 250 accepted moves.
    EXPECT_EQ(j.cumulativa, 250);
    EXPECT_EQ(j.efetuadas, 250);
    vai_e_volta(&j, 250);
    EXPECT_EQ(j.resultado, PERDEU);
    // The 251st made move loses; cumulativa is then 249.
    EXPECT_EQ(j.cumulativa, 249);
    EXPECT_EQ(j.efetuadas, 251);
}

TEST_F(Regras, JogadaQuePerdeAntesDeRetirarASequencia)
{
    std::vector<c_> quase;
    for (int n = 13; n >= 2; n--)
        quase.push_back(aberta(n));
    por_coluna(&j, 0, quase);
    por_coluna(&j, 1, {aberta(1)});
    // After the next move these counts become 250 and 251.
    j.cumulativa = 251;
    j.efetuadas = 250;
    // The ace lands on column 0's 2, which completes thirteen in sequence.
    quadro(&j, x_coluna(1) + 30, 40, x_coluna(0) + 30, top_y(&j.pilhas[0]) + 40);
    EXPECT_EQ(count_pilha_seq(&j.pilhas[0]), 13);
    EXPECT_EQ(j.resultado, PERDEU);
    // The loss is decided in that frame and the run is not lifted.
    EXPECT_EQ(vazia(&j.pilhas[PILHA_COMPLETA]), 1);
}

TEST_F(Regras, OitavaSequenciaGanha)
{
    for (int k = 0; k < 8; k++)
        por_coluna(&j, k, run_completa(1 + k % 4));
    for (int k = 0; k < 7; k++) {
        EXPECT_EQ(quadro_parado(&j), EM_JOGO);
        EXPECT_EQ(count_pilha(&j.pilhas[PILHA_COMPLETA + k]), 13);
    }
    EXPECT_EQ(quadro_parado(&j), GANHOU);
    // 500 plus 100 for each of the eight runs.
    EXPECT_EQ(j.cumulativa, 1300);
}

}  // namespace
