// The drawing kit: see arte_tela.h.
#include "arte_tela.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

// Each font is a file path opened on first use by abrir_fonte and kept open until encerrar_fontes;
// a path that does not open ends the program with a message.
const char* FONTE_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* FONTE_SANS_NEGRITO = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* FONTE_SERIFA = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const char* FONTE_SERIFA_NEGRITO = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
const char* FONTE_MONO_NEGRITO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// ---------------------------------------------------------------- colours

cor rgb(int r, int g, int b, float a) { return cor{r / 255.0f, g / 255.0f, b / 255.0f, a}; }

cor misturar(cor a, cor b, float t)
{
    return cor{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Both blend toward white or black but keep the colour's own alpha, so the result is only as
// opaque as c was.
cor clarear(cor c, float t) { return misturar(c, cor{1, 1, 1, c.a}, t); }
cor escurecer(cor c, float t) { return misturar(c, cor{0, 0, 0, c.a}, t); }

float limitar(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Smoothstep: 0 at or below a, 1 at or above b, and 3t² − 2t³ between, so v halfway from a to b
// gives 0.5.
float suave(float a, float b, float v)
{
    float t = limitar((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---------------------------------------------------------------- canvas

tela nova_tela(int largura, int altura, cor fundo)
{
    // Canvas pixels are stored premultiplied and row-major at index y·largura + x; fundo is
    // multiplied by its own alpha here, and every compositing routine below relies on that form.
    tela t;
    t.largura = largura;
    t.altura = altura;
    t.px.assign(static_cast<size_t>(largura) * altura,
                cor{fundo.r * fundo.a, fundo.g * fundo.a, fundo.b * fundo.a, fundo.a});
    return t;
}

// Source-over in premultiplied form, d = s + d·(1 − s.a); a source with alpha 0.5 over an opaque
// pixel keeps half of that pixel.
static void compor_premultiplicado(cor& d, cor s)
{
    float k = 1.0f - s.a;
    d.r = s.r + d.r * k;
    d.g = s.g + d.g * k;
    d.b = s.b + d.b * k;
    d.a = s.a + d.a * k;
}

// Takes a straight, not premultiplied, colour; pixels off the canvas and zero coverage are dropped
// without effect.
void compor_pixel(tela& t, int x, int y, cor c, float cobertura)
{
    if (x < 0 || y < 0 || x >= t.largura || y >= t.altura || cobertura <= 0.0f)
        return;
    // Coverage scales the alpha before premultiplying: alpha 0.8 at coverage 0.5 lays a = 0.4 and
    // r, g, b times 0.4.
    float a = c.a * limitar(cobertura, 0.0f, 1.0f);
    compor_premultiplicado(t.px[static_cast<size_t>(y) * t.largura + x], cor{c.r * a, c.g * a, c.b * a, a});
}

// Out-of-range coordinates are clamped to the nearest edge pixel, and the colour comes back
// un-premultiplied; a clear pixel returns clear black rather than dividing by zero.
cor ler_pixel(const tela& t, int x, int y)
{
    x = std::max(0, std::min(t.largura - 1, x));
    y = std::max(0, std::min(t.altura - 1, y));
    cor p = t.px[static_cast<size_t>(y) * t.largura + x];
    if (p.a <= 0.0f)
        return cor{0, 0, 0, 0};
    return cor{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// src must already be premultiplied; opacidade scales all four channels alike, which keeps that
// form, and rows or columns falling outside dst are skipped so a partial overlap works.
void compor_tela(tela& dst, const tela& src, int x, int y, float opacidade)
{
    for (int j = 0; j < src.altura; j++) {
        int yy = y + j;
        if (yy < 0 || yy >= dst.altura)
            continue;
        for (int i = 0; i < src.largura; i++) {
            int xx = x + i;
            if (xx < 0 || xx >= dst.largura)
                continue;
            cor s = src.px[static_cast<size_t>(j) * src.largura + i];
            s = cor{s.r * opacidade, s.g * opacidade, s.b * opacidade, s.a * opacidade};
            compor_premultiplicado(dst.px[static_cast<size_t>(yy) * dst.largura + xx], s);
        }
    }
}

// Bilinear look-up of premultiplied colour; outside the picture is clear.
static cor amostrar(const tela& t, float x, float y)
{
    // Shifting by half a pixel puts pixel centres on whole numbers: x = 10.5 lands on pixel 10
    // with full weight.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    cor soma{0, 0, 0, 0};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            int xx = x0 + i, yy = y0 + j;
            // Neighbours off the picture add nothing, so a picture's border fades to clear instead
            // of repeating.
            if (xx < 0 || yy < 0 || xx >= t.largura || yy >= t.altura)
                continue;
            float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const cor& p = t.px[static_cast<size_t>(yy) * t.largura + xx];
            soma.r += p.r * w;
            soma.g += p.g * w;
            soma.b += p.b * w;
            soma.a += p.a * w;
        }
    return soma;
}

// Half-extents of a w × h rectangle scaled by escala and turned are |cos|·w/2 + |sin|·h/2 and
// |sin|·w/2 + |cos|·h/2, plus 2 pixels for the soft edge and +1 to make x1 and y1 exclusive; a 60
// × 85 card unturned at scale 1 reaches 32 and 44.5.
caixa alcance_girado(const tela& src, float cx, float cy, float angulo, float escala)
{
    float c = std::cos(angulo), s = std::sin(angulo);
    float meia_l = src.largura * 0.5f * escala, meia_a = src.altura * 0.5f * escala;
    float alcance_x = std::fabs(c) * meia_l + std::fabs(s) * meia_a + 2;
    float alcance_y = std::fabs(s) * meia_l + std::fabs(c) * meia_a + 2;
    return caixa{static_cast<int>(cx - alcance_x), static_cast<int>(cy - alcance_y), static_cast<int>(cx + alcance_x) + 1,
                 static_cast<int>(cy + alcance_y) + 1};
}

// dst is treated as a window whose top-left sits at (ox, oy) of a larger plane; only pixels inside
// both that window and the turned box from alcance_girado are visited, each averaging 3 × 3
// subsamples.
void compor_girado(tela& dst, const tela& src, float cx, float cy, float angulo, float escala, int ox, int oy)
{
    float c = std::cos(angulo), s = std::sin(angulo);
    caixa k = alcance_girado(src, cx, cy, angulo, escala);
    int x0 = std::max(ox, k.x0), x1 = std::min(ox + dst.largura, k.x1);
    int y0 = std::max(oy, k.y0), y1 = std::min(oy + dst.altura, k.y1);
    const int n = 3;  // samples per axis, so that the turned edges stay smooth
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            cor soma{0, 0, 0, 0};
            for (int j = 0; j < n; j++)
                for (int i = 0; i < n; i++) {
                    float dx = x + (i + 0.5f) / n - cx, dy = y + (j + 0.5f) / n - cy;
                    // Undoes the turn and the scale: (dx, dy) is rotated by −angulo, divided by
                    // escala, and moved from the centre to src's top-left, so dx = dy = 0 lands on
                    // src's centre.
                    float sx = (c * dx + s * dy) / escala + src.largura * 0.5f;
                    float sy = (-s * dx + c * dy) / escala + src.altura * 0.5f;
                    cor p = amostrar(src, sx, sy);
                    soma.r += p.r;
                    soma.g += p.g;
                    soma.b += p.b;
                    soma.a += p.a;
                }
            // The nine samples are averaged while still premultiplied, then composited over what
            // dst already holds.
            float k = 1.0f / (n * n);
            compor_premultiplicado(dst.px[static_cast<size_t>(y - oy) * dst.largura + x - ox],
                                   cor{soma.r * k, soma.g * k, soma.b * k, soma.a * k});
        }
}

// Reversing the order of a row-major pixel array mirrors both rows and columns, which is a half
// turn; the size is unchanged.
tela girar_180(const tela& t)
{
    tela r = t;
    size_t n = t.px.size();
    for (size_t i = 0; i < n; i++)
        r.px[i] = t.px[n - 1 - i];
    return r;
}

// Averages fator × fator blocks; integer division drops any leftover right columns or bottom rows,
// so 121 pixels wide at fator 2 gives 60. Averaging premultiplied values keeps clear edges from
// darkening.
tela reduzir(const tela& t, int fator)
{
    tela r = nova_tela(t.largura / fator, t.altura / fator, cor{0, 0, 0, 0});
    float k = 1.0f / (fator * fator);
    for (int y = 0; y < r.altura; y++)
        for (int x = 0; x < r.largura; x++) {
            cor soma{0, 0, 0, 0};
            for (int j = 0; j < fator; j++)
                for (int i = 0; i < fator; i++) {
                    const cor& p = t.px[static_cast<size_t>(y * fator + j) * t.largura + x * fator + i];
                    soma.r += p.r;
                    soma.g += p.g;
                    soma.b += p.b;
                    soma.a += p.a;
                }
            r.px[static_cast<size_t>(y) * r.largura + x] = cor{soma.r * k, soma.g * k, soma.b * k, soma.a * k};
        }
    return r;
}

// ---------------------------------------------------------------- shapes

float d_circulo(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Signed distance, negative inside, to a rectangle with corners rounded by raio: q is how far the
// point lies past the box shrunk by raio. For box 0..10, raio 0, point (15, 5): qx = 5, qy = −5,
// result 5.
float d_caixa(float x, float y, float x0, float y0, float x1, float y1, float raio)
{
    float qx = std::fabs(x - (x0 + x1) * 0.5f) - (x1 - x0) * 0.5f + raio;
    float qy = std::fabs(y - (y0 + y1) * 0.5f) - (y1 - y0) * 0.5f + raio;
    float fora = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return fora + std::min(std::max(qx, qy), 0.0f) - raio;
}

// The projection h is clamped to 0..1, so the ends are round and the shape is a capsule of
// half-thickness raio around the segment.
float d_segmento(float x, float y, float ax, float ay, float bx, float by, float raio)
{
    float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
    float h = limitar((px * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return std::hypot(px - ex * h, py - ey * h) - raio;
}

// Distance is the least squared distance to any edge, starting from the first vertex; the sign
// flips each time an edge spans the point's row with the point on one fixed side of it, so an odd
// count leaves it negative, inside.
float d_poligono(float x, float y, std::initializer_list<ponto> lista)
{
    const ponto* v = lista.begin();
    size_t n = lista.size();
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = x - v[i].x, wy = y - v[i].y;
        float h = limitar((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

// k0 is 1 on the ellipse and k1 is its gradient length, so k0(k0 − 1)/k1 estimates the distance;
// it is exact on a circle. At the centre k1 is 0 and the smaller radius is returned, negated.
float d_elipse(float x, float y, float cx, float cy, float rx, float ry)
{
    float px = x - cx, py = y - cy;
    float k0 = std::hypot(px / rx, py / ry);
    float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
    if (k1 <= 0.0f)
        return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

// The box is widened by one pixel and clipped to the canvas; any part of the shape outside it is
// not drawn. A pixel whose centre is 1.5 or more outside is skipped, −1.5 or less is fully
// covered, and only pixels between are supersampled.
void pintar(tela& t, float x0, float y0, float x1, float y1, const campo& d, const tinta& c)
{
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(t.largura, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(t.altura, static_cast<int>(std::ceil(y1)) + 1);
    const int n = 4;
    for (int y = iy0; y < iy1; y++)
        for (int x = ix0; x < ix1; x++) {
            float centro = d(x + 0.5f, y + 0.5f);
            float cobertura;
            if (centro >= 1.5f)
                continue;
            if (centro <= -1.5f)
                cobertura = 1.0f;
            else {
                // Near the edge: sixteen samples, each with its own short ramp.
                cobertura = 0;
                for (int j = 0; j < n; j++)
                    for (int i = 0; i < n; i++)
                        cobertura += limitar(0.5f - d(x + (i + 0.5f) / n, y + (j + 0.5f) / n) * n, 0.0f, 1.0f);
                cobertura /= n * n;
            }
            // The ink is looked up at the pixel centre in canvas coordinates, so gradients given
            // in canvas coordinates line up.
            compor_pixel(t, x, y, c(x + 0.5f, y + 0.5f), cobertura);
        }
}

void pintar(tela& t, float x0, float y0, float x1, float y1, const campo& d, cor c)
{
    pintar(t, x0, y0, x1, y1, d, [c](float, float) { return c; });
}

// Ignores x; gives c0 at or above y0, c1 at or below y1, and a linear blend between.
tinta degrade_vertical(float y0, cor c0, float y1, cor c1)
{
    return [=](float, float y) { return misturar(c0, c1, limitar((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// ---------------------------------------------------------------- text

static FT_Library biblioteca = nullptr;
// Faces cached by path, sharing one FreeType library that abrir_fonte starts on its first call.
static std::map<std::string, FT_Face> faces;

static FT_Face abrir_fonte(const char* caminho)
{
    if (!biblioteca && FT_Init_FreeType(&biblioteca)) {
        std::fprintf(stderr, "gerar_arte: FreeType nao iniciou\n");
        std::exit(1);
    }
    auto achada = faces.find(caminho);
    if (achada != faces.end())
        return achada->second;
    FT_Face f;
    if (FT_New_Face(biblioteca, caminho, 0, &f)) {
        std::fprintf(stderr, "gerar_arte: fonte %s nao abriu (instale fonts-dejavu-core)\n", caminho);
        std::exit(1);
    }
    faces[caminho] = f;
    return f;
}

// Closes every cached face before the library itself; a later abrir_fonte starts the library
// afresh.
void encerrar_fontes()
{
    for (auto& par : faces)
        FT_Done_Face(par.second);
    faces.clear();
    if (biblioteca)
        FT_Done_FreeType(biblioteca);
    biblioteca = nullptr;
}

// The lead byte sets the sequence length and each following byte adds six bits: 0xC3 0xA9 gives (3
// << 6) | 0x29 = 0xE9. A truncated last sequence uses the bytes that remain.
static std::vector<unsigned> decodificar_utf8(const std::string& s)
{
    std::vector<unsigned> r;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp;
        int n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1f; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0f; n = 3; }
        else { cp = c & 0x07; n = 4; }
        for (int k = 1; k < n && i + k < s.size(); k++)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        r.push_back(cp);
        i += n;
    }
    return r;
}

// An empty mask over the rectangle (x0, y0)..(x1, y1), x1 and y1 excluded;
// the empty mask when the rectangle is.
static mascara mascara_vazia(int x0, int y0, int x1, int y1)
{
    mascara m;
    if (x1 <= x0 || y1 <= y0)
        return m;
    m.largura = x1 - x0;
    m.altura = y1 - y0;
    m.ox = x0;
    m.oy = y0;
    m.v.assign(static_cast<size_t>(m.largura) * m.altura, 0.0f);
    return m;
}

// Renders s as a coverage mask in 0..1 whose ox, oy are measured from the pen's start on the
// baseline, so letters above the baseline get negative y. tamanho is in pixels at 72 dpi, escala_x
// stretches glyphs sideways, espaco adds pixels after each glyph, and dica picks light hinting
// over none.
mascara texto(const char* fonte, float tamanho, const std::string& s, float escala_x, float espaco, bool dica)
{
    FT_Face f = abrir_fonte(fonte);
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(tamanho * 64)), 72, 72);
    struct glifo {
        int x, y, l, a, passo;
        std::vector<unsigned char> v;
    };
    std::vector<glifo> glifos;
    // The pen keeps fractional pixels in 26.6 fixed point, 64 units to a pixel, so kerning and
    // advances accumulate without rounding.
    long pena = 0;  // 26.6 pixels
    FT_UInt anterior = 0;
    int cargas = FT_LOAD_RENDER | (dica ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
    for (unsigned cp : decodificar_utf8(s)) {
        FT_UInt indice = FT_Get_Char_Index(f, cp);
        if (anterior && indice && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Set_Transform(f, nullptr, nullptr);
            if (!FT_Get_Kerning(f, anterior, indice, FT_KERNING_UNFITTED, &k))
                pena += std::lround(k.x * escala_x);
        }
        FT_Matrix m = {static_cast<FT_Fixed>(std::lround(escala_x * 65536)), 0, 0, 0x10000};
        // Only the pen's fraction goes into the transform, rendering the glyph at its subpixel
        // offset, while the whole pixels go into gl.x; pena = 650 gives an offset of 10/64 and a
        // whole part of 10.
        FT_Vector delta = {pena & 63, 0};
        FT_Set_Transform(f, &m, &delta);
        // A glyph that fails to load is left out and the pen does not move for it.
        if (FT_Load_Glyph(f, indice, cargas))
            continue;
        FT_GlyphSlot g = f->glyph;
        glifo gl;
        gl.x = static_cast<int>(pena >> 6) + g->bitmap_left;
        gl.y = -g->bitmap_top;
        gl.l = static_cast<int>(g->bitmap.width);
        gl.a = static_cast<int>(g->bitmap.rows);
        // Bitmap rows are stepped by pitch and copied packed as l × a bytes.
        gl.passo = g->bitmap.pitch;
        for (int j = 0; j < gl.a; j++)
            for (int i = 0; i < gl.l; i++)
                gl.v.push_back(g->bitmap.buffer[j * gl.passo + i]);
        glifos.push_back(gl);
        pena += g->advance.x + std::lround(espaco * 64);
        anterior = indice;
    }
    // Leaves the shared, cached face without this call's stretch and offset.
    FT_Set_Transform(f, nullptr, nullptr);
    // Union of the glyph bitmaps, skipping empty ones such as a space; with no ink the box stays
    // inverted and mascara_vazia returns an empty mask.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (const glifo& g : glifos) {
        if (g.l == 0 || g.a == 0)
            continue;
        x0 = std::min(x0, g.x);
        y0 = std::min(y0, g.y);
        x1 = std::max(x1, g.x + g.l);
        y1 = std::max(y1, g.y + g.a);
    }
    mascara m = mascara_vazia(x0, y0, x1, y1);
    if (m.v.empty())
        return m;
    for (const glifo& g : glifos)
        for (int j = 0; j < g.a; j++)
            for (int i = 0; i < g.l; i++) {
                float& alvo = m.v[static_cast<size_t>(g.y - y0 + j) * m.largura + (g.x - x0 + i)];
                // Where glyphs overlap, their coverage adds and is capped at 1.
                alvo = std::min(1.0f, alvo + g.v[static_cast<size_t>(j) * g.l + i] / 255.0f);
            }
    return m;
}

// Tight box of cells above 0.02 in the mask's own coordinates, x1 and y1 exclusive; the faint
// fringe below that is ignored, and a mask with no ink gives all zeros.
caixa tinta_de(const mascara& m)
{
    caixa c{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (int j = 0; j < m.altura; j++)
        for (int i = 0; i < m.largura; i++)
            if (m.v[static_cast<size_t>(j) * m.largura + i] > 0.02f) {
                c.x0 = std::min(c.x0, i + m.ox);
                c.y0 = std::min(c.y0, j + m.oy);
                c.x1 = std::max(c.x1, i + m.ox + 1);
                c.y1 = std::max(c.y1, j + m.oy + 1);
            }
    if (c.x1 < c.x0)
        c = caixa{0, 0, 0, 0};
    return c;
}

// An empty mask as big as `m` plus `margem` on every side, lying where `m` lies.
static mascara mascara_vazia_com_margem(const mascara& m, int margem)
{
    return mascara_vazia(m.ox - margem, m.oy - margem, m.ox + m.largura + margem, m.oy + m.altura + margem);
}

// Grows the mask with a round pen: each cell takes the largest min(weight, coverage) over its
// neighbours, weight being 1 within raio and falling to 0 over one pixel. A margin of r =
// ceil(raio) + 1 keeps the growth uncut; raio 3 gives r = 4 and a 9 × 9 pen.
mascara dilatar(const mascara& m, float raio)
{
    int r = static_cast<int>(std::ceil(raio)) + 1;
    mascara d = mascara_vazia_com_margem(m, r);
    // How much of each neighbour the round pen takes in, worked out once.
    const int lado = 2 * r + 1;
    std::vector<float> pesos(static_cast<size_t>(lado) * lado);
    for (int dj = -r; dj <= r; dj++)
        for (int di = -r; di <= r; di++)
            pesos[static_cast<size_t>(dj + r) * lado + di + r] =
                limitar(raio + 0.5f - std::hypot(static_cast<float>(di), static_cast<float>(dj)), 0.0f, 1.0f);
    for (int j = 0; j < d.altura; j++)
        for (int i = 0; i < d.largura; i++) {
            float melhor = 0;
            for (int dj = -r; dj <= r; dj++)
                for (int di = -r; di <= r; di++) {
                    float peso = pesos[static_cast<size_t>(dj + r) * lado + di + r];
                    // min(peso, …) can never exceed peso, so a neighbour whose weight does not
                    // beat the best so far cannot change the result.
                    if (peso <= melhor)
                        continue;
                    // The margin shifts coordinates: cell (i, j) of d lies over cell (i − r, j −
                    // r) of m.
                    int si = i + di - r, sj = j + dj - r;
                    if (si < 0 || sj < 0 || si >= m.largura || sj >= m.altura)
                        continue;
                    melhor = std::max(melhor, std::min(peso, m.v[static_cast<size_t>(sj) * m.largura + si]));
                }
            d.v[static_cast<size_t>(j) * d.largura + i] = melhor;
        }
    return d;
}

// Each of the three passes spreads by raio, hence a margin of 3·raio. Cells beyond the edge count
// as zero while k always divides by the full width 2·raio + 1, so values near the edge fall off;
// raio 0 leaves the mask unchanged.
mascara borrar(const mascara& m, int raio)
{
    // Three box passes each way come close to a gaussian.
    int margem = 3 * raio;
    mascara b = mascara_vazia_com_margem(m, margem);
    for (int j = 0; j < m.altura; j++)
        for (int i = 0; i < m.largura; i++)
            b.v[static_cast<size_t>(j + margem) * b.largura + i + margem] = m.v[static_cast<size_t>(j) * m.largura + i];
    // tmp holds the horizontal pass so the vertical one reads it whole, not half overwritten.
    std::vector<float> tmp(b.v.size());
    float k = 1.0f / (2 * raio + 1);
    for (int passo = 0; passo < 3; passo++) {
        for (int j = 0; j < b.altura; j++)
            for (int i = 0; i < b.largura; i++) {
                float s = 0;
                for (int d = -raio; d <= raio; d++) {
                    int ii = i + d;
                    if (ii >= 0 && ii < b.largura)
                        s += b.v[static_cast<size_t>(j) * b.largura + ii];
                }
                tmp[static_cast<size_t>(j) * b.largura + i] = s * k;
            }
        for (int j = 0; j < b.altura; j++)
            for (int i = 0; i < b.largura; i++) {
                float s = 0;
                for (int d = -raio; d <= raio; d++) {
                    int jj = j + d;
                    if (jj >= 0 && jj < b.altura)
                        s += tmp[static_cast<size_t>(jj) * b.largura + i];
                }
                b.v[static_cast<size_t>(j) * b.largura + i] = s * k;
            }
    }
    return b;
}

// (x, y) is where the mask's origin lands, so cell (i, j) goes to (x + ox + i, y + oy + j); the
// ink is sampled there in canvas coordinates and coverage is scaled by opacidade.
void pintar_mascara(tela& t, const mascara& m, int x, int y, const tinta& c, float opacidade)
{
    for (int j = 0; j < m.altura; j++)
        for (int i = 0; i < m.largura; i++) {
            float v = m.v[static_cast<size_t>(j) * m.largura + i];
            if (v <= 0.0f)
                continue;
            int xx = x + m.ox + i, yy = y + m.oy + j;
            compor_pixel(t, xx, yy, c(xx + 0.5f, yy + 0.5f), v * opacidade);
        }
}

void pintar_mascara(tela& t, const mascara& m, int x, int y, cor c, float opacidade)
{
    pintar_mascara(t, m, x, y, [c](float, float) { return c; }, opacidade);
}

// Centres the ink box, not the whole mask, on (cx, cy), rounding to whole pixels so the rendered
// glyph edges stay as they were.
void centrar_mascara(tela& t, const mascara& m, float cx, float cy, const tinta& c)
{
    caixa b = tinta_de(m);
    int x = static_cast<int>(std::lround(cx - (b.x0 + b.x1) * 0.5f));
    int y = static_cast<int>(std::lround(cy - (b.y0 + b.y1) * 0.5f));
    pintar_mascara(t, m, x, y, c);
}

void centrar_mascara(tela& t, const mascara& m, float cx, float cy, cor c)
{
    centrar_mascara(t, m, cx, cy, [c](float, float) { return c; });
}

// Stored pixels are premultiplied, so alpha is coverage; the mask's ox, oy put it back at the same
// canvas coordinates. A fully clear picture leaves the box inverted and gives an empty mask.
mascara alfa_de(const tela& t)
{
    // Only the covered rectangle: a shadow blurred over a whole screen would
    // spend nearly all its time on nothing.
    int x0 = t.largura, y0 = t.altura, x1 = 0, y1 = 0;
    for (int y = 0; y < t.altura; y++)
        for (int x = 0; x < t.largura; x++)
            if (t.px[static_cast<size_t>(y) * t.largura + x].a > 0.0f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    mascara m = mascara_vazia(x0, y0, x1, y1);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            m.v[static_cast<size_t>(y - y0) * m.largura + x - x0] = t.px[static_cast<size_t>(y) * t.largura + x].a;
    return m;
}

// ---------------------------------------------------------------- noise

static uint32_t misturar_bits(uint32_t x)
{
    // Xor-shifts and multiplies spread every input bit across the whole output.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Deterministic for each (x, y, semente); the top 24 bits divided by 2^24 give a value in [0, 1)
// that a float holds exactly.
float ruido_hash(int x, int y, uint32_t semente)
{
    uint32_t h = misturar_bits(static_cast<uint32_t>(x) * 0x9e3779b1U ^ misturar_bits(static_cast<uint32_t>(y) + semente * 0x85ebca6bU));
    return (h >> 8) / 16777216.0f;
}

// Value noise: hashes at the four surrounding lattice points blended with smoothstep weights, so
// the result is continuous and equals the hash exactly at whole coordinates.
float ruido_valor(float x, float y, uint32_t semente)
{
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = ruido_hash(ix, iy, semente), b = ruido_hash(ix + 1, iy, semente);
    float c = ruido_hash(ix, iy + 1, semente), d = ruido_hash(ix + 1, iy + 1, semente);
    // Bilinear form expanded: fx = fy = 0 gives a, fx = 1 with fy = 0 gives b, and both 1 give d.
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// Each octave doubles the frequency by 2.03, halves the weight and shifts the seed by 101;
// dividing by the summed weights keeps the result in 0..1, as 4 octaves weigh 0.5 + 0.25 + 0.125 +
// 0.0625 = 0.9375.
float ruido_fractal(float x, float y, int oitavas, uint32_t semente)
{
    float soma = 0, peso = 0.5f, total = 0;
    for (int o = 0; o < oitavas; o++) {
        soma += ruido_valor(x, y, semente + o * 101) * peso;
        total += peso;
        x *= 2.03f;
        y *= 2.03f;
        peso *= 0.5f;
    }
    return soma / total;
}
