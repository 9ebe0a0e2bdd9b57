// The image datafile: refused when damaged, each fault with its own message,
// and the generated one holding every picture the game draws.
#include "apoio.h"
#include "main.h"

#include <stdio.h>
#include <string>
#include <vector>

namespace {

void por_32(std::string &s, uint32_t v)
{
    for (int i = 3; i >= 0; i--)
        s += (char)((v >> (8 * i)) & 0xff);
}
void por_16(std::string &s, uint16_t v)
{
    s += (char)(v >> 8);
    s += (char)(v & 0xff);
}

// An unpacked datafile of `n` small 32-bit bitmaps, with entry `outro` (if any)
// of another type.
std::string datafile(int n, int outro = -1)
{
    std::string s;
    por_32(s, F_NOPACK_MAGIC);
    por_32(s, DAT_MAGIC);
    por_32(s, n);
    for (int i = 0; i < n; i++) {
        std::string corpo;
        uint32_t tipo = DAT_BITMAP;
        if (i == outro) {
            tipo = DAT_ID('D', 'A', 'T', 'A');
            corpo = "dados";
        } else {
            por_16(corpo, 32);
            por_16(corpo, 4);
            por_16(corpo, 3);
            corpo += std::string(4 * 3 * 3, (char)0x40);
        }
        por_32(s, DAT_PROPERTY);
        por_32(s, DAT_ID('N', 'A', 'M', 'E'));
        por_32(s, 3);
        s += "img";
        por_32(s, tipo);
        por_32(s, corpo.size());
        por_32(s, corpo.size());
        s += corpo;
    }
    return s;
}

std::string ler(const char *caminho)
{
    std::string s;
    FILE *f = fopen(caminho, "rb");
    if (!f)
        return s;
    char b[65536];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    fclose(f);
    return s;
}

struct Imagens : ::testing::Test {
    std::string caminho = ::testing::TempDir() + "velmora_teste.dat";
    void SetUp() override { iniciar_allegro_sem_janela(); }
    void TearDown() override { remove(caminho.c_str()); }
    void gravar(const std::string &conteudo)
    {
        FILE *f = fopen(caminho.c_str(), "wb");
        fwrite(conteudo.data(), 1, conteudo.size(), f);
        fclose(f);
    }
    // The message for the file as it stands, or "" when it is accepted.
    std::string veredito()
    {
        char erro[256] = "";
        DATAFILE *d = carregar_imagens(caminho.c_str(), erro, sizeof erro);
        if (d) {
            unload_datafile(d);
            return "";
        }
        EXPECT_NE(std::string(erro).find(caminho), std::string::npos) << "the message names the file";
        return erro;
    }
};

TEST_F(Imagens, ArquivosDanificadosSaoRecusados)
{
    std::string real = ler("img.dat");
    ASSERT_GT(real.size(), 1000u) << "the build's img.dat";
    std::string bom = datafile(NUM_IMAGENS);
    struct {
        const char *nome;
        std::string conteudo;
        const char *mensagem;
    } casos[] = {
        {"pequeno mas completo", bom, ""},
        {"poucas entradas", datafile(10), "tem 10 entradas, sao necessarias 73"},
        {"entrada que nao e imagem", datafile(NUM_IMAGENS, 40), "a entrada 40 nao e uma imagem"},
        {"cortado no meio de uma imagem", bom.substr(0, bom.size() / 2), "truncado"},
        {"cortado logo apos o cabecalho", bom.substr(0, 8), "tem 0 entradas"},
        {"real cortado ao meio", real.substr(0, real.size() / 2), "truncado"},
        {"real cortado no cabecalho", real.substr(0, 8), "nao e um arquivo de imagens"},
        {"vazio", "", "nao e um arquivo de imagens"},
        {"texto qualquer", "isto nao e um arquivo de imagens\n", "nao e um arquivo de imagens"},
    };
    for (auto &c : casos) {
        gravar(c.conteudo);
        std::string v = veredito();
        if (*c.mensagem == 0)
            EXPECT_EQ(v, "") << c.nome;
        else
            EXPECT_NE(v.find(c.mensagem), std::string::npos) << c.nome << ": " << v;
    }
    remove(caminho.c_str());
    EXPECT_NE(veredito().find("nao encontrado"), std::string::npos);
}

TEST_F(Imagens, ArquivoGeradoTemTodasAsImagens)
{
    set_color_depth(32);
    char erro[256] = "";
    DATAFILE *d = carregar_imagens("img.dat", erro, sizeof erro);
    ASSERT_NE(d, nullptr) << erro;
    auto tamanho = [&](int i) { return std::make_pair(((BITMAP *)d[i].dat)->w, ((BITMAP *)d[i].dat)->h); };
    for (int i = 0; i < NUM_IMAGENS; i++)
        ASSERT_EQ(d[i].type, DAT_BITMAP) << "entry " << i;
    for (int i = 0; i <= IMG_VERSO; i++) {
        if (i == IMG_PAINEL)
            continue;
        ASSERT_EQ(tamanho(i), std::make_pair(60, 85)) << "entry " << i;
        BITMAP *b = (BITMAP *)d[i].dat;
        for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 84}, {59, 84}})
            EXPECT_EQ(getpixel(b, x, y), bitmap_mask_color(b)) << "corner of entry " << i;
        EXPECT_NE(getpixel(b, 30, 42), bitmap_mask_color(b));
    }
    for (int i : {IMG_FUNDO, IMG_GANHOU, IMG_PERDEU})
        EXPECT_EQ(tamanho(i), std::make_pair(800, 600)) << "entry " << i;
    // Each picture fits the place it is drawn at and the rectangle it answers in.
    auto [pw, ph] = tamanho(IMG_PAINEL);
    EXPECT_GE(15 + pw, 230);
    EXPECT_LT(15 + pw, 245);
    EXPECT_GE(500 + ph, 574);
    EXPECT_LE(500 + ph, 600);
    for (int i : {IMG_JOGAR, IMG_JOGAR_PRESS, IMG_SAIR, IMG_SAIR_PRESS, IMG_VOLTAR, IMG_VOLTAR_PRESS})
        EXPECT_TRUE(tamanho(i).first <= 161 && tamanho(i).second <= 46) << "entry " << i;
    for (int i : {IMG_DIFICIL, IMG_DIFICIL_PRESS, IMG_MEDIO, IMG_MEDIO_PRESS, IMG_FACIL, IMG_FACIL_PRESS})
        EXPECT_TRUE(tamanho(i).first <= 161 && tamanho(i).second <= 90) << "entry " << i;
    EXPECT_TRUE(tamanho(IMG_LOGO).first <= 800 && tamanho(IMG_LOGO).second <= 200);
    EXPECT_TRUE(tamanho(IMG_TITULO_NIVEL).first <= 800 && tamanho(IMG_TITULO_NIVEL).second <= 80);
    // A pressed image differs from the normal one.
    for (int i : {IMG_DIFICIL_PRESS, IMG_FACIL_PRESS, IMG_MEDIO_PRESS, IMG_JOGAR_PRESS, IMG_SAIR_PRESS,
                  IMG_VOLTAR_PRESS}) {
        BITMAP *a = (BITMAP *)d[i].dat, *b = (BITMAP *)d[i + 1].dat;
        int diferentes = 0;
        for (int y = 0; y < a->h && y < b->h; y++)
            for (int x = 0; x < a->w && x < b->w; x++)
                diferentes += getpixel(a, x, y) != getpixel(b, x, y);
        EXPECT_GT(diferentes, a->w * a->h / 10) << "entry " << i;
    }
    unload_datafile(d);
}

}  // namespace
