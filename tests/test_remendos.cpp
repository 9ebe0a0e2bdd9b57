// Frames that cost only what changed: what a drag or a hold sends leaves the
// window, after every frame, exactly as the frame composed whole would, at
// both scales and with the real pictures; and it sends little more than what
// moved.  Also what reaches the window, and the rectangles it goes in.
#include "apoio.h"
#include "envio.h"
#include "escala.h"
#include "imagens.h"
#include "main.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::pair<int, int>> caminho;

long area(const retangulo &r)
{
    return vazio(&r) ? 0 : (long)r.w * r.h;
}

// Pixels where two frames of one size differ.
long diferentes(BITMAP *a, BITMAP *b)
{
    long n = 0;
    for (int y = 0; y < a->h; y++) {
        const uint32_t *pa = (const uint32_t *)a->line[y], *pb = (const uint32_t *)b->line[y];
        for (int x = 0; x < a->w; x++)
            n += pa[x] != pb[x];
    }
    return n;
}

// The game's real pictures at the scale of the parameter, a frame, a fake
// window to send to, and a frame composed whole to compare it with.
struct Remendos : ::testing::TestWithParam<int> {
    int s = 1;
    DATAFILE *dados = nullptr;
    BITMAP *quadro = nullptr, *janela = nullptr, *esperado = nullptr, *tela_real = nullptr;
    void SetUp() override
    {
        iniciar_allegro_sem_janela();
        s = GetParam();
        definir_escala(s);
        char erro[MENSAGEM_MAXIMA];
        dados = carregar_imagens(s == 2 ? ARQUIVO_IMAGENS_2X : ARQUIVO_IMAGENS, erro, sizeof erro);
        ASSERT_NE(dados, nullptr) << erro;
        quadro = criar_quadro();
        janela = criar_quadro();
        esperado = criar_quadro();
        clear_bitmap(janela);
        tela_real = screen;
        screen = janela;
    }
    void TearDown() override
    {
        parar_de_segurar();
        screen = tela_real;
        destroy_bitmap(quadro);
        destroy_bitmap(janela);
        destroy_bitmap(esperado);
        if (dados)
            unload_datafile(dados);
        definir_escala(1);
        FecharJogo = 0;
    }
    BITMAP *img(int i) { return (BITMAP *)dados[i].dat; }
    // A place of the 800 x 600 space as window pixels: the last of the s x s
    // pixels that stand for it, so that a rounding fault shows.
    caminho na_janela(const caminho &c)
    {
        caminho r;
        for (auto &p : c)
            r.push_back({p.first * s + s - 1, p.second * s + s - 1});
        return r;
    }
};

// A table with a one-card hand to pick (the 5 of column 0, which the 6 of
// column 1 takes), a run of thirteen to pick whole (column 3, king at the
// bottom), each of the suit given, an empty column (9) that takes anything,
// and a full stock.
void mesa_de_teste(jogo *j, int naipe_da_carta = ESPADAS, int naipe_da_sequencia = OUROS)
{
    jogo_vazio(j, NIVEL_DIFICIL);
    por_coluna(j, 0, {fechada(3), aberta(5, naipe_da_carta)});
    por_coluna(j, 1, {aberta(6, COPAS)});
    por_coluna(j, 2, {fechada(1), fechada(2), aberta(9)});
    std::vector<c_> sequencia;
    for (int n = REI; n >= AS; n--)
        sequencia.push_back(aberta(n, naipe_da_sequencia));
    por_coluna(j, 3, sequencia);
    for (int k = 4; k < 9; k++)
        por_coluna(j, k, {fechada(k), aberta(k + 1, PAUS)});
    for (int k = 0; k < NUM_ESTOQUES; k++)
        for (int i = 0; i < CARTAS_POR_ESTOQUE; i++)
            push(&j->pilhas[PILHA_ESTOQUE + k], X_ESTOQUE + PASSO_ESTOQUE * k, Y_ESTOQUE, 0, 1, 1);
    push(&j->pilhas[PILHA_COMPLETA], X_COMPLETA, Y_COMPLETA, 1, REI, ESPADAS);
}

