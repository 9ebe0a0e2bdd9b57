/*
 * Builds the JSON state texts for a screen around a game and for a game, and hands a text to the
 * display function only when it differs from the one handed last. Each builder starts an empty
 * text with `usado` at 0, appends its pieces through acrescentar, and passes every string value
 * through cadeia. The game text walks the ten columns through coluna, which asks escolha and falas
 * for each card's lift count, target and spoken place. The buffers entregue and novo are shared by
 * the entregar functions, and usar_estado swaps the display function and clears entregue so the
 * next text always goes out.
 */
#include "estado.h"
#include "escolha.h"
#include "falas.h"
#include "geometria.h"
#include "pontos.h"
#include "pilha.h"
#include "plataforma/plataforma.h"
#include "texto.h"

#include <stdio.h>
#include <string.h>

namespace {

// Starts as the platform's function; usar_estado is the only place that replaces it.
funcao_mostrar_estado mostrar = mostrar_estado;
// The text handed last, and the buffer the next one is built in.
char entregue[TAMANHO_ESTADO];
// Shared by both entregar_estado_da_tela and entregar_estado_do_jogo: each built text is compared
// and copied into entregue before the next build overwrites it.
char novo[TAMANHO_ESTADO];

// `s` as a JSON string: the page's texts are the program's own, but nothing
// they hold may end the string or the object early.
void cadeia(char *t, int tamanho, int *usado, const char *s)
{
    acrescentar(t, tamanho, usado, "\"");
    for (; *s; s++) {
        // The cast keeps bytes above 0x7f from turning negative, which would send them into the
        // control-byte branch.
        unsigned char c = (unsigned char)*s;
        if (c == '"' || c == '\\')
            acrescentar(t, tamanho, usado, "\\%c", c);
        else if (c < 0x20)
            acrescentar(t, tamanho, usado, "\\u%04x", c);
        else
            acrescentar(t, tamanho, usado, "%c", c);
    }
    acrescentar(t, tamanho, usado, "\"");
}

// Any code not listed gives "", which the page takes as no message line.
const char *texto_da_mensagem(int mensagem)
{
    switch (mensagem) {
    case MSG_EFETUADA:
        return TXT_PAGINA_EFETUADA;
    case MSG_NAO_EFETUADA:
        return TXT_PAGINA_NAO_EFETUADA;
    case MSG_DADAS:
        return TXT_PAGINA_DADAS;
    case MSG_SEM_CARTAS:
        return TXT_PAGINA_SEM_CARTAS;
    case MSG_COLUNA_VAZIA:
        return TXT_PAGINA_COLUNA_VAZIA;
    default:
        return "";
    }
}

// Any level not listed gives an empty name.
const char *nome_do_nivel(int nivel)
{
    switch (nivel) {
    case NIVEL_DIFICIL:
        return TXT_PAGINA_DIFICIL;
    case NIVEL_MEDIO:
        return TXT_PAGINA_MEDIO;
    case NIVEL_FACIL:
        return TXT_PAGINA_FACIL;
    default:
        return "";
    }
}

// A column's cards from the bottom up: the pile holds them from the top down.
int cartas_de_baixo(pilha *p, carta **c)
{
    // The count stops at NUM_CARTAS so `c`, sized NUM_CARTAS, cannot overflow; the second pass
    // fills from index n-1 down, so with top A, then B, then bottom C it gives c[0]=C, c[1]=B,
    // c[2]=A.
    int n = 0;
    for (carta *k = *p; k != NULL && n < NUM_CARTAS; k = k->next)
        n++;
    int i = n;
    for (carta *k = *p; k != NULL && i > 0; k = k->next)
        c[--i] = k;
    return n;
}

// Appends one column object; the caller writes the comma between columns.
void coluna(jogo *j, int k, char *t, int tamanho, int *usado)
{
    pilha *col = &j->pilhas[k];
    carta *c[NUM_CARTAS];
    int n = cartas_de_baixo(col, c);
    int sx, sy;
    if (ponto_de_soltar(j, k, &sx, &sy))
        acrescentar(t, tamanho, usado, "{\"soltar\":[%d,%d]", sx, sy);
    else
        acrescentar(t, tamanho, usado, "{\"soltar\":null");
    // The column's own place in words: its top card's, or the empty column's.
    char lugar[TAMANHO_FALA];
    falar_lugar(j, k, 0, lugar, sizeof lugar);
    acrescentar(t, tamanho, usado, ",\"nome\":");
    cadeia(t, tamanho, usado, lugar);
    acrescentar(t, tamanho, usado, ",\"cartas\":[");
    for (int i = 0; i < n; i++) {
        // With n = 5, the bottom card i = 0 is indice 4 and the top card i = 4 is indice 0.
        int indice = n - 1 - i;   // the game's own count, from the top card
        // A card shows the strip up to the card above it; the top card shows whole.
        int h = i + 1 < n ? c[i + 1]->y - c[i]->y : ALTURA_CARTA;
        int leva = cartas_levadas(j, k, indice);
        // escolher_destino is asked only when a press lifts something, so "destino" is -1 both for
        // no lift and for no target.
        int destino = leva > 0 ? escolher_destino(j, k, leva) : -1;
        acrescentar(t, tamanho, usado,
                    "%s{\"posto\":%d,\"naipe\":%d,\"face\":%d,\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d,\"leva\":%d,"
                    "\"destino\":%d",
                    i ? "," : "", c[i]->num, c[i]->naipe, c[i]->face, c[i]->x, c[i]->y, LARGURA_CARTA, h, leva, destino);
        int px, py;
        // The "ponto" key is left out entirely when ponto_da_carta finds no point.
        if (ponto_da_carta(j, k, indice, &px, &py))
            acrescentar(t, tamanho, usado, ",\"ponto\":[%d,%d]", px, py);
        char nome[TAMANHO_FALA];
        falar_lugar(j, k, indice, nome, sizeof nome);
        acrescentar(t, tamanho, usado, ",\"nome\":");
        cadeia(t, tamanho, usado, nome);
        acrescentar(t, tamanho, usado, "}");
    }
    acrescentar(t, tamanho, usado, "]}");
}

}  // namespace

