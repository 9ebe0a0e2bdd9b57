// The drawing kit of the artwork generator: a floating-point canvas, shapes
// given by signed distance (so every edge comes out anti-aliased), text set
// with FreeType, and a few ways of laying one picture over another.
#ifndef ARTE_TELA_H
#define ARTE_TELA_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A colour with straight alpha, every component 0..1.
struct cor {
    float r, g, b, a;
};

// Pixels are kept premultiplied so that layers compose with a plain "over".
struct tela {
    int largura = 0;
    int altura = 0;
    std::vector<cor> px;
};

// How much of each pixel a text or shape covers.  (ox, oy) is where the
// mask's first pixel lies relative to the point it is placed at (for text:
// the pen start on the baseline).
struct mascara {
    int largura = 0;
    int altura = 0;
    int ox = 0;
    int oy = 0;
    std::vector<float> v;
};

struct ponto {
    float x, y;
};

// Ink rectangle of a mask, relative to its placing point; x1, y1 excluded.
struct caixa {
    int x0, y0, x1, y1;
};

typedef std::function<float(float, float)> campo;  // signed distance in pixels, < 0 inside
typedef std::function<cor(float, float)> tinta;    // colour at a canvas point

// ---------------------------------------------------------------- colours
cor rgb(int r, int g, int b, float a = 1.0f);
cor misturar(cor a, cor b, float t);
cor clarear(cor c, float t);
cor escurecer(cor c, float t);
float limitar(float v, float lo, float hi);
float suave(float a, float b, float v);  // smoothstep

// ---------------------------------------------------------------- canvas
tela nova_tela(int largura, int altura, cor fundo);
void compor_pixel(tela& t, int x, int y, cor c, float cobertura);
cor ler_pixel(const tela& t, int x, int y);  // straight alpha
// Lays src over dst with its corner at (x, y), no resampling.
void compor_tela(tela& dst, const tela& src, int x, int y, float opacidade = 1.0f);
// Lays src over dst turned by angulo (radians) and scaled, its centre at (cx, cy).
// dst may be a part of a bigger picture, whose pixels from (ox, oy) it holds;
// (cx, cy) is in the bigger picture's pixels.
void compor_girado(tela& dst, const tela& src, float cx, float cy, float angulo, float escala, int ox = 0, int oy = 0);
// The pixels that compor_girado may touch, x1 and y1 excluded.
caixa alcance_girado(const tela& src, float cx, float cy, float angulo, float escala);
tela girar_180(const tela& t);
tela reduzir(const tela& t, int fator);  // box filter

// ---------------------------------------------------------------- shapes
float d_circulo(float x, float y, float cx, float cy, float r);
float d_caixa(float x, float y, float x0, float y0, float x1, float y1, float raio);
float d_segmento(float x, float y, float ax, float ay, float bx, float by, float raio);
// The corners in order; a list, not a vector, because it is built at every
// sample and a vector would go to the heap each time.
float d_poligono(float x, float y, std::initializer_list<ponto> p);
float d_elipse(float x, float y, float cx, float cy, float rx, float ry);
inline float d_uniao(float a, float b) { return a < b ? a : b; }
inline float d_intersecao(float a, float b) { return a > b ? a : b; }
inline float d_menos(float a, float b) { return a > -b ? a : -b; }

// Paints the shape within the rectangle (x0, y0)..(x1, y1).
void pintar(tela& t, float x0, float y0, float x1, float y1, const campo& d, const tinta& c);
void pintar(tela& t, float x0, float y0, float x1, float y1, const campo& d, cor c);
tinta degrade_vertical(float y0, cor c0, float y1, cor c1);

// ---------------------------------------------------------------- masks and text
extern const char* FONTE_SANS;
extern const char* FONTE_SANS_NEGRITO;
extern const char* FONTE_SERIFA;
extern const char* FONTE_SERIFA_NEGRITO;
extern const char* FONTE_MONO_NEGRITO;

// Sets s in the font at tamanho pixels per em; escala_x narrows or widens the
// letters, espaco adds pixels between them.  Small text is hinted so it stays sharp.
mascara texto(const char* fonte, float tamanho, const std::string& s, float escala_x = 1.0f,
              float espaco = 0.0f, bool dica = true);
caixa tinta_de(const mascara& m);
mascara dilatar(const mascara& m, float raio);
mascara borrar(const mascara& m, int raio);
void pintar_mascara(tela& t, const mascara& m, int x, int y, const tinta& c, float opacidade = 1.0f);
void pintar_mascara(tela& t, const mascara& m, int x, int y, cor c, float opacidade = 1.0f);
// Places a mask so that its ink is centred on (cx, cy).
void centrar_mascara(tela& t, const mascara& m, float cx, float cy, const tinta& c);
void centrar_mascara(tela& t, const mascara& m, float cx, float cy, cor c);
// The coverage of a picture, to cast its shadow: the rectangle it covers,
// lying where it lies in the picture.
mascara alfa_de(const tela& t);
void encerrar_fontes();

// ---------------------------------------------------------------- noise
float ruido_hash(int x, int y, uint32_t semente);        // 0..1, one value per lattice point
float ruido_valor(float x, float y, uint32_t semente);   // smooth 0..1
float ruido_fractal(float x, float y, int oitavas, uint32_t semente);

#endif
