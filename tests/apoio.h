// Shared fixtures for the unit tests: the library without a window, piles built
// from short card lists, a game on a table of our choosing, and a datafile whose
// every entry is one solid colour, so a test can tell which picture landed where.
#ifndef VELMORA_TESTES_APOIO_H
#define VELMORA_TESTES_APOIO_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game.h"
#include "cartas.h"
#include "mesa.h"

// One card by rank, suit and face; positions come from where it is laid.
struct c_ {
    int num, naipe, face;
};
inline c_ aberta(int num, int naipe = ESPADAS) { return {num, naipe, 1}; }
inline c_ fechada(int num, int naipe = ESPADAS) { return {num, naipe, 0}; }

// Lays cards on a column bottom first, each at the column's x and next y, as in play.
void por_coluna(jogo *j, int coluna, std::initializer_list<c_> cartas);
void por_coluna(jogo *j, int coluna, const std::vector<c_> &cartas);
// A game with every pile empty and the start values.
void jogo_vazio(jogo *j, int nivel = NIVEL_DIFICIL);
// Cards of a pile from the top down, as "num/naipe/face@x,y".
std::vector<std::string> descrever(pilha *p);
// The x of column k.
int x_coluna(int k);

// The whole of a file, or "" when it cannot be read.
std::string ler(const char *caminho);

// Starts the library without a window, once for the whole run.
void iniciar_allegro_sem_janela();

// A datafile of NUM_IMAGENS solid bitmaps: entry i is cor_da_entrada(i); the
// faces and the back have mask-coloured corners like the real ones.
DATAFILE *criar_dados_teste();
void liberar_dados_teste(DATAFILE *dados);
int cor_da_entrada(int entrada);
// The entry whose colour is at (x, y), or -1 for any other colour.
int entrada_em(BITMAP *b, int x, int y);
bool amarelo_em(BITMAP *b, int x, int y);

// A cleared 800 by 600 frame and the solid-colour datafile, for drawing tests.
struct ComImagens : ::testing::Test {
    DATAFILE *dados = nullptr;
    BITMAP *alvo = nullptr;
    void SetUp() override
    {
        dados = criar_dados_teste();
        alvo = create_bitmap(800, 600);
        clear_bitmap(alvo);
    }
    void TearDown() override
    {
        destroy_bitmap(alvo);
        liberar_dados_teste(dados);
    }
};
// Number of yellow pixels in the rectangle, both corners included.
int amarelos(BITMAP *b, int x1, int y1, int x2, int y2);

#endif

// One frame of play as the game loop runs it, without drawing: a press at
// (x1, y1) held and released at (x2, y2), then the rules, the outcome tests and
// the end of the frame.  A press on the stock asks for a deal.  Returns the outcome.
int quadro(jogo *j, int x1, int y1, int x2, int y2);
// A frame with the button up.
int quadro_parado(jogo *j);
// A player holding the left button, moved by the frame clock: the press comes
// at the first place, each wait of a loop moves the pointer to the next one,
// and the wait after the last lets go.  Places are window pixels.
void comecar_a_segurar(const std::vector<std::pair<int, int>> &lugares);
// The same, calling `a_cada_quadro` at every wait of the loop, before the
// pointer moves on: the frame just sent is the one of the place it is at.
void comecar_a_segurar(const std::vector<std::pair<int, int>> &lugares, std::function<void()> a_cada_quadro);
// Whether the player has let go.
bool soltou();
// The real clock again, the button up, no press left to see.
void parar_de_segurar();

// Every card of the game in one list, for checking that none is lost.
int total_cartas(jogo *j);
