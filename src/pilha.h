// One game: the piles, the table geometry, the deal, the rules and the game loop.
#ifndef VELMORA_GAME_H
#define VELMORA_GAME_H

#include <allegro.h>
#include <time.h>
#include "struct.h"
#include "constantes.h"
#include "entrada.h"

// ---------------------------------------------------------------- card pile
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
// Mode 1 lays each card on column `destino` at the x of the column under
// `x_ponteiro` and the column's next y; any other mode keeps each card's position.
void movimentar_pilha(pilha *origem, pilha *destino, int modo, int x_ponteiro);

// ---------------------------------------------------------------- table geometry
int coordenada_x(int x);
int coordenada_y(pilha *p);
int identifica_click_x(int x, int y);
int identifica_click_y(int y, int y_carta);
int qtd_cartas_mov(int y, int y_topo, pilha *coluna);

// ---------------------------------------------------------------- one game
struct jogo {
    pilha pilhas[NUM_PILHAS];  // 0..9 columns, 10..14 stock, 15..22 completed, 23 scratch, 24 hand
    int nivel;
    int cumulativa;
    int efetuadas;
    int mensagem;              // MSG_*
    int acao;                  // ACAO_* of this frame
    int origem;                // column the hand came from
    int destino;               // column of the last target evaluation
    int destino_x;             // pointer x of that evaluation
    int coluna_completa;       // column of the run to lift
    int resultado;             // EM_JOGO, GANHOU, PERDEU or SAIU
};

// The generator's seed for a game begun at clock value `agora` (seconds, as time() gives).
unsigned semente_do_relogio(time_t agora);
// Seeds the generator from the clock, once per game.
void semear_jogo(void);
// Deals a fresh game at `nivel` from the generator as it stands, with the start values.
void distribuir(jogo *j, int nivel);
// Frees every card record of the game's piles.
void liberar_jogo(jogo *j);

// What a press of the left button starts.
#define PRESSAO_NADA 0
#define PRESSAO_ARRASTO 1   // a run is in the hand
#define PRESSAO_ESTOQUE 2   // a deal is asked for, at the release
// A press at (x, y): picks up from a column or asks the stock for a deal.
int pressionar(jogo *j, int x, int y);
// Picks up what a press at height `y` on column `coluna` takes; returns how many cards.
int pegar_cartas(jogo *j, int coluna, int y);
// The drop rule for the hand held at (x, y): sets the frame action to drop or return.
void avaliar_destino(jogo *j, int x, int y);
// Completed-run search, then the frame action under the rules.
void passo_regras(jogo *j);
// Cards still in the hand at the end of a frame go back where they lay.
void devolver_mao(jogo *j);
// Won or lost; sets and returns the outcome (EM_JOGO while the game goes on).
int testar_resultado(jogo *j);
// The rest of a frame once its input is read: the rules step, the outcome
// tests and, while the game goes on, the hand returned.  Returns the outcome.
int concluir_quadro(jogo *j);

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

// Plays one game to its end and returns GANHOU, PERDEU or SAIU.
int novo_jogo(int nivel, BITMAP *buffer, BITMAP *painel, BITMAP *fundo, DATAFILE *dados);

#endif
