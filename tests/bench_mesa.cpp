// Composing one table frame against the pixel work that frame cannot avoid.
// Run by hand from the build folder (it reads img.dat there): ./bench_mesa
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <errno.h>

#include <vector>

#include "cartas.h"
#include "game.h"
#include "mesa.h"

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

}  // namespace

BENCHMARK_MAIN();
