/*
 * Builds datafiles in memory byte by byte for the tests, writes them to files of each test's own,
 * and measures what a call allocates. imagem gives a bitmap's chunk, bytes_do_objeto puts
 * properties and a header before it, conteudo prefixes the datafile magic and the count, and
 * datafile puts the plain file magic in front. arquivos_hostis assembles faulty files from these
 * pieces. medir counts through the sanitizer hooks that medicao_disponivel installs once, sharing
 * with the hook the flag `medindo` and the running largest allocation.
 */
#include "datafiles.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

void por_32(std::string &s, uint32_t v)
{
    // Most significant byte first: 0x01020304 appends 01 02 03 04.
    for (int i = 3; i >= 0; i--)
        s += (char)((v >> (8 * i)) & 0xff);
}

void por_16(std::string &s, uint16_t v)
{
    s += (char)(v >> 8);
    s += (char)(v & 0xff);
}

std::string imagem(int bits, int w, int h, long bytes)
{
    std::string s;
    por_16(s, (uint16_t)bits);
    por_16(s, (uint16_t)w);
    por_16(s, (uint16_t)h);
    // Bytes a pixel: 1 for depth 8, 2 for 15 or 16, 4 for -32, and 3 for every other depth, 24 and
    // 32 included.
    int bpp = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits == -32 ? 4 : 3;
    // Every pixel byte is 0x40, so imagem(32, 4, 3) is 6 header bytes and 36 pixel bytes.
    s += std::string(bytes < 0 ? (size_t)w * h * bpp : (size_t)bytes, (char)0x40);
    return s;
}

std::string bytes_do_objeto(const objeto &o)
{
    std::string s;
    // The stated length is written as given, whatever the value's real size, so a property can
    // claim more or less than follows it.
    for (const auto &p : o.propriedades) {
        por_32(s, DAT_PROPERTY);
        por_32(s, p.tipo);
        por_32(s, (uint32_t)p.tamanho);
        s += p.valor;
    }
    // Both sizes count `a_mais`, which is never appended, so the chunk claims more bytes than the
    // file holds.
    uint32_t tamanho = (uint32_t)(o.corpo.size() + o.a_mais);
    por_32(s, o.tipo);
    // An override is cast to unsigned, so a negative size like -1 is written as 0xffffffff.
    por_32(s, o.no_arquivo ? (uint32_t)*o.no_arquivo : tamanho);
    por_32(s, o.desempacotado ? (uint32_t)*o.desempacotado : tamanho);
    return s + o.corpo;
}

std::vector<objeto> imagens(int n)
{
    return std::vector<objeto>(n);
}

std::string conteudo(const std::vector<objeto> &objetos)
{
    std::string s;
    por_32(s, DAT_MAGIC);
    por_32(s, objetos.size());
    for (const objeto &o : objetos)
        s += bytes_do_objeto(o);
    return s;
}

std::string datafile(const std::vector<objeto> &objetos)
{
    std::string s;
    por_32(s, F_NOPACK_MAGIC);
    return s + conteudo(objetos);
}

std::string com_contagem(std::string arquivo, uint32_t n)
{
    std::string c;
    por_32(c, n);
    // The file magic fills bytes 0 to 3 and DAT_MAGIC bytes 4 to 7, so the count sits at 8 to 11;
    // the copy taken by value is what gets rewritten.
    return arquivo.replace(8, 4, c);
}

std::string arquivo_do_teste()
{
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "velmora_" + t->test_suite_name() + "_" + t->name() + "_" +
           std::to_string((long)getpid()) + ".dat";
}

bool gravar_arquivo(const std::string &caminho, const std::string &conteudo)
{
    FILE *f = fopen(caminho.c_str(), "wb");
    if (f == NULL)
        return false;
    bool ok = fwrite(conteudo.data(), 1, conteudo.size(), f) == conteudo.size();
    // fclose runs even after a short write, and either failure makes the result false.
    return fclose(f) == 0 && ok;
}

