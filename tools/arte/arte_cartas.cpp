// The cards: see arte_cartas.h.
#include "arte_cartas.h"

#include "constantes.h"

#include <algorithm>
#include <cmath>
#include <string>

// ---------------------------------------------------------------- suit symbols

cor cor_naipe(int naipe)
{
    return (naipe == COPAS || naipe == OUROS) ? rgb(202, 24, 40) : rgb(24, 24, 32);
}

static ponto tangente(ponto c, float r, ponto p, bool esquerda)
{
    float dx = p.x - c.x, dy = p.y - c.y;
    float l = std::hypot(dx, dy);
    float th = std::atan2(dy, dx), al = std::acos(r / l);
    ponto a{c.x + r * std::cos(th + al), c.y + r * std::sin(th + al)};
    ponto b{c.x + r * std::cos(th - al), c.y + r * std::sin(th - al)};
    return ((a.x < b.x) == esquerda) ? a : b;
}

// Two lobes and the point they run down to: the heart, and upside down the spade's blade.
static float d_lobos(float u, float v, float cy, float r, float ponta_y)
{
    ponto e{-0.235f, cy}, d{0.235f, cy}, p{0.0f, ponta_y};
    ponto te = tangente(e, r, p, true), td = tangente(d, r, p, false);
    float lobos = d_uniao(d_circulo(u, v, e.x, e.y, r), d_circulo(u, v, d.x, d.y, r));
    return d_uniao(lobos, d_poligono(u, v, {p, td, d, e, te}));
}

// The flared stem under a spade or a club, from y0 down to the foot.
static float d_haste(float u, float v, float y0)
{
    return d_poligono(u, v, {{-0.03f, y0}, {0.03f, y0}, {0.06f, 0.30f}, {0.12f, 0.43f}, {0.21f, 0.5f},
                             {-0.21f, 0.5f}, {-0.12f, 0.43f}, {-0.06f, 0.30f}});
}

float d_naipe(int naipe, float x, float y, float cx, float cy, float tamanho, bool invertido)
{
    float u = (x - cx) / tamanho, v = (y - cy) / tamanho;
    if (invertido) {
        u = -u;
        v = -v;
    }
    float d;
    switch (naipe) {
    case COPAS:
        d = d_lobos(u, v, -0.2f, 0.265f, 0.5f);
        break;
    case ESPADAS:
        // The blade is a heart turned over; its lobes sit low to leave room for the stem.
        d = d_uniao(d_lobos(u, -v, -0.08f, 0.25f, 0.5f), d_haste(u, v, 0.1f));
        break;
    case PAUS:
        d = d_uniao(d_uniao(d_circulo(u, v, 0.0f, -0.275f, 0.215f), d_circulo(u, v, -0.25f, 0.06f, 0.215f)),
                    d_uniao(d_circulo(u, v, 0.25f, 0.06f, 0.215f), d_circulo(u, v, 0.0f, -0.02f, 0.13f)));
        d = d_uniao(d, d_haste(u, v, 0.0f));
        break;
    default:
        // Sides bowed in a little, as on printed cards.
        d = d_poligono(u, v, {{0.0f, -0.5f}, {0.175f, -0.215f}, {0.39f, 0.0f}, {0.175f, 0.215f},
                              {0.0f, 0.5f}, {-0.175f, 0.215f}, {-0.39f, 0.0f}, {-0.175f, -0.215f}});
        break;
    }
    return d * tamanho;
}

void pintar_naipe(tela& t, int naipe, float cx, float cy, float tamanho, bool invertido, cor c)
{
    float m = tamanho * 0.55f;
    pintar(t, cx - m, cy - m, cx + m, cy + m,
           [=](float x, float y) { return d_naipe(naipe, x, y, cx, cy, tamanho, invertido); }, c);
}

// ---------------------------------------------------------------- card body

static const cor COR_BORDA = {0.22f, 0.22f, 0.26f, 1.0f};

