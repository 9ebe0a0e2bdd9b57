#include "pilha.h"

#include <allegro.h>
#include <stdlib.h>

void inicializar(pilha *p)
{
    *p = NULL;
}

void push(pilha *p, int x, int y, int face, int num, int naipe)
{
    carta *c = (carta *)malloc(sizeof(carta));
    if (c == NULL) {
        // Without memory a card would be lost; better to stop with a word than play on.
        allegro_message("Velmora: memoria insuficiente para as cartas.\n");
        exit(-1);
    }
    c->x = x;
    c->y = y;
    c->face = face;
    c->num = num;
    c->naipe = naipe;
    c->next = *p;
    *p = c;
}

void pop(pilha *p)
{
    carta *topo = *p;
    if (topo == NULL)
        return;
    *p = topo->next;
    free(topo);
}

int vazia(pilha *p)
{
    return *p == NULL;
}

int count_pilha(pilha *p)
{
    int n = 0;
    for (carta *c = *p; c != NULL; c = c->next)
        n++;
    return n;
}

int count_pilha_seq(pilha *p)
{
    carta *topo = *p;
    if (topo == NULL)
        return 0;
    // The top card counts whatever its face; below it the run goes on while
    // the cards are face up, of the top card's suit and one rank higher each.
    int n = 1;
    int acima = topo->num;
    for (carta *c = topo->next; c != NULL; c = c->next) {
        if (c->naipe != topo->naipe || c->face != 1 || c->num != acima + 1)
            break;
        acima = c->num;
        n++;
    }
    return n;
}

int top_x(pilha *p) { return *p ? (*p)->x : 0; }
int top_y(pilha *p) { return *p ? (*p)->y : 0; }
int top_face(pilha *p) { return *p ? (*p)->face : 0; }
int top_num(pilha *p) { return *p ? (*p)->num : 0; }
int top_naipe(pilha *p) { return *p ? (*p)->naipe : 0; }

void esvaziar_pilha(pilha *p)
{
    while (*p != NULL)
        pop(p);
}

void inverter_pilha(pilha *origem, pilha *destino)
{
    for (carta *c = *origem; c != NULL; c = c->next)
        push(destino, c->x, c->y, c->face, c->num, c->naipe);
}
