// The game's own reader of datafiles (carga.cpp) on its own, without the check
// in front of it: the reader opens the file again by its name, so what it reads
// may not be what the check walked (the change is found only after the load).
// Whatever it is given, it reads what the library's loader would or refuses
// it, with nothing allocated for more than the file holds and nothing left
// behind; in one pass or in two, and when the file is cut between the two.
#include "apoio.h"
#include "carga.h"
#include "constantes.h"
#include "datafiles.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

struct Carga : ::testing::Test {
    std::string caminho = arquivo_do_teste();
    void SetUp() override
    {
        iniciar_allegro_sem_janela();
        set_color_depth(32);
    }
    void TearDown() override { remove(caminho.c_str()); }
    void gravar(const std::string &conteudo) { ASSERT_TRUE(gravar_arquivo(caminho, conteudo)) << caminho; }
};

// No single allocation larger than four bytes for each byte of the file (a
// picture of three bytes a pixel takes four loaded; the array of objects, 32
// bytes for the 12 each takes at least), besides the C library's own buffers.
size_t alocacao_permitida(const std::string &arquivo)
{
    return 4 * arquivo.size() + 64 * 1024;
}

// Every object in one pass; the object at index 1 in the first of two passes;
// that object left to the second.
enum { INTEIRO, NA_PRIMEIRA, NA_SEGUNDA };
const char *const MODOS[] = {"in one pass", "in the first pass", "in the second pass"};

// Whether the file is read, in the given way; the array, if any, is freed.
bool lido(const char *caminho, int modo)
{
    const bool na_primeira[] = {false, true, false}, fora_da_segunda[] = {true, false, true};
    DATAFILE *d = modo == INTEIRO ? ler_datafile_plano(caminho)
                                  : ler_datafile_plano_em_parte(caminho, modo == NA_PRIMEIRA ? na_primeira : fora_da_segunda, 3);
    bool ok = d != NULL && (modo == INTEIRO || completar_datafile_plano(caminho, d));
    if (d != NULL)
        unload_datafile(d);
    return ok;
}

// Where what the reader gives differs from what the library's loader gives:
// the objects' types, sizes, properties and pixels; "" when it does not.
std::string diferenca_da_biblioteca(const char *caminho)
{
    DATAFILE *nosso = ler_datafile_plano(caminho), *dela = load_datafile(caminho);
    std::string d;
    int n = 0;
    if (nosso == NULL || dela == NULL) {
        d = nosso == NULL ? "not read" : "not loaded by the library";
    } else {
        while (nosso[n].type != DAT_END && dela[n].type != DAT_END)
            n++;
        if (nosso[n].type != DAT_END || dela[n].type != DAT_END)
            d = "another number of objects";
    }
    for (int i = 0; d.empty() && i < n; i++) {
        std::string objeto = "object " + std::to_string(i) + ": ";
        if (nosso[i].type != dela[i].type || nosso[i].size != dela[i].size)
            d = objeto + "type or size";
        for (int p = 0; d.empty() && dela[i].prop != NULL && dela[i].prop[p].type != DAT_END; p++)
            if (nosso[i].prop == NULL || nosso[i].prop[p].type != dela[i].prop[p].type ||
                strcmp(nosso[i].prop[p].dat, dela[i].prop[p].dat) != 0)
                d = objeto + "property " + std::to_string(p);
        if (!d.empty() || dela[i].type != DAT_BITMAP) {
            if (d.empty() && memcmp(nosso[i].dat, dela[i].dat, dela[i].size) != 0)
                d = objeto + "data";
            continue;
        }
        BITMAP *a = (BITMAP *)nosso[i].dat, *b = (BITMAP *)dela[i].dat;
        if (a->w != b->w || a->h != b->h || bitmap_color_depth(a) != bitmap_color_depth(b))
            d = objeto + "picture's size or depth";
        for (int y = 0; d.empty() && y < a->h; y++)
            if (memcmp(a->line[y], b->line[y], (size_t)a->w * 4) != 0)
                d = objeto + "row " + std::to_string(y);
    }
    if (nosso != NULL)
        unload_datafile(nosso);
    if (dela != NULL)
        unload_datafile(dela);
    return d;
}