std::vector<arquivo_hostil> arquivos_hostis()
{
    const uint32_t NOME = DAT_ID('N', 'A', 'M', 'E');
    // Three small pictures, the second one as given.
    auto com = [](objeto o) {
        std::vector<objeto> v = imagens(3);
        v[1] = o;
        return datafile(v);
    };
    auto de_tipo = [](uint32_t tipo, std::string corpo, size_t a_mais) {
        objeto o;
        o.tipo = tipo;
        o.corpo = corpo;
        o.a_mais = a_mais;
        return o;
    };
    auto com_propriedades = [](std::vector<objeto::propriedade> p) {
        objeto o;
        o.propriedades = p;
        return o;
    };
    const uint32_t DADOS = DAT_ID('D', 'A', 'T', 'A');
    const std::string bom = datafile(imagens(3));
    // The three default pictures take 69 bytes each (15 of property, 12 of header, 42 of chunk),
    // and with 12 bytes of magic and count the file is 219 bytes, so the last case states 219 / 12
    // = 18 objects.
    return {
        // DAT_END ends the arrays: as a type it would end the objects there,
        // as a name the object's properties, and what follows would be lost.
        {"objeto do tipo DAT_END no meio", com(de_tipo((uint32_t)DAT_END, "xx", 0))},
        {"propriedade de nome DAT_END", com(com_propriedades({{NOME, 1, "a"}, {(uint32_t)DAT_END, 3, "abc"}, {NOME, 1, "b"}}))},
        // Sizes stated far past the file's end.
        {"propriedade que diz 2 GB", com(com_propriedades({{NOME, 0x7fffffff, "abc"}}))},
        {"propriedade de tamanho negativo", com(com_propriedades({{NOME, -1, "abc"}}))},
        {"dados que dizem 2 GB", com(de_tipo(DADOS, "abc", 0x7ffffff0))},
        {"imagem que diz 48 MB de pixels", com(de_tipo(DAT_BITMAP, imagem(32, 4096, 4096, 0), (size_t)4096 * 4096 * 3))},
        {"imagem de 65535 x 65535 num pedaco de 6 bytes", com(de_tipo(DAT_BITMAP, imagem(32, 65535, 65535, 0), 0))},
        {"imagem de 16384 x 16384 num pedaco de 6 bytes", com(de_tipo(DAT_BITMAP, imagem(-32, 16384, 16384, 0), 0))},
        // Types the library has code of its own for: their plain bytes
        // would be freed by that code as fonts, sounds, nested datafiles...
        {"fonte entre as imagens", com(de_tipo(DAT_FONT, "abcdefgh", 0))},
        {"amostra entre as imagens", com(de_tipo(DAT_SAMPLE, "abcdefgh", 0))},
        {"MIDI entre as imagens", com(de_tipo(DAT_MIDI, "abcdefgh", 0))},
        {"datafile dentro", com(de_tipo(DAT_FILE, "abcdefgh", 0))},
        {"sprite RLE", com(de_tipo(DAT_RLE_SPRITE, "abcdefgh", 0))},
        {"sprite compilado", com(de_tipo(DAT_C_SPRITE, "abcdefgh", 0))},
        {"sprite compilado para o modo X", com(de_tipo(DAT_XC_SPRITE, "abcdefgh", 0))},
        {"contagem de um milhao de objetos", com_contagem(bom, 1000000)},
        {"contagem de 2^31 - 1 objetos", com_contagem(bom, 0x7fffffff)},
        {"contagem negativa", com_contagem(bom, 0x80000000)},
        {"um objeto a cada 12 bytes", com_contagem(bom, (uint32_t)(bom.size() / 12))},
    };
}

// The sanitizers' own interface, there when the build has them.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*ao_alocar)(const volatile void *, size_t),
                                              void (*ao_liberar)(const volatile void *)) __attribute__((weak));
size_t __sanitizer_get_current_allocated_bytes(void) __attribute__((weak));
}

namespace {

bool medindo = false;
size_t maior_alocacao = 0;

void ao_alocar(const volatile void *, size_t n)
{
    // Only sizes are recorded, and only while `medindo` is set; frees are ignored, but the install
    // call takes a hook for them too.
    if (medindo && n > maior_alocacao)
        maior_alocacao = n;
}

void ao_liberar(const volatile void *) {}

}  // namespace

bool medicao_disponivel()
{
    // Without the sanitizers the weak symbols are null, and this initialisation, run once on the
    // first call, installs nothing.
    static bool instalados = __sanitizer_install_malloc_and_free_hooks != NULL &&
                             __sanitizer_get_current_allocated_bytes != NULL &&
                             __sanitizer_install_malloc_and_free_hooks(ao_alocar, ao_liberar) != 0;
    return instalados;
}

void medir(const std::function<void()> &f, alocacoes *a)
{
    maior_alocacao = 0;
    // Without the sanitizers both readings are 0, and `maior` stays 0 since the hook never runs.
    size_t antes = medicao_disponivel() ? __sanitizer_get_current_allocated_bytes() : 0;
    medindo = true;
    f();
    medindo = false;
    size_t depois = medicao_disponivel() ? __sanitizer_get_current_allocated_bytes() : 0;
    a->maior = maior_alocacao;
    // If `f` freed more than it allocated the difference would wrap around, so it is held at 0.
    a->restou = depois > antes ? depois - antes : 0;
}