// Hands of every suit, red and black, one card and thirteen: each is drawn from
// pictures of its own, masked at their own corners.
TEST_P(Remendos, ArrastoRemendadoIgualAoInteiro)
{
    jogo j;
    mesa_de_teste(&j);
    const int y5 = top_y(&j.pilhas[0]) + 10, y_rei = Y_COLUNA + 5;
    liberar_jogo(&j);
    const struct {
        const char *nome;
        int cartas;
        int naipe;        // of the hand
        caminho lugares;  // the press, then the pointer frame by frame
    } casos[] = {
        {"short moves", 1, ESPADAS, {{38, y5}, {39, y5}, {41, y5 + 1}, {40, y5 + 3}, {37, y5 - 2}, {38, y5}}},
        {"long moves", 1, ESPADAS, {{38, y5}, {700, 100}, {100, 500}, {400, 300}, {790, 560}, {20, 300}}},
        {"off every edge", 1, ESPADAS, {{38, y5}, {0, 0}, {799, 0}, {799, 599}, {0, 599}, {15, 20}, {785, 580}}},
        {"over the target and away", 1, ESPADAS, {{38, y5}, {110, 40}, {112, 42}, {110, 300}, {110, 20}, {500, 500}}},
        {"held still", 1, ESPADAS, {{38, y5}, {300, 200}, {300, 200}, {300, 200}, {301, 200}}},
        {"a heart, short moves over the target", 1, COPAS, {{38, y5}, {110, 40}, {111, 41}, {113, 44}, {38, y5}}},
        {"a diamond, off every edge", 1, OUROS, {{38, y5}, {0, 0}, {799, 0}, {799, 599}, {0, 599}, {400, 300}}},
        {"a club, long moves over the target", 1, PAUS, {{38, y5}, {700, 100}, {110, 40}, {790, 560}, {112, 42}}},
        {"thirteen, long and off the edges", 13, OUROS, {{250, y_rei}, {400, 100}, {799, 599}, {0, 0}, {600, 590}}},
        {"thirteen, over an empty column and away", 13, OUROS, {{250, y_rei}, {750, 60}, {752, 300}, {500, 300}, {750, 20}}},
        {"thirteen spades, short moves", 13, ESPADAS, {{250, y_rei}, {251, y_rei}, {253, y_rei + 2}, {249, y_rei - 1}}},
        {"thirteen hearts, over an empty column and off the edges", 13, COPAS, {{250, y_rei}, {750, 60}, {799, 599}, {0, 0}, {751, 61}}},
        {"thirteen clubs, long moves", 13, PAUS, {{250, y_rei}, {100, 500}, {700, 100}, {400, 300}}},
    };
    BITMAP *painel = img(IMG_PAINEL), *fundo = img(IMG_FUNDO);
    for (auto &c : casos) {
        if (c.cartas == 1)
            mesa_de_teste(&j, c.naipe, OUROS);
        else
            mesa_de_teste(&j, ESPADAS, c.naipe);
        clear_bitmap(janela);
        repouso_jogo r;
        r.valido = 0;
        int passo = 0, com_dica = 0;
        long antes = pixels_enviados();
        int x_antes = -1, y_antes = -1;
        retangulo mao_antes = {0, 0, 0, 0};
        comecar_a_segurar(na_janela(c.lugares), [&]() {
            ASSERT_EQ(count_pilha(&j.pilhas[PILHA_MAO]), c.cartas) << c.nome;
            for (carta *k = j.pilhas[PILHA_MAO]; k != NULL; k = k->next)
                ASSERT_EQ(k->naipe, c.naipe) << c.nome;
            int x = mouse_x / s, y = mouse_y / s;
            // What the window shows after this frame is the frame composed whole.
            clear_bitmap(esperado);
            imprimir_arrasto(&j, x, y, esperado, painel, fundo, dados);
            com_dica += j.acao == ACAO_JOGAR;
            EXPECT_EQ(diferentes(janela, esperado), 0) << c.nome << ", frame " << passo;
            // After the first, a frame sends no more than the rectangle that
            // holds where the hand was, where it is and the hint; nothing at
            // all when nothing moved.
            retangulo mao = retangulo_mao(&j.pilhas[PILHA_MAO], x, y, dados), dica = retangulo_dica();
            retangulo maos = uniao(&mao, &mao_antes), tudo = uniao(&maos, &dica);
            long enviados = pixels_enviados() - antes;
            if (passo > 0 && x == x_antes && y == y_antes) {
                EXPECT_EQ(enviados, 0) << c.nome << ", frame " << passo;
            } else if (passo > 0) {
                EXPECT_LE(enviados, area(tudo) * s * s) << c.nome << ", frame " << passo;
            }
            antes = pixels_enviados();
            x_antes = x;
            y_antes = y;
            mao_antes = mao;
            passo++;
        });
        passo_jogo(&j, quadro, painel, fundo, dados, &r);
        EXPECT_EQ(passo, (int)c.lugares.size()) << c.nome;
        if (strstr(c.nome, "target") != NULL || strstr(c.nome, "empty") != NULL) {
            EXPECT_GT(com_dica, 0) << c.nome << ": the hint was shown";
        }
        parar_de_segurar();
        liberar_jogo(&j);
    }
}

