// Everything that is not a card: see arte_cenas.h.
#include "arte_cenas.h"

#include "arte_cartas.h"
#include "constantes.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- felt

// Where the centre of pixel (x, y) of a picture drawn at `escala` lies in the
// pixels of the 1x picture, so that both sample one and the same design.
static float em_1x(int x, int escala) { return (x + 0.5f) / escala - 0.5f; }

tela desenhar_feltro(int escala)
{
    const int l = LARGURA_TELA, a = ALTURA_TELA;
    tela t = nova_tela(l * escala, a * escala, cor{0, 0, 0, 1});
    cor base = rgb(30, 112, 58);
    for (int y = 0; y < t.altura; y++)
        for (int x = 0; x < t.largura; x++) {
            // broad cloudy shading, a woven grain, and darker edges as under a lamp;
            // the cloud and the weave are the 1x cloth's, the grain is one a pixel
            float u = em_1x(x, escala), v = em_1x(y, escala);
            float nuvem = ruido_fractal(u / 110.0f, v / 110.0f, 4, 11) - 0.5f;
            float fibra = ruido_valor(u / 1.6f, v / 5.0f, 23) - 0.5f;
            float grao = ruido_hash(x, y, 37) - 0.5f;
            float dx = (u - l * 0.5f) / (l * 0.5f), dy = (v - a * 0.45f) / (a * 0.5f);
            float r = std::sqrt(dx * dx * 0.8f + dy * dy);
            float luz = 1.08f - 0.42f * suave(0.35f, 1.35f, r);
            float k = luz * (1.0f + 0.13f * nuvem + 0.05f * fibra + 0.05f * grao);
            t.px[static_cast<size_t>(y) * t.largura + x] = cor{limitar(base.r * k, 0, 1), limitar(base.g * k, 0, 1), limitar(base.b * k, 0, 1), 1};
        }
    return t;
}

