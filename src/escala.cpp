#include "escala.h"
#include "constantes.h"
#include "entrada.h"
#include "envio.h"
#include "plataforma/plataforma.h"

namespace {

int s_atual = 1;

// The text of one call, drawn at 1x before it is doubled; kept between calls.
BITMAP *rascunho = NULL;

BITMAP *rascunho_para(BITMAP *destino, int w, int h)
{
    int bits = bitmap_color_depth(destino);
    if (rascunho != NULL && (rascunho->w < w || rascunho->h < h || bitmap_color_depth(rascunho) != bits)) {
        destroy_bitmap(rascunho);
        rascunho = NULL;
    }
    if (rascunho == NULL)
        rascunho = create_bitmap_ex(bits, w > LARGURA_TELA ? w : LARGURA_TELA, h);
    return rascunho;
}

}  // namespace

void definir_escala(int s)
{
    s_atual = s >= 1 && s <= ESCALA_MAXIMA ? s : 1;
}

int escala(void)
{
    return s_atual;
}

BITMAP *criar_quadro(void)
{
    return create_bitmap(LARGURA_TELA * s_atual, ALTURA_TELA * s_atual);
}

void limpar(BITMAP *destino)
{
    clear_bitmap(destino);
}

void limpar_com_fundo(BITMAP *destino, BITMAP *fundo)
{
    int w = fundo->w < destino->w ? fundo->w : destino->w, h = fundo->h < destino->h ? fundo->h : destino->h;
    blit(fundo, destino, 0, 0, 0, 0, w, h);
    if (w < destino->w)
        rectfill(destino, w, 0, destino->w - 1, destino->h - 1, 0);
    if (h < destino->h)
        rectfill(destino, 0, h, w - 1, destino->h - 1, 0);
}

void desenhar_opaca(BITMAP *destino, BITMAP *imagem, int x, int y)
{
    blit(imagem, destino, 0, 0, x * s_atual, y * s_atual, imagem->w, imagem->h);
}

void desenhar_mascarada(BITMAP *destino, BITMAP *imagem, int x, int y)
{
    masked_blit(imagem, destino, 0, 0, x * s_atual, y * s_atual, imagem->w, imagem->h);
}

void desenhar_sprite(BITMAP *destino, BITMAP *imagem, int x, int y)
{
    draw_sprite(destino, imagem, x * s_atual, y * s_atual);
}

int largura_no_jogo(BITMAP *imagem)
{
    return imagem->w / s_atual;
}

retangulo retangulo_da_imagem(BITMAP *imagem, int x, int y)
{
    // Rounded up, so that a picture of an odd size is covered whole.
    return {x, y, (imagem->w + s_atual - 1) / s_atual, (imagem->h + s_atual - 1) / s_atual};
}

retangulo retangulo_do_texto(int x, int y, const char *texto)
{
    return {x, y, text_length(font, texto), text_height(font)};
}

void recortar(BITMAP *destino, const retangulo *r)
{
    retangulo p = ampliado(r, s_atual);
    set_clip_rect(destino, p.x, p.y, p.x + p.w - 1, p.y + p.h - 1);
}

void sem_recorte(BITMAP *destino)
{
    set_clip_rect(destino, 0, 0, destino->w - 1, destino->h - 1);
}

void copiar_parte(BITMAP *origem, BITMAP *destino, const retangulo *r)
{
    retangulo p = ampliado(r, s_atual);
    blit(origem, destino, p.x, p.y, p.x, p.y, p.w, p.h);
}

void escrever_texto(BITMAP *destino, int x, int y, int cor, const char *texto)
{
    if (s_atual == 1) {
        textprintf_ex(destino, font, x, y, cor, -1, "%s", texto);
        return;
    }
    int w = text_length(font, texto), h = text_height(font);
    if (w <= 0)
        return;
    BITMAP *r = rascunho_para(destino, w, h);
    if (r == NULL)
        return;
    // Drawn at 1x over the mask colour, then doubled pixel for pixel.
    clear_to_color(r, bitmap_mask_color(r));
    textprintf_ex(r, font, 0, 0, cor, -1, "%s", texto);
    masked_stretch_blit(r, destino, 0, 0, w, h, x * s_atual, y * s_atual, w * s_atual, h * s_atual);
}

void desenhar_contorno(BITMAP *destino, int x1, int y1, int x2, int y2, int cor)
{
    int s = s_atual;
    // Each 1x line becomes s lines: the outline of every ring of the doubled rectangle.
    for (int k = 0; k < s; k++)
        rect(destino, x1 * s + k, y1 * s + k, x2 * s + s - 1 - k, y2 * s + s - 1 - k, cor);
}

void copiar_para_tela(BITMAP *quadro)
{
    if (mostrar_quadro_em(quadro, screen))
        acordar_segundo_plano();
}

void copiar_retangulos_para_tela(BITMAP *quadro, const retangulo *r, int n)
{
    // More than the list holds go as the one rectangle that holds them all.
    retangulo p[RETANGULOS_MAXIMOS];
    int k = 0;
    for (int i = 0; i < n; i++) {
        retangulo a = ampliado(&r[i], s_atual);
        if (k < RETANGULOS_MAXIMOS)
            p[k++] = a;
        else
            p[k - 1] = uniao(&p[k - 1], &a);
    }
    if (mostrar_retangulos_em(quadro, screen, p, k) > 0)
        acordar_segundo_plano();
}

void ler_ponteiro(int *x, int *y)
{
    int mx, my;
    posicao_do_ponteiro(&mx, &my);
    // The library keeps the pointer inside the window, so it is never negative.
    *x = mx / s_atual;
    *y = my / s_atual;
}
