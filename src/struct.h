// The records every module shares: one card lying in one pile, and the pile.
#ifndef VELMORA_STRUCT_H
#define VELMORA_STRUCT_H

#include <stdint.h>

struct carta {
    int32_t x, y;      // top-left corner on the screen
    int32_t face;      // 1 face up, 0 face down
    int32_t num;       // rank 1..13, ace 1, king 13
    int32_t naipe;     // suit code 1..4
    carta *next;       // the card beneath; null for the bottom card
};

// A pile is the pointer to its top card, null when empty.
typedef carta *pilha;

#endif
