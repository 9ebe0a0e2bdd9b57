// The game in play kept where it outlasts the program (the platform's
// storage: a page's, in the browser; nothing on the desktop), so that the
// next start goes straight back into it; a game over keeps nothing.
#ifndef VELMORA_GUARDA_H
#define VELMORA_GUARDA_H

#include <stdint.h>

#include "registro.h"

// What one game has kept last, so that a frame that changes nothing keeps
// nothing again.
struct guarda {
    int n;   // 0: nothing yet
    uint8_t bytes[TAMANHO_REGISTRO];
};
void comecar_guarda(guarda *g);
// The record of `j` kept when its bytes differ from the last kept; a game
// that is over is forgotten.
void guardar_jogo(const jogo *j, guarda *g);
// Nothing kept any more: the game was won, lost or left.
void esquecer_jogo(guarda *g);

// The kept game into `j`: 1, or 0 when there is none or what is kept does
// not read back as a game (it is then forgotten).
int ler_jogo_guardado(jogo *j);
// Whether there is a kept game that reads back.
int ha_jogo_guardado(void);

// The kept bytes reach the platform through these (plataforma.h); a test puts
// its own in their place (NULL: the platform's again).
typedef void (*funcao_guardar)(const uint8_t *bytes, int n);
typedef int (*funcao_buscar)(uint8_t *bytes, int maximo);
void usar_guarda(funcao_guardar guardar, funcao_buscar buscar);

#endif
