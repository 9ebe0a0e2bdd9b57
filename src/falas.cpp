/*
 * Composes spoken descriptions of a card, of a card's place in its column and of the whole table
 * into caller buffers. Each public function empties the buffer with comecar, appends the FALA_
 * phrase formats through acrescentar, and ends with terminar, which drops a UTF-8 letter cut off
 * at the buffer's end and returns the length. Rank and suit names come from lookups that give NULL
 * out of range, and a card with no name is spoken as a face-down one.
 */
#include "falas.h"
#include "texto.h"

#include <stddef.h>

namespace {

// Ranks 2 to 10 as figures, which a screen reader says as words.
const char *const POSTOS[REI + 1] = {NULL, FALA_AS, "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                     FALA_VALETE, FALA_DAMA, FALA_REI};

const char *nome_do_posto(int num)
{
    // Ranks outside AS..REI give NULL instead of reading past POSTOS.
    return num >= AS && num <= REI ? POSTOS[num] : NULL;
}

const char *nome_do_naipe(int naipe)
{
    switch (naipe) {
    case ESPADAS:
        return FALA_ESPADAS;
    case PAUS:
        return FALA_PAUS;
    case COPAS:
        return FALA_COPAS;
    case OUROS:
        return FALA_OUROS;
    }
    return NULL;
}

// A card as it shows: its name face up, a face-down card only as one.
void acrescentar_carta(char *texto, int tamanho, int *usado, const carta *c)
{
    const char *posto = nome_do_posto(c->num), *naipe = nome_do_naipe(c->naipe);
    // A card whose rank or suit has no name is spoken the same way as a face-down card.
    if (c->face != 1 || posto == NULL || naipe == NULL)
        acrescentar(texto, tamanho, usado, "%s", FALA_VIRADA);
    else
        acrescentar(texto, tamanho, usado, FALA_CARTA, posto, naipe);
}

int fechadas_em(const carta *c)
{
    int n = 0;
    // Counts every card from `c` to the column's end whose face is not 1.
    for (; c != NULL; c = c->next)
        n += c->face != 1;
    return n;
}

// A text cut short at its room's end ends with whole letters: a letter of
// two or more bytes cut in the middle is dropped.
int terminar(char *texto, int usado)
{
    int p = usado - 1;
    // Steps back over at most three continuation bytes (top bits 10) to find the lead byte of the
    // last letter.
    while (p >= 0 && p > usado - 4 && ((unsigned char)texto[p] & 0xc0) == 0x80)
        p--;
    // An empty text is left as it is.
    if (p < 0)
        return usado;
    unsigned char primeiro = (unsigned char)texto[p];
    // The lead byte's top bits give the letter's length; a lead byte of 0xe2 at usado - 2 needs 3
    // bytes but has 2, so the text is cut at it.
    int bytes = primeiro >= 0xf0 ? 4 : primeiro >= 0xe0 ? 3 : primeiro >= 0xc0 ? 2 : 1;
    if (usado - p < bytes) {
        usado = p;
        texto[usado] = '\0';
    }
    return usado;
}

int comecar(char *texto, int tamanho)
{
    // With no room nothing is written, but the length still starts at 0.
    if (tamanho > 0)
        texto[0] = '\0';
    return 0;
}

}  // namespace

int nome_da_carta(int num, int naipe, char *texto, int tamanho)
{
    int usado = comecar(texto, tamanho);
    const char *p = nome_do_posto(num), *n = nome_do_naipe(naipe);
    if (p != NULL && n != NULL)
        acrescentar(texto, tamanho, &usado, FALA_CARTA, p, n);
    return terminar(texto, usado);
}

int falar_lugar(const jogo *j, int coluna, int indice, char *texto, int tamanho)
{
    int usado = comecar(texto, tamanho);
    // A column outside 0..9 or a negative index gives length 0.
    if (coluna < 0 || coluna >= NUM_COLUNAS || indice < 0)
        return 0;
    const carta *c = j->pilhas[coluna];
    if (c == NULL) {
        // An empty column is named the same whatever `indice` is.
        acrescentar(texto, tamanho, &usado, FALA_COLUNA ", " FALA_VAZIA, coluna + 1);
        return terminar(texto, usado);
    }
    for (int i = 0; i < indice && c != NULL; i++)
        c = c->next;
    // An index deeper than the column empties the text again and returns 0.
    if (c == NULL)
        return comecar(texto, tamanho);
    acrescentar(texto, tamanho, &usado, FALA_COLUNA ", ", coluna + 1);
    acrescentar_carta(texto, tamanho, &usado, c);
    // Only face-down cards below this one are counted, not the card itself.
    int abaixo = fechadas_em(c->next);
    if (abaixo == 1)
        acrescentar(texto, tamanho, &usado, ", " FALA_ABAIXO_1);
    else if (abaixo > 1)
        acrescentar(texto, tamanho, &usado, ", " FALA_ABAIXO_N, abaixo);
    return terminar(texto, usado);
}

int falar_mesa(const jogo *j, char *texto, int tamanho)
{
    int usado = comecar(texto, tamanho);
    for (int k = 0; k < NUM_COLUNAS; k++) {
        if (k > 0)
            acrescentar(texto, tamanho, &usado, " ");
        acrescentar(texto, tamanho, &usado, FALA_COLUNA_NA_MESA, k + 1);
        const carta *topo = j->pilhas[k];
        if (topo == NULL) {
            acrescentar(texto, tamanho, &usado, FALA_VAZIA ".");
            continue;
        }
        int fechadas = fechadas_em(topo);
        if (fechadas == 1)
            acrescentar(texto, tamanho, &usado, FALA_VIRADAS_1);
        else if (fechadas > 1)
            acrescentar(texto, tamanho, &usado, FALA_VIRADAS_N, fechadas);
        // The face-up cards lie above the face-down ones: named from the
        // deepest, as they stand down the screen, so the top card comes last.
        const carta *abertas[NUM_CARTAS];
        int n = 0;
        // Collects the face-up cards top first, capped at NUM_CARTAS so `abertas` cannot overflow.
        for (const carta *c = topo; c != NULL && n < NUM_CARTAS; c = c->next)
            if (c->face == 1)
                abertas[n++] = c;
        for (int i = n - 1; i >= 0; i--) {
            // A comma precedes each face-up card except the deepest one when no face-down count
            // came before it.
            if (fechadas > 0 || i < n - 1)
                acrescentar(texto, tamanho, &usado, ", ");
            acrescentar_carta(texto, tamanho, &usado, abertas[i]);
        }
        acrescentar(texto, tamanho, &usado, ".");
    }
    // Counts non-empty piles, not the cards in them.
    int montes = 0, retiradas = 0;
    for (int k = 0; k < NUM_ESTOQUES; k++)
        montes += j->pilhas[PILHA_ESTOQUE + k] != NULL;
    for (int k = 0; k < NUM_COMPLETAS; k++)
        retiradas += j->pilhas[PILHA_COMPLETA + k] != NULL;
    acrescentar(texto, tamanho, &usado, " ");
    if (montes == 0)
        acrescentar(texto, tamanho, &usado, FALA_ESTOQUE_0);
    else if (montes == 1)
        acrescentar(texto, tamanho, &usado, FALA_ESTOQUE_1);
    else
        acrescentar(texto, tamanho, &usado, FALA_ESTOQUE_N, montes);
    acrescentar(texto, tamanho, &usado, " ");
    if (retiradas == 0)
        acrescentar(texto, tamanho, &usado, FALA_RETIRADAS_0);
    else if (retiradas == 1)
        acrescentar(texto, tamanho, &usado, FALA_RETIRADAS_1);
    else
        acrescentar(texto, tamanho, &usado, FALA_RETIRADAS_N, retiradas);
    return terminar(texto, usado);
}
