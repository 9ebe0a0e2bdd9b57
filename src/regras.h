// One game: the plain record `jogo`, the deal, the rules step and the outcome
// tests, all functions of the record.  Nothing here reads input or draws.
#ifndef VELMORA_REGRAS_H
#define VELMORA_REGRAS_H

#include <time.h>
#include "struct.h"
#include "constantes.h"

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

// The rank of deck slot 0..103 (its suit is determina_naipe's): the two packs a game is dealt from.
int posto_do_slot(int slot);
// The generator's seed for a game begun at clock value `agora` (seconds, as time() gives).
unsigned semente_do_relogio(time_t agora);
// Seeds the generator from the clock, once per game.
void semear_jogo(void);
// Deals a fresh game at `nivel` from the generator as it stands, with the start values.
void distribuir(jogo *j, int nivel);
// How many face-down cards the deal lays on column 0..9; play only ever turns them up.
int fechadas_da_distribuicao(int coluna);
// The rest of the record as it is between two frames of a game going on:
// no action, no hand's origin or target, no run to lift.
void entre_quadros(jogo *j);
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

#endif
