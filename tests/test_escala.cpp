// Drawing at scale 2: every frame is the pixel-doubled frame of scale 1, when
// the pictures are the pixel-doubled pictures; and the pointer is read back
// in the 800 x 600 space.
#include "apoio.h"
#include "escala.h"
#include "main.h"

namespace {

// Each pixel of `b` as a 2 x 2 block, pixel by pixel (not through the library's stretch).
BITMAP *dobrada(BITMAP *b)
{
    BITMAP *d = create_bitmap_ex(bitmap_color_depth(b), 2 * b->w, 2 * b->h);
    for (int y = 0; y < d->h; y++)
        for (int x = 0; x < d->w; x++)
            putpixel(d, x, y, getpixel(b, x / 2, y / 2));
    return d;
}

// Pixels where a and b differ; -1 when their sizes differ.
int diferentes(BITMAP *a, BITMAP *b)
{
    if (a->w != b->w || a->h != b->h)
        return -1;
    int n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

// The solid-colour datafile and its pixel-doubled copy; a frame at each scale.
struct DuasEscalas : ComImagens {
    DATAFILE *dados2 = nullptr;
    BITMAP *alvo2 = nullptr;
    void SetUp() override
    {
        ComImagens::SetUp();
        dados2 = (DATAFILE *)calloc(NUM_IMAGENS + 1, sizeof(DATAFILE));
        for (int i = 0; i < NUM_IMAGENS; i++) {
            dados2[i] = dados[i];
            dados2[i].dat = dobrada((BITMAP *)dados[i].dat);
        }
        dados2[NUM_IMAGENS].type = DAT_END;
        alvo2 = create_bitmap(1600, 1200);
        clear_bitmap(alvo2);
    }
    void TearDown() override
    {
        definir_escala(1);
        destroy_bitmap(alvo2);
        for (int i = 0; i < NUM_IMAGENS; i++)
            destroy_bitmap((BITMAP *)dados2[i].dat);
        free(dados2);
        ComImagens::TearDown();
    }
    // Draws the same thing at scale 1 into alvo and at scale 2 into alvo2;
    // returns how many pixels of alvo2 differ from alvo doubled.
    template <typename F> int comparar(F desenhar)
    {
        clear_bitmap(alvo);
        clear_bitmap(alvo2);
        definir_escala(1);
        desenhar(alvo, dados);
        definir_escala(2);
        desenhar(alvo2, dados2);
        definir_escala(1);
        BITMAP *d = dobrada(alvo);
        int n = diferentes(d, alvo2);
        destroy_bitmap(d);
        return n;
    }
    BITMAP *img(DATAFILE *d, int i) { return (BITMAP *)d[i].dat; }
};

TEST_F(DuasEscalas, CadaFormaDeDesenharDobraExatamente)
{
    // Pictures reaching past every edge are clipped the same way.
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) {
                  desenhar_opaca(b, img(d, IMG_PAINEL), 15, 500);
                  desenhar_opaca(b, img(d, IMG_PAINEL), 700, -20);
              }), 0);
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) {
                  desenhar_mascarada(b, img(d, 7), 100, 50);
                  desenhar_mascarada(b, img(d, IMG_VERSO), 770, 570);
                  desenhar_mascarada(b, img(d, IMG_VERSO), -30, -40);
              }), 0);
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) { desenhar_sprite(b, img(d, IMG_JOGAR), 240, 400); }), 0);
    // Every printable character, and a line that runs off the right edge.
    std::string todos;
    for (int c = 32; c < 127; c++)
        todos += (char)c;
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *) {
                  escrever(b, 3, 7, todos.c_str());
                  escrever(b, 700, 592, "Para Sair Pressione a Tecla 'ESC'");
              }), 0);
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *) {
                  area(b);
                  desenhar_contorno(b, 0, 0, 799, 599, cor_amarela());
              }), 0);
}

TEST_F(DuasEscalas, MesaEArrastoDobramExatamente)
{
    jogo j;
    srand(4242);
    distribuir(&j, NIVEL_MEDIO);
    j.mensagem = MSG_COLUNA_VAZIA;
    push(&j.pilhas[PILHA_COMPLETA], 245, 490, 1, 13, 3);
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) {
                  imprimir_mesa(&j, b, img(d, IMG_PAINEL), img(d, IMG_FUNDO), d);
                  imprimir_mensagem(&j, b);
                  imprimir_status(&j, b);
              }), 0);
    // A hand held at the bottom right corner, half off the frame.
    ASSERT_GT(pegar_cartas(&j, 0, top_y(&j.pilhas[0]) + 40), 0);
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) {
                  imprimir_arrasto(&j, 790, 590, b, img(d, IMG_PAINEL), img(d, IMG_FUNDO), d);
              }), 0);
    liberar_jogo(&j);
}

TEST_F(DuasEscalas, TelasDobramExatamente)
{
    mouse_b = 0;
    const estado_tela estados[] = {
        {TELA_MENU, OPCAO_NENHUMA, 0, 0},
        {TELA_NIVEL, OPCAO_JOGAR, 0, 0},
        {TELA_JOGO, OPCAO_JOGAR, NIVEL_FACIL, GANHOU},
        {TELA_JOGO, OPCAO_JOGAR, NIVEL_FACIL, PERDEU},
    };
    for (const estado_tela &inicio : estados) {
        EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) {
                      estado_tela e = inicio;
                      repouso_tela r;
                      repouso_inicial(&r);
                      passo_tela(&e, b, d, &r);
                  }), 0)
            << "screen " << inicio.tela << " outcome " << inicio.resultado;
    }
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) { desenhar_botoes_nivel(2, b, d); }), 0);
    EXPECT_EQ(comparar([&](BITMAP *b, DATAFILE *d) { desenhar_botoes_opcao(botoes_perdeu, OPCAO_SAIR, b, d); }), 0);
}

TEST(Escala, PonteiroNoEspacoDoJogo)
{
    const struct {
        int s, mx, my, x, y;
    } casos[] = {
        {1, 0, 0, 0, 0}, {1, 799, 599, 799, 599}, {2, 0, 0, 0, 0}, {2, 1, 1, 0, 0},
        {2, 641, 840, 320, 420}, {2, 1599, 1199, 799, 599},
    };
    for (auto &c : casos) {
        definir_escala(c.s);
        mouse_x = c.mx;
        mouse_y = c.my;
        int x, y;
        ler_ponteiro(&x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << "scale " << c.s << " at " << c.mx << "," << c.my;
    }
    definir_escala(1);
    mouse_x = mouse_y = 0;
    for (int s : {0, 3, -1}) {
        definir_escala(s);
        EXPECT_EQ(escala(), 1) << "scale " << s << " is not a scale";
    }
}

}  // namespace
