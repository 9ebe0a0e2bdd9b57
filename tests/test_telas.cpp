// The title menu, the level choice and the result screens: what one hold leaves
// behind, and which buttons are drawn pressed.
#include "apoio.h"
#include "main.h"
#include "relogio.h"

inline bool operator==(const estado_tela &a, const estado_tela &b)
{
    // Equality over all four fields lets EXPECT_EQ compare whole states, so a case fails when any
    // one of tela, opcao, nivel or resultado differs.
    return a.tela == b.tela && a.opcao == b.opcao && a.nivel == b.nivel && a.resultado == b.resultado;
}
// Gives gtest a readable form for failure messages, printing the fields in the same order as the
// brace initialisers below.
inline std::ostream &operator<<(std::ostream &o, const estado_tela &e)
{
    return o << "{tela " << e.tela << ", opcao " << e.opcao << ", nivel " << e.nivel << ", resultado " << e.resultado
             << "}";
}

namespace {

// Picks which hold function a case drives; the two result screens share segurar_resultado and
// differ only in the button table passed.
enum Tela { MENU, NIVEL, GANHOU_, PERDEU_ };

// Applies one pointer position to the state, as one iteration of a hold on that screen would.
void segurar(Tela t, estado_tela *e, int x, int y)
{
    switch (t) {
    case MENU: segurar_menu(e, x, y); break;
    case NIVEL: segurar_nivel(e, x, y); break;
    case GANHOU_: segurar_resultado(e, botoes_ganhou, x, y); break;
    case PERDEU_: segurar_resultado(e, botoes_perdeu, x, y); break;
    }
}

// One hold: the state before it, the pointer positions in order, and the state expected once every
// position has been applied.
struct Caso {
    const char *nome;
    Tela tela;
    estado_tela antes;
    std::vector<std::pair<int, int>> ponteiro;  // positions, one per iteration of the hold
    estado_tela depois;
};

TEST(Telas, SequenciasDeUmaPressao)
{
    // Field order is tela, opcao, nivel, resultado; these starting states are reused by the cases
    // below.
    const estado_tela inicio = {1, 0, 0, 0}, escolha = {2, 1, 0, 0}, ganhou = {3, 1, 2, 1}, perdeu = {3, 1, 3, 2};
    // Edges follow the rectangles in the next test: the menu's jogar spans y 400..445 and sair
    // 450..495, so y 446..449 and 496 touch nothing. When the pointer goes from jogar to sair and
    // then off both, the result is {2, 2, 0, 0}: the last button touched decides, and moving off a
    // button does not undo it.
    const Caso casos[] = {
        {"menu: nada tocado", MENU, inicio, {{100, 100}, {239, 420}, {401, 420}}, inicio},
        {"menu: jogar na borda de baixo", MENU, inicio, {{240, 445}}, {2, 1, 0, 0}},
        {"menu: entre os botoes", MENU, inicio, {{300, 446}, {300, 449}}, inicio},
        {"menu: sair nas bordas", MENU, inicio, {{400, 450}}, {1, 2, 0, 0}},
        {"menu: abaixo de sair", MENU, inicio, {{300, 496}}, inicio},
        {"menu: jogar e depois sair", MENU, inicio, {{300, 420}, {300, 470}, {10, 10}}, {2, 2, 0, 0}},
        {"menu: sair e depois jogar", MENU, inicio, {{300, 470}, {300, 420}}, {2, 1, 0, 0}},

        {"nivel: y 89", NIVEL, escolha, {{400, 89}}, escolha},
        {"nivel: dificil em 90", NIVEL, escolha, {{320, 90}}, {3, 1, 1, 0}},
        {"nivel: dificil em 180", NIVEL, escolha, {{480, 180}}, {3, 1, 1, 0}},
        {"nivel: medio em 181", NIVEL, escolha, {{400, 181}}, {3, 1, 2, 0}},
        {"nivel: medio em 270", NIVEL, escolha, {{400, 270}}, {3, 1, 2, 0}},
        {"nivel: facil em 271", NIVEL, escolha, {{400, 271}}, {3, 1, 3, 0}},
        {"nivel: facil em 360", NIVEL, escolha, {{400, 360}}, {3, 1, 3, 0}},
        {"nivel: voltar em 361", NIVEL, escolha, {{400, 361}}, {1, 1, 0, 0}},
        {"nivel: voltar em 450", NIVEL, escolha, {{400, 450}}, {1, 1, 0, 0}},
        {"nivel: y 451", NIVEL, escolha, {{400, 451}}, escolha},
        {"nivel: x 319 e 481", NIVEL, escolha, {{319, 100}, {481, 300}, {319, 400}}, escolha},
        {"nivel: dificil e sai do botao", NIVEL, escolha, {{400, 120}, {600, 500}}, {3, 1, 1, 0}},

        {"ganhou: entre os botoes", GANHOU_, ganhou, {{200, 196}, {200, 209}}, ganhou},
        {"ganhou: sair ate 305", GANHOU_, ganhou, {{270, 305}}, {1, 2, 2, 1}},
        {"ganhou: abaixo de sair", GANHOU_, ganhou, {{200, 306}}, ganhou},
        {"ganhou: jogar", GANHOU_, ganhou, {{110, 150}}, {2, 1, 2, 0}},
        {"ganhou: sair e depois jogar", GANHOU_, ganhou, {{200, 250}, {200, 170}}, {2, 2, 2, 0}},

        {"perdeu: entre os botoes", PERDEU_, perdeu, {{400, 366}, {400, 369}}, perdeu},
        {"perdeu: x 471", PERDEU_, perdeu, {{471, 340}, {471, 390}}, perdeu},
        {"perdeu: jogar", PERDEU_, perdeu, {{470, 365}}, {2, 1, 3, 0}},
        {"perdeu: sair", PERDEU_, perdeu, {{310, 415}}, {1, 2, 3, 2}},
        {"perdeu: sair e depois jogar", PERDEU_, perdeu, {{400, 400}, {400, 330}}, {2, 2, 3, 0}},
    };
    // Each case starts from its own copy of antes, so no state leaks between cases.
    for (const Caso &c : casos) {
        estado_tela e = c.antes;
        // Positions are applied in order to the same state, which is how a later button overrides
        // an earlier one.
        for (auto [x, y] : c.ponteiro)
            segurar(c.tela, &e, x, y);
        EXPECT_EQ(e, c.depois) << c.nome;
    }
}

// Every button answers on each edge of its rectangle, corners included, and not
// one pixel outside it.  The rectangles are written out here again on purpose.
TEST(Telas, BotoesRespondemAteABorda)
{
    // Inclusive bounds; note the field order x1, x2, y1, y2.
    struct retangulo {
        int x1, x2, y1, y2;
    };
    // n is the number of buttons in the table, and esperados holds one rectangle per button in
    // table order.
    const struct {
        const char *tela;
        const botao *botoes;
        int n;
        std::vector<retangulo> esperados;
    } telas[] = {
        {"menu", botoes_menu, 2, {{240, 400, 400, 445}, {240, 400, 450, 495}}},
        {"nivel", botoes_nivel, 4, {{320, 480, 90, 180}, {320, 480, 181, 270}, {320, 480, 271, 360}, {320, 480, 361, 450}}},
        {"ganhou", botoes_ganhou, 2, {{110, 270, 150, 195}, {110, 270, 210, 305}}},
        {"perdeu", botoes_perdeu, 2, {{310, 470, 320, 365}, {310, 470, 370, 415}}},
    };
    for (auto &t : telas) {
        for (int i = 0; i < t.n; i++) {
            const retangulo &r = t.esperados[i];
            // Integer midpoints; for the menu's jogar, (240+400)/2 = 320 and (400+445)/2 = 422.
            int xm = (r.x1 + r.x2) / 2, ym = (r.y1 + r.y2) / 2;
            // All four corners and the midpoint of each edge must hit this button.
            const int dentro[][2] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x1, r.y2}, {r.x2, r.y2},
                                     {r.x1, ym},   {r.x2, ym},   {xm, r.y1},   {xm, r.y2}};
            for (auto &p : dentro)
                EXPECT_EQ(botao_tocado(t.botoes, t.n, p[0], p[1]), i) << t.tela << " button " << i << " at " << p[0]
                                                                       << "," << p[1];
            // One pixel past each edge. EXPECT_NE rather than -1, because a neighbour may answer
            // there: the level buttons meet at y 180/181.
            const int fora[][2] = {{r.x1 - 1, ym}, {r.x2 + 1, ym}, {xm, r.y1 - 1}, {xm, r.y2 + 1}};
            for (auto &p : fora)
                EXPECT_NE(botao_tocado(t.botoes, t.n, p[0], p[1]), i) << t.tela << " button " << i << " at " << p[0]
                                                                       << "," << p[1];
        }
    }
}

