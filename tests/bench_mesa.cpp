// Composing one table frame against the pixel work that frame cannot avoid;
// and a frame of a drag, patched from its base beside composed whole, each
// sent to a window (a memory bitmap standing for the screen), with one card
// and ten in the hand, at both scales.
// Run by hand from the build folder (it reads img.dat and img2x.dat there): ./bench_mesa
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <errno.h>

#include <vector>

#include "cartas.h"
#include "envio.h"
#include "escala.h"
#include "game.h"
#include "imagens.h"
#include "mesa.h"

#include <math.h>

namespace {

DATAFILE *dados = nullptr;
BITMAP *buffer = nullptr;

void preparar()
{
    if (dados)
        return;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    dados = load_datafile(ARQUIVO_IMAGENS);
    if (!dados) {
        fprintf(stderr, "bench_mesa: img.dat not found in the working directory\n");
        exit(1);
    }
    buffer = create_bitmap(LARGURA_TELA, ALTURA_TELA);
}

// A dealt table: all 104 cards are drawn, 54 in the columns and 50 on the stock.
void mesa_cheia(jogo *j)
{
    srand(2026);
    distribuir(j, NIVEL_DIFICIL);
    j->mensagem = MSG_EFETUADA;
}

void BM_quadro_da_mesa(benchmark::State &estado)
{
    preparar();
    jogo j;
    mesa_cheia(&j);
    BITMAP *painel = (BITMAP *)dados[IMG_PAINEL].dat, *fundo = (BITMAP *)dados[IMG_FUNDO].dat;
    for (auto _ : estado) {
        imprimir_mesa(&j, buffer, painel, fundo, dados);
        imprimir_mensagem(&j, buffer);
        imprimir_status(&j, buffer);
        benchmark::ClobberMemory();
    }
    liberar_jogo(&j);
}
BENCHMARK(BM_quadro_da_mesa);

// The same pixels with nothing but the library calls: clear, two blits, one
// masked blit per card in drawing order, and the texts.
void BM_pixels_inevitaveis(benchmark::State &estado)
{
    preparar();
    jogo j;
    mesa_cheia(&j);
    struct desenho {
        BITMAP *b;
        int x, y;
    };
    std::vector<desenho> cartas;
    for (int i = 0; i < NUM_PILHAS; i++) {
        std::vector<desenho> pilha_;
        for (carta *c = j.pilhas[i]; c; c = c->next) {
            int e = c->face ? entrada_face(c->num, c->naipe) : IMG_VERSO;
            pilha_.push_back({(BITMAP *)dados[e].dat, c->x, c->y});
        }
        cartas.insert(cartas.end(), pilha_.rbegin(), pilha_.rend());
    }
    BITMAP *painel = (BITMAP *)dados[IMG_PAINEL].dat, *fundo = (BITMAP *)dados[IMG_FUNDO].dat;
    int amarelo = makecol(255, 255, 0);
    for (auto _ : estado) {
        clear_bitmap(buffer);
        blit(fundo, buffer, 0, 0, 0, 0, fundo->w, fundo->h);
        blit(painel, buffer, 0, 0, PAINEL_X, PAINEL_Y, painel->w, painel->h);
        area(buffer);
        for (const desenho &d : cartas)
            masked_blit(d.b, buffer, 0, 0, d.x, d.y, d.b->w, d.b->h);
        textprintf_ex(buffer, font, 20, 505, amarelo, -1, "%s", TXT_EFETUADA);
        textprintf_ex(buffer, font, 20, 520, amarelo, -1, TXT_CUMULATIVA, j.cumulativa);
        textprintf_ex(buffer, font, 20, 535, amarelo, -1, TXT_EFETUADAS, j.efetuadas);
        textprintf_ex(buffer, font, 20, 550, amarelo, -1, "%s", TXT_DIFICIL_1);
        textprintf_ex(buffer, font, 20, 565, amarelo, -1, "%s", TXT_DIFICIL_2);
        textprintf_ex(buffer, font, 500, 585, amarelo, -1, "%s", TXT_SAIR);
        benchmark::ClobberMemory();
    }
    estado.counters["cartas"] = (double)cartas.size();
    liberar_jogo(&j);
}
BENCHMARK(BM_pixels_inevitaveis);

// The pictures of a scale, loaded once, and the scale set.
DATAFILE *dados_da_escala(int s)
{
    preparar();
    static DATAFILE *de[3] = {nullptr, nullptr, nullptr};
    definir_escala(s);
    if (!de[s]) {
        char erro[MENSAGEM_MAXIMA];
        de[s] = carregar_imagens(s == 2 ? ARQUIVO_IMAGENS_2X : ARQUIVO_IMAGENS, erro, sizeof erro);
        if (!de[s]) {
            fprintf(stderr, "bench_mesa: %s\n", erro);
            exit(1);
        }
    }
    return de[s];
}

// A dealt table with a run of `cartas` cards in the hand.
void mesa_com_mao(jogo *j, int cartas)
{
    mesa_cheia(j);
    for (int n = 1; n <= cartas; n++)
        push(&j->pilhas[PILHA_MAO], 0, 0, 1, n, ESPADAS);
    j->origem = 0;
}

// The pointer going round a circle, a few pixels a frame, as a hand dragged.
void passo_no_circulo(int i, int *x, int *y)
{
    double a = (i % 360) * 3.14159265 / 180;
    *x = 400 + (int)(150 * cos(a));
    *y = 300 + (int)(150 * sin(a));
}

void BM_arrasto(benchmark::State &estado, bool remendado)
{
    int cartas = (int)estado.range(0), s = (int)estado.range(1);
    DATAFILE *d = dados_da_escala(s);
    BITMAP *quadro = criar_quadro(), *janela = criar_quadro(), *real = screen;
    clear_bitmap(janela);
    screen = janela;
    jogo j;
    mesa_com_mao(&j, cartas);
    BITMAP *painel = (BITMAP *)d[IMG_PAINEL].dat, *fundo = (BITMAP *)d[IMG_FUNDO].dat;
    arrasto a;
    comecar_arrasto(&a, quadro);
    int i = 0, x, y;
    passo_no_circulo(i, &x, &y);
    quadro_de_arrasto(&a, &j, x, y, quadro, painel, fundo, d);
    long antes = pixels_enviados();
    for (auto _ : estado) {
        passo_no_circulo(++i, &x, &y);
        j.acao = ACAO_NENHUMA;
        if (remendado) {
            quadro_de_arrasto(&a, &j, x, y, quadro, painel, fundo, d);
        } else {
            imprimir_arrasto(&j, x, y, quadro, painel, fundo, d);
            copiar_para_tela(quadro);
        }
        benchmark::ClobberMemory();
    }
    estado.counters["pixels_enviados"] =
        benchmark::Counter((double)(pixels_enviados() - antes), benchmark::Counter::kAvgIterations);
    screen = real;
    liberar_jogo(&j);
    destroy_bitmap(quadro);
    destroy_bitmap(janela);
    definir_escala(1);
}
BENCHMARK_CAPTURE(BM_arrasto, inteiro, false)->ArgNames({"cartas", "escala"})->ArgsProduct({{1, 10}, {1, 2}});
BENCHMARK_CAPTURE(BM_arrasto, remendado, true)->ArgNames({"cartas", "escala"})->ArgsProduct({{1, 10}, {1, 2}});

}  // namespace

BENCHMARK_MAIN();
