#include "registro.h"
#include "cartas.h"
#include "geometria.h"
#include "pilha.h"

#include <stddef.h>
#include <string.h>

namespace {

const uint8_t MARCA[2] = {'V', 'j'};
#define POS_VERSAO 2
#define POS_NIVEL 3
#define POS_EFETUADAS 4
#define POS_CUMULATIVA 6
#define POS_MENSAGEM 8
#define POS_PILHAS 9

#define FACE_PARA_CIMA 0x80
#define BIT_LIVRE 0x40

uint32_t crc32(const uint8_t *b, int n)
{
    uint32_t c = 0xffffffffu;
    for (int i = 0; i < n; i++) {
        c ^= b[i];
        for (int k = 0; k < 8; k++)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

void por_16(uint8_t *b, int v)
{
    b[0] = (uint8_t)(v & 0xff);
    b[1] = (uint8_t)((v >> 8) & 0xff);
}

int de_16(const uint8_t *b)
{
    return b[0] | b[1] << 8;
}

uint8_t byte_da_carta(const carta *c)
{
    return (uint8_t)((c->face == 1 ? FACE_PARA_CIMA : 0) | (c->naipe - 1) << 4 | c->num);
}

// A pile's cards from the bottom up after `b`; returns the byte after them.
uint8_t *escrever_de_baixo(const carta *c, uint8_t *b)
{
    if (c == NULL)
        return b;
    b = escrever_de_baixo(c->next, b);
    *b++ = byte_da_carta(c);
    return b;
}

// The cards of a pile read: where they start in the bytes, and how many.
struct lida {
    const uint8_t *cartas;
    int n;
};

int face(uint8_t b) { return (b & FACE_PARA_CIMA) != 0; }
int naipe(uint8_t b) { return ((b >> 4) & 3) + 1; }
int posto(uint8_t b) { return b & 15; }

// Exactly the cards of the level's two packs, each a real card.
int cartas_do_nivel(const lida *p, int nivel)
{
    int faltam[REI + 1][NUM_NAIPES + 1];
    memset(faltam, 0, sizeof faltam);
    for (int s = 0; s < NUM_CARTAS; s++)
        faltam[posto_do_slot(s)][determina_naipe(s, nivel)]++;
    for (int i = 0; i < PILHAS_DO_REGISTRO; i++)
        for (int k = 0; k < p[i].n; k++) {
            uint8_t b = p[i].cartas[k];
            if ((b & BIT_LIVRE) != 0 || posto(b) < AS || posto(b) > REI || faltam[posto(b)][naipe(b)]-- <= 0)
                return 0;
        }
    return 1;
}

// Face-down cards only beneath face-up ones, no more of them than the deal
// laid there, and the top face up: play turns up every card it leaves on top
// and lays no card face down on a column.
int colunas_possiveis(const lida *p)
{
    for (int k = 0; k < NUM_COLUNAS; k++) {
        int fechadas = 0;
        for (int i = 0; i < p[k].n; i++) {
            if (i > 0 && face(p[k].cartas[i - 1]) && !face(p[k].cartas[i]))
                return 0;
            fechadas += !face(p[k].cartas[i]);
        }
        if (fechadas > fechadas_da_distribuicao(k) || (p[k].n > 0 && !face(p[k].cartas[p[k].n - 1])))
            return 0;
    }
    return 1;
}

// The face-down cards the deal laid on the columns that are face up now.
int viradas(const lida *p)
{
    int n = 0;
    for (int k = 0; k < NUM_COLUNAS; k++) {
        n += fechadas_da_distribuicao(k);
        for (int i = 0; i < p[k].n; i++)
            n -= !face(p[k].cartas[i]);
    }
    return n;
}

// How many deals the stock still holds, or -1: whole piles of face-down
// cards, dealt from the first, so the empty ones come first.
int deals_no_estoque(const lida *p)
{
    int cheias = 0;
    for (int k = 0; k < NUM_ESTOQUES; k++) {
        const lida *e = &p[NUM_COLUNAS + k];
        if (e->n == 0) {
            if (cheias > 0)
                return -1;
            continue;
        }
        if (e->n != CARTAS_POR_ESTOQUE)
            return -1;
        for (int i = 0; i < e->n; i++)
            if (face(e->cartas[i]))
                return -1;
        cheias++;
    }
    return cheias;
}

// How many runs were lifted, or -1: each completed pile a run of one suit,
// ace at the bottom and king on top, face up, filled from the first.
int runs_retiradas(const lida *p)
{
    int cheias = 0;
    for (int k = 0; k < NUM_COMPLETAS; k++) {
        const lida *c = &p[NUM_COLUNAS + NUM_ESTOQUES + k];
        if (c->n == 0)
            continue;
        if (c->n != NUM_POSTOS || cheias != k)
            return -1;
        for (int i = 0; i < c->n; i++)
            if (!face(c->cartas[i]) || posto(c->cartas[i]) != AS + i || naipe(c->cartas[i]) != naipe(c->cartas[0]))
                return -1;
        cheias++;
    }
    return cheias;
}

int alguma_coluna_vazia(const lida *p)
{
    for (int k = 0; k < NUM_COLUNAS; k++)
        if (p[k].n == 0)
            return 1;
    return 0;
}

// The counters as play makes them (every move costs one point, every run
// lifted gains its bonus, and a card is turned up only by the move or the
// lifted run that leaves it on top, one at a time), a game neither won nor
// lost, and a message that the table can follow.
int contadores_possiveis(const uint8_t *b, const lida *p, int deals, int runs)
{
    int efetuadas = de_16(b + POS_EFETUADAS), cumulativa = de_16(b + POS_CUMULATIVA);
    if (runs == NUM_COMPLETAS || cumulativa < efetuadas ||
        cumulativa != CUMULATIVA_INICIAL - efetuadas + BONUS_SEQUENCIA * runs || viradas(p) > efetuadas + runs)
        return 0;
    switch (b[POS_MENSAGEM]) {
    case MSG_NENHUMA:
        return efetuadas == 0 && deals == NUM_ESTOQUES && runs == 0;
    case MSG_EFETUADA:
        return efetuadas > 0;
    case MSG_NAO_EFETUADA:
        return 1;
    case MSG_DADAS:
        return deals < NUM_ESTOQUES;
    case MSG_COLUNA_VAZIA:
        return deals > 0 && alguma_coluna_vazia(p);
    case MSG_SEM_CARTAS:
        return deals == 0;
    default:
        return 0;
    }
}

// The piles of a record of the right size, mark, version and check, or 0.
// Their counts must fill it exactly: this is what holds a record to all 104
// cards, since the cards' check refuses more than the two packs but not fewer.
int ler_pilhas(const uint8_t *b, int n, lida *p)
{
    if (n != TAMANHO_REGISTRO || memcmp(b, MARCA, sizeof MARCA) != 0 || b[POS_VERSAO] != VERSAO_REGISTRO)
        return 0;
    uint32_t crc = (uint32_t)b[n - 4] | (uint32_t)b[n - 3] << 8 | (uint32_t)b[n - 2] << 16 | (uint32_t)b[n - 1] << 24;
    if (crc != crc32(b, n - 4))
        return 0;
    int pos = POS_PILHAS;
    for (int i = 0; i < PILHAS_DO_REGISTRO; i++) {
        if (pos >= n - 4)
            return 0;
        p[i].n = b[pos++];
        p[i].cartas = b + pos;
        pos += p[i].n;
    }
    return pos == n - 4;
}

}  // namespace

int escrever_registro(const jogo *j, uint8_t *bytes)
{
    int cartas = 0;
    for (int i = 0; i < PILHAS_DO_REGISTRO; i++)
        for (const carta *c = j->pilhas[i]; c != NULL; c = c->next)
            cartas++;
    for (const carta *c = j->pilhas[PILHA_MAO]; c != NULL; c = c->next)
        cartas++;
    // Nothing else could be read back.
    if (j->resultado != EM_JOGO || cartas != NUM_CARTAS || j->origem < 0 || j->origem >= NUM_COLUNAS)
        return 0;
    memcpy(bytes, MARCA, sizeof MARCA);
    bytes[POS_VERSAO] = VERSAO_REGISTRO;
    bytes[POS_NIVEL] = (uint8_t)j->nivel;
    por_16(bytes + POS_EFETUADAS, j->efetuadas);
    por_16(bytes + POS_CUMULATIVA, j->cumulativa);
    bytes[POS_MENSAGEM] = (uint8_t)j->mensagem;
    uint8_t *b = bytes + POS_PILHAS;
    for (int i = 0; i < PILHAS_DO_REGISTRO; i++) {
        uint8_t *contagem = b++;
        b = escrever_de_baixo(j->pilhas[i], b);
        // The hand's top card is the deepest it took: it goes back first.
        if (i == j->origem)
            for (const carta *c = j->pilhas[PILHA_MAO]; c != NULL; c = c->next)
                *b++ = byte_da_carta(c);
        *contagem = (uint8_t)(b - contagem - 1);
    }
    uint32_t crc = crc32(bytes, (int)(b - bytes));
    for (int k = 0; k < 4; k++)
        *b++ = (uint8_t)(crc >> (8 * k));
    return (int)(b - bytes);
}

int ler_registro(const uint8_t *bytes, int n, jogo *j)
{
    for (int i = 0; i < NUM_PILHAS; i++)
        inicializar(&j->pilhas[i]);
    lida p[PILHAS_DO_REGISTRO] = {};
    if (!ler_pilhas(bytes, n, p))
        return 0;
    int nivel = bytes[POS_NIVEL];
    if (nivel < NIVEL_DIFICIL || nivel > NIVEL_FACIL || !cartas_do_nivel(p, nivel) || !colunas_possiveis(p))
        return 0;
    int deals = deals_no_estoque(p), runs = runs_retiradas(p);
    if (deals < 0 || runs < 0 || !contadores_possiveis(bytes, p, deals, runs))
        return 0;

    // Every card where play lays it: a column's at the column's x and its
    // next y, the stock's and the completed piles' at their places.
    for (int i = 0; i < PILHAS_DO_REGISTRO; i++) {
        pilha *pilha = &j->pilhas[i];
        for (int k = 0; k < p[i].n; k++) {
            uint8_t b = p[i].cartas[k];
            int x, y;
            if (i < NUM_COLUNAS) {
                x = x_da_coluna(i);
                y = coordenada_y(pilha);
            } else if (i < PILHA_COMPLETA) {
                x = x_do_estoque(i - PILHA_ESTOQUE);
                y = Y_ESTOQUE;
            } else {
                x = x_da_completa(i - PILHA_COMPLETA);
                y = Y_COMPLETA;
            }
            push(pilha, x, y, face(b), posto(b), naipe(b));
        }
    }
    j->nivel = nivel;
    j->efetuadas = de_16(bytes + POS_EFETUADAS);
    j->cumulativa = de_16(bytes + POS_CUMULATIVA);
    j->mensagem = bytes[POS_MENSAGEM];
    entre_quadros(j);
    return 1;
}
