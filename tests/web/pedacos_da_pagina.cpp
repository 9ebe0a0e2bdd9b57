// The pictures that come in the browser's pieces, taken by the game as they
// come (src/pedacos.cpp over src/plataforma/web/pedacos.cpp), with a page of
// the test's own: each picture checked as the datafile check checks one, its
// pixels as the desktop loads them, and a screen's wait as long as it lacks one.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "constantes.h"
#include "imagens_das_telas.h"
#include "pagina_falsa.h"
#include "pedacos.h"
#include "plataforma/plataforma.h"

namespace {

// Red the entry, green from the row, blue from the column.
uint32_t rgba_de(int x, int y, int entrada)
{
    return 0xFF000000u | (uint32_t)(x * 7 & 0xFF) << 16 | (uint32_t)(y * 5 & 0xFF) << 8 | (uint32_t)(entrada & 0xFF);
}

imagem_falsa imagem(int entrada, int w = 6, int h = 4, int falha = PEDACO_CHEGOU)
{
    imagem_falsa im = {entrada, w, h, falha, {}};
    if (falha == PEDACO_CHEGOU && w * h <= 24)
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                im.rgba.push_back(rgba_de(x, y, entrada));
    return im;
}

struct Pedacos : ::testing::Test {
    DATAFILE *dados = nullptr;
    char erro[MENSAGEM_MAXIMA] = "";
    void SetUp() override
    {
        allegro_init();
        set_color_depth(32);
        lotes.clear();
        aguardadas.clear();
        dados = imagens_por_chegar();
        ASSERT_NE(dados, nullptr);
    }
    void TearDown() override { unload_datafile(dados); }
    int esperar(const std::vector<int> &entradas)
    {
        return esperar_imagens(dados, entradas.data(), (int)entradas.size(), ARQUIVO_IMAGENS, erro, sizeof erro);
    }
};

TEST_F(Pedacos, UmaTelaEsperaAsSuasEAsTomaComoODesktopAsCarrega)
{
    std::vector<int> menu(IMAGENS_DO_MENU, IMAGENS_DO_MENU + NUM_IMAGENS_DO_MENU);
    // Two of them, then the rest with a picture of another screen among them.
    lotes = {{imagem(menu[0]), imagem(menu[1])}, {}, {imagem(menu[2]), imagem(IMG_VERSO), imagem(menu[3]),
                                                      imagem(menu[4]), imagem(menu[5])}};
    ASSERT_EQ(esperar(menu), 1) << erro;
    EXPECT_TRUE(lotes.empty());
    // Told what it waits for at each wait, then that the wait is over.
    ASSERT_EQ(aguardadas.size(), 4u);
    EXPECT_EQ(aguardadas[0], menu);
    EXPECT_TRUE(aguardadas[3].empty());
    for (int e : std::vector<int>{menu[0], menu[5], IMG_VERSO}) {
        BITMAP *b = (BITMAP *)dados[e].dat;
        ASSERT_NE(b, nullptr) << e;
        ASSERT_EQ(dados[e].type, DAT_BITMAP);
        ASSERT_EQ(bitmap_color_depth(b), 32);
        ASSERT_EQ(b->w, 6);
        ASSERT_EQ(b->h, 4);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 6; x++)
                ASSERT_EQ((uint32_t)getpixel(b, x, y), (uint32_t)makecol32(e, y * 5 & 0xFF, x * 7 & 0xFF)) << e;
    }
    // Nothing is waited for what is there.
    aguardadas.clear();
    ASSERT_EQ(esperar({IMG_VERSO, menu[2]}), 1);
    EXPECT_TRUE(aguardadas.empty());
}