// The rounded body every card shares: a thin dark edge round an ivory face.
static tela corpo_carta(float s, cor claro, cor escuro)
{
    int l = static_cast<int>(std::lround(LARGURA_CARTA * s)), a = static_cast<int>(std::lround(ALTURA_CARTA * s));
    tela t = nova_tela(l, a, cor{0, 0, 0, 0});
    float fl = static_cast<float>(l), fa = static_cast<float>(a);
    pintar(t, 0, 0, fl, fa, [=](float x, float y) { return d_caixa(x, y, 0, 0, fl, fa, 4.5f * s); }, COR_BORDA);
    pintar(t, 0, 0, fl, fa, [=](float x, float y) { return d_caixa(x, y, s, s, fl - s, fa - s, 3.6f * s); },
           degrade_vertical(0, claro, fa, escuro));
    return t;
}

static const char* nome_posto(int posto)
{
    static const char* nomes[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return nomes[posto];
}

// Rank over suit in the top-left corner: all that shows of a card in a column.
static void desenhar_indice(tela& t, int posto, int naipe, float s)
{
    cor c = cor_naipe(naipe);
    bool dez = posto == 10;
    // The jack of the mono face stands on the baseline; the others' J hangs into the suit below.
    const char* fonte = posto == 11 ? FONTE_MONO_NEGRITO : FONTE_SANS_NEGRITO;
    mascara m = texto(fonte, 14.5f * s, nome_posto(posto), dez ? 0.64f : 0.92f, dez ? -0.6f * s : 0.0f);
    caixa b = tinta_de(m);
    float cx = 8.6f * s;
    int x = static_cast<int>(std::lround(cx - (b.x0 + b.x1) * 0.5f));
    int y = static_cast<int>(std::lround(3.0f * s)) - b.y0;
    pintar_mascara(t, m, x, y, c);
    pintar_naipe(t, naipe, cx, 21.0f * s, 9.6f * s, false, c);
}

// ---------------------------------------------------------------- pips

struct pip {
    char coluna;  // 'L', 'C' or 'R'
    int linha;    // twelfths of the way from the top row to the bottom row
};

static std::vector<pip> disposicao(int posto)
{
    switch (posto) {
    case 2: return {{'C', 0}, {'C', 12}};
    case 3: return {{'C', 0}, {'C', 6}, {'C', 12}};
    case 4: return {{'L', 0}, {'R', 0}, {'L', 12}, {'R', 12}};
    case 5: return {{'L', 0}, {'R', 0}, {'C', 6}, {'L', 12}, {'R', 12}};
    case 6: return {{'L', 0}, {'R', 0}, {'L', 6}, {'R', 6}, {'L', 12}, {'R', 12}};
    case 7: return {{'L', 0}, {'R', 0}, {'C', 3}, {'L', 6}, {'R', 6}, {'L', 12}, {'R', 12}};
    case 8: return {{'L', 0}, {'R', 0}, {'C', 3}, {'L', 6}, {'R', 6}, {'C', 9}, {'L', 12}, {'R', 12}};
    case 9:
        return {{'L', 0}, {'R', 0}, {'L', 4}, {'R', 4}, {'C', 6}, {'L', 8}, {'R', 8}, {'L', 12}, {'R', 12}};
    default:
        return {{'L', 0}, {'R', 0}, {'C', 2}, {'L', 4}, {'R', 4}, {'L', 8}, {'R', 8}, {'C', 10}, {'L', 12}, {'R', 12}};
    }
}

static void desenhar_pips(tela& t, int posto, int naipe, float s)
{
    const float topo = 13.5f, base = 71.5f;
    // The crowded nine and ten get smaller pips set wider, so that no two touch.
    float tamanho = posto >= 9 ? 9.4f : 10.8f;
    float lado = posto >= 9 ? 9.4f : 8.8f;
    for (const pip& p : disposicao(posto)) {
        float x = p.coluna == 'L' ? 30.0f - lado : (p.coluna == 'R' ? 30.0f + lado : 30.0f);
        float y = topo + (base - topo) * p.linha / 12.0f;
        pintar_naipe(t, naipe, x * s, y * s, tamanho * s, p.linha > 6, cor_naipe(naipe));
    }
}

static void desenhar_as(tela& t, int naipe, float s)
{
    float cx = 30.0f * s, cy = 42.5f * s;
    cor c = cor_naipe(naipe);
    if (naipe == ESPADAS) {
        // The ace of spades is the showpiece of the pack: a bigger blade and a ring round it.
        float tam = 34.0f * s;
        pintar(t, cx - tam, cy - tam, cx + tam, cy + tam,
               [=](float x, float y) {
                   return std::fabs(d_naipe(ESPADAS, x, y, cx, cy, tam, false) - 2.4f * s) - 0.55f * s;
               },
               c);
        pintar_naipe(t, ESPADAS, cx, cy, tam, false, c);
        pintar_naipe(t, ESPADAS, cx, cy + 2.0f * s, 8.0f * s, false, rgb(250, 248, 240));
    } else
        pintar_naipe(t, naipe, cx, cy, 26.0f * s, false, c);
}

// ---------------------------------------------------------------- court cards

static const cor OURO = {0.91f, 0.71f, 0.20f, 1.0f};
static const cor PELE = {0.97f, 0.84f, 0.69f, 1.0f};
static const cor TRACO = {0.16f, 0.12f, 0.12f, 1.0f};

typedef std::function<float(float, float)> campo_u;  // distance in card units, card units in

// The figure's upper half, drawn in card units and cut at the middle line so
// that the half turned over completes it, as on a double-headed court card.
static void desenhar_figura(tela& t, int posto, int naipe, float s)
{
    const float meio = ALTURA_CARTA * 0.5f;
    bool vermelho = naipe == COPAS || naipe == OUROS;
    cor manto = vermelho ? rgb(192, 32, 44) : rgb(38, 72, 168);
    cor outro = vermelho ? rgb(38, 72, 168) : rgb(192, 32, 44);
    auto forma = [&](const campo_u& f, cor c, bool contorno) {
        campo_u cortado = [&](float u, float v) { return std::max(f(u, v), v - meio); };
        if (contorno)
            pintar(t, 14 * s, 5 * s, 46 * s, (meio + 1) * s,
                   [&](float x, float y) { return (cortado(x / s, y / s) - 0.5f) * s; }, TRACO);
        pintar(t, 14 * s, 5 * s, 46 * s, (meio + 1) * s, [&](float x, float y) { return cortado(x / s, y / s) * s; }, c);
    };

    // hair behind the head
    cor cabelo = posto == REI ? rgb(150, 120, 90) : (posto == 12 ? rgb(226, 172, 62) : rgb(120, 68, 30));
    if (posto == 12)
        forma([](float u, float v) { return d_elipse(u, v, 30, 23.5f, 6.2f, 7.8f); }, cabelo, true);
    else
        forma([](float u, float v) { return d_elipse(u, v, 30, 20.8f, 5.0f, 5.6f); }, cabelo, true);

    // robe, with a gold band down the front and the other colour on the sleeves
    campo_u corpo = [](float u, float v) {
        return d_poligono(u, v, {{18.5f, 44}, {18.5f, 32.5f}, {21.5f, 28.5f}, {38.5f, 28.5f}, {41.5f, 32.5f}, {41.5f, 44}});
    };
    forma(corpo, manto, true);
    forma([&](float u, float v) { return d_intersecao(corpo(u, v), std::fabs(u - 30) - 7.5f < 0 ? 1.0f : -1.0f); },
          outro, false);
    forma([&](float u, float v) { return d_intersecao(corpo(u, v), d_caixa(u, v, 28.3f, 28, 31.7f, 45, 0)); }, OURO,
          false);
    for (int k = 0; k < 3; k++) {
        float y = 33.0f + 3.5f * k;
        forma([=](float u, float v) { return d_circulo(u, v, 30, y, 0.75f); }, manto, false);
    }
    // collar: ermine for the king, a necklace for the queen, a ruff for the jack
    if (posto == REI) {
        forma([](float u, float v) { return d_elipse(u, v, 30, 29.2f, 7.5f, 2.3f); }, rgb(250, 250, 246), true);
        for (int k = -2; k <= 2; k++) {
            float x = 30 + 2.6f * k;
            forma([=](float u, float v) { return d_elipse(u, v, x, 29.4f, 0.35f, 0.8f); }, TRACO, false);
        }
    } else if (posto == 12) {
        forma([](float u, float v) { return std::fabs(d_elipse(u, v, 30, 28.2f, 4.2f, 2.6f)) - 0.45f; }, OURO, false);
    } else {
        forma([](float u, float v) { return d_elipse(u, v, 30, 28.8f, 5.2f, 1.8f); }, rgb(250, 250, 246), true);
    }
    // neck and face
    forma([](float u, float v) { return d_caixa(u, v, 28.6f, 24.5f, 31.4f, 28.2f, 0.5f); }, PELE, false);
    forma([](float u, float v) { return d_elipse(u, v, 30, 21.6f, 3.8f, 4.5f); }, PELE, true);
    if (posto == REI) {
        forma([](float u, float v) { return d_intersecao(d_elipse(u, v, 30, 24.4f, 4.0f, 3.2f), 22.8f - v); }, cabelo,
              true);
        forma([](float u, float v) { return d_segmento(u, v, 28.6f, 23.2f, 31.4f, 23.2f, 0.55f); }, cabelo, false);
    } else {
        forma([](float u, float v) { return d_segmento(u, v, 29.3f, 24.2f, 30.7f, 24.2f, 0.35f); }, rgb(200, 50, 60),
              false);
    }
    forma([](float u, float v) { return d_uniao(d_circulo(u, v, 28.5f, 21.0f, 0.55f), d_circulo(u, v, 31.5f, 21.0f, 0.55f)); },
          TRACO, false);

    // headwear
    if (posto == REI) {
        campo_u coroa = [](float u, float v) {
            return d_poligono(u, v, {{25.4f, 18.3f}, {25.0f, 11.0f}, {27.6f, 14.2f}, {30.0f, 9.6f}, {32.4f, 14.2f},
                                     {35.0f, 11.0f}, {34.6f, 18.3f}});
        };
        forma(coroa, OURO, true);
        forma([](float u, float v) { return d_circulo(u, v, 30, 16.2f, 0.9f); }, outro, false);
    } else if (posto == 12) {
        forma([](float u, float v) {
            return d_poligono(u, v, {{26.0f, 17.6f}, {26.2f, 14.0f}, {28.0f, 15.6f}, {30.0f, 12.4f}, {32.0f, 15.6f},
                                     {33.8f, 14.0f}, {34.0f, 17.6f}});
        }, OURO, true);
        forma([](float u, float v) { return d_circulo(u, v, 30, 16.1f, 0.8f); }, outro, false);
    } else {
        forma([](float u, float v) { return d_segmento(u, v, 33.5f, 15.5f, 37.5f, 9.5f, 1.0f); }, rgb(250, 250, 246),
              true);
        forma([](float u, float v) { return d_elipse(u, v, 30, 16.6f, 5.8f, 2.8f); }, outro, true);
        forma([](float u, float v) { return d_caixa(u, v, 24.6f, 17.2f, 35.4f, 18.6f, 0.4f); }, OURO, true);
    }

    // what each holds: the king a sword, the queen a flower, the jack a halberd
    if (posto == REI) {
        forma([](float u, float v) { return d_segmento(u, v, 39.6f, 8.5f, 39.6f, 29.0f, 0.7f); }, rgb(214, 218, 226), true);
        forma([](float u, float v) { return d_segmento(u, v, 37.4f, 27.5f, 41.8f, 27.5f, 0.6f); }, OURO, true);
        forma([](float u, float v) { return d_circulo(u, v, 39.6f, 31.0f, 1.4f); }, PELE, true);
    } else if (posto == 12) {
        forma([](float u, float v) { return d_segmento(u, v, 21.6f, 33.0f, 22.6f, 25.5f, 0.35f); }, rgb(40, 130, 60), false);
        forma([](float u, float v) { return d_circulo(u, v, 22.6f, 24.6f, 1.6f); }, outro, true);
        forma([](float u, float v) { return d_circulo(u, v, 22.6f, 24.6f, 0.6f); }, OURO, false);
        forma([](float u, float v) { return d_circulo(u, v, 21.6f, 33.2f, 1.3f); }, PELE, true);
    } else {
        forma([](float u, float v) { return d_segmento(u, v, 39.8f, 9.0f, 39.8f, 31.0f, 0.5f); }, rgb(130, 85, 40), true);
        forma([](float u, float v) {
            return d_poligono(u, v, {{39.8f, 9.5f}, {42.6f, 11.0f}, {42.6f, 14.6f}, {39.8f, 13.4f}});
        }, rgb(214, 218, 226), true);
        forma([](float u, float v) { return d_circulo(u, v, 39.8f, 31.2f, 1.3f); }, PELE, true);
    }
    // the suit beside the head, so the picture names its suit too
    pintar_naipe(t, naipe, 20.4f * s, 11.6f * s, 6.4f * s, false, cor_naipe(naipe));
}

static void desenhar_corte(tela& t, int posto, int naipe, float s)
{
    const float x0 = 15.0f, y0 = 6.0f, x1 = 45.0f, y1 = 79.0f;
    cor moldura = cor_naipe(naipe);
    pintar(t, x0 * s, y0 * s, x1 * s, y1 * s, [=](float x, float y) { return d_caixa(x, y, x0 * s, y0 * s, x1 * s, y1 * s, 1.2f * s); },
           moldura);
    pintar(t, x0 * s, y0 * s, x1 * s, y1 * s,
           [=](float x, float y) { return d_caixa(x, y, (x0 + 0.9f) * s, (y0 + 0.9f) * s, (x1 - 0.9f) * s, (y1 - 0.9f) * s, 0.6f * s); },
           rgb(252, 244, 222));
    tela figura = nova_tela(t.largura, t.altura, cor{0, 0, 0, 0});
    desenhar_figura(figura, posto, naipe, s);
    // the picture must not spill over its frame
    for (int y = 0; y < figura.altura; y++)
        for (int x = 0; x < figura.largura; x++) {
            float u = (x + 0.5f) / s, v = (y + 0.5f) / s;
            float k = limitar(0.5f - d_caixa(u, v, x0 + 1.1f, y0 + 1.1f, x1 - 1.1f, y1 - 1.1f, 0.4f) * s, 0.0f, 1.0f);
            cor& p = figura.px[static_cast<size_t>(y) * figura.largura + x];
            p = cor{p.r * k, p.g * k, p.b * k, p.a * k};
        }
    compor_tela(t, figura, 0, 0);
    compor_tela(t, girar_180(figura), 0, 0);
    pintar(t, x0 * s, 41 * s, x1 * s, 44 * s,
           [=](float x, float y) { return d_segmento(x, y, (x0 + 1) * s, 42.5f * s, (x1 - 1) * s, 42.5f * s, 0.3f * s); },
           TRACO);
}

tela desenhar_face(int posto, int naipe, float s)
{
    tela t = corpo_carta(s, rgb(255, 254, 250), rgb(244, 240, 230));
    if (posto == AS)
        desenhar_as(t, naipe, s);
    else if (posto <= 10)
        desenhar_pips(t, posto, naipe, s);
    else
        desenhar_corte(t, posto, naipe, s);
    tela indice = nova_tela(t.largura, t.altura, cor{0, 0, 0, 0});
    desenhar_indice(indice, posto, naipe, s);
    compor_tela(t, indice, 0, 0);
    compor_tela(t, girar_180(indice), 0, 0);
    return t;
}

// ---------------------------------------------------------------- back

tela desenhar_verso(float s)
{
    tela t = corpo_carta(s, rgb(255, 255, 255), rgb(242, 242, 246));
    float l = static_cast<float>(t.largura), a = static_cast<float>(t.altura);
    float m = 3.2f * s;
    cor azul_claro = rgb(34, 70, 158), azul_escuro = rgb(16, 36, 96);
    campo dentro = [=](float x, float y) { return d_caixa(x, y, m, m, l - m, a - m, 2.6f * s); };
    pintar(t, 0, 0, l, a, dentro, [=](float x, float y) {
        float r = std::hypot((x - l / 2) / l, (y - a / 2) / a);
        return misturar(azul_claro, azul_escuro, limitar(r * 1.6f, 0.0f, 1.0f));
    });
    // a diagonal lattice with a dot in every diamond
    float passo = 6.0f * s;
    pintar(t, 0, 0, l, a,
           [=](float x, float y) {
               float u = x + y, v = x - y + 1000 * passo;
               float du = std::fabs(std::fmod(u, passo) - passo / 2), dv = std::fabs(std::fmod(v, passo) - passo / 2);
               float linha = passo / 2 - std::max(du, dv) - 0.42f * s;
               return d_intersecao(dentro(x, y) + 1.4f * s, linha);
           },
           rgb(110, 150, 225, 0.85f));
    pintar(t, 0, 0, l, a,
           [=](float x, float y) {
               float u = x + y, v = x - y + 1000 * passo;
               float du = std::fabs(std::fmod(u, passo) - passo / 2), dv = std::fabs(std::fmod(v, passo) - passo / 2);
               return d_intersecao(dentro(x, y) + 1.4f * s, std::hypot(du, dv) - 0.55f * s);
           },
           rgb(200, 215, 250, 0.8f));
    // a fine inner frame and an oval medallion with the house spade
    pintar(t, 0, 0, l, a, [=](float x, float y) { return std::fabs(dentro(x, y) + 1.6f * s) - 0.4f * s; },
           rgb(235, 240, 255, 0.9f));
    float cx = l / 2, cy = a / 2;
    pintar(t, cx - 12 * s, cy - 15 * s, cx + 12 * s, cy + 15 * s,
           [=](float x, float y) { return d_elipse(x, y, cx, cy, 9.5f * s, 12.5f * s); }, rgb(240, 244, 255));
    pintar(t, cx - 12 * s, cy - 15 * s, cx + 12 * s, cy + 15 * s,
           [=](float x, float y) { return d_elipse(x, y, cx, cy, 8.4f * s, 11.4f * s); }, azul_escuro);
    pintar_naipe(t, ESPADAS, cx, cy, 12.5f * s, false, rgb(236, 190, 70));
    return t;
}

// ---------------------------------------------------------------- icon

void por_carta(tela& t, const tela& carta, float cx, float cy, float angulo, float sombra)
{
    // The turned card on a layer of its own, only as big as the part of t it covers.
    caixa k = alcance_girado(carta, cx, cy, angulo, 1.0f);
    k = caixa{std::max(0, k.x0), std::max(0, k.y0), std::min(t.largura, k.x1), std::min(t.altura, k.y1)};
    if (k.x1 <= k.x0 || k.y1 <= k.y0)
        return;
    tela camada = nova_tela(k.x1 - k.x0, k.y1 - k.y0, cor{0, 0, 0, 0});
    compor_girado(camada, carta, cx, cy, angulo, 1.0f, k.x0, k.y0);
    mascara m = borrar(alfa_de(camada), std::max(1, static_cast<int>(sombra)));
    pintar_mascara(t, m, k.x0 + static_cast<int>(sombra * 0.5f), k.y0 + static_cast<int>(sombra), cor{0, 0, 0, 1}, 0.45f);
    compor_tela(t, camada, k.x0, k.y0);
}

tela desenhar_icone(int lado)
{
    // Drawn big and reduced by a whole factor, each small pixel the mean of a
    // square of big ones, so the small icon keeps its detail smooth and even.
    // The design is laid out at 256; a side that does not divide 256 (24, 48)
    // is drawn at the multiple of it nearest 256 instead.
    const int desenho = 256;
    int fator = desenho % lado == 0 ? desenho / lado : std::max(1, static_cast<int>(std::lround(float(desenho) / lado)));
    int grande = lado * fator;
    float k = static_cast<float>(grande) / desenho;
    tela t = nova_tela(grande, grande, cor{0, 0, 0, 0});
    por_carta(t, desenhar_face(AS, COPAS, 2.45f * k), 100 * k, 130 * k, -0.26f, 5 * k);
    por_carta(t, desenhar_face(AS, ESPADAS, 2.45f * k), 152 * k, 126 * k, 0.16f, 5 * k);
    if (fator == 1)
        return t;
    return reduzir(t, fator);
}
