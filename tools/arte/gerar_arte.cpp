// Draws every picture of Velmora and packs them into img.dat, the datafile
// the game loads, and again at twice the size into img2x.dat, for the 2x
// scale; also writes each picture as a PNG under art/ (art/2x/ for the 2x
// ones), the desktop icons, the window icon as a C source (velmora_icone.c),
// the Windows icon file (velmora.ico), the web page's icons and its colour
// (cor_feltro.txt) and two screenshots.  Nothing random and no dates go in,
// so the same sources always give the same bytes.
//
//   gerar_arte <output folder>
#include "arte_cartas.h"
#include "arte_cenas.h"
#include "arte_tela.h"
#include "constantes.h"
#include "game.h"
#include "mesa.h"

#include <allegro.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// A finished picture: 8-bit RGB, magenta where it is transparent.
struct imagem {
    int largura = 0;
    int altura = 0;
    std::vector<unsigned char> rgb;
};

struct entrada {
    std::string nome;  // name property in the datafile, and the PNG's name
    imagem img;
};

static unsigned char byte_de(float v) { return static_cast<unsigned char>(std::lround(limitar(v, 0.0f, 1.0f) * 255.0f)); }

// Keeps a drawn colour from landing on the mask colour, even after the
// game's screen depth rounds it to 16 bits.
static void longe_do_magenta(unsigned char* p)
{
    if (p[0] >= 240 && p[1] < 16 && p[2] >= 240)
        p[1] = 16;
}

static imagem opaca(const tela& t)
{
    imagem r;
    r.largura = t.largura;
    r.altura = t.altura;
    r.rgb.resize(t.px.size() * 3);
    for (size_t i = 0; i < t.px.size(); i++) {
        // premultiplied over black: the pictures drawn opaque are opaque everywhere
        r.rgb[i * 3] = byte_de(t.px[i].r);
        r.rgb[i * 3 + 1] = byte_de(t.px[i].g);
        r.rgb[i * 3 + 2] = byte_de(t.px[i].b);
        longe_do_magenta(&r.rgb[i * 3]);
    }
    return r;
}

// Turns a clear-backed picture into a masked one.  A pixel covered less than
// limiar becomes pure magenta.  A pixel covered more keeps its own colour
// (fundo empty) or is blended with what the game shows under it (fundo),
// so edges are smooth and never mixed with the mask colour.
static imagem mascarada(const tela& t, float limiar, const std::function<cor(int, int)>& fundo)
{
    imagem r;
    r.largura = t.largura;
    r.altura = t.altura;
    r.rgb.resize(t.px.size() * 3);
    for (int y = 0; y < t.altura; y++)
        for (int x = 0; x < t.largura; x++) {
            size_t i = static_cast<size_t>(y) * t.largura + x;
            cor p = t.px[i];
            unsigned char* o = &r.rgb[i * 3];
            if (p.a < limiar) {
                o[0] = 255;
                o[1] = 0;
                o[2] = 255;
                continue;
            }
            cor c;
            if (fundo) {
                cor f = fundo(x, y);
                c = cor{p.r + f.r * (1 - p.a), p.g + f.g * (1 - p.a), p.b + f.b * (1 - p.a), 1};
            } else
                c = cor{p.r / p.a, p.g / p.a, p.b / p.a, 1};
            o[0] = byte_de(c.r);
            o[1] = byte_de(c.g);
            o[2] = byte_de(c.b);
            longe_do_magenta(o);
        }
    return r;
}

// ---------------------------------------------------------------- output

