// How long the library's loader takes over img.dat and img2x.dat at the depth
// the game runs at (32 bits), with the pictures tagged 32 bits, as the
// generator writes them, and the same bytes tagged 24 bits.  Both tags store
// three bytes a pixel; the loader converts a picture whose depth is not the
// screen's, so the tag decides whether a second pass over every pixel is made.
// Then the game's own way to its first frame, stage by stage, at both scales:
// the check's walk of the file, the title menu's pictures, the first frame
// composed, and what comes after it (the other pictures).
// Run by hand from the build folder (it reads both files there): ./bench_imagens
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <errno.h>

#include <cstdio>
#include <string>

#include "constantes.h"
#include "escala.h"
#include "imagens.h"
#include "main.h"
#include "telas.h"

namespace {

std::string ler(const char *caminho)
{
    std::string s;
    FILE *f = fopen(caminho, "rb");
    if (!f) {
        fprintf(stderr, "bench_imagens: %s not found in the working directory\n", caminho);
        exit(1);
    }
    char b[65536];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    fclose(f);
    return s;
}

unsigned long ler_32(const std::string &s, size_t i)
{
    return (unsigned long)(unsigned char)s[i] << 24 | (unsigned char)s[i + 1] << 16 | (unsigned char)s[i + 2] << 8 |
           (unsigned char)s[i + 3];
}

// The plain datafile `s` with the depth of every bitmap set to `bits`.
std::string com_profundidade(std::string s, int bits)
{
    size_t i = 12;  // after the file's magic, the datafile's magic and the count
    while (i + 12 <= s.size()) {
        unsigned long tipo = ler_32(s, i);
        if (tipo == (unsigned long)DAT_PROPERTY) {
            i += 12 + ler_32(s, i + 8);
            continue;
        }
        unsigned long tamanho = ler_32(s, i + 4);
        if (tipo == (unsigned long)DAT_BITMAP) {
            s[i + 12] = (char)(bits >> 8);
            s[i + 13] = (char)bits;
        }
        i += 12 + tamanho;
    }
    return s;
}

void carregar(benchmark::State &estado, const char *arquivo, int bits)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    std::string caminho = std::string(arquivo) + "." + std::to_string(bits) + ".bench";
    std::string conteudo = com_profundidade(ler(arquivo), bits);
    FILE *f = fopen(caminho.c_str(), "wb");
    fwrite(conteudo.data(), 1, conteudo.size(), f);
    fclose(f);
    for (auto _ : estado) {
        DATAFILE *d = load_datafile(caminho.c_str());
        if (!d) {
            estado.SkipWithError("load_datafile failed");
            break;
        }
        unload_datafile(d);
    }
    remove(caminho.c_str());
    estado.SetBytesProcessed(estado.iterations() * (int64_t)conteudo.size());
}

BENCHMARK_CAPTURE(carregar, img_32, ARQUIVO_IMAGENS, 32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(carregar, img_24, ARQUIVO_IMAGENS, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(carregar, img2x_32, ARQUIVO_IMAGENS_2X, 32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(carregar, img2x_24, ARQUIVO_IMAGENS_2X, 24)->Unit(benchmark::kMillisecond);

enum etapa { CONFERIR, PRIMEIRAS, PRIMEIRO_QUADRO, RESTANTES };

void inicio(benchmark::State &estado, etapa e)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    int s = (int)estado.range(0);
    definir_escala(s);
    const char *arquivo = arquivo_de_imagens(s);
    char erro[MENSAGEM_MAXIMA];
    BITMAP *buffer = criar_quadro();
    for (auto _ : estado) {
        imagens_conferidas c;
        if (!conferir_imagens(arquivo, &c, erro, sizeof erro)) {
            estado.SkipWithError(erro);
            break;
        }
        if (e == CONFERIR) {
            pack_fclose(c.arquivo);
            continue;
        }
        DATAFILE *d = carregar_primeiras(&c, IMAGENS_DO_MENU, NUM_IMAGENS_DO_MENU, erro, sizeof erro);
        if (d == NULL) {
            estado.SkipWithError(erro);
            break;
        }
        if (e == PRIMEIRO_QUADRO || e == RESTANTES) {
            estado_tela t;
            estado_inicial(&t);
            repouso_tela r;
            repouso_inicial(&r);
            passo_tela(&t, buffer, d, &r);
        }
        if (e == RESTANTES)
            d = carregar_restantes(&c, d, erro, sizeof erro);
        else
            pack_fclose(c.arquivo);
        if (d != NULL)
            unload_datafile(d);
    }
    destroy_bitmap(buffer);
}

// Each stage with those before it: the difference of two rows is the stage.
BENCHMARK_CAPTURE(inicio, conferir, CONFERIR)->ArgName("escala")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(inicio, e_primeiras, PRIMEIRAS)->ArgName("escala")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(inicio, e_primeiro_quadro, PRIMEIRO_QUADRO)->ArgName("escala")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(inicio, e_restantes, RESTANTES)->ArgName("escala")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