TEST_F(Carga, LeSoOQueSabeLer)
{
    if (!medicao_disponivel())
        GTEST_SKIP() << "this build has no sanitizers to measure allocations with";
    // Three small pictures, the one at index 1 as given.
    auto com = [](objeto o) {
        std::vector<objeto> v = imagens(3);
        v[1] = o;
        return datafile(v);
    };
    auto img = [](std::string corpo) {
        objeto o;
        o.corpo = corpo;
        return o;
    };
    auto tamanhos = [](int32_t no_arquivo, int32_t desempacotado) {
        objeto o;
        o.no_arquivo = no_arquivo;
        o.desempacotado = desempacotado;
        return o;
    };
    const int32_t pixels = 6 + 4 * 3 * 3;
    struct caso {
        std::string nome;
        std::string arquivo;
        bool lido;
    };
    std::vector<caso> casos = {
        {"tres imagens", datafile(imagens(3)), true},
        // A packed chunk states its size unpacked negative: the game's own
        // files are plain, and packed ones are the library's to read.
        {"pedaco empacotado", com(tamanhos(pixels, -1000)), false},
        {"pedaco empacotado, do tamanho dos pixels", com(tamanhos(pixels, -pixels)), false},
        // The library reads a chunk that is not packed by its size unpacked,
        // whatever its size in the file says; so does the check.
        {"tamanho no arquivo maior que o desempacotado", com(tamanhos(pixels + 7, pixels)), true},
        {"tamanho no arquivo menor que o desempacotado", com(tamanhos(1, pixels)), true},
        {"tamanho no arquivo negativo", com(tamanhos(-1, pixels)), true},
        // The chunk holds the pixels, no more and no less.
        {"pedaco com um byte a mais que os pixels", com(img(imagem(32, 4, 3) + "x")), false},
        {"pedaco com um byte a menos que os pixels", com(img(imagem(32, 4, 3, 4 * 3 * 3 - 1))), false},
        {"pedaco so com o cabecalho", com(img(imagem(32, 4, 3, 0))), false},
        // The game's bound on a side, which keeps the library's sums in an int.
        {"largura de 4096", com(img(imagem(32, LADO_MAXIMO_IMAGEM, 1))), true},
        {"largura de 4097", com(img(imagem(32, LADO_MAXIMO_IMAGEM + 1, 1))), false},
        {"altura de 4096", com(img(imagem(32, 1, LADO_MAXIMO_IMAGEM))), true},
        {"altura de 4097", com(img(imagem(32, 1, LADO_MAXIMO_IMAGEM + 1))), false},
    };
    // Only the 32-bit tag: the library's other depths are left to it, and no
    // depth it does not have is read at all.
    for (int bits : {8, 15, 16, 24, -32, 0, 1, 7, 12, 31, 33, -16})
        casos.push_back({"imagem de " + std::to_string(bits) + " bits", com(img(imagem(bits, 4, 3))), false});
    for (const arquivo_hostil &h : arquivos_hostis())
        casos.push_back({h.nome, h.conteudo, false});
    for (const caso &c : casos) {
        gravar(c.arquivo);
        for (int modo : {INTEIRO, NA_PRIMEIRA, NA_SEGUNDA}) {
            alocacoes a;
            bool ok = false;
            medir([&] { ok = lido(caminho.c_str(), modo); }, &a);
            EXPECT_EQ(ok, c.lido) << c.nome << ", " << MODOS[modo];
            EXPECT_LE(a.maior, alocacao_permitida(c.arquivo)) << c.nome << ", " << MODOS[modo];
            EXPECT_EQ(a.restou, 0u) << c.nome << ", " << MODOS[modo] << ": bytes left allocated";
        }
        if (c.lido) {
            EXPECT_EQ(diferenca_da_biblioteca(caminho.c_str()), "") << c.nome;
        }
    }
}