// A PNG in memory: 8 bits a component, RGB or RGBA, no dates or names in it,
// packed at zlib's `nivel`.
static bool png_em_memoria(int largura, int altura, const unsigned char* px, bool alfa, std::vector<unsigned char>& saida,
                           int nivel = 1)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    saida.clear();
    png_set_write_fn(
        png, &saida,
        [](png_structp p, png_bytep dados, png_size_t n) {
            auto* v = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            v->insert(v->end(), dados, dados + n);
        },
        nullptr);
    png_set_IHDR(png, info, largura, altura, 8, alfa ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // By default the fastest level: the generator runs in every build and
    // writes some 30 MB of pictures, which the default level takes several
    // times as long to pack, for files a sixth smaller.
    png_set_compression_level(png, nivel);
    png_write_info(png, info);
    int canais = alfa ? 4 : 3;
    for (int y = 0; y < altura; y++)
        png_write_row(png, const_cast<png_bytep>(px + static_cast<size_t>(y) * largura * canais));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

static bool gravar_bytes(const std::string& caminho, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(caminho.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

static bool gravar_png(const std::string& caminho, int largura, int altura, const unsigned char* px, bool alfa,
                       int nivel = 1)
{
    std::vector<unsigned char> bytes;
    return png_em_memoria(largura, altura, px, alfa, bytes, nivel) && gravar_bytes(caminho, bytes);
}

// ---------------------------------------------------------------- the window icon

// One colour of the icon and how many pixels have it.
struct cor_contada {
    unsigned char c[3];
    int n;
};

// Median cut: the box with the widest spread of one component is split at the
// pixel-weighted median of that component until there are `maximo` boxes.
// Every tie is broken by the colour itself, so the palette is always the same.
static std::vector<std::array<unsigned char, 3>> paleta_mediana(std::vector<cor_contada> cores, size_t maximo)
{
    struct caixa_cor {
        size_t inicio, fim;  // [inicio, fim) in cores
    };
    auto espalhamento = [&cores](const caixa_cor& k, int& canal) {
        int melhor = -1;
        for (int c = 0; c < 3; c++) {
            int lo = 255, hi = 0;
            for (size_t i = k.inicio; i < k.fim; i++) {
                lo = std::min(lo, int(cores[i].c[c]));
                hi = std::max(hi, int(cores[i].c[c]));
            }
            if (hi - lo > melhor) {
                melhor = hi - lo;
                canal = c;
            }
        }
        return melhor;
    };
    std::vector<caixa_cor> caixas{{0, cores.size()}};
    while (caixas.size() < maximo) {
        size_t escolhida = caixas.size();
        int maior = 0, canal = 0;
        for (size_t k = 0; k < caixas.size(); k++) {
            int c = 0;
            int e = caixas[k].fim - caixas[k].inicio > 1 ? espalhamento(caixas[k], c) : 0;
            if (e > maior) {
                maior = e;
                escolhida = k;
                canal = c;
            }
        }
        if (escolhida == caixas.size())
            break;  // every box holds one colour
        caixa_cor k = caixas[escolhida];
        std::sort(cores.begin() + k.inicio, cores.begin() + k.fim, [canal](const cor_contada& a, const cor_contada& b) {
            if (a.c[canal] != b.c[canal])
                return a.c[canal] < b.c[canal];
            return std::memcmp(a.c, b.c, 3) < 0;
        });
        long total = 0, metade = 0;
        for (size_t i = k.inicio; i < k.fim; i++)
            total += cores[i].n;
        size_t corte = k.inicio + 1;
        for (size_t i = k.inicio; i < k.fim - 1; i++) {
            metade += cores[i].n;
            corte = i + 1;
            if (2 * metade >= total)
                break;
        }
        caixas[escolhida] = {k.inicio, corte};
        caixas.push_back({corte, k.fim});
    }
    std::vector<std::array<unsigned char, 3>> paleta;
    for (const caixa_cor& k : caixas) {
        double soma[3] = {0, 0, 0};
        long n = 0;
        for (size_t i = k.inicio; i < k.fim; i++) {
            for (int c = 0; c < 3; c++)
                soma[c] += double(cores[i].c[c]) * cores[i].n;
            n += cores[i].n;
        }
        std::array<unsigned char, 3> media;
        for (int c = 0; c < 3; c++)
            media[c] = static_cast<unsigned char>(std::lround(soma[c] / n));
        paleta.push_back(media);
    }
    return paleta;
}

// The icon of `lado` pixels as an XPM in a C source, the array named `nome`:
// what the library's X11 port shows as the window icon.  A pixel less than
// half covered is transparent ("None"); the rest keep their own colour,
// reduced to a palette of at most 128.
static bool gravar_icone_xpm(const std::string& caminho, const char* nome, int lado)
{
    tela t = desenhar_icone(lado);
    std::vector<int> rgb(t.px.size(), -1);  // 0xRRGGBB, -1 transparent
    std::vector<cor_contada> cores;
    {
        std::vector<int> vistas;
        for (size_t i = 0; i < t.px.size(); i++) {
            cor p = t.px[i];
            if (p.a < 0.5f)
                continue;
            rgb[i] = byte_de(p.r / p.a) << 16 | byte_de(p.g / p.a) << 8 | byte_de(p.b / p.a);
            vistas.push_back(rgb[i]);
        }
        std::sort(vistas.begin(), vistas.end());
        for (size_t i = 0; i < vistas.size(); i++) {
            if (cores.empty() || (cores.back().c[0] << 16 | cores.back().c[1] << 8 | cores.back().c[2]) != vistas[i])
                cores.push_back({{static_cast<unsigned char>(vistas[i] >> 16), static_cast<unsigned char>(vistas[i] >> 8),
                                  static_cast<unsigned char>(vistas[i])},
                                 0});
            cores.back().n++;
        }
    }
    std::vector<std::array<unsigned char, 3>> paleta = paleta_mediana(cores, 128);

    // Two letters a pixel: "  " is transparent, the palette takes the rest.
    static const char letras[] = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    auto codigo = [](size_t k) { return std::string{letras[k / 64], letras[k % 64]}; };
    FILE* f = std::fopen(caminho.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "/* XPM */\n/* The window icon, written by gerar_arte from the desktop icon's drawing. */\n");
    std::fprintf(f, "const char *const %s[] = {\n\"%d %d %zu 2\",\n\"   c None\",\n", nome, lado, lado, paleta.size() + 1);
    for (size_t k = 0; k < paleta.size(); k++)
        std::fprintf(f, "\"%s c #%02X%02X%02X\",\n", codigo(k).c_str(), paleta[k][0], paleta[k][1], paleta[k][2]);
    for (int y = 0; y < lado; y++) {
        std::string linha;
        for (int x = 0; x < lado; x++) {
            int v = rgb[static_cast<size_t>(y) * lado + x];
            if (v < 0) {
                linha += "  ";
                continue;
            }
            // The nearest colour of the palette.
            size_t melhor = 0;
            long menor = -1;
            for (size_t k = 0; k < paleta.size(); k++) {
                long d = 0;
                for (int c = 0; c < 3; c++) {
                    long e = long((v >> (16 - 8 * c)) & 255) - paleta[k][c];
                    d += e * e;
                }
                if (menor < 0 || d < menor) {
                    menor = d;
                    melhor = k;
                }
            }
            linha += codigo(melhor);
        }
        std::fprintf(f, "\"%s\"%s\n", linha.c_str(), y + 1 < lado ? "," : "");
    }
    std::fprintf(f, "};\n");
    return std::fclose(f) == 0;
}

// ---------------------------------------------------------------- screenshots

static bool gravar_bitmap_png(const std::string& caminho, BITMAP* b)
{
    std::vector<unsigned char> px(static_cast<size_t>(b->w) * b->h * 3);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            int c = getpixel(b, x, y);
            unsigned char* o = &px[(static_cast<size_t>(y) * b->w + x) * 3];
            o[0] = static_cast<unsigned char>(getr(c));
            o[1] = static_cast<unsigned char>(getg(c));
            o[2] = static_cast<unsigned char>(getb(c));
        }
    return gravar_png(caminho, b->w, b->h, px.data(), false);
}

// Pictures of the game for a catalogue: the title menu and a dealt hard table,
// drawn from the datafile just written, the table by the game's own drawing code.
static bool gravar_capturas(const std::string& pasta_arte, const std::string& dat)
{
    set_color_depth(32);
    DATAFILE* dados = load_datafile(dat.c_str());
    if (!dados)
        return false;
    BITMAP* quadro = create_bitmap(LARGURA_TELA, ALTURA_TELA);
    auto imagem = [dados](int k) { return static_cast<BITMAP*>(dados[k].dat); };

    clear_bitmap(quadro);
    blit(imagem(IMG_FUNDO), quadro, 0, 0, 0, 0, LARGURA_TELA, ALTURA_TELA);
    BITMAP* logo = imagem(IMG_LOGO);
    masked_blit(logo, quadro, 0, 0, CENTRO_X - logo->w / 2, LOGO_Y, logo->w, logo->h);
    draw_sprite(quadro, imagem(IMG_JOGAR), JOGAR_MENU_X, JOGAR_MENU_Y);
    draw_sprite(quadro, imagem(IMG_SAIR), SAIR_MENU_X, SAIR_MENU_Y);
    bool ok = gravar_bitmap_png(pasta_arte + "/captura-menu.png", quadro);

    jogo j;
    srand(850000000);  // a fixed deal, so the picture is the same on every run
    distribuir(&j, NIVEL_DIFICIL);
    imprimir_mesa(&j, quadro, imagem(IMG_PAINEL), imagem(IMG_FUNDO), dados);
    imprimir_status(&j, quadro);
    liberar_jogo(&j);
    ok = gravar_bitmap_png(pasta_arte + "/captura-mesa.png", quadro) && ok;

    destroy_bitmap(quadro);
    unload_datafile(dados);
    return ok;
}

// The desktop icon as straight-alpha RGBA bytes, row by row from the top.
static std::vector<unsigned char> icone_rgba(int lado)
{
    tela t = desenhar_icone(lado);
    std::vector<unsigned char> px(t.px.size() * 4);
    for (size_t i = 0; i < t.px.size(); i++) {
        cor p = t.px[i];
        float a = p.a > 0 ? p.a : 1;
        px[i * 4] = byte_de(p.r / a);
        px[i * 4 + 1] = byte_de(p.g / a);
        px[i * 4 + 2] = byte_de(p.b / a);
        px[i * 4 + 3] = byte_de(p.a);
    }
    return px;
}

static void por_16_le(std::vector<unsigned char>& v, unsigned x)
{
    v.push_back(static_cast<unsigned char>(x));
    v.push_back(static_cast<unsigned char>(x >> 8));
}

static void por_32_le(std::vector<unsigned char>& v, unsigned long x)
{
    por_16_le(v, static_cast<unsigned>(x & 0xffff));
    por_16_le(v, static_cast<unsigned>(x >> 16));
}

// One picture of an .ico below 256 pixels, as every Windows reads it: a
// BITMAPINFOHEADER of twice the height, the BGRA pixels bottom row first,
// then the AND mask, one bit a pixel (set where the icon is clear), rows
// padded to 32 bits.
static std::vector<unsigned char> icone_dib(int lado, const std::vector<unsigned char>& rgba)
{
    const size_t linha_mascara = static_cast<size_t>((lado + 31) / 32) * 4;
    std::vector<unsigned char> v;
    por_32_le(v, 40);
    por_32_le(v, lado);
    por_32_le(v, 2ul * lado);
    por_16_le(v, 1);   // planes
    por_16_le(v, 32);  // bits a pixel
    por_32_le(v, 0);   // BI_RGB
    por_32_le(v, static_cast<unsigned long>(lado) * lado * 4 + linha_mascara * lado);
    for (int k = 0; k < 4; k++)
        por_32_le(v, 0);  // resolution and palette: none
    for (int y = lado - 1; y >= 0; y--)
        for (int x = 0; x < lado; x++) {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * lado + x) * 4];
            v.insert(v.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = lado - 1; y >= 0; y--) {
        std::vector<unsigned char> linha(linha_mascara, 0);
        for (int x = 0; x < lado; x++)
            if (rgba[(static_cast<size_t>(y) * lado + x) * 4 + 3] == 0)
                linha[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        v.insert(v.end(), linha.begin(), linha.end());
    }
    return v;
}

// The sizes of the Windows icon, which the desktop icons are among.
static const int LADOS_ICONE[] = {16, 24, 32, 48, 64, 256};
// The sizes the web app manifest names (the browser's install asks for both).
static const int LADOS_ICONE_WEB[] = {192, 512};

// The Windows icon file: every size of the desktop icon, smallest first; the
// 256 one PNG-compressed (as Windows has read it since Vista), the rest DIBs.
// icones[k] is the icon of LADOS_ICONE[k] pixels.
static bool gravar_ico(const std::string& caminho, const std::vector<std::vector<unsigned char>>& icones)
{
    const int n = static_cast<int>(icones.size());
    std::vector<std::vector<unsigned char>> imagens;
    for (int k = 0; k < n; k++) {
        int lado = LADOS_ICONE[k];
        const std::vector<unsigned char>& rgba = icones[k];
        std::vector<unsigned char> dados;
        if (lado == 256) {
            if (!png_em_memoria(lado, lado, rgba.data(), true, dados))
                return false;
        } else
            dados = icone_dib(lado, rgba);
        imagens.push_back(dados);
    }
    std::vector<unsigned char> v;
    por_16_le(v, 0);  // reserved
    por_16_le(v, 1);  // an icon, not a cursor
    por_16_le(v, n);
    unsigned long onde = 6 + 16ul * n;
    for (int k = 0; k < n; k++) {
        v.push_back(static_cast<unsigned char>(LADOS_ICONE[k] % 256));  // 0 stands for 256
        v.push_back(static_cast<unsigned char>(LADOS_ICONE[k] % 256));
        v.push_back(0);  // no palette
        v.push_back(0);
        por_16_le(v, 1);
        por_16_le(v, 32);
        por_32_le(v, imagens[k].size());
        por_32_le(v, onde);
        onde += imagens[k].size();
    }
    for (const auto& img : imagens)
        v.insert(v.end(), img.begin(), img.end());
    return gravar_bytes(caminho, v);
}

// The datafile, plain: the game loads it at every start, and unpacking would
// cost more than reading.  Magic, object count, then each bitmap with its name
// property, 32-bit truecolour stored as R, G, B bytes per pixel: the least that
// keeps every colour, as the 24-bit tag would, but a 32-bit screen takes these
// as they are, where 24-bit ones are converted after loading (bench_imagens:
// a fifth less time for img.dat, more than half less for img2x.dat).  The names
// begin with the entry's index, so a tool that sorts objects by name when it
// saves keeps every picture at its place.
static bool gravar_datafile(const std::string& caminho, const std::vector<entrada>& entradas)
{
    PACKFILE* f = pack_fopen(caminho.c_str(), F_WRITE_NOPACK);
    if (!f)
        return false;
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(static_cast<long>(entradas.size()), f);
    for (size_t k = 0; k < entradas.size(); k++) {
        const entrada& e = entradas[k];
        char indice[8];
        std::snprintf(indice, sizeof indice, "E%02d_", static_cast<int>(k));
        std::string nome = indice;
        for (char c : e.nome)
            nome += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        pack_mputl(DAT_PROPERTY, f);
        pack_mputl(DAT_NAME, f);
        pack_mputl(static_cast<long>(nome.size()), f);
        pack_fwrite(nome.data(), static_cast<long>(nome.size()), f);
        long tamanho = 6 + static_cast<long>(e.img.rgb.size());
        pack_mputl(DAT_BITMAP, f);
        pack_mputl(tamanho, f);
        pack_mputl(tamanho, f);
        pack_mputw(32, f);
        pack_mputw(e.img.largura, f);
        pack_mputw(e.img.altura, f);
        pack_fwrite(e.img.rgb.data(), static_cast<long>(e.img.rgb.size()), f);
    }
    bool ok = !pack_ferror(f);
    return pack_fclose(f) == 0 && ok;
}

// ---------------------------------------------------------------- catalogue

static int entrada_da_face(int posto, int naipe)
{
    // within a rank: hearts, spades, diamonds, clubs
    static const int desvio[] = {0, 1, 3, 0, 2};
    return 4 * (posto - 1) + desvio[naipe];
}

static std::string nome_face(int posto, int naipe)
{
    static const char* postos[] = {"", "as", "2", "3", "4", "5", "6", "7", "8", "9", "10", "valete", "dama", "rei"};
    static const char* naipes[] = {"", "espadas", "paus", "copas", "ouros"};
    return std::string("face_") + postos[posto] + "_" + naipes[naipe];
}

// Every picture of the datafile, in index order, drawn afresh at escala times
// its 1x size.
static std::vector<entrada> desenhar_imagens(int escala)
{
    const float s = static_cast<float>(escala);
    std::vector<entrada> entradas(NUM_IMAGENS);
    std::function<cor(int, int)> proprio;  // masked pictures that keep their own edge colour

    for (int posto = AS; posto <= REI; posto++)
        for (int naipe = ESPADAS; naipe <= OUROS; naipe++) {
            int k = entrada_da_face(posto, naipe);
            entradas[k].nome = nome_face(posto, naipe);
            entradas[k].img = mascarada(desenhar_face(posto, naipe, s), 0.5f, proprio);
        }

    tela feltro = desenhar_feltro(escala);
    cor verde = cor_media(feltro);
    std::function<cor(int, int)> sobre_feltro = [verde](int, int) { return verde; };
    // (ox, oy) in 1x pixels: the felt of this scale at the doubled place
    auto feltro_em = [&feltro, escala](int ox, int oy) {
        return std::function<cor(int, int)>([&feltro, ox, oy, escala](int x, int y) {
            return ler_pixel(feltro, ox * escala + x, oy * escala + y);
        });
    };

    entradas[IMG_PAINEL] = {"painel", opaca(desenhar_painel(feltro, escala))};
    entradas[IMG_VERSO] = {"verso", mascarada(desenhar_verso(s), 0.5f, proprio)};
    entradas[IMG_FUNDO] = {"fundo", opaca(feltro)};
    imagem vazia;
    vazia.largura = vazia.altura = 8 * escala;
    vazia.rgb.assign(static_cast<size_t>(vazia.largura) * vazia.altura * 3, 0);
    entradas[IMG_RESERVA_1] = {"reserva_1", vazia};
    entradas[IMG_RESERVA_2] = {"reserva_2", vazia};

    struct botao {
        int normal, premido;
        const char *nome, *rotulo, *subtitulo;
        int naipes, altura;
    };
    const botao botoes[] = {
        {IMG_DIFICIL, IMG_DIFICIL_PRESS, "dificil", "Difícil", "4 naipes", 4, ALTURA_BOTAO_NIVEL},
        {IMG_MEDIO, IMG_MEDIO_PRESS, "medio", "Médio", "2 naipes", 2, ALTURA_BOTAO_NIVEL},
        {IMG_FACIL, IMG_FACIL_PRESS, "facil", "Fácil", "1 naipe", 1, ALTURA_BOTAO_NIVEL},
        {IMG_JOGAR, IMG_JOGAR_PRESS, "jogar", "Jogar", "", 0, ALTURA_BOTAO},
        {IMG_SAIR, IMG_SAIR_PRESS, "sair", "Sair", "", 0, ALTURA_BOTAO},
        {IMG_VOLTAR, IMG_VOLTAR_PRESS, "voltar", "Voltar", "", 0, ALTURA_BOTAO},
    };
    for (const botao& b : botoes)
        for (bool premido : {false, true})
            entradas[premido ? b.premido : b.normal] = {
                std::string(b.nome) + (premido ? "_premido" : ""),
                mascarada(desenhar_botao(LARGURA_BOTAO, b.altura, b.rotulo, b.subtitulo, b.naipes, premido, escala), 0.3f,
                          sobre_feltro)};

    // The titles lie on the felt at known places: their soft edges are blended with it there.
    entradas[IMG_LOGO] = {"logo", mascarada(desenhar_logo(escala), 0.08f, feltro_em(CENTRO_X - LARGURA_LOGO / 2, LOGO_Y))};
    entradas[IMG_TITULO_NIVEL] = {"titulo_nivel",
                                  mascarada(desenhar_titulo_nivel(escala), 0.08f,
                                            feltro_em(CENTRO_X - LARGURA_TITULO_NIVEL / 2, TITULO_NIVEL_Y))};
    entradas[IMG_GANHOU] = {"ganhou", opaca(desenhar_ganhou(feltro, escala))};
    entradas[IMG_PERDEU] = {"perdeu", opaca(desenhar_perdeu(feltro, escala))};
    return entradas;
}

// The felt's mean colour as #rrggbb: the web page is that colour around the
// table, and the web app manifest names it.
static bool gravar_cor_feltro(const std::string& caminho)
{
    cor verde = cor_media(desenhar_feltro(1));
    char texto[16];
    std::snprintf(texto, sizeof texto, "#%02x%02x%02x\n", byte_de(verde.r), byte_de(verde.g), byte_de(verde.b));
    return gravar_bytes(caminho, std::vector<unsigned char>(texto, texto + std::strlen(texto)));
}

// The pictures of one scale: each as a PNG in pasta_png, all in the datafile dat.
static bool gravar_imagens(int escala, const std::string& pasta_png, const std::string& dat)
{
    std::vector<entrada> entradas = desenhar_imagens(escala);
    mkdir(pasta_png.c_str(), 0755);
    for (int k = 0; k < NUM_IMAGENS; k++) {
        char nome[128];
        std::snprintf(nome, sizeof nome, "/%02d_%s.png", k, entradas[k].nome.c_str());
        const imagem& img = entradas[k].img;
        if (!gravar_png(pasta_png + nome, img.largura, img.altura, img.rgb.data(), false)) {
            std::fprintf(stderr, "gerar_arte: nao gravou %s%s\n", pasta_png.c_str(), nome);
            return false;
        }
    }
    if (!gravar_datafile(dat, entradas)) {
        std::fprintf(stderr, "gerar_arte: nao gravou %s\n", dat.c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: gerar_arte <pasta de saida>\n");
        return 2;
    }
    std::string pasta = argv[1];
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "gerar_arte: Allegro nao iniciou\n");
        return 1;
    }

    std::string pasta_arte = pasta + "/art";
    std::string dat = pasta + "/" + ARQUIVO_IMAGENS;
    mkdir(pasta.c_str(), 0755);
    mkdir(pasta_arte.c_str(), 0755);
    if (!gravar_imagens(1, pasta_arte, dat) || !gravar_imagens(2, pasta_arte + "/2x", pasta + "/" + ARQUIVO_IMAGENS_2X))
        return 1;
    // Every size of the icon as a PNG, for the desktop and to look at.
    std::vector<std::vector<unsigned char>> icones;
    for (int lado : LADOS_ICONE) {
        icones.push_back(icone_rgba(lado));
        if (!gravar_png(pasta_arte + "/velmora-" + std::to_string(lado) + ".png", lado, lado, icones.back().data(), true)) {
            std::fprintf(stderr, "gerar_arte: nao gravou os icones\n");
            return 1;
        }
    }
    // The web page's, packed hard: a browser fetches them over the network.
    for (int lado : LADOS_ICONE_WEB)
        if (!gravar_png(pasta_arte + "/velmora-" + std::to_string(lado) + ".png", lado, lado, icone_rgba(lado).data(), true,
                        9)) {
            std::fprintf(stderr, "gerar_arte: nao gravou os icones da pagina\n");
            return 1;
        }
    if (!gravar_cor_feltro(pasta + "/cor_feltro.txt")) {
        std::fprintf(stderr, "gerar_arte: nao gravou a cor do feltro\n");
        return 1;
    }
    if (!gravar_icone_xpm(pasta + "/velmora_icone.c", "velmora_icone_xpm", 64)) {
        std::fprintf(stderr, "gerar_arte: nao gravou o icone da janela\n");
        return 1;
    }
    if (!gravar_ico(pasta + "/velmora.ico", icones)) {
        std::fprintf(stderr, "gerar_arte: nao gravou o icone do Windows\n");
        return 1;
    }
    encerrar_fontes();
    if (!gravar_capturas(pasta_arte, dat)) {
        std::fprintf(stderr, "gerar_arte: nao gravou as capturas de tela\n");
        return 1;
    }
    return 0;
}