struct DesenhoTelas : ComImagens {
    // Samples 5 pixels inside the button's top-left corner; -1 there means nothing was drawn.
    int em(const botao &bt) { return entrada_em(alvo, bt.x + 5, bt.y + 5); }
};

TEST_F(DesenhoTelas, BotoesPressionadosPeloEstado)
{
    // Title menu before anything was touched: no buttons at all.
    desenhar_botoes_opcao(botoes_menu, OPCAO_NENHUMA, alvo, dados);
    EXPECT_EQ(em(botoes_menu[0]), -1);
    EXPECT_EQ(em(botoes_menu[1]), -1);
    // The chosen option is drawn pressed and the other button normal.
    desenhar_botoes_opcao(botoes_menu, OPCAO_JOGAR, alvo, dados);
    EXPECT_EQ(em(botoes_menu[0]), IMG_JOGAR_PRESS);
    EXPECT_EQ(em(botoes_menu[1]), IMG_SAIR);
    desenhar_botoes_opcao(botoes_perdeu, OPCAO_SAIR, alvo, dados);
    EXPECT_EQ(em(botoes_perdeu[0]), IMG_JOGAR);
    EXPECT_EQ(em(botoes_perdeu[1]), IMG_SAIR_PRESS);

    // Level choice: level 0 names the back button; after a game, the level last played.
    const int pressionado[] = {IMG_VOLTAR_PRESS, IMG_DIFICIL_PRESS, IMG_MEDIO_PRESS, IMG_FACIL_PRESS};
    for (int nivel = 0; nivel <= 3; nivel++) {
        // Cleared each time so a pressed image from the previous level cannot linger.
        clear_bitmap(alvo);
        desenhar_botoes_nivel(nivel, alvo, dados);
        for (int i = 0; i < 4; i++) {
            // Level 0 presses button 3 and level n presses button n-1; the (i+1)%4 index matches
            // that. For level 2, button 1 expects pressionado[2], IMG_MEDIO_PRESS.
            int esperado = (nivel == 0 ? i == 3 : i == nivel - 1) ? pressionado[(i + 1) % 4] : botoes_nivel[i].normal;
            EXPECT_EQ(em(botoes_nivel[i]), esperado) << "level " << nivel << " button " << i;
        }
    }
}

