// The artwork the generator wrote into the build folder: img2x.dat holds the
// pictures of img.dat drawn afresh at twice the size, velmora.ico the
// desktop icon in every size Windows asks for, and the web page's icons on
// the felt keep the cards where a system's mask leaves them.
#include "apoio.h"
#include "imagens.h"

#include <math.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Both datafiles, loaded once through the game's own check.
struct Arte : ::testing::Test {
    static DATAFILE *um, *dois;
    static void SetUpTestSuite()
    {
        iniciar_allegro_sem_janela();
        set_color_depth(32);
        char erro[256] = "";
        um = carregar_imagens(ARQUIVO_IMAGENS, erro, sizeof erro);
        EXPECT_NE(um, nullptr) << erro;
        dois = carregar_imagens(ARQUIVO_IMAGENS_2X, erro, sizeof erro);
        EXPECT_NE(dois, nullptr) << erro;
    }
    static void TearDownTestSuite()
    {
        if (um)
            unload_datafile(um);
        if (dois)
            unload_datafile(dois);
        um = dois = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(um && dois) << "both datafiles pass the check"; }
    static BITMAP *imagem(DATAFILE *d, int i) { return (BITMAP *)d[i].dat; }
};
DATAFILE *Arte::um = nullptr;
DATAFILE *Arte::dois = nullptr;

int entradas(DATAFILE *d)
{
    int n = 0;
    while (d[n].type != DAT_END)
        n++;
    return n;
}

TEST_F(Arte, Img2xTemCadaImagemComODobroDoTamanho)
{
    ASSERT_EQ(entradas(um), NUM_IMAGENS);
    ASSERT_EQ(entradas(dois), NUM_IMAGENS);
    for (int i = 0; i < NUM_IMAGENS; i++) {
        ASSERT_EQ(dois[i].type, DAT_BITMAP) << "entry " << i;
        EXPECT_STREQ(get_datafile_property(&dois[i], DAT_NAME), get_datafile_property(&um[i], DAT_NAME)) << "entry " << i;
        BITMAP *a = imagem(um, i), *b = imagem(dois, i);
        EXPECT_EQ(std::make_pair(b->w, b->h), std::make_pair(2 * a->w, 2 * a->h)) << "entry " << i;
    }
    // The faces and the back keep their see-through corners and an opaque middle.
    for (int i = 0; i <= IMG_VERSO; i++) {
        if (i == IMG_PAINEL)
            continue;
        BITMAP *b = imagem(dois, i);
        for (auto [x, y] : {std::pair{0, 0}, {b->w - 1, 0}, {0, b->h - 1}, {b->w - 1, b->h - 1}})
            EXPECT_EQ(getpixel(b, x, y), bitmap_mask_color(b)) << "corner of entry " << i;
        EXPECT_NE(getpixel(b, b->w / 2, b->h / 2), bitmap_mask_color(b)) << "entry " << i;
    }
}

// Per component, how far apart two colours are.
int distancia(int a, int b)
{
    int d = abs(getr32(a) - getr32(b));
    d = std::max(d, abs(getg32(a) - getg32(b)));
    return std::max(d, abs(getb32(a) - getb32(b)));
}