cor cor_media(const tela& t)
{
    double r = 0, g = 0, b = 0;
    for (const cor& p : t.px) {
        r += p.r;
        g += p.g;
        b += p.b;
    }
    double n = static_cast<double>(t.px.size());
    return cor{static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

// A region of a picture, to draw over what lies on the screen beneath.
static tela recorte(const tela& t, int x0, int y0, int l, int a)
{
    tela r = nova_tela(l, a, cor{0, 0, 0, 0});
    for (int y = 0; y < a; y++)
        for (int x = 0; x < l; x++)
            r.px[static_cast<size_t>(y) * l + x] = t.px[static_cast<size_t>(y0 + y) * t.largura + x0 + x];
    return r;
}

// ---------------------------------------------------------------- status panel

tela desenhar_painel(const tela& feltro, int escala)
{
    // Smoked glass over the very felt it covers, so it reads as see-through.
    const float s = static_cast<float>(escala);
    tela t = recorte(feltro, PAINEL_X * escala, PAINEL_Y * escala, LARGURA_PAINEL * escala, ALTURA_PAINEL * escala);
    float l = static_cast<float>(t.largura), a = static_cast<float>(t.altura);
    campo caixa_painel = [=](float x, float y) { return d_caixa(x, y, 0.5f * s, 0.5f * s, l - 0.5f * s, a - 0.5f * s, 7 * s); };
    pintar(t, 0, 0, l, a, caixa_painel, degrade_vertical(0, rgb(8, 30, 16, 0.74f), a, rgb(3, 16, 8, 0.82f)));
    pintar(t, 0, 0, l, a, [=](float x, float y) { return std::fabs(caixa_painel(x, y) + 0.6f * s) - 0.6f * s; },
           rgb(214, 180, 92, 0.95f));
    pintar(t, 0, 0, l, a, [=](float x, float y) { return std::fabs(caixa_painel(x, y) + 2.6f * s) - 0.4f * s; },
           rgb(214, 180, 92, 0.25f));
    return t;
}

// ---------------------------------------------------------------- lettering

// Gold (or silver) letters with a dark rim and a soft shadow: the style of every title.
struct estilo_letreiro {
    cor claro, meio, escuro, reflexo, borda;
    float contorno;  // 1x pixels
};

static estilo_letreiro ouro()
{
    return {rgb(255, 246, 196), rgb(240, 196, 84), rgb(196, 132, 32), rgb(250, 214, 120), rgb(52, 28, 6), 3.0f};
}

static estilo_letreiro prata()
{
    return {rgb(255, 255, 255), rgb(214, 222, 232), rgb(130, 140, 158), rgb(200, 208, 222), rgb(14, 18, 30), 3.0f};
}

static tinta metal(const estilo_letreiro& e, float y0, float y1)
{
    return [=](float, float y) {
        float v = limitar((y - y0) / (y1 - y0), 0.0f, 1.0f);
        if (v < 0.5f)
            return misturar(e.claro, e.meio, v / 0.5f);
        if (v < 0.56f)
            return misturar(e.meio, e.escuro, (v - 0.5f) / 0.06f);
        return misturar(e.escuro, e.reflexo, (v - 0.56f) / 0.44f);
    };
}

// Sets a title with its ink centred on (cx, cy); the size, the place and the
// spacing are in 1x pixels, and the letters are set afresh at escala times them.
static void letreiro(tela& t, const char* fonte, float tamanho, const std::string& palavras, float cx, float cy,
                     const estilo_letreiro& e, float espaco, int escala)
{
    const float k = static_cast<float>(escala);
    mascara m = texto(fonte, tamanho * k, palavras, 1.0f, espaco * k, false);
    caixa b = tinta_de(m);
    int x = static_cast<int>(std::lround(cx * k - (b.x0 + b.x1) * 0.5f));
    int y = static_cast<int>(std::lround(cy * k - (b.y0 + b.y1) * 0.5f));
    mascara borda = dilatar(m, e.contorno * k);
    int desvio = escala * std::max(2, static_cast<int>(tamanho / 28));
    pintar_mascara(t, borrar(borda, escala * std::max(2, static_cast<int>(tamanho / 40))), x + desvio,
                   y + desvio + escala, cor{0, 0, 0, 1}, 0.6f);
    pintar_mascara(t, borda, x, y, e.borda);
    pintar_mascara(t, m, x, y, metal(e, static_cast<float>(y + b.y0), static_cast<float>(y + b.y1)));
}

// ---------------------------------------------------------------- buttons

tela desenhar_botao(int largura, int altura, const std::string& rotulo, const std::string& subtitulo, int naipes,
                    bool premido, int escala)
{
    const float s = static_cast<float>(escala);
    tela t = nova_tela(largura * escala, altura * escala, cor{0, 0, 0, 0});
    float l = static_cast<float>(t.largura), a = static_cast<float>(t.altura);
    // A raised button casts a shadow under it; pressed, it sinks into the shadow's place.
    float desce = (premido ? 2.0f : 0.0f) * s;
    float y0 = 0.5f * s + desce, y1 = a - 2.5f * s + desce, raio = std::min(11.0f, altura * 0.3f) * s;
    campo corpo = [=](float x, float y) { return d_caixa(x, y, 0.5f * s, y0, l - 0.5f * s, y1, raio); };
    if (!premido)
        pintar(t, 0, 0, l, a,
               [=](float x, float y) { return d_caixa(x, y, 1.5f * s, 3.0f * s, l - 1.5f * s, a - 0.2f * s, raio); },
               rgb(0, 0, 0, 0.45f));
    pintar(t, 0, 0, l, a, corpo, rgb(58, 32, 8));
    cor topo = premido ? rgb(176, 122, 36) : rgb(255, 236, 160);
    cor meio = premido ? rgb(200, 146, 50) : rgb(236, 186, 76);
    cor base = premido ? rgb(226, 180, 92) : rgb(190, 128, 34);
    pintar(t, 0, 0, l, a, [=](float x, float y) { return corpo(x, y) + 1.6f * s; }, [=](float, float y) {
        float v = limitar((y - y0) / (y1 - y0), 0.0f, 1.0f);
        return v < 0.5f ? misturar(topo, meio, v / 0.5f) : misturar(meio, base, (v - 0.5f) / 0.5f);
    });
    if (premido) {
        // the inner shadow of a sunken face
        pintar(t, 0, 0, l, a,
               [=](float x, float y) { return d_intersecao(corpo(x, y) + 1.6f * s, -(corpo(x, y + 3.0f * s) + 1.6f * s)); },
               rgb(60, 34, 6, 0.45f));
    } else {
        // a glint along the top rim
        pintar(t, 0, 0, l, a,
               [=](float x, float y) {
                   return d_intersecao(std::fabs(corpo(x, y) + 2.6f * s) - 0.5f * s, y - (y0 + a * 0.45f));
               },
               rgb(255, 252, 230, 0.85f));
    }

    cor tinta_rotulo = premido ? rgb(54, 26, 4) : rgb(62, 30, 4);
    cor relevo = premido ? rgb(240, 200, 120, 0.5f) : rgb(255, 244, 200, 0.75f);
    float dx = (premido ? 1.0f : 0.0f) * s;
    bool nivel = !subtitulo.empty();
    float tamanho = (nivel ? 24.0f : 21.0f) * s;
    mascara m = texto(FONTE_SANS_NEGRITO, tamanho, rotulo);
    // Labels sit on the cap height, so that a "g" or a "j" does not lift the
    // word, nor an accent; the level buttons leave room above for one.
    caixa maiuscula = tinta_de(texto(FONTE_SANS_NEGRITO, tamanho, "H"));
    caixa b = tinta_de(m);
    float centro_y = nivel ? 22.0f * s : (y0 + y1) * 0.5f - desce;
    int bx = static_cast<int>(std::lround(l * 0.5f + dx - (b.x0 + b.x1) * 0.5f));
    int by = static_cast<int>(std::lround(centro_y + desce - (maiuscula.y0 + maiuscula.y1) * 0.5f));
    pintar_mascara(t, m, bx, by + escala, relevo);
    pintar_mascara(t, m, bx, by, tinta_rotulo);
    if (nivel) {
        mascara sub = texto(FONTE_SANS_NEGRITO, 13.0f * s, subtitulo);
        caixa bs = tinta_de(sub);
        int sx = static_cast<int>(std::lround(l * 0.5f + dx - (bs.x0 + bs.x1) * 0.5f));
        int sy = static_cast<int>(std::lround(44.0f * s + desce)) - bs.y0;
        pintar_mascara(t, sub, sx, sy + escala, relevo);
        pintar_mascara(t, sub, sx, sy, rgb(96, 54, 10));
        // one, two or four suit symbols, each on an ivory disc
        static const int ordem[] = {ESPADAS, COPAS, PAUS, OUROS};
        float passo = 24.0f * s;
        for (int k = 0; k < naipes; k++) {
            float cx = l * 0.5f + dx + (k - (naipes - 1) * 0.5f) * passo, cy = 68.0f * s + desce;
            float alcance = 11 * s;
            pintar(t, cx - alcance, cy - alcance, cx + alcance, cy + alcance,
                   [=](float x, float y) { return d_circulo(x, y, cx, cy, 9.5f * s); }, rgb(110, 66, 14));
            pintar(t, cx - alcance, cy - alcance, cx + alcance, cy + alcance,
                   [=](float x, float y) { return d_circulo(x, y, cx, cy, 8.5f * s); },
                   rgb(255, 251, 238));
            pintar_naipe(t, ordem[k], cx, cy + 0.3f * s, 11.5f * s, false, cor_naipe(ordem[k]));
        }
    }
    return t;
}

// ---------------------------------------------------------------- titles

tela desenhar_logo(int escala)
{
    const float s = static_cast<float>(escala);
    tela t = nova_tela(LARGURA_LOGO * escala, ALTURA_LOGO * escala, cor{0, 0, 0, 0});
    letreiro(t, FONTE_SERIFA_NEGRITO, 104.0f, "Velmora", LARGURA_LOGO * 0.5f, 66.0f, ouro(), 1.0f, escala);
    // an ornament underneath: a gold rule through four suit medallions
    float cx = LARGURA_LOGO * 0.5f * s, y = 146.0f * s;
    estilo_letreiro e = ouro();
    for (int lado = -1; lado <= 1; lado += 2) {
        float xa = cx + lado * 62.0f * s, xb = cx + lado * 215.0f * s;
        float m = 4 * s;
        pintar(t, std::min(xa, xb) - m, y - m, std::max(xa, xb) + m, y + m,
               [=](float x, float yy) { return d_segmento(x, yy, xa, y, xb, y, 1.9f * s); }, e.borda);
        pintar(t, std::min(xa, xb) - m, y - m, std::max(xa, xb) + m, y + m,
               [=](float x, float yy) { return d_segmento(x, yy, xa, y, xb, y, 0.8f * s); }, e.meio);
        float xd = xb + lado * 8.0f * s;
        m = 8 * s;
        pintar(t, xd - m, y - m, xd + m, y + m,
               [=](float x, float yy) { return std::fabs(x - xd) + std::fabs(yy - y) - 5.5f * s; }, e.borda);
        pintar(t, xd - m, y - m, xd + m, y + m,
               [=](float x, float yy) { return std::fabs(x - xd) + std::fabs(yy - y) - 3.8f * s; }, e.meio);
    }
    static const int ordem[] = {ESPADAS, COPAS, PAUS, OUROS};
    for (int k = 0; k < 4; k++) {
        float mx = cx + (k - 1.5f) * 32.0f * s, m = 16 * s;
        pintar(t, mx - m, y - m, mx + 18 * s, y + 18 * s,
               [=](float x, float yy) { return d_circulo(x, yy, mx + 1.5f * s, y + 2 * s, 13.0f * s); }, rgb(0, 0, 0, 0.35f));
        pintar(t, mx - m, y - m, mx + m, y + m, [=](float x, float yy) { return d_circulo(x, yy, mx, y, 13.5f * s); },
               e.borda);
        pintar(t, mx - m, y - m, mx + m, y + m, [=](float x, float yy) { return d_circulo(x, yy, mx, y, 12.0f * s); },
               metal(e, y - 12 * s, y + 12 * s));
        pintar(t, mx - m, y - m, mx + m, y + m, [=](float x, float yy) { return d_circulo(x, yy, mx, y, 10.0f * s); },
               rgb(255, 252, 240));
        pintar_naipe(t, ordem[k], mx, y + 0.4f * s, 13.0f * s, false, cor_naipe(ordem[k]));
    }
    return t;
}

tela desenhar_titulo_nivel(int escala)
{
    tela t = nova_tela(LARGURA_TITULO_NIVEL * escala, ALTURA_TITULO_NIVEL * escala, cor{0, 0, 0, 0});
    letreiro(t, FONTE_SERIFA_NEGRITO, 46.0f, "Escolha o nível", LARGURA_TITULO_NIVEL * 0.5f,
             ALTURA_TITULO_NIVEL * 0.5f - 2, ouro(), 0.5f, escala);
    return t;
}

// ---------------------------------------------------------------- end of game

// A four-pointed glint, as light catches on gold; place and size in 1x pixels.
static void brilho(tela& t, float cx, float cy, float r, cor c, int escala)
{
    const float s = static_cast<float>(escala);
    cx *= s;
    cy *= s;
    r *= s;
    float m = 2 * s;
    pintar(t, cx - r - m, cy - r - m, cx + r + m, cy + r + m,
           [=](float x, float y) { return d_circulo(x, y, cx, cy, r * 0.55f); }, cor{c.r, c.g, c.b, 0.12f});
    pintar(t, cx - r - m, cy - r - m, cx + r + m, cy + r + m, [=](float x, float y) {
        return d_uniao(d_elipse(x, y, cx, cy, r, r * 0.13f), d_elipse(x, y, cx, cy, r * 0.13f, r));
    }, c);
}

// Lays a card of the end screens: place, size and shadow in 1x pixels.
static void por_carta_na_tela(tela& t, const tela& carta, float cx, float cy, float angulo, float sombra, int escala)
{
    const float s = static_cast<float>(escala);
    por_carta(t, carta, cx * s, cy * s, angulo, sombra * s);
}

tela desenhar_ganhou(const tela& feltro, int escala)
{
    const float s = static_cast<float>(escala);
    tela t = feltro;
    // warm light behind the caption and the cards
    for (int y = 0; y < t.altura; y++)
        for (int x = 0; x < t.largura; x++) {
            float r = std::hypot((em_1x(x, escala) - 540.0f) / 330.0f, (em_1x(y, escala) - 250.0f) / 300.0f);
            float k = 0.38f * (1.0f - suave(0.0f, 1.0f, r));
            compor_pixel(t, x, y, rgb(255, 226, 130), k * 0.5f);
        }
    // the four kings fanned out, as the reward of a cleared table
    static const int naipes[] = {ESPADAS, COPAS, PAUS, OUROS};
    float pivo_x = 545, pivo_y = 610, raio = 205;
    for (int k = 0; k < 4; k++) {
        float ang = (k - 1.5f) * 0.22f;
        float cx = pivo_x + raio * std::sin(ang), cy = pivo_y - raio * std::cos(ang);
        por_carta_na_tela(t, desenhar_face(REI, naipes[k], 2.0f * s), cx, cy, ang, 6, escala);
    }
    static const float glints[][3] = {{388, 58, 9}, {700, 50, 11}, {720, 230, 8}, {372, 236, 7}, {330, 330, 10},
                                      {760, 360, 9}, {420, 300, 6}, {660, 300, 6}, {560, 24, 6}, {300, 470, 8},
                                      {770, 520, 7}, {470, 250, 5}};
    for (const auto& g : glints)
        brilho(t, g[0], g[1], g[2], rgb(255, 240, 180), escala);
    letreiro(t, FONTE_SERIFA_NEGRITO, 76.0f, "Parabéns!", 540, 112, ouro(), 0.5f, escala);
    estilo_letreiro marfim = {rgb(255, 255, 250), rgb(250, 244, 226), rgb(222, 210, 180), rgb(244, 236, 214),
                              rgb(40, 24, 6), 2.5f};
    letreiro(t, FONTE_SERIFA_NEGRITO, 38.0f, "Você venceu!", 540, 190, marfim, 0.5f, escala);
    return t;
}

tela desenhar_perdeu(const tela& feltro, int escala)
{
    const float s = static_cast<float>(escala);
    tela t = feltro;
    // the same table at night: greyer, darker, a cold light from above
    for (int y = 0; y < t.altura; y++)
        for (int x = 0; x < t.largura; x++) {
            cor& p = t.px[static_cast<size_t>(y) * t.largura + x];
            float cinza = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            float r = std::hypot((em_1x(x, escala) - 400.0f) / 420.0f, (em_1x(y, escala) - 170.0f) / 380.0f);
            float k = 0.78f - 0.38f * suave(0.2f, 1.2f, r);
            p = cor{(cinza * 0.6f + p.r * 0.4f) * k * 0.85f, (cinza * 0.6f + p.g * 0.4f) * k, (cinza * 0.6f + p.b * 0.4f) * k * 1.15f, 1};
        }
    // a darker band where the game writes its message
    for (int y = 420 * escala; y < 485 * escala; y++)
        for (int x = 0; x < t.largura; x++) {
            float u = em_1x(x, escala), v = em_1x(y, escala);
            float k = (1.0f - suave(0.0f, 1.0f, std::fabs(v - 454.0f) / 30.0f)) * (1.0f - suave(0.5f, 1.0f, std::fabs(u - 386.0f) / 330.0f));
            compor_pixel(t, x, y, rgb(0, 0, 0), 0.35f * k);
        }
    // cards left where the game stopped, pushed to the sides
    tela verso = desenhar_verso(1.5f * s);
    por_carta_na_tela(t, verso, 92, 470, -0.42f, 5, escala);
    por_carta_na_tela(t, verso, 150, 505, 0.12f, 5, escala);
    por_carta_na_tela(t, desenhar_face(3, PAUS, 1.5f * s), 118, 330, -0.18f, 5, escala);
    por_carta_na_tela(t, verso, 706, 486, 0.36f, 5, escala);
    por_carta_na_tela(t, desenhar_face(REI, COPAS, 1.5f * s), 672, 338, 0.22f, 5, escala);
    por_carta_na_tela(t, verso, 742, 360, -0.12f, 5, escala);
    letreiro(t, FONTE_SERIFA_NEGRITO, 80.0f, "Fim de jogo", 400, 150, prata(), 0.5f, escala);
    estilo_letreiro palido = {rgb(240, 244, 250), rgb(214, 222, 232), rgb(170, 180, 196), rgb(200, 208, 222),
                              rgb(10, 14, 24), 2.0f};
    letreiro(t, FONTE_SERIFA_NEGRITO, 28.0f, "Tente outra vez!", 400, 228, palido, 0.5f, escala);
    return t;
}