TEST_F(DesenhoTelas, LogoCentrado)
{
    // 301 pixels wide: drawn from x 250.
    desenhar_centrado(IMG_LOGO, LOGO_Y, alvo, dados);
    // 250 through 550 is exactly 301 pixels; the column just outside on each side stays empty.
    EXPECT_EQ(entrada_em(alvo, 249, 210), -1);
    EXPECT_EQ(entrada_em(alvo, 250, 210), IMG_LOGO);
    EXPECT_EQ(entrada_em(alvo, 550, 210), IMG_LOGO);
    EXPECT_EQ(entrada_em(alvo, 551, 210), -1);
}

// The screen bodies with the button up: what one pass draws.
TEST_F(DesenhoTelas, TelasSemPressao)
{
    // With the button up, corpo_tela draws once and does not enter a hold.
    mouse_b = 0;
    estado_tela e = {TELA_JOGO, OPCAO_JOGAR, NIVEL_MEDIO, GANHOU};
    corpo_tela(&e, alvo, dados);
    EXPECT_EQ(entrada_em(alvo, 5, 5), IMG_GANHOU);
    EXPECT_EQ(em(botoes_ganhou[0]), IMG_JOGAR);
    EXPECT_EQ(em(botoes_ganhou[1]), IMG_SAIR);
    // Drawing a result screen leaves tela and resultado as they were.
    EXPECT_EQ(e.tela, TELA_JOGO);
    EXPECT_EQ(e.resultado, GANHOU);

    e.resultado = PERDEU;
    corpo_tela(&e, alvo, dados);
    EXPECT_EQ(entrada_em(alvo, 5, 5), IMG_PERDEU);
    EXPECT_EQ(em(botoes_perdeu[0]), IMG_JOGAR);
    // Reference text drawn alone at the same place; each pixel's yellowness is compared over 8
    // rows and 8 columns per character of the 34-character message.
    BITMAP *texto = create_bitmap(800, 600);
    clear_bitmap(texto);
    textprintf_ex(texto, font, 250, 450, makecol(255, 255, 0), -1, "%s", "Acabaram as Jogadas Disponiveis!!!");
    int faltando = 0;
    for (int y = 450; y < 458; y++)
        for (int x = 250; x < 250 + 8 * 34; x++)
            faltando += amarelo_em(texto, x, y) != amarelo_em(alvo, x, y);
    EXPECT_EQ(faltando, 0);
    destroy_bitmap(texto);

    clear_bitmap(alvo);
    // With level 0 and no hold, every level button shows its normal image.
    e = {TELA_NIVEL, OPCAO_JOGAR, 0, 0};
    corpo_tela(&e, alvo, dados);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(em(botoes_nivel[i]), botoes_nivel[i].normal);
    EXPECT_EQ(entrada_em(alvo, 400, 20), IMG_TITULO_NIVEL);

    // A game left with ESC: back to the title menu, nothing drawn over the last frame.
    e = {TELA_JOGO, OPCAO_JOGAR, NIVEL_FACIL, SAIU};
    corpo_tela(&e, alvo, dados);
    EXPECT_EQ(e.tela, TELA_MENU);
    EXPECT_EQ(e.resultado, 0);
    EXPECT_EQ(e.opcao, OPCAO_JOGAR);

    clear_bitmap(alvo);
    e = {TELA_MENU, OPCAO_JOGAR, 0, 0};
    corpo_tela(&e, alvo, dados);
    EXPECT_EQ(em(botoes_menu[0]), IMG_JOGAR);
    EXPECT_EQ(em(botoes_menu[1]), IMG_SAIR);
    // A menu pass with OPCAO_JOGAR leaves the close flag untouched.
    EXPECT_EQ(FecharJogo.load(), 0);
    // Exit chosen on a result screen: the title menu's pass ends the program.
    e.opcao = OPCAO_SAIR;
    corpo_tela(&e, alvo, dados);
    EXPECT_EQ(FecharJogo.load(), -1);
    // Reset so that later tests start with the flag at 0.
    FecharJogo = 0;
}