// A 2x picture drawn afresh is the same picture as its 1x one (the mean of each
// 2 x 2 block is close to the 1x pixel), but it is not the 1x one enlarged: where
// the 1x picture has an edge, the 2x one draws it anew, finer, and so differs
// from the 1x pixel doubled in a good share of those places.
TEST_F(Arte, Img2xEDesenhadoDeNovoENaoAmpliado)
{
    struct {
        const char *nome;
        int entrada;
    } casos[] = {
        {"the king of hearts", 48}, {"the seven of diamonds", 26}, {"the back", IMG_VERSO},
        {"the play button", IMG_JOGAR}, {"the hard button, pressed", IMG_DIFICIL_PRESS},
        {"the title logo", IMG_LOGO}, {"the won screen", IMG_GANHOU},
    };
    for (auto &c : casos) {
        BITMAP *a = imagem(um, c.entrada), *b = imagem(dois, c.entrada);
        int mascara = bitmap_mask_color(a);
        long bordas = 0, redesenhadas = 0, blocos = 0, soma = 0;
        for (int y = 1; y + 1 < a->h; y++)
            for (int x = 1; x + 1 < a->w; x++) {
                int p = getpixel(a, x, y);
                int q[4] = {getpixel(b, 2 * x, 2 * y), getpixel(b, 2 * x + 1, 2 * y), getpixel(b, 2 * x, 2 * y + 1),
                            getpixel(b, 2 * x + 1, 2 * y + 1)};
                bool visivel = p != mascara;
                for (int k : q)
                    visivel = visivel && k != mascara;
                if (!visivel)
                    continue;
                int media = makecol32((getr32(q[0]) + getr32(q[1]) + getr32(q[2]) + getr32(q[3]) + 2) / 4,
                                      (getg32(q[0]) + getg32(q[1]) + getg32(q[2]) + getg32(q[3]) + 2) / 4,
                                      (getb32(q[0]) + getb32(q[1]) + getb32(q[2]) + getb32(q[3]) + 2) / 4);
                blocos++;
                soma += distancia(media, p);
                int degrau = 0;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    degrau = std::max(degrau, distancia(p, getpixel(a, x + dx, y + dy)));
                if (degrau < 64)
                    continue;
                bordas++;
                for (int k : q)
                    redesenhadas += distancia(k, p) > 24;
            }
        ASSERT_GT(blocos, 0) << c.nome;
        ASSERT_GT(bordas, 100) << c.nome;
        // Measured: a mean of 0.5 to 7.5 (the logo's letters, placed to the
        // 2x pixel, lie up to half a 1x pixel from the 1x ones), and 25 % to 50 %
        // of the edge pixels redrawn; an enlarged picture has none.
        double desvio = double(soma) / blocos, parte = double(redesenhadas) / (4 * bordas);
        EXPECT_LT(desvio, 12.0) << c.nome << ": the 2x picture, halved, is not the 1x one";
        EXPECT_GT(parte, 0.15) << c.nome << ": the 2x picture looks like the 1x one enlarged";
    }
}

// ---------------------------------------------------------------- the Windows icon

unsigned le_16(const std::string &s, size_t i) { return (unsigned char)s[i] | (unsigned char)s[i + 1] << 8; }
unsigned long le_32(const std::string &s, size_t i) { return le_16(s, i) | (unsigned long)le_16(s, i + 2) << 16; }
unsigned long be_32(const std::string &s, size_t i)
{
    return (unsigned long)(unsigned char)s[i] << 24 | (unsigned char)s[i + 1] << 16 | (unsigned char)s[i + 2] << 8 |
           (unsigned char)s[i + 3];
}

// One picture of the icon file, decoded from its DIB: straight RGBA, top row first.
struct icone {
    int lado = 0;
    std::vector<unsigned char> rgba;
    const unsigned char *px(int x, int y) const { return &rgba[((size_t)y * lado + x) * 4]; }
};

