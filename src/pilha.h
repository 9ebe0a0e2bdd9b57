// The card pile: a linked stack of card records and its operations.  Every
// operation takes the pile by reference; an empty pile is valid input to all.
#ifndef VELMORA_PILHA_H
#define VELMORA_PILHA_H

#include "struct.h"

void inicializar(pilha *p);
void push(pilha *p, int x, int y, int face, int num, int naipe);
void pop(pilha *p);
int vazia(pilha *p);
int count_pilha(pilha *p);
int count_pilha_seq(pilha *p);
int top_x(pilha *p);
int top_y(pilha *p);
int top_face(pilha *p);
int top_num(pilha *p);
int top_naipe(pilha *p);
void esvaziar_pilha(pilha *p);
void inverter_pilha(pilha *origem, pilha *destino);

#endif
