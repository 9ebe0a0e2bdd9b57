// The screens around a game: the title menu, the level choice and the result
// screens, their buttons and holds, and the pass of the frame loop that draws them.
#ifndef VELMORA_TELAS_H
#define VELMORA_TELAS_H

#include <allegro.h>
#include "entrada.h"

#define TELA_MENU 1
#define TELA_NIVEL 2
#define TELA_JOGO 3
#define TELA_GUARDADO 4   // a game, the one kept when the program last went away

#define OPCAO_NENHUMA 0
#define OPCAO_JOGAR 1
#define OPCAO_SAIR 2

struct estado_tela {
    int tela;       // TELA_*
    int opcao;      // the choice made on the title menu
    int nivel;      // level handed to the game; 0 none
    int resultado;  // outcome of the last game; 0 none
};

struct botao {
    int normal, pressionado;  // datafile entries
    int x, y;                 // where the image goes
    int x1, x2, y1, y2;       // the rectangle it answers in, bounds included
    const char *nome;         // what its picture says, for the page (estado.h)
};

// The buttons of each screen, in the order they are tested.
extern const botao botoes_menu[2];      // play, exit
extern const botao botoes_nivel[4];     // hard, medium, easy, back
extern const botao botoes_ganhou[2];    // play, exit
extern const botao botoes_perdeu[2];    // play, exit

void estado_inicial(estado_tela *e);
// Index of the first button of `botoes` holding the pointer, or -1.
int botao_tocado(const botao *botoes, int n, int x, int y);

// One iteration of a hold on each screen: the effect of the button under the pointer.
void segurar_menu(estado_tela *e, int x, int y);
void segurar_nivel(estado_tela *e, int x, int y);
void segurar_resultado(estado_tela *e, const botao *botoes, int x, int y);

// The buttons drawn during a hold, as the state names them.
void desenhar_botoes_opcao(const botao *botoes, int opcao, BITMAP *destino, DATAFILE *dados);
void desenhar_botoes_nivel(int nivel, BITMAP *destino, DATAFILE *dados);
void desenhar_centrado(int entrada, int y, BITMAP *destino, DATAFILE *dados);

// The body of the current screen, run once in every pass of the frame loop.
void corpo_tela(estado_tela *e, BITMAP *buffer, DATAFILE *dados);

// What a frame of the screens is drawn from, and the key of the last frame
// composed at rest: while it stays the same the window already shows it.
struct chave_tela {
    estado_tela tela;
    estado_entrada entrada;
};
struct repouso_tela {
    int valido;
    chave_tela chave;
};
void repouso_inicial(repouso_tela *r);
// One pass of the frame loop but its copy to the screen and its wait: the
// frame composed in `buffer`, unless nothing it is drawn from has changed
// since the last frame composed at rest.  Returns 1 when it composed.
int passo_tela(estado_tela *e, BITMAP *buffer, DATAFILE *dados, repouso_tela *r);

#endif