void estado_da_tela(const char *tela, const char *mensagem, const botao_estado *botoes, int n, char *texto,
                    int tamanho)
{
    int usado = 0;
    // The text starts empty before the first append.
    texto[0] = '\0';
    acrescentar(texto, tamanho, &usado, "{\"tela\":");
    cadeia(texto, tamanho, &usado, tela);
    acrescentar(texto, tamanho, &usado, ",\"mensagem\":");
    cadeia(texto, tamanho, &usado, mensagem);
    acrescentar(texto, tamanho, &usado, ",\"botoes\":[");
    for (int i = 0; i < n; i++) {
        // A comma goes before every button but the first.
        acrescentar(texto, tamanho, &usado, "%s{\"nome\":", i ? "," : "");
        cadeia(texto, tamanho, &usado, botoes[i].nome);
        acrescentar(texto, tamanho, &usado, ",\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d}", botoes[i].x, botoes[i].y,
                    botoes[i].w, botoes[i].h);
    }
    acrescentar(texto, tamanho, &usado, "]}");
}

void estado_do_jogo(jogo *j, int dica, int x, int y, char *texto, int tamanho)
{
    int usado = 0;
    texto[0] = '\0';
    // The hand's size is counted in cards, while stock and completed piles below are counted as
    // non-empty piles.
    int mao = count_pilha(&j->pilhas[PILHA_MAO]);
    int estoque = 0, completas = 0;
    for (int k = 0; k < NUM_ESTOQUES; k++)
        estoque += !vazia(&j->pilhas[PILHA_ESTOQUE + k]);
    for (int k = 0; k < NUM_COMPLETAS; k++)
        completas += !vazia(&j->pilhas[PILHA_COMPLETA + k]);
    // While a hand is held the frame's only message is the hint.
    const char *mensagem = mao > 0 ? (dica ? TXT_PAGINA_POSSIVEL : "") : texto_da_mensagem(j->mensagem);
    acrescentar(texto, tamanho, &usado, "{\"tela\":\"jogo\",\"nivel\":%d,\"nome_nivel\":", j->nivel);
    cadeia(texto, tamanho, &usado, nome_do_nivel(j->nivel));
    acrescentar(texto, tamanho, &usado, ",\"cumulativa\":%d,\"efetuadas\":%d,\"mensagem\":", j->cumulativa,
                j->efetuadas);
    cadeia(texto, tamanho, &usado, mensagem);
    // "dica" is 1 only while a hand is held and the caller reports a hint.
    acrescentar(texto, tamanho, &usado, ",\"dica\":%d,\"estoque\":%d,\"completas\":%d", mao > 0 && dica, estoque,
                completas);
    // The bounds are inclusive, hence the +1: X1 = 10 and X2 = 89 give a width of 80.
    acrescentar(texto, tamanho, &usado, ",\"monte\":[%d,%d,%d,%d]", FAIXA_ESTOQUE_X1, FAIXA_ESTOQUE_Y1,
                FAIXA_ESTOQUE_X2 - FAIXA_ESTOQUE_X1 + 1, FAIXA_ESTOQUE_Y2 - FAIXA_ESTOQUE_Y1 + 1);
    // With an empty hand the pointer is written as 0, 0, so pointer moves alone do not change the
    // text and do not trigger a handoff.
    acrescentar(texto, tamanho, &usado, ",\"mao\":{\"n\":%d,\"x\":%d,\"y\":%d}", mao, mao > 0 ? x : 0,
                mao > 0 ? y : 0);
    acrescentar(texto, tamanho, &usado, ",\"colunas\":[");
    for (int k = 0; k < NUM_COLUNAS; k++) {
        if (k)
            acrescentar(texto, tamanho, &usado, ",");
        coluna(j, k, texto, tamanho, &usado);
    }
    // The whole table in words, said on demand.
    char mesa[TAMANHO_FALA];
    falar_mesa(j, mesa, sizeof mesa);
    acrescentar(texto, tamanho, &usado, "],\"mesa\":");
    cadeia(texto, tamanho, &usado, mesa);
    acrescentar(texto, tamanho, &usado, "}");
}

void entregar_estado(const char *texto)
{
    // A text equal to the last one handed is dropped without calling mostrar.
    if (strcmp(texto, entregue) == 0)
        return;
    // Copied bounded by entregue's size, the same as novo's.
    snprintf(entregue, sizeof entregue, "%s", texto);
    mostrar(texto);
}

void entregar_estado_da_tela(const char *tela, const char *mensagem, const botao_estado *botoes, int n)
{
    estado_da_tela(tela, mensagem, botoes, n, novo, sizeof novo);
    entregar_estado(novo);
}

void entregar_estado_do_jogo(jogo *j, int dica, int x, int y)
{
    estado_do_jogo(j, dica, x, y, novo, sizeof novo);
    entregar_estado(novo);
}

void usar_estado(funcao_mostrar_estado m)
{
    mostrar = m != NULL ? m : mostrar_estado;
    // Every text built here starts with '{', so none can equal the emptied entregue.
    entregue[0] = '\0';
}