TEST_F(Pedacos, UmaImagemQueNaoServeDaAMensagemDaConferencia)
{
    struct {
        const char *caso;
        imagem_falsa im;
        const char *mensagem;
    } casos[] = {
        {"missing piece", imagem(IMG_FUNDO, 0, 0, PEDACO_AUSENTE), "img.dat: arquivo truncado na entrada 54."},
        {"not decoded", imagem(IMG_LOGO, 0, 0, PEDACO_DANIFICADO), "img.dat: a entrada 62 e uma imagem danificada."},
        {"no pixels", imagem(IMG_LOGO, 0, 4), "img.dat: a entrada 62 e uma imagem danificada."},
        {"wider than a side may be", imagem(IMG_SAIR, LADO_MAXIMO_IMAGEM + 1, 1),
         "img.dat: a entrada 68 e uma imagem grande demais."},
        {"higher than a side may be", imagem(IMG_SAIR, 1, LADO_MAXIMO_IMAGEM + 1),
         "img.dat: a entrada 68 e uma imagem grande demais."},
        // Refused by the page from its header, never decoded: no pixels to read.
        {"refused for its size", imagem(IMG_SAIR, 16383, 16383, PEDACO_GRANDE),
         "img.dat: a entrada 68 e uma imagem grande demais."},
        {"refused though the check would take it", imagem(IMG_SAIR, 6, 4, PEDACO_GRANDE),
         "img.dat: a entrada 68 e uma imagem grande demais."},
        {"refused for its size and damaged", imagem(IMG_SAIR, 0, 4, PEDACO_GRANDE),
         "img.dat: a entrada 68 e uma imagem danificada."},
        {"no such entry", imagem(NUM_IMAGENS), "img.dat: a entrada 73 esta danificada."},
        {"below the entries", imagem(-5), "img.dat: a entrada 0 esta danificada."},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.caso);
        unload_datafile(dados);
        dados = imagens_por_chegar();
        lotes = {{imagem(IMG_JOGAR), c.im}};
        EXPECT_EQ(esperar({IMG_JOGAR, IMG_FUNDO}), 0);
        EXPECT_STREQ(erro, c.mensagem);
        // The wait is over, and so is the game.
        EXPECT_TRUE(aguardadas.back().empty());
    }
}

TEST_F(Pedacos, AsImagensJuntasTemUmLimite)
{
    // Twice the same picture, and pictures whose sum passes what the 73 may take together.
    lotes = {{imagem(IMG_FUNDO), imagem(IMG_FUNDO)}};
    EXPECT_EQ(esperar({IMG_FUNDO, IMG_LOGO}), 0);
    EXPECT_STREQ(erro, "img.dat: a entrada 54 e uma imagem danificada.");

    // The largest picture there may be, twice, takes as loaded all the
    // pictures together may take: one more pixel is refused before it is made.
    unload_datafile(dados);
    dados = imagens_por_chegar();
    static_assert(2LL * LADO_MAXIMO_IMAGEM * LADO_MAXIMO_IMAGEM * 4 == BYTES_MAXIMOS_IMAGENS, "two fill the bound");
    lotes = {{imagem(3, LADO_MAXIMO_IMAGEM, LADO_MAXIMO_IMAGEM), imagem(5, LADO_MAXIMO_IMAGEM, LADO_MAXIMO_IMAGEM),
              imagem(7, 1, 1)}};
    EXPECT_EQ(esperar({3, 5, 7}), 0);
    EXPECT_STREQ(erro, "img.dat: as imagens juntas passam do tamanho permitido na entrada 7.");
    EXPECT_NE(dados[5].dat, nullptr);
    EXPECT_EQ(dados[7].dat, nullptr);

    // The page, counting as the check does, refuses that one before decoding it: the same message.
    unload_datafile(dados);
    dados = imagens_por_chegar();
    lotes = {{imagem(3, LADO_MAXIMO_IMAGEM, LADO_MAXIMO_IMAGEM), imagem(5, LADO_MAXIMO_IMAGEM, LADO_MAXIMO_IMAGEM),
              imagem(7, 1, 1, PEDACO_GRANDE)}};
    EXPECT_EQ(esperar({3, 5, 7}), 0);
    EXPECT_STREQ(erro, "img.dat: as imagens juntas passam do tamanho permitido na entrada 7.");
    EXPECT_EQ(dados[7].dat, nullptr);
}

}  // namespace
