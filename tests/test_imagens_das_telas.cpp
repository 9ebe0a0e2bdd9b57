// What the pictures that come in pieces lean on: each screen's list of the
// pictures it draws, and the drag's base picture, made at the frame's size.
#include "apoio.h"
#include "imagens_das_telas.h"
#include "telas.h"

#include <algorithm>
#include <set>

namespace {

std::vector<int> lista(int tela)
{
    const imagens_da_tela &t = IMAGENS_DAS_TELAS[tela];
    return std::vector<int>(t.entradas, t.entradas + t.n);
}

// Every picture a card can show (each face by the card's own entry, the
// back), the panel and the felt: each once, and nothing else.
TEST(ImagensDasTelas, AMesaTemCadaCartaOPainelEOFeltro)
{
    std::multiset<int> esperadas = {IMG_PAINEL, IMG_FUNDO, entrada_da_carta(0, AS, ESPADAS)};
    for (int naipe = 1; naipe <= NUM_NAIPES; naipe++)
        for (int num = AS; num <= REI; num++)
            esperadas.insert(entrada_da_carta(1, num, naipe));
    std::vector<int> mesa = lista(IMAGENS_MESA);
    EXPECT_EQ(std::multiset<int>(mesa.begin(), mesa.end()), esperadas);
    EXPECT_EQ(std::string(IMAGENS_DAS_TELAS[IMAGENS_MESA].nome), "mesa");
}

// The screens around a game, drawn as the frame loop draws them at rest and
// with each of their buttons held, from a datafile in which every picture
// not on the screen's list is a picture of a colour of its own: none of it
// may show, and every picture on the list must, each listed once.
struct CasoTela {
    int lista;
    const char *nome;
    estado_tela e;
    const botao *botoes;
    int n;
};

struct TelasDesenhadas : ComImagens {};

TEST_F(TelasDesenhadas, CadaTelaComAsSuasImagens)
{
    const int proibida = makecol(1, 2, 3);
    ASSERT_EQ(entrada_em(alvo, 0, 0), -1);
    const CasoTela casos[] = {
        {IMAGENS_MENU, "menu", {TELA_MENU, OPCAO_NENHUMA, 0, 0}, botoes_menu, 2},
        {IMAGENS_NIVEL, "nivel", {TELA_NIVEL, OPCAO_JOGAR, 0, 0}, botoes_nivel, 4},
        {IMAGENS_GANHOU, "ganhou", {TELA_JOGO, OPCAO_JOGAR, NIVEL_MEDIO, GANHOU}, botoes_ganhou, 2},
        {IMAGENS_PERDEU, "perdeu", {TELA_JOGO, OPCAO_JOGAR, NIVEL_MEDIO, PERDEU}, botoes_perdeu, 2},
    };
    mouse_b = 0;
    for (const CasoTela &c : casos) {
        std::vector<int> l = lista(c.lista);
        EXPECT_EQ(std::string(IMAGENS_DAS_TELAS[c.lista].nome), c.nome);
        EXPECT_EQ(std::set<int>(l.begin(), l.end()).size(), l.size()) << c.nome << ": a picture listed twice";
        // The datafile as this screen may see it.
        std::vector<DATAFILE> vigiado(dados, dados + NUM_IMAGENS + 1);
        std::vector<BITMAP *> falsas;
        for (int i = 0; i < NUM_IMAGENS; i++) {
            if (std::find(l.begin(), l.end(), i) != l.end())
                continue;
            BITMAP *real = (BITMAP *)dados[i].dat;
            BITMAP *b = create_bitmap(real->w, real->h);
            clear_to_color(b, proibida);
            falsas.push_back(b);
            vigiado[i].dat = b;
        }
        std::set<int> vistas;
        auto olhar = [&](const char *quadro) {
            long proibidos = 0;
            for (int y = 0; y < alvo->h; y++)
                for (int x = 0; x < alvo->w; x++) {
                    proibidos += getpixel(alvo, x, y) == proibida;
                    int e = entrada_em(alvo, x, y);
                    if (e >= 0)
                        vistas.insert(e);
                }
            EXPECT_EQ(proibidos, 0) << c.nome << ", " << quadro << ": a picture not on the screen's list";
        };
        estado_tela e = c.e;
        repouso_tela r;
        repouso_inicial(&r);
        clear_bitmap(alvo);
        ASSERT_EQ(passo_tela(&e, alvo, vigiado.data(), &r), 1);
        olhar("at rest");
        // The buttons as a hold draws them, each pressed in turn.
        for (int opcao = 0; opcao <= c.n; opcao++) {
            if (c.botoes == botoes_nivel)
                desenhar_botoes_nivel(opcao, alvo, vigiado.data());
            else
                desenhar_botoes_opcao(c.botoes, opcao, alvo, vigiado.data());
            olhar("a button held");
        }
        EXPECT_EQ(vistas, std::set<int>(l.begin(), l.end())) << c.nome << ": a picture listed that it does not draw";
        for (BITMAP *b : falsas)
            destroy_bitmap(b);
    }
}

// The drag's base picture: made once at the frame's size and depth, and
// made again when either changes.
TEST(ImagensDasTelas, BaseDoArrastoNoTamanhoDoQuadro)
{
    iniciar_allegro_sem_janela();
    struct {
        int w, h, profundidade;
    } quadros[] = {{LARGURA_TELA, ALTURA_TELA, 32}, {2 * LARGURA_TELA, 2 * ALTURA_TELA, 32},
                   {2 * LARGURA_TELA, ALTURA_TELA, 32}, {2 * LARGURA_TELA, ALTURA_TELA, 16},
                   {LARGURA_TELA, ALTURA_TELA, 32}};
    for (auto &q : quadros) {
        BITMAP *quadro = create_bitmap_ex(q.profundidade, q.w, q.h);
        arrasto a, b;
        comecar_arrasto(&a, quadro);
        ASSERT_NE(a.base, nullptr);
        EXPECT_EQ(a.base->w, q.w);
        EXPECT_EQ(a.base->h, q.h);
        EXPECT_EQ(bitmap_color_depth(a.base), q.profundidade);
        comecar_arrasto(&b, quadro);
        EXPECT_EQ(b.base, a.base) << "made again for a frame of the same size and depth";
        destroy_bitmap(quadro);
    }
}

}  // namespace
