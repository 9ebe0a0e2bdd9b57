// The browser's library, run natively: its load_datafile on files it cannot
// trust.  The game's check refuses them all before this loader sees them, but
// the library stands on its own: every such file is refused, with nothing
// allocated for more than the file holds and nothing left allocated after.
#include <allegro.h>
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "datafiles.h"

namespace {

struct DatafileWeb : ::testing::Test {
    std::string caminho = arquivo_do_teste();
    void SetUp() override
    {
        allegro_init();
        set_color_depth(32);
    }
    void TearDown() override { remove(caminho.c_str()); }
    // Whether the file is loaded; what it loads is freed.  The largest
    // allocation and what is left allocated are measured.
    bool carregado(const std::string &arquivo, alocacoes *a)
    {
        EXPECT_TRUE(gravar_arquivo(caminho, arquivo)) << caminho;
        bool ok = false;
        medir(
            [&] {
                DATAFILE *d = load_datafile(caminho.c_str());
                ok = d != NULL;
                unload_datafile(d);
            },
            a);
        return ok;
    }
};

// Four bytes for each byte of the file (a picture of two bytes a pixel takes
// four loaded; the array of objects, 32 bytes for the 12 each takes at
// least), besides the C library's own buffers.
size_t alocacao_permitida(const std::string &arquivo)
{
    return 4 * arquivo.size() + 64 * 1024;
}

TEST_F(DatafileWeb, ArquivosHostisSaoRecusados)
{
    if (!medicao_disponivel())
        GTEST_SKIP() << "this build has no sanitizers to measure allocations with";
    auto img = [](std::string corpo) {
        objeto o;
        o.corpo = corpo;
        return o;
    };
    struct caso {
        std::string nome;
        std::string arquivo;
        bool carregado;
    };
    std::vector<caso> casos = {{"tres imagens", datafile(imagens(3)), true}};
    // The depths this library reads, and those it does not: 8 bits needs a
    // palette the file does not carry; the rest are no depth of the library's.
    for (int bits : {15, 16, 24, 32, -32, 8, 0, 1, 7, 12, 31, 33, -16}) {
        std::vector<objeto> v = imagens(3);
        v[1] = img(imagem(bits, 4, 3));
        bool lida = bits == 15 || bits == 16 || bits == 24 || bits == 32 || bits == -32;
        casos.push_back({"imagem de " + std::to_string(bits) + " bits", datafile(v), lida});
    }
    for (const arquivo_hostil &h : arquivos_hostis())
        casos.push_back({h.nome, h.conteudo, false});
    // Cut at every byte: each object's header, properties and data.
    std::vector<objeto> v = imagens(3);
    v[1].tipo = DAT_ID('D', 'A', 'T', 'A');
    v[1].corpo = "dados de um tipo sem leitor";
    v[1].propriedades.push_back({DAT_ID('X', 'P', 'O', 'S'), 2, "12"});
    v[2].corpo = imagem(16, 3, 2);
    const std::string inteiro = datafile(v);
    casos.push_back({"inteiro", inteiro, true});
    for (size_t n = 0; n < inteiro.size(); n++)
        casos.push_back({"cortado em " + std::to_string(n), inteiro.substr(0, n), false});
    for (const caso &c : casos) {
        alocacoes a;
        EXPECT_EQ(carregado(c.arquivo, &a), c.carregado) << c.nome;
        EXPECT_LE(a.maior, alocacao_permitida(c.arquivo)) << c.nome;
        EXPECT_EQ(a.restou, 0u) << c.nome << ": bytes left allocated";
    }
}

}  // namespace
