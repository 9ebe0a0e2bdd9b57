// One game's frame loop: novo_jogo reads the mouse and keyboard, calls the
// rules on the game record and has the table drawn.
#ifndef VELMORA_GAME_H
#define VELMORA_GAME_H

#include <allegro.h>
#include "entrada.h"
#include "geometria.h"
#include "pilha.h"
#include "regras.h"
#include "retangulos.h"

// ---------------------------------------------------------------- the game loop
// Everything a frame of the table is drawn from in the game record, to tell
// whether anything changed: the counters, the message, the outcome and every
// card of every pile (the hand among them).
#define TAMANHO_RETRATO (8 + NUM_PILHAS + 5 * NUM_CARTAS)
struct retrato_jogo {
    int n;
    int v[TAMANHO_RETRATO];
};
void retratar_jogo(jogo *j, retrato_jogo *r);
int mesmo_retrato(const retrato_jogo *a, const retrato_jogo *b);

// The frame of a drag with the hand held at (x, y): the target evaluated
// under the drop rule (the frame action becomes drop or return), then the
// table, the hand, the hint over a target that takes it, the status lines.
void imprimir_arrasto(jogo *j, int x, int y, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);

// A drag between its frames.  Its first frame is composed whole over a base
// picture of the table without the hand; every later one only takes back
// from the base what the last frame drew over it (the hand, the hint), draws
// them where they are now and sends just those rectangles, and a frame with
// the hand where it was and the same hint sends nothing.
struct arrasto {
    BITMAP *base;        // the table without the hand; NULL when it could not be made
    int primeiro;        // no frame yet
    int x, y, dica;      // the pointer and the hint of the last frame
    retangulo mao;       // where the last frame drew the hand
};
void comecar_arrasto(arrasto *a, BITMAP *buffer);
// One frame of the drag with the hand held at (x, y), sent to the window.
void quadro_de_arrasto(arrasto *a, jogo *j, int x, int y, BITMAP *buffer, BITMAP *painel, BITMAP *fundo,
                       DATAFILE *dados);

// One frame of play: the table, the press and the drag or the stock click
// it starts, the rules, the message and the status lines.  Returns the
// outcome; the frame is not yet copied to the screen.
int quadro_de_jogo(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);

// What a frame of the table is drawn from, and the key of the last frame
// composed at rest: while it stays the same the window already shows it.
struct chave_jogo {
    retrato_jogo jogo;
    estado_entrada entrada;
};
struct repouso_jogo {
    int valido;
    int composto;   // whether the last step composed a frame
    chave_jogo chave;
};
// One frame of the game's loop but its copy to the screen and its wait: the
// frame composed in `buffer`, unless nothing it is drawn from has changed
// since the last frame composed at rest.  Returns the outcome.
int passo_jogo(jogo *j, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados, repouso_jogo *r);

// Plays one game to its end and returns GANHOU, PERDEU or SAIU.  The game is
// kept (guarda.h) while it goes on, and nothing once it is over.
int novo_jogo(int nivel, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);
// The same with the kept game, from its table as kept; SAIU at once when
// none reads back.
int retomar_jogo(BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);
// The first frame retomar_jogo shows, composed in `buffer` as its loop
// composes it, without playing: a start that takes the game up shows it
// before it reads the pictures the table does not draw.  0 when no kept game
// reads back.
int quadro_do_guardado(BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);
// The datafile entries that frame draws (the felt, the panel, the back and
// the faces of the cards it holds) into `lista`, NUM_IMAGENS at most: the
// pictures read before it.  Returns how many, 0 when no kept game reads back.
int imagens_do_guardado(int *lista);

#endif
