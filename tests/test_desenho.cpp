// Drawing into memory bitmaps from a datafile whose entries are solid colours:
// which picture lands where.
#include "apoio.h"

namespace {

// Adds to the shared fixture the expected side of each comparison: text drawn where the game
// should draw it, and a pixel-by-pixel check of two bitmaps.
struct Desenho : ComImagens {
    // The same text drawn where the game should have drawn it, on a clean bitmap.
    void esperar_texto(BITMAP *b, int x, int y, const char *t)
    {
        // Yellow with a background of -1, so only the glyphs' pixels are set; passing the text
        // through "%s" prints any '%' in it as it stands.
        textprintf_ex(b, font, x, y, makecol(255, 255, 0), -1, "%s", t);
    }
    // Walks a's width and height only, so every caller gives it two bitmaps of the same size, 800
    // by 600 here.
    bool iguais(BITMAP *a, BITMAP *b)
    {
        for (int y = 0; y < a->h; y++)
            for (int x = 0; x < a->w; x++)
                if (getpixel(a, x, y) != getpixel(b, x, y))
                    return false;
        return true;
    }
};

TEST_F(Desenho, CartaPelaFaceEPeloVerso)
{
    // The expected entry follows (num - 1) * 4 plus 0, 1, 2 or 3 for naipe 3, 1, 4 or 2: num 7,
    // naipe 4 gives 24 + 2 = 26. Face 0 gives entry 53 whatever num and naipe are.
    const int casos[][4] = {  // face, num, naipe, entry
        {1, 1, 3, 0}, {1, 1, 1, 1}, {1, 1, 4, 2}, {1, 1, 2, 3}, {1, 7, 4, 26}, {1, 13, 2, 51},
        {1, 12, 1, 45}, {0, 0, 0, 53}, {0, 13, 2, 53},
    };
    for (auto &c : casos) {
        clear_bitmap(alvo);
        imprimir_bmp(100, 50, c[0], c[1], c[2], alvo, dados);
        // The card is drawn at (100, 50); the probes below pin its edges, the last pixels inside
        // and the first outside, with the corners in the mask colour.
        EXPECT_EQ(entrada_em(alvo, 130, 90), c[3]) << "face " << c[0] << " num " << c[1] << " naipe " << c[2];
        // Whole picture at its own size, mask-coloured corners left out.
        EXPECT_EQ(entrada_em(alvo, 101, 50), c[3]);
        EXPECT_EQ(entrada_em(alvo, 158, 134), c[3]);
        EXPECT_EQ(entrada_em(alvo, 159, 134), -1);
        EXPECT_EQ(entrada_em(alvo, 100, 50), -1);
        EXPECT_EQ(entrada_em(alvo, 160, 90), -1);
        EXPECT_EQ(entrada_em(alvo, 130, 135), -1);
    }
}

TEST_F(Desenho, CartaForaDosLimitesNaoDesenhaNada)
{
    // Out-of-range num (0, 14, -3) or naipe (0, 5). alvo is not cleared between cases, so each
    // check also covers every case before it.
    const int casos[][2] = {{0, 1}, {14, 1}, {1, 0}, {1, 5}, {-3, 2}};
    for (auto &c : casos) {
        imprimir_bmp(100, 50, 1, c[0], c[1], alvo, dados);
        // Counts both yellow pixels and a probe that matches any entry; either one means something
        // was drawn.
        EXPECT_EQ(amarelos(alvo, 0, 0, 799, 599) + (entrada_em(alvo, 130, 90) >= 0), 0);
        EXPECT_EQ(getpixel(alvo, 130, 90), 0) << "num " << c[0] << " naipe " << c[1];
    }
}

TEST_F(Desenho, MaoNoPonteiro)
{
    pilha mao;
    inicializar(&mao);
    push(&mao, 0, 0, 1, 5, 1);   // bottom card, drawn last
    push(&mao, 0, 0, 1, 6, 1);
    push(&mao, 0, 0, 1, 7, 1);   // top card, drawn first at the top
    // In both halves of this test the probes put the hand's left and top edges about 30 pixels
    // from the pointer: 300 - 30 = 270, so x 271 is inside and x 269 is outside.
    imprimir_pilha_mouse(&mao, 300, 200, alvo, dados);
    EXPECT_EQ(entrada_em(alvo, 280, 175), entrada_face(7, 1));
    EXPECT_EQ(entrada_em(alvo, 280, 205), entrada_face(6, 1));
    EXPECT_EQ(entrada_em(alvo, 280, 240), entrada_face(5, 1));
    EXPECT_EQ(entrada_em(alvo, 280, 314), entrada_face(5, 1));
    EXPECT_EQ(entrada_em(alvo, 271, 170), entrada_face(7, 1));
    EXPECT_EQ(entrada_em(alvo, 269, 180), -1);
    EXPECT_EQ(entrada_em(alvo, 330, 180), -1);
    esvaziar_pilha(&mao);

    // Near the corner the card is clipped by the frame's edges.
    clear_bitmap(alvo);
    // A face-down card (face 0) at (790, 590) starts near (760, 560), so only about 40 by 40 of it
    // fits before the bitmap's edge.
    push(&mao, 0, 0, 0, 0, 0);
    imprimir_pilha_mouse(&mao, 790, 590, alvo, dados);
    EXPECT_EQ(entrada_em(alvo, 761, 560), IMG_VERSO);
    EXPECT_EQ(entrada_em(alvo, 799, 599), IMG_VERSO);
    EXPECT_EQ(entrada_em(alvo, 759, 580), -1);
    esvaziar_pilha(&mao);
}

TEST_F(Desenho, PilhaDesenhadaDoTopoParaABase)
{
    pilha p;
    inicializar(&p);
    // Stock-like: all at one point, only the bottom card shows.
    push(&p, 620, 490, 1, 2, 1);
    push(&p, 620, 490, 1, 3, 1);
    push(&p, 620, 490, 1, 4, 1);
    imprimir_pilha(&p, alvo, dados);
    EXPECT_EQ(entrada_em(alvo, 650, 530), entrada_face(2, 1));
    esvaziar_pilha(&p);

    // Drawn directly, a top card lying 30 below the bottom card shows its lowest 30 rows only.
    clear_bitmap(alvo);
    push(&p, 100, 100, 1, 9, 3);  // bottom
    push(&p, 100, 130, 1, 8, 3);  // top
    imprimir_pilha(&p, alvo, dados);
    // The bottom card at y 100 reaches row 184, so row 185 is the first of the top card's 30
    // visible rows.
    EXPECT_EQ(entrada_em(alvo, 130, 184), entrada_face(9, 3));
    EXPECT_EQ(entrada_em(alvo, 130, 185), entrada_face(8, 3));
    EXPECT_EQ(entrada_em(alvo, 130, 214), entrada_face(8, 3));
    esvaziar_pilha(&p);
    // No expectation follows; this call only has to return on a pile already emptied.
    imprimir_pilha(&p, alvo, dados);  // empty: nothing
}

TEST_F(Desenho, ContornosDasColunas)
{
    // Outline k has its left edge at x = 14 + 80 k and spans x to x + 45 and rows 14 to 80, so it
    // is 46 wide and 67 tall.
    area(alvo);
    for (int k = 0; k < 10; k++) {
        int x = 14 + 80 * k;
        EXPECT_TRUE(amarelo_em(alvo, x, 14) && amarelo_em(alvo, x + 45, 14) && amarelo_em(alvo, x, 80) &&
                    amarelo_em(alvo, x + 45, 80))
            << "outline " << k;
        // The point just inside the corner is not yellow, so the outlines are hollow.
        EXPECT_FALSE(amarelo_em(alvo, x + 1, 15));
        EXPECT_FALSE(amarelo_em(alvo, x + 46, 14));
        EXPECT_FALSE(amarelo_em(alvo, x, 81));
    }
    EXPECT_EQ(amarelos(alvo, 780, 0, 799, 599), 0);
    EXPECT_EQ(amarelos(alvo, 0, 81, 799, 599), 0);
    // Each outline has two rows of 46 pixels and two sides of 67 - 2 = 65 pixels without the
    // corners: 10 * 222 = 2220 yellow pixels in all.
    EXPECT_EQ(amarelos(alvo, 0, 0, 799, 599), 10 * (2 * 46 + 2 * 65));
}

TEST_F(Desenho, LegendaDoNivel)
{
    const char *legendas[][2] = {
        {"Nivel: Dificil", "       (4 Naipes)"},
        {"Nivel: Medio", "       (2 Naipes)"},
        {"Nivel: Facil", "       (1 Naipe)"},
    };
    BITMAP *esperado = create_bitmap(800, 600);
    for (int nivel = 1; nivel <= 3; nivel++) {
        clear_bitmap(alvo);
        clear_bitmap(esperado);
        imprime_nivel(nivel, alvo);
        esperar_texto(esperado, 20, 550, legendas[nivel - 1][0]);
        esperar_texto(esperado, 20, 565, legendas[nivel - 1][1]);
        EXPECT_TRUE(iguais(alvo, esperado)) << "level " << nivel;
    }
    // Levels outside 1 to 3 draw no legend.
    for (int nivel : {0, 4, -1}) {
        clear_bitmap(alvo);
        imprime_nivel(nivel, alvo);
        EXPECT_EQ(amarelos(alvo, 0, 0, 799, 599), 0) << "level " << nivel;
    }
    destroy_bitmap(esperado);
}

TEST_F(Desenho, MensagensDeCadaEstado)
{
    struct {
        int estado;
        std::vector<std::pair<std::pair<int, int>, const char *>> linhas;
    } casos[] = {
        {MSG_NENHUMA, {}},
        {MSG_EFETUADA, {{{20, 505}, "Jogada efetuada."}}},
        {MSG_NAO_EFETUADA, {{{20, 505}, "Jogada nao efetuada."}}},
        {MSG_DADAS, {{{20, 505}, "Cartas dadas."}}},
        {MSG_SEM_CARTAS, {{{20, 505}, "Acabaram as cartas."}}},
        {MSG_COLUNA_VAZIA,
         {{{620, 460}, "ATENCAO"},
          {{472, 470}, "Somente e permitido dar cartas se houver"},
          {{472, 480}, "pelo menos uma carta em cada pilha."}}},
    };
    jogo j;
    jogo_vazio(&j);
    BITMAP *esperado = create_bitmap(800, 600);
    for (auto &c : casos) {
        clear_bitmap(alvo);
        clear_bitmap(esperado);
        // The state is the only field changed between cases; the rest of j stays as jogo_vazio
        // left it.
        j.mensagem = c.estado;
        imprimir_mensagem(&j, alvo);
        for (auto &l : c.linhas)
            esperar_texto(esperado, l.first.first, l.first.second, l.second);
        EXPECT_TRUE(iguais(alvo, esperado)) << "message state " << c.estado;
    }
    clear_bitmap(alvo);
    clear_bitmap(esperado);
    // imprimir_status is drawn alone, so the expected bitmap holds the two counters and the exit
    // line and no message.
    j.cumulativa = 499;
    j.efetuadas = 1;
    imprimir_status(&j, alvo);
    esperar_texto(esperado, 20, 520, "Cumulativa: 499");
    esperar_texto(esperado, 20, 535, "Efetuadas: 1");
    esperar_texto(esperado, 500, 585, "Para Sair Pressione a Tecla 'ESC'");
    EXPECT_TRUE(iguais(alvo, esperado));
    destroy_bitmap(esperado);
}

// Drawn on a bitmap wider than the window, so that a line running past an edge shows.
TEST_F(Desenho, MensagensCabemOndeSaoLidas)
{
    // Wider than the 800-pixel window, so a line running past x 799 leaves yellow that can be
    // counted.
    BITMAP *largo = create_bitmap(1000, 600);
    jogo j;
    jogo_vazio(&j);
    struct {
        int estado;
        int x1, y1, x2, y2;  // where all of it must lie, corners included
    } casos[] = {
        {MSG_COLUNA_VAZIA, 0, 0, LARGURA_TELA - 1, ALTURA_TELA - 1},
        // inside the panel's frame
        {MSG_SEM_CARTAS, PAINEL_X, PAINEL_Y, PAINEL_X + LARGURA_PAINEL - 1, PAINEL_Y + ALTURA_PAINEL - 1},
        {MSG_EFETUADA, PAINEL_X, PAINEL_Y, PAINEL_X + LARGURA_PAINEL - 1, PAINEL_Y + ALTURA_PAINEL - 1},
        {MSG_NAO_EFETUADA, PAINEL_X, PAINEL_Y, PAINEL_X + LARGURA_PAINEL - 1, PAINEL_Y + ALTURA_PAINEL - 1},
    };
    for (auto &c : casos) {
        clear_bitmap(largo);
        j.mensagem = c.estado;
        imprimir_mensagem(&j, largo);
        int todos = amarelos(largo, 0, 0, 999, 599);
        EXPECT_GT(todos, 0) << "message state " << c.estado;
        // Equal counts mean no yellow pixel lies outside the box.
        EXPECT_EQ(amarelos(largo, c.x1, c.y1, c.x2, c.y2), todos) << "message state " << c.estado;
    }
    // The warning's two lines start in the same column.
    clear_bitmap(largo);
    j.mensagem = MSG_COLUNA_VAZIA;
    imprimir_mensagem(&j, largo);
    // Gives the leftmost column with any yellow between rows y1 and y2, or -1 when the band is
    // empty.
    auto primeira_coluna = [largo](int y1, int y2) {
        for (int x = 0; x < largo->w; x++)
            if (amarelos(largo, x, y1, x, y2) > 0)
                return x;
        return -1;
    };
    // The two bands hold the warning's lines drawn at rows 470 and 480.
    EXPECT_EQ(primeira_coluna(470, 477), primeira_coluna(480, 487));
    destroy_bitmap(largo);
}

TEST_F(Desenho, MesaDistribuida)
{
    jogo j;
    // A fixed seed, so whatever distribuir draws from rand is the same deal on each run.
    srand(4242);
    distribuir(&j, NIVEL_DIFICIL);
    push(&j.pilhas[PILHA_COMPLETA], 245, 490, 1, 1, 2);
    push(&j.pilhas[PILHA_COMPLETA], 245, 490, 1, 13, 2);  // a completed pile shows its king
    // Column 9 is emptied so that its outline, at x = 14 + 80 * 9 = 734, is left showing.
    esvaziar_pilha(&j.pilhas[9]);
    imprimir_mesa(&j, alvo, (BITMAP *)dados[IMG_PAINEL].dat, (BITMAP *)dados[IMG_FUNDO].dat, dados);
    EXPECT_EQ(entrada_em(alvo, 400, 300), IMG_FUNDO);
    EXPECT_EQ(entrada_em(alvo, 16, 501), IMG_PAINEL);
    // Stops before column 9, which is empty.
    for (int k = 0; k < 9; k++) {
        pilha *col = &j.pilhas[k];
        // The top card shows whole, a face-down strip shows the back.
        EXPECT_EQ(entrada_em(alvo, x_coluna(k) + 30, top_y(col) + 80), entrada_face(top_num(col), top_naipe(col)));
        // Row 10 falls on the strip of the column's first card, which is face down.
        EXPECT_EQ(entrada_em(alvo, x_coluna(k) + 30, 10), IMG_VERSO);
    }
    EXPECT_EQ(entrada_em(alvo, 625, 500), IMG_VERSO);
    EXPECT_EQ(entrada_em(alvo, 250, 500), entrada_face(13, 2));
    // Cards cover their outlines; an empty column shows its own.
    EXPECT_FALSE(amarelo_em(alvo, 14, 14));
    EXPECT_TRUE(amarelo_em(alvo, 734, 14));
    EXPECT_EQ(entrada_em(alvo, 750, 50), IMG_FUNDO);
    // Yellow in the band where the level legend is drawn, at rows 550 and 565 in LegendaDoNivel.
    EXPECT_GT(amarelos(alvo, 20, 550, 200, 575), 0);
    liberar_jogo(&j);
}

}  // namespace