// The DIB at `dados` of an icon `lado` pixels square, checked as Windows reads it.
icone ler_dib(const std::string &dados, int lado)
{
    icone r;
    size_t linha_mascara = (size_t)(lado + 31) / 32 * 4;
    EXPECT_EQ(dados.size(), 40 + (size_t)lado * lado * 4 + linha_mascara * lado) << lado;
    if (dados.size() != 40 + (size_t)lado * lado * 4 + linha_mascara * lado)
        return r;
    EXPECT_EQ(le_32(dados, 0), 40u);
    EXPECT_EQ(le_32(dados, 4), (unsigned long)lado);
    EXPECT_EQ(le_32(dados, 8), 2ul * lado) << "the height counts the AND mask";
    EXPECT_EQ(le_16(dados, 12), 1u);
    EXPECT_EQ(le_16(dados, 14), 32u);
    EXPECT_EQ(le_32(dados, 16), 0u) << "BI_RGB";
    r.lado = lado;
    r.rgba.resize((size_t)lado * lado * 4);
    size_t mascara = 40 + (size_t)lado * lado * 4;
    int diferentes = 0;
    for (int y = 0; y < lado; y++)
        for (int x = 0; x < lado; x++) {
            size_t i = 40 + ((size_t)(lado - 1 - y) * lado + x) * 4;  // bottom row first, BGRA
            unsigned char *p = &r.rgba[((size_t)y * lado + x) * 4];
            p[0] = dados[i + 2];
            p[1] = dados[i + 1];
            p[2] = dados[i];
            p[3] = dados[i + 3];
            bool clara = (unsigned char)dados[mascara + (lado - 1 - y) * linha_mascara + x / 8] & (0x80 >> (x % 8));
            diferentes += clara != (p[3] == 0);
        }
    EXPECT_EQ(diferentes, 0) << lado << ": the AND mask is set exactly where the icon is clear";
    return r;
}

// The icon averaged down to `lado` pixels (a side that divides its own), as
// premultiplied components 0..255.
std::vector<double> reduzido(const icone &i, int lado)
{
    int f = i.lado / lado;
    std::vector<double> r((size_t)lado * lado * 4, 0.0);
    for (int y = 0; y < i.lado; y++)
        for (int x = 0; x < i.lado; x++)
            for (int c = 0; c < 4; c++) {
                const unsigned char *p = i.px(x, y);
                r[((size_t)(y / f) * lado + x / f) * 4 + c] += (c == 3 ? 255 : p[c]) * p[3] / 255.0 / (f * f);
            }
    return r;
}

// The mean difference of two icons brought down to a side both divide.
double desvio(const icone &a, const icone &b, int lado)
{
    std::vector<double> x = reduzido(a, lado), y = reduzido(b, lado);
    double soma = 0;
    for (size_t k = 0; k < x.size(); k++)
        soma += std::abs(x[k] - y[k]);
    return soma / x.size();
}