// The frame of the release, drop taken or refused, is the table as it now is
// with the message and counters of the move, not written over the last frame
// of the drag.
TEST_P(Remendos, QuadroDaSolturaMostraAMesa)
{
    const int y5 = 8 + 15 + 10;  // on the 5 of column 0, over a card face down
    const struct {
        const char *nome;
        caminho lugares;
        int mensagem;
    } casos[] = {
        {"dropped on the 6", {{38, y5}, {110, 40}}, MSG_EFETUADA},
        {"refused between columns", {{38, y5}, {110, 40}, {70, 300}}, MSG_NAO_EFETUADA},
    };
    BITMAP *painel = img(IMG_PAINEL), *fundo = img(IMG_FUNDO);
    for (auto &c : casos) {
        jogo j;
        mesa_de_teste(&j);
        // No complete run on the table, which the frame would lift instead of the drop.
        esvaziar_pilha(&j.pilhas[3]);
        repouso_jogo r;
        r.valido = 0;
        comecar_a_segurar(na_janela(c.lugares));
        passo_jogo(&j, quadro, painel, fundo, dados, &r);
        parar_de_segurar();
        EXPECT_EQ(j.mensagem, c.mensagem) << c.nome;
        clear_bitmap(esperado);
        imprimir_mesa(&j, esperado, painel, fundo, dados);
        imprimir_mensagem(&j, esperado);
        imprimir_status(&j, esperado);
        EXPECT_EQ(diferentes(quadro, esperado), 0) << c.nome;
        liberar_jogo(&j);
    }
}

