// The left button as the loops read it: no press is lost, none is seen twice;
// the hold loops and the stock click as a press drives them; and no frame is
// composed while nothing it is drawn from changes.
#include "apoio.h"
#include "entrada.h"
#include "escala.h"
#include "main.h"
#include "relogio.h"

#include <vector>

namespace {

void apertar() { registrar_mouse(MOUSE_FLAG_LEFT_DOWN); }
void soltar() { registrar_mouse(MOUSE_FLAG_LEFT_UP); }

// Reads until the button is up and nothing is left to see.
void esgotar()
{
    soltar();
    while (botao_esquerdo())
        ;
}

struct Entrada : ::testing::Test {
    void SetUp() override { esgotar(); }
    void TearDown() override
    {
        parar_de_segurar();
        esgotar();
    }
};

TEST_F(Entrada, CadaPressaoLidaUmaVez)
{
    // Pressed and released between two tests: down for exactly one test.
    apertar();
    soltar();
    EXPECT_TRUE(botao_esquerdo());
    EXPECT_FALSE(botao_esquerdo());
    EXPECT_FALSE(botao_esquerdo());

    // Held: down at every test until the release, and nothing after it.
    apertar();
    registrar_mouse(MOUSE_FLAG_MOVE);
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(botao_esquerdo()) << "test " << i << " while held";
    soltar();
    EXPECT_FALSE(botao_esquerdo());

    // Two whole clicks between two tests are two presses.
    apertar();
    soltar();
    apertar();
    soltar();
    EXPECT_TRUE(botao_esquerdo());
    EXPECT_TRUE(botao_esquerdo());
    EXPECT_FALSE(botao_esquerdo());

    // Other buttons are not the left one.
    registrar_mouse(MOUSE_FLAG_RIGHT_DOWN);
    registrar_mouse(MOUSE_FLAG_RIGHT_UP);
    EXPECT_FALSE(botao_esquerdo());
}

// A frame that comes late to a press acts where the press happened.
TEST_F(Entrada, PressaoAgeOndeAconteceu)
{
    mouse_x = 100;
    mouse_y = 200;
    apertar();
    mouse_x = 500;
    mouse_y = 300;
    int x, y;
    ASSERT_TRUE(botao_esquerdo());
    ler_ponteiro(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(100, 200)) << "where it was pressed";
    ler_ponteiro(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(500, 300)) << "then where the pointer is";
    // Held: the next tests read the pointer as it moves.
    ASSERT_TRUE(botao_esquerdo());
    mouse_x = 510;
    ler_ponteiro(&x, &y);
    EXPECT_EQ(x, 510);
    soltar();
}

// The pointer counts only while the button is down or a press is yet to be
// seen: no frame shows it, and nothing else is decided from it.
TEST_F(Entrada, EstadoMudaComBotaoPressaoVistaEPonteiroSegurado)
{
    estado_entrada a, b;
    ler_entrada(&a);
    ler_entrada(&b);
    EXPECT_TRUE(mesma_entrada(&a, &b));
    mouse_x += 1;
    ler_entrada(&b);
    EXPECT_TRUE(mesma_entrada(&a, &b)) << "the pointer moved, the button up";
    apertar();
    ler_entrada(&b);
    EXPECT_FALSE(mesma_entrada(&a, &b)) << "pressed";
    ler_entrada(&a);
    mouse_x += 1;
    ler_entrada(&b);
    EXPECT_FALSE(mesma_entrada(&a, &b)) << "the pointer moved, a press not yet seen";
    ASSERT_TRUE(botao_esquerdo());
    ler_entrada(&a);
    mouse_x += 1;
    ler_entrada(&b);
    EXPECT_FALSE(mesma_entrada(&a, &b)) << "the pointer moved, the button held";
    soltar();
    ler_entrada(&b);
    EXPECT_FALSE(mesma_entrada(&a, &b)) << "released";
    mouse_x -= 3;
    apertar();
    soltar();
    ler_entrada(&a);
    botao_esquerdo();
    ler_entrada(&b);
    EXPECT_FALSE(mesma_entrada(&a, &b)) << "a press was seen, the button being already up";
}

// The screens with a frame of their own and a screen to copy it to.
struct Lacos : Entrada {
    DATAFILE *dados = nullptr;
    BITMAP *quadro = nullptr, *tela_falsa = nullptr, *tela_real = nullptr;
    void SetUp() override
    {
        Entrada::SetUp();
        dados = criar_dados_teste();
        quadro = create_bitmap(800, 600);
        tela_falsa = create_bitmap(800, 600);
        tela_real = screen;
        screen = tela_falsa;
    }
    void TearDown() override
    {
        screen = tela_real;
        destroy_bitmap(tela_falsa);
        destroy_bitmap(quadro);
        liberar_dados_teste(dados);
        FecharJogo = 0;
        Entrada::TearDown();
    }
};

// A press slid over buttons: the hold acts at every sample until the release.
TEST_F(Lacos, SegurarAgeAteSoltar)
{
    estado_tela e;
    estado_inicial(&e);
    comecar_a_segurar({{320, 420}, {320, 470}, {700, 100}});
    corpo_tela(&e, quadro, dados);
    EXPECT_EQ(e.opcao, OPCAO_SAIR);
    EXPECT_EQ(FecharJogo, -1) << "exit was touched last";
    FecharJogo = 0;

    e = {TELA_NIVEL, OPCAO_JOGAR, 0, 0};
    comecar_a_segurar({{400, 130}, {400, 430}});
    corpo_tela(&e, quadro, dados);
    EXPECT_EQ(e.tela, TELA_MENU);
    EXPECT_EQ(e.nivel, 0);
}

// A click shorter than a frame, on each screen, does what a held click does.
TEST_F(Lacos, CliqueInstantaneo)
{
    estado_tela e;
    estado_inicial(&e);
    mouse_x = 320;
    mouse_y = 420;
    apertar();
    soltar();
    corpo_tela(&e, quadro, dados);
    EXPECT_EQ(e.tela, TELA_NIVEL) << "play";
    mouse_x = 400;
    mouse_y = 430;
    apertar();
    soltar();
    corpo_tela(&e, quadro, dados);
    EXPECT_EQ(e.tela, TELA_MENU) << "back";
    mouse_x = 320;
    mouse_y = 470;
    apertar();
    soltar();
    corpo_tela(&e, quadro, dados);
    EXPECT_EQ(FecharJogo, -1) << "exit";
}

struct PassosDeJogo : Lacos {
    jogo j;
    repouso_jogo r;
    void SetUp() override
    {
        Lacos::SetUp();
        srand(1234);
        distribuir(&j, NIVEL_FACIL);
        r.valido = 0;
    }
    void TearDown() override
    {
        liberar_jogo(&j);
        Lacos::TearDown();
    }
    int passo() { return passo_jogo(&j, quadro, (BITMAP *)dados[IMG_PAINEL].dat, (BITMAP *)dados[IMG_FUNDO].dat, dados, &r); }
    int no_estoque()
    {
        int n = 0;
        for (int k = PILHA_ESTOQUE; k < PILHA_ESTOQUE + NUM_ESTOQUES; k++)
            n += count_pilha(&j.pilhas[k]);
        return n;
    }
};

// Held on the stock for several frames: one deal, at the release, and the
// loop waits for it.
TEST_F(PassosDeJogo, EstoqueDaUmaVezEEsperaSoltar)
{
    comecar_a_segurar({{700, 530}, {700, 530}, {700, 530}, {700, 530}});
    EXPECT_EQ(passo(), EM_JOGO);
    EXPECT_EQ(no_estoque(), 40);
    EXPECT_EQ(j.mensagem, MSG_DADAS);
    // The release was waited for within that frame: the next frames see the button up.
    for (int i = 0; i < 3; i++)
        passo();
    EXPECT_EQ(no_estoque(), 40);

    // A quick click on the stock deals too.
    parar_de_segurar();
    mouse_x = 700;
    mouse_y = 530;
    apertar();
    soltar();
    passo();
    EXPECT_EQ(no_estoque(), 30);
}

// At rest the frame is not composed again; any change is composed at once.
TEST_F(PassosDeJogo, SoCompoeQuandoAlgoMuda)
{
    mouse_x = 400;
    mouse_y = 300;
    passo();
    EXPECT_TRUE(r.composto) << "the first frame";
    passo();
    EXPECT_FALSE(r.composto) << "nothing changed";
    passo();
    EXPECT_FALSE(r.composto);

    mouse_x = 401;
    passo();
    EXPECT_FALSE(r.composto) << "the pointer moved, the button up: no frame shows it";

    j.mensagem = MSG_NAO_EFETUADA;
    passo();
    EXPECT_TRUE(r.composto) << "the game's state changed";
    passo();
    EXPECT_FALSE(r.composto);

    // A click on nothing: that frame, and the one after it, are composed.
    mouse_x = 400;
    mouse_y = 450;
    apertar();
    soltar();
    passo();
    EXPECT_TRUE(r.composto) << "a press";
    passo();
    EXPECT_TRUE(r.composto) << "the frame after a press";
    passo();
    EXPECT_FALSE(r.composto);

    // Held on nothing, the pointer counts: moved onto a run, it picks it up.
    apertar();
    passo();
    passo();
    passo();
    EXPECT_FALSE(r.composto) << "held still";
    mouse_x = 410;
    passo();
    EXPECT_TRUE(r.composto) << "the pointer moved, the button held";
    passo();
    EXPECT_FALSE(r.composto);
    soltar();
    passo();
    EXPECT_TRUE(r.composto) << "released";
    passo();
    EXPECT_FALSE(r.composto);

    // A run completed by the last frame is lifted by the next one, with no input.
    liberar_jogo(&j);
    jogo_vazio(&j, NIVEL_FACIL);
    std::vector<c_> run;
    for (int n = 13; n >= 1; n--)
        run.push_back(aberta(n));
    por_coluna(&j, 4, run);
    r.valido = 0;
    passo();
    passo();
    EXPECT_EQ(count_pilha(&j.pilhas[PILHA_COMPLETA]), 13);
}

TEST_F(PassosDeJogo, TelasSoCompoemQuandoAlgoMuda)
{
    estado_tela e;
    estado_inicial(&e);
    repouso_tela rt;
    repouso_inicial(&rt);
    mouse_x = 100;
    mouse_y = 100;
    EXPECT_TRUE(passo_tela(&e, quadro, dados, &rt));
    EXPECT_FALSE(passo_tela(&e, quadro, dados, &rt));
    mouse_y = 101;
    EXPECT_FALSE(passo_tela(&e, quadro, dados, &rt)) << "the pointer moved, the button up";
    // A click on nothing shows the hold's frame once, then the menu again.
    apertar();
    soltar();
    EXPECT_TRUE(passo_tela(&e, quadro, dados, &rt));
    EXPECT_TRUE(passo_tela(&e, quadro, dados, &rt));
    EXPECT_FALSE(passo_tela(&e, quadro, dados, &rt));
    e.opcao = OPCAO_JOGAR;
    EXPECT_TRUE(passo_tela(&e, quadro, dados, &rt)) << "the state changed";
}

// The wait after each pass, on a clock that stands still but for its sleeps:
// whether the sleep may last until the next input (1: the browser sleeps so at
// rest) or ends at its tick (0: the next pass has a frame to compose).
std::vector<int> repousos;
int64_t tempo_parado = 0;
int64_t agora_parado() { return tempo_parado; }
void dormir_anotado(int64_t ate, int repouso)
{
    repousos.push_back(repouso);
    tempo_parado = ate;
}

// The screen a release chooses, and the frame after a press, are composed at
// the next tick: the wait before them never rests until some other input.
TEST_F(PassosDeJogo, PassoDevidoNaoEsperaEntrada)
{
    usar_relogio(agora_parado, dormir_anotado);
    esperar_quadro();
    estado_tela e;
    estado_inicial(&e);
    repouso_tela rt;
    repouso_inicial(&rt);
    // One pass of the shell's loop and its wait: whether it composed, and how the wait went.
    auto passo_da_tela = [&](int *compos) {
        repousos.clear();
        *compos = passo_tela(&e, quadro, dados, &rt);
        esperar_quadro();
        return repousos.back();
    };
    const struct {
        const char *nome;
        int tela, x, y, depois;
    } casos[] = {
        {"Jogar tapped", TELA_MENU, 320, 420, TELA_NIVEL},
        {"Voltar tapped", TELA_NIVEL, 400, 425, TELA_MENU},
        {"a tap on nothing", TELA_MENU, 100, 100, TELA_MENU},
    };
    for (const auto &c : casos) {
        e.tela = c.tela;
        int compos;
        while (passo_da_tela(&compos) == 0 || compos)
            ;
        mouse_x = c.x;
        mouse_y = c.y;
        apertar();
        soltar();
        EXPECT_EQ(passo_da_tela(&compos), 0) << c.nome << ": the wait after the hold";
        EXPECT_TRUE(compos) << c.nome;
        EXPECT_EQ(e.tela, c.depois) << c.nome;
        EXPECT_EQ(passo_da_tela(&compos), 1) << c.nome << ": the wait after the screen it chose";
        EXPECT_TRUE(compos) << c.nome << ": that screen's frame";
        EXPECT_EQ(passo_da_tela(&compos), 1) << c.nome << ": at rest";
        EXPECT_FALSE(compos) << c.nome;
    }

    // In a game: a press on nothing, its frame and the one after it.
    auto passo_do_jogo = [&]() {
        repousos.clear();
        passo();
        esperar_quadro();
        return repousos.back();
    };
    while (passo_do_jogo() == 0 || r.composto)
        ;
    mouse_x = 400;
    mouse_y = 450;
    apertar();
    soltar();
    EXPECT_EQ(passo_do_jogo(), 0) << "the wait after a press";
    EXPECT_EQ(passo_do_jogo(), 1) << "the frame after it";
    EXPECT_TRUE(r.composto);
    EXPECT_EQ(passo_do_jogo(), 1) << "at rest";
    EXPECT_FALSE(r.composto);
}

// While dragging, the hint shows over a target that takes the hand, and not elsewhere.
TEST_F(PassosDeJogo, MovimentoPossivelSoSobreAlvoAceito)
{
    liberar_jogo(&j);
    jogo_vazio(&j, NIVEL_DIFICIL);
    por_coluna(&j, 0, {aberta(5)});
    por_coluna(&j, 1, {aberta(6, COPAS)});
    por_coluna(&j, 2, {aberta(9)});
    BITMAP *dica = create_bitmap(800, 600);
    clear_bitmap(dica);
    escrever(dica, TXT_X, TXT_MENSAGEM_Y, "Movimento Possivel.");
    auto mostra_dica = [&]() {
        for (int y = TXT_MENSAGEM_Y; y < TXT_MENSAGEM_Y + 8; y++)
            for (int x = TXT_X; x < TXT_X + 8 * 19; x++)
                if (amarelo_em(dica, x, y) != amarelo_em(quadro, x, y))
                    return false;
        return true;
    };
    ASSERT_EQ(pegar_cartas(&j, 0, 48), 1);
    BITMAP *painel = (BITMAP *)dados[IMG_PAINEL].dat, *fundo = (BITMAP *)dados[IMG_FUNDO].dat;
    const struct {
        const char *nome;
        int x, y;
        bool aceito;
    } casos[] = {
        {"on the 6", 110, 50, true}, {"on the 9", 190, 50, false}, {"on the source, now empty", 38, 300, true},
        {"between columns", 150, 50, false}, {"on the stock", 700, 530, false}, {"below the 6", 110, 200, false},
    };
    for (auto &c : casos) {
        imprimir_arrasto(&j, c.x, c.y, quadro, painel, fundo, dados);
        EXPECT_EQ(mostra_dica(), c.aceito) << c.nome;
        EXPECT_EQ(j.acao, c.aceito ? ACAO_JOGAR : ACAO_DEVOLVER) << c.nome;
    }
    devolver_mao(&j);
    destroy_bitmap(dica);
}

}  // namespace