TEST(IconeWindows, SeisTamanhosComoOWindowsLe)
{
    std::string ico = ler("velmora.ico");
    ASSERT_GT(ico.size(), 6u) << "velmora.ico in the build folder";
    EXPECT_EQ(le_16(ico, 0), 0u);
    EXPECT_EQ(le_16(ico, 2), 1u) << "an icon";
    const int lados[] = {16, 24, 32, 48, 64, 256};
    const size_t n = sizeof lados / sizeof lados[0];
    ASSERT_EQ(le_16(ico, 4), n);
    ASSERT_GE(ico.size(), 6 + 16 * n);
    std::vector<icone> icones;
    size_t fim = 6 + 16 * n;
    for (size_t k = 0; k < n; k++) {
        size_t e = 6 + 16 * k;
        int lado = lados[k];
        EXPECT_EQ((unsigned char)ico[e], lado % 256) << lado << ": width, 0 for 256";
        EXPECT_EQ((unsigned char)ico[e + 1], lado % 256) << lado;
        EXPECT_EQ(le_16(ico, e + 4), 1u) << lado << ": planes";
        EXPECT_EQ(le_16(ico, e + 6), 32u) << lado << ": bits a pixel";
        unsigned long tamanho = le_32(ico, e + 8), onde = le_32(ico, e + 12);
        ASSERT_EQ(onde, fim) << lado << ": each picture right after the one before";
        ASSERT_LE(onde + tamanho, ico.size()) << lado;
        fim = onde + tamanho;
        std::string dados = ico.substr(onde, tamanho);
        if (lado == 256) {
            ASSERT_EQ(dados.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "the 256 one is a PNG";
            EXPECT_EQ(dados.substr(12, 4), "IHDR");
            EXPECT_EQ(be_32(dados, 16), 256u);
            EXPECT_EQ(be_32(dados, 20), 256u);
            EXPECT_EQ(dados[24], 8) << "8 bits a component";
            EXPECT_EQ(dados[25], 6) << "RGBA";
            continue;
        }
        icone i = ler_dib(dados, lado);
        ASSERT_EQ(i.lado, lado);
        for (auto [x, y] : {std::pair{0, 0}, {lado - 1, 0}, {0, lado - 1}, {lado - 1, lado - 1}})
            EXPECT_EQ(i.px(x, y)[3], 0) << lado << ": a clear corner";
        EXPECT_EQ(i.px(lado / 2, lado / 2)[3], 255) << lado << ": an opaque middle";
        icones.push_back(i);
    }
    EXPECT_EQ(fim, ico.size()) << "nothing after the last picture";
    // One design at every size, in its place: brought down to a common size,
    // any two agree; 24 and 48, which are not drawn at 256, agree with 16.
    ASSERT_EQ(icones.size(), 5u);
    auto de_lado = [&](int lado) {
        for (const icone &i : icones)
            if (i.lado == lado)
                return i;
        return icone();
    };
    for (auto [a, b, comum] : {std::tuple{16, 32, 16}, {32, 64, 32}, {24, 48, 24}, {16, 48, 16}, {16, 24, 8}}) {
        // Measured: 0.1 to 1.1.
        EXPECT_LT(desvio(de_lado(a), de_lado(b), comum), 4.0) << a << " and " << b << " brought down to " << comum;
    }
}

// The icons on the felt (a system cuts its own shape out of them): opaque,
// of their size, the felt's colour (cor_feltro.txt) everywhere outside the
// circle the cards stay in, and the cards there.
TEST(IconesNoFeltro, OpacosComAsCartasDentroDoCirculo)
{
    std::string cor = ler("cor_feltro.txt");
    unsigned r = 0, g = 0, b = 0;
    ASSERT_EQ(sscanf(cor.c_str(), "#%02x%02x%02x", &r, &g, &b), 3) << "cor_feltro.txt in the build folder";
    // The manifest's maskable icon: its safe zone, 40 % of the side; the
    // iPhone's, whose mask is a rounded square: 46 %.
    const struct {
        const char *arquivo;
        int lado;
        double raio;
    } casos[] = {{"art/velmora-mascaravel-512.png", 512, 0.40}, {"art/velmora-180.png", 180, 0.46}};
    for (const auto &c : casos) {
        png_image imagem = {};
        imagem.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&imagem, c.arquivo)) << c.arquivo << ": " << imagem.message;
        EXPECT_FALSE(imagem.format & PNG_FORMAT_FLAG_ALPHA) << c.arquivo << ": opaque";
        EXPECT_EQ(imagem.width, (png_uint_32)c.lado) << c.arquivo;
        EXPECT_EQ(imagem.height, (png_uint_32)c.lado) << c.arquivo;
        imagem.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> px(PNG_IMAGE_SIZE(imagem));
        ASSERT_TRUE(png_image_finish_read(&imagem, nullptr, px.data(), 0, nullptr)) << c.arquivo << ": " << imagem.message;
        int fora = 0, cartas = 0;
        for (int y = 0; y < c.lado; y++)
            for (int x = 0; x < c.lado; x++) {
                const unsigned char *p = &px[(static_cast<size_t>(y) * c.lado + x) * 3];
                bool feltro = p[0] == r && p[1] == g && p[2] == b;
                if (hypot(x + 0.5 - c.lado / 2.0, y + 0.5 - c.lado / 2.0) > c.raio * c.lado)
                    fora += !feltro;
                else
                    cartas += !feltro;
            }
        EXPECT_EQ(fora, 0) << c.arquivo << ": pixels not the felt's outside the circle";
        EXPECT_GT(cartas, c.lado * c.lado / 4) << c.arquivo << ": the cards, inside it";
    }
}

}  // namespace