// The hold loops: every frame equals the hold's frame composed whole, and
// only the buttons' rectangles go after the first.
TEST_P(Remendos, SegurarRemendadoIgualAoInteiro)
{
    const struct {
        const char *nome;
        estado_tela inicio;
        caminho lugares;
    } casos[] = {
        {"title menu: off, onto play, onto exit, off", {TELA_MENU, OPCAO_NENHUMA, 0, 0},
         {{100, 100}, {320, 420}, {320, 470}, {700, 100}, {320, 420}}},
        {"level choice: off, every button, off", {TELA_NIVEL, OPCAO_JOGAR, 0, 0},
         {{100, 100}, {400, 130}, {400, 220}, {400, 300}, {400, 430}, {700, 500}, {400, 220}}},
    };
    for (auto &c : casos) {
        estado_tela e = c.inicio;
        const botao *botoes = e.tela == TELA_MENU ? botoes_menu : botoes_nivel;
        int n = e.tela == TELA_MENU ? 2 : 4;
        long area_dos_botoes = 0;
        for (int i = 0; i < n; i++) {
            retangulo a = retangulo_da_imagem(img(botoes[i].normal), botoes[i].x, botoes[i].y);
            retangulo b = retangulo_da_imagem(img(botoes[i].pressionado), botoes[i].x, botoes[i].y);
            area_dos_botoes += area(uniao(&a, &b)) * s * s;
        }
        clear_bitmap(janela);
        repouso_tela r;
        repouso_inicial(&r);
        int passo = 0, tela = c.inicio.tela;
        long antes = pixels_enviados();
        comecar_a_segurar(na_janela(c.lugares), [&]() {
            clear_bitmap(esperado);
            desenhar_opaca(esperado, img(IMG_FUNDO), 0, 0);
            if (tela == TELA_MENU) {
                desenhar_centrado(IMG_LOGO, LOGO_Y, esperado, dados);
                desenhar_botoes_opcao(botoes_menu, e.opcao, esperado, dados);
            } else {
                desenhar_centrado(IMG_TITULO_NIVEL, TITULO_NIVEL_Y, esperado, dados);
                desenhar_botoes_nivel(e.nivel, esperado, dados);
            }
            EXPECT_EQ(diferentes(janela, esperado), 0) << c.nome << ", frame " << passo;
            if (passo > 0) {
                EXPECT_LE(pixels_enviados() - antes, area_dos_botoes) << c.nome << ", frame " << passo;
            }
            antes = pixels_enviados();
            passo++;
        });
        passo_tela(&e, quadro, dados, &r);
        EXPECT_EQ(passo, (int)c.lugares.size()) << c.nome;
        parar_de_segurar();
        FecharJogo = 0;
    }
}

// On a result screen the hold only draws: nothing reaches the window until
// the pass ends.
TEST_P(Remendos, ResultadoNaoEnviaEnquantoSegura)
{
    for (int resultado : {GANHOU, PERDEU}) {
        estado_tela e = {TELA_JOGO, OPCAO_JOGAR, NIVEL_FACIL, resultado};
        const botao *b = resultado == GANHOU ? botoes_ganhou : botoes_perdeu;
        long antes = pixels_enviados();
        int passo = 0;
        comecar_a_segurar(na_janela({{b[0].x1 + 5, b[0].y1 + 5}, {b[1].x1 + 5, b[1].y1 + 5}, {10, 10}}), [&]() {
            EXPECT_EQ(pixels_enviados(), antes) << "outcome " << resultado << ", frame " << passo;
            passo++;
        });
        corpo_tela(&e, quadro, dados);
        EXPECT_EQ(passo, 3);
        parar_de_segurar();
    }
}

INSTANTIATE_TEST_SUITE_P(Escalas, Remendos, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &i) { return "escala" + std::to_string(i.param); });

// ---------------------------------------------------------------- what reaches the window

struct Envio : ::testing::Test {
    BITMAP *quadro = nullptr, *janela = nullptr;
    void SetUp() override
    {
        iniciar_allegro_sem_janela();
        quadro = create_bitmap_ex(32, 800, 600);
        janela = create_bitmap_ex(32, 800, 600);
        clear_to_color(quadro, makecol32(10, 20, 30));
        clear_to_color(janela, makecol32(0, 0, 0));
    }
    void TearDown() override
    {
        destroy_bitmap(quadro);
        destroy_bitmap(janela);
    }
    long enviar(const std::vector<retangulo> &r)
    {
        long antes = pixels_enviados();
        mostrar_retangulos_em(quadro, janela, r.data(), (int)r.size());
        return pixels_enviados() - antes;
    }
};

