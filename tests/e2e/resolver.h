// A way to win a dealt game, found by search through the game's own rules,
// as the pointer moves a player makes: for the end-to-end test of the won
// screen, which must be reached by playing.
#ifndef VELMORA_RESOLVER_H
#define VELMORA_RESOLVER_H

#include <vector>

#include "game.h"

// A press at (x1, y1) released at (x2, y2), as one frame of play takes it;
// a press on the stock deals.
struct jogada {
    int vezes, x1, y1, x2, y2;
};

// One frame of play with the press and release of `m`: the press, the last
// evaluation of the hold, the rest of the frame.  Returns the outcome.
int um_quadro(jogo *j, const jogada &m);
// Frames with the button up until nothing more happens by itself.
void assentar(jogo *j);

// Moves that win the game from `j` as it stands, each accepted by the rules,
// within `limite` positions searched; empty when none was found.
std::vector<jogada> resolver(const jogo *j, long limite);

#endif
