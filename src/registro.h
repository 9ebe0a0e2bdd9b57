// The game in play as a few bytes, to be kept where they outlast the program
// (guarda.h), and read back checked: bytes that are damaged, of another
// version, or that tell of a game play cannot reach, give no game.
//
// The bytes, in order:
//   'V' 'j'        what they are
//   version        VERSAO_REGISTRO
//   level          NIVEL_*
//   Efetuadas, Cumulativa   two bytes each, little-endian
//   message        MSG_*
//   the piles      the ten columns, the five stock piles and the eight
//                  completed ones, each as its number of cards and then its
//                  cards from the bottom up, one byte a card: 0x80 face up,
//                  (suit - 1) * 16, rank
//   check          CRC-32 (zlib's) of every byte before it, little-endian
// Positions are not kept: play lays every card at its pile's place, so they
// are laid again from the piles.
#ifndef VELMORA_REGISTRO_H
#define VELMORA_REGISTRO_H

#include <stdint.h>

#include "regras.h"

#define VERSAO_REGISTRO 1
#define PILHAS_DO_REGISTRO (NUM_COLUNAS + NUM_ESTOQUES + NUM_COMPLETAS)
// Every card lies in one of those piles, so every record has this size.
#define TAMANHO_REGISTRO (9 + PILHAS_DO_REGISTRO + NUM_CARTAS + 4)

// The record of game `j` into `bytes` (TAMANHO_REGISTRO of them); returns
// TAMANHO_REGISTRO, or 0 for a game that is over, which keeps nothing (nor
// one without its 104 cards).  Cards in the hand are written back on the
// column they came from, where they lay.
int escrever_registro(const jogo *j, uint8_t *bytes);

// The game the `n` bytes record, into `j`: every card laid where play lays
// it, the counters and the message, no hand, the game going on.  Returns 1,
// or 0 (with every pile of `j` empty) for bytes that are not such a record.
int ler_registro(const uint8_t *bytes, int n, jogo *j);

#endif