// A hold on a result screen, played by the clock.
struct Segurar : DesenhoTelas {
    void TearDown() override
    {
        // The hold is stopped before the base teardown, so nothing outlives the fixture's bitmaps.
        parar_de_segurar();
        DesenhoTelas::TearDown();
    }
    void segurar(estado_tela *e, std::vector<std::pair<int, int>> ponteiro)
    {
        // The positions are played while corpo_tela runs; soltou confirms that the release, not
        // something else, ended the hold. ASSERT here returns only from this helper.
        comecar_a_segurar(ponteiro);
        corpo_tela(e, alvo, dados);
        ASSERT_TRUE(soltou()) << "the hold ended before the release";
    }
};

// Each result screen answers with its own rectangles, not the other's.
TEST_F(Segurar, CadaTelaDeResultadoComSeusBotoes)
{
    const estado_tela ganhou = {TELA_JOGO, OPCAO_JOGAR, NIVEL_MEDIO, GANHOU};
    const estado_tela perdeu = {TELA_JOGO, OPCAO_JOGAR, NIVEL_MEDIO, PERDEU};
    // Jogar goes to the level screen, keeps nivel and clears resultado. Sair goes to the menu and
    // keeps resultado. Positions on the other screen's rectangles leave the state unchanged.
    const Caso casos[] = {
        {"perdeu: jogar", PERDEU_, perdeu, {{100, 100}, {400, 340}}, {TELA_NIVEL, OPCAO_JOGAR, NIVEL_MEDIO, 0}},
        {"perdeu: sair", PERDEU_, perdeu, {{400, 400}, {10, 10}}, {TELA_MENU, OPCAO_SAIR, NIVEL_MEDIO, PERDEU}},
        {"perdeu: os botoes de quem ganhou", PERDEU_, perdeu, {{200, 170}, {200, 250}}, perdeu},
        {"ganhou: jogar", GANHOU_, ganhou, {{200, 170}}, {TELA_NIVEL, OPCAO_JOGAR, NIVEL_MEDIO, 0}},
        {"ganhou: os botoes de quem perdeu", GANHOU_, ganhou, {{400, 340}, {400, 400}}, ganhou},
    };
    for (const Caso &c : casos) {
        estado_tela e = c.antes;
        segurar(&e, c.ponteiro);
        EXPECT_EQ(e, c.depois) << c.nome;
    }
    // The frame shown after the release has the exit button pressed where the lost screen has it.
    estado_tela e = perdeu;
    // The frame drawn after the release shows sair pressed over the lost-screen image.
    segurar(&e, {{400, 400}});
    EXPECT_EQ(em(botoes_perdeu[1]), IMG_SAIR_PRESS);
    EXPECT_EQ(entrada_em(alvo, 5, 5), IMG_PERDEU);
}

}  // namespace
