// The frame clock, run on a clock of our own that only moves when the test
// says so, and the copy of a frame to the window, onto a memory bitmap.
#include "apoio.h"
#include "envio.h"
#include "relogio.h"

#include <vector>

namespace {

const int64_t MS = 1000000;
const int64_t PERIODO = 1000000000 / 60;

// Time stands still unless a frame works (trabalhar) or the clock sleeps.
int64_t tempo;
std::vector<int64_t> sonos;  // every time slept until
int64_t agora_falso() { return tempo; }
void dormir_falso(int64_t ate, int)
{
    sonos.push_back(ate);
    if (ate > tempo)
        tempo = ate;
}

struct Relogio : ::testing::Test {
    void SetUp() override
    {
        tempo = 5000 * MS;
        sonos.clear();
        usar_relogio(agora_falso, dormir_falso);
    }
    void TearDown() override { usar_relogio(NULL, NULL); }
    // One frame that takes `ms` to compose, then its wait; returns when it ended.
    int64_t quadro(int64_t ms)
    {
        tempo += ms * MS;
        esperar_quadro();
        return tempo;
    }
};

TEST_F(Relogio, SessentaQuadrosPorSegundoSemAtrasarOPrimeiro)
{
    int64_t inicio = tempo;
    quadro(0);
    EXPECT_EQ(tempo, inicio) << "the first frame waits for nothing";
    EXPECT_TRUE(sonos.empty());
    // Quick frames end one tick apart, whatever their own work took.
    int64_t antes = tempo;
    for (int i = 1; i <= 60; i++) {
        int64_t fim = quadro(i % 7);
        EXPECT_EQ(fim - antes, PERIODO) << "frame " << i;
        antes = fim;
    }
    EXPECT_EQ(sonos.size(), 60u);
    EXPECT_NEAR((double)(tempo - inicio), 1e9, (double)MS) << "60 frames take one second";
}

TEST_F(Relogio, QuadroAtrasadoNaoTrazRajada)
{
    for (int i = 0; i < 5; i++)
        quadro(1);
    // 100 ms late: it goes on at once, and the ticks start again from there.
    size_t dormidos = sonos.size();
    int64_t atrasado = quadro(100);
    EXPECT_EQ(sonos.size(), dormidos) << "a late frame does not sleep";
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ(quadro(1), atrasado + i * PERIODO) << "frame " << i << " after the late one";
}

// A frame of 800 x 600 at 32 bits, one solid colour.
struct Copia : ::testing::Test {
    BITMAP *buffer = nullptr, *janela = nullptr;
    void SetUp() override
    {
        iniciar_allegro_sem_janela();
        buffer = create_bitmap_ex(32, 800, 600);
        janela = create_bitmap_ex(32, 800, 600);
        clear_to_color(janela, makecol32(0, 0, 0));
    }
    void TearDown() override
    {
        destroy_bitmap(buffer);
        destroy_bitmap(janela);
    }
};

TEST_F(Copia, SoOQuadroQueMudouECopiado)
{
    clear_to_color(buffer, makecol32(10, 20, 30));
    ASSERT_EQ(mostrar_quadro_em(buffer, janela), 1);
    EXPECT_EQ(getpixel(janela, 400, 300), makecol32(10, 20, 30));
    // The same picture again is not copied: the window keeps what it has.
    putpixel(janela, 400, 300, makecol32(1, 1, 1));
    EXPECT_EQ(mostrar_quadro_em(buffer, janela), 0);
    EXPECT_EQ(getpixel(janela, 400, 300), makecol32(1, 1, 1));

    // A change in any corner pixel alone, the last row and the last column too, is copied.
    const int cantos[][2] = {{799, 599}, {799, 0}, {0, 599}, {0, 0}};
    int cor = 40;
    for (auto &c : cantos) {
        putpixel(buffer, c[0], c[1], makecol32(cor, cor, cor));
        EXPECT_EQ(mostrar_quadro_em(buffer, janela), 1) << c[0] << "," << c[1];
        EXPECT_EQ(getpixel(janela, c[0], c[1]), makecol32(cor, cor, cor)) << c[0] << "," << c[1];
        cor += 10;
    }
    // Another window gets the frame even though it is the one copied last.
    BITMAP *outra = create_bitmap_ex(32, 800, 600);
    clear_to_color(outra, makecol32(0, 0, 0));
    EXPECT_EQ(mostrar_quadro_em(buffer, outra), 1);
    EXPECT_EQ(getpixel(outra, 400, 300), makecol32(10, 20, 30));
    destroy_bitmap(outra);
}

}  // namespace