TEST_F(Envio, SoOQueDifereDoQueAJanelaMostra)
{
    // Nothing known of this window yet: the whole frame goes, whatever is asked.
    EXPECT_EQ(enviar({{0, 0, 10, 10}}), 800L * 600);
    EXPECT_EQ(getpixel(janela, 799, 599), makecol32(10, 20, 30));
    // The same frame again: nothing.
    EXPECT_EQ(enviar({{0, 0, 800, 600}}), 0);

    // Within a rectangle, only the part that holds every changed pixel.
    putpixel(quadro, 105, 52, makecol32(1, 2, 3));
    putpixel(quadro, 110, 60, makecol32(1, 2, 3));
    EXPECT_EQ(enviar({{100, 50, 60, 85}}), 6L * 9);
    EXPECT_EQ(getpixel(janela, 110, 60), makecol32(1, 2, 3));
    // A change outside every rectangle asked for stays unsent.
    putpixel(quadro, 700, 500, makecol32(1, 2, 3));
    EXPECT_EQ(enviar({{100, 50, 60, 85}}), 0);
    EXPECT_EQ(getpixel(janela, 700, 500), makecol32(10, 20, 30));

    // Two overlapping rectangles go as one; one off the frame is cut to it.
    rectfill(quadro, 200, 200, 259, 284, makecol32(5, 5, 5));
    rectfill(quadro, 230, 250, 289, 334, makecol32(6, 6, 6));
    rectfill(quadro, 790, 590, 799, 599, makecol32(7, 7, 7));
    EXPECT_EQ(enviar({{200, 200, 60, 85}, {230, 250, 60, 85}, {790, 590, 40, 40}}), 90L * 135 + 10 * 10);
    EXPECT_EQ(getpixel(janela, 289, 334), makecol32(6, 6, 6));
    EXPECT_EQ(getpixel(janela, 799, 599), makecol32(7, 7, 7));
}

// Where the platform keeps the screen's pixels readable, what it shows is
// read from the screen itself: a pixel changed there behind the game's back
// is sent again.
TEST_F(Envio, ATelaLegivelEComparadaConsigoMesma)
{
    ASSERT_TRUE(tela_legivel()) << "X11 keeps the screen in the library's memory";
    BITMAP *real = screen;
    screen = janela;
    retangulo tudo = {0, 0, 800, 600};
    mostrar_retangulos_em(quadro, screen, &tudo, 1);
    putpixel(janela, 400, 300, makecol32(1, 1, 1));
    long antes = pixels_enviados();
    EXPECT_EQ(mostrar_retangulos_em(quadro, screen, &tudo, 1), 1);
    EXPECT_EQ(pixels_enviados() - antes, 1);
    EXPECT_EQ(getpixel(janela, 400, 300), makecol32(10, 20, 30));
    screen = real;
}

TEST(Retangulos, JuntarOsQueCruzam)
{
    const retangulo quadro = {0, 0, 800, 600};
    const struct {
        const char *nome;
        std::vector<retangulo> entrada, saida;
    } casos[] = {
        {"apart stay apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"overlapping join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"a union that reaches a third", {{0, 0, 10, 10}, {12, 8, 10, 10}, {5, 5, 10, 2}}, {{0, 0, 22, 18}}},
        {"empty and outside dropped", {{0, 0, 0, 10}, {900, 0, 10, 10}, {-5, -5, 10, 10}}, {{0, 0, 5, 5}}},
    };
    for (auto &c : casos) {
        std::vector<retangulo> r = c.entrada;
        int n = juntar(r.data(), (int)r.size(), &quadro);
        ASSERT_EQ(n, (int)c.saida.size()) << c.nome;
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(r[i].x, c.saida[i].x) << c.nome;
            EXPECT_EQ(r[i].y, c.saida[i].y) << c.nome;
            EXPECT_EQ(r[i].w, c.saida[i].w) << c.nome;
            EXPECT_EQ(r[i].h, c.saida[i].h) << c.nome;
        }
    }
}

}  // namespace
