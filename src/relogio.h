// The frame clock: every loop that shows a frame waits here for its next tick,
// so the game runs at a steady rate instead of as fast as the machine allows.
#ifndef VELMORA_RELOGIO_H
#define VELMORA_RELOGIO_H

#include <stdint.h>

#define QUADROS_POR_SEGUNDO 60

// Waits for the next tick of the clock.  A call that comes late returns at
// once and the ticks start again from then, so a slow frame is never
// followed by a burst of quick ones.  The first call returns at once.
void esperar_quadro(void);

// The loop's next pass has a frame to compose whatever the input does (its
// screen changed while this pass ran: a hold released, a game left).  The next
// wait then ends at its tick, where a platform that lets a program at rest
// sleep on until its next input (the browser) would wait for that input.
void passo_devido(void);

// The time the ticks are counted in, in nanoseconds of a clock that never goes
// back, and a sleep until such a time: `repouso` 0 when a pass is due at it.
typedef int64_t (*funcao_agora)(void);
typedef void (*funcao_dormir_ate)(int64_t instante, int repouso);
// Paces the frames by these from now on (NULL: the system's own, as at start)
// and starts the ticks afresh, so that a test can run the clock without sleeping.
void usar_relogio(funcao_agora agora, funcao_dormir_ate dormir_ate);

#endif