// A file the first pass read, cut or changed before the second: the second
// refuses it, the array keeps what it had and frees whole.
TEST_F(Carga, SegundaPassagemDeUmArquivoQueMudou)
{
    if (!medicao_disponivel())
        GTEST_SKIP() << "this build has no sanitizers to measure allocations with";
    std::vector<objeto> objetos = imagens(3);
    objetos[2].tipo = DAT_ID('D', 'A', 'T', 'A');
    objetos[2].corpo = "dados de um tipo sem leitor";
    objetos[2].propriedades.push_back({DAT_ID('X', 'P', 'O', 'S'), 2, "12"});
    const std::string inteiro = datafile(objetos);
    const size_t depois_da_primeira = 12 + bytes_do_objeto(objetos[0]).size();
    struct caso {
        std::string nome;
        std::string arquivo;
    };
    std::vector<caso> casos;
    // Cut at every byte after the first picture, whose pixels the first pass has.
    for (size_t n = depois_da_primeira; n < inteiro.size(); n++)
        casos.push_back({"cortado em " + std::to_string(n) + " de " + std::to_string(inteiro.size()),
                         inteiro.substr(0, n)});
    casos.push_back({"cortado antes da primeira imagem", inteiro.substr(0, 20)});
    // More objects than the array has, or fewer; past its end, one that looks
    // like its DAT_END.
    std::vector<objeto> mais = objetos, menos(objetos.begin(), objetos.begin() + 2), fim = objetos;
    mais.push_back(objeto());
    objeto tipo_fim;
    tipo_fim.tipo = (uint32_t)DAT_END;
    tipo_fim.corpo = "";
    tipo_fim.propriedades = {};
    fim.push_back(tipo_fim);
    fim.push_back(objeto());
    casos.push_back({"um objeto a mais", datafile(mais)});
    casos.push_back({"um objeto a menos", datafile(menos)});
    casos.push_back({"um objeto do tipo DAT_END depois dos outros", datafile(fim)});
    for (const arquivo_hostil &h : arquivos_hostis())
        casos.push_back({h.nome, h.conteudo});
    const bool so_a_primeira[] = {true, false, false};
    for (const caso &c : casos) {
        gravar(inteiro);
        alocacoes a;
        bool completou = true;
        medir(
            [&] {
                DATAFILE *d = ler_datafile_plano_em_parte(caminho.c_str(), so_a_primeira, 3);
                ASSERT_NE(d, nullptr);
                BITMAP *primeira = (BITMAP *)d[0].dat;
                ASSERT_NE(primeira, nullptr);
                gravar(c.arquivo);
                completou = completar_datafile_plano(caminho.c_str(), d);
                EXPECT_EQ(d[0].dat, primeira) << c.nome << ": what the first pass read is kept";
                EXPECT_EQ(std::make_pair(primeira->w, primeira->h), std::make_pair(4, 3)) << c.nome;
                EXPECT_EQ(d[3].type, DAT_END) << c.nome;
                unload_datafile(d);
            },
            &a);
        EXPECT_FALSE(completou) << c.nome;
        EXPECT_LE(a.maior, alocacao_permitida(inteiro) + alocacao_permitida(c.arquivo)) << c.nome;
        EXPECT_EQ(a.restou, 0u) << c.nome << ": bytes left allocated";
    }
    // Unchanged, the second pass completes it.
    gravar(inteiro);
    DATAFILE *d = ler_datafile_plano_em_parte(caminho.c_str(), so_a_primeira, 3);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(completar_datafile_plano(caminho.c_str(), d));
    EXPECT_EQ(std::string((const char *)d[2].dat, d[2].size), "dados de um tipo sem leitor");
    unload_datafile(d);
}

}  // namespace
