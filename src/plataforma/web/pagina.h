// What the browser's files share: the page's functions that the JavaScript
// library (biblioteca.js) supplies, and the few facts one file of the layer
// keeps for the others.
#ifndef VELMORA_WEB_PAGINA_H
#define VELMORA_WEB_PAGINA_H

#include <allegro.h>
#include <stdint.h>

// ---------------------------------------------------------------- the page (biblioteca.js)
extern "C" {
// The canvas's backing store takes this size, and the page shows it.
void pagina_abrir_tela(int w, int h);
// `rgba` holds w x h pixels, four bytes each in the canvas's order, for (x, y) of the canvas.
void pagina_enviar(const uint32_t *rgba, int x, int y, int w, int h);
void pagina_mensagem(const char *texto);
// The next event the page has queued, into e[0..2] (EVENTO_*, then its
// values), taken off the queue when `tirar`: 1, or 0 when there is none.
int pagina_evento(int *e, int tirar);
// Gives the browser its turn: returns once the time `ate` (milliseconds of
// performance.now) has come and then, by `como` (ESPERA_*), at once, once the
// page has queued an event or the heartbeat has come round, or at the first
// animation frame from `ate` on.
void pagina_esperar(double ate, int como);
// Gives the browser its turn now, and returns as soon as it has had it.
void pagina_ceder(void);
// The next picture the page has for the game (pedacos.cpp): v[0..3] its entry,
// width, height and fault; 1, or 0 when there is none.
int pagina_tomar_imagem(int *v);
// Row `y` of the picture last taken, as the canvas holds it (four bytes a
// pixel, red first), into `destino`; returns its width.
int pagina_linha_da_imagem(int y, unsigned char *destino);
// The `n` entries the game waits for (n 0: none now).
void pagina_aguardar_imagens(const int *entradas, int n);
// The game in play's bytes kept in the page's storage in place of any kept
// before (n 0: none any more), and fetched back: how many are kept, of which
// at most `maximo` are copied into `bytes`.
void pagina_guardar(const uint8_t *bytes, int n);
int pagina_buscar(uint8_t *bytes, int maximo);
// The game's state, a JSON text (estado.h), for the page's status and controls.
void pagina_estado(const char *texto);
}

#define EVENTO_PONTEIRO 1     // the pointer moved to (e[1], e[2]), in canvas pixels
#define EVENTO_DESCE 2        // the left button went down
#define EVENTO_SOBE 3         // and up
#define EVENTO_TECLA_DESCE 4  // key e[1] (KEY_*) went down
#define EVENTO_TECLA_SOBE 5   // and up

#define ESPERA_HORA 0         // a pass is due at `ate`
#define ESPERA_ENTRADA 1      // at rest: the next event (or a picture waited for)
#define ESPERA_QUADRO 2       // a frame was sent: the animation frame that paints it

// ---------------------------------------------------------------- shared by the layer's files
// `origem` from its corner onto (x, y) of `destino`, w x h, but for its pixels of colour `chave`.
void copiar_sem_cor(BITMAP *origem, BITMAP *destino, int x, int y, int w, int h, uint32_t chave);
// Whether a frame has been sent to the page since the last call (desenho.cpp).
int tomar_quadro_enviado(void);
// Everything the page has queued, given to the mouse and keyboard state
// (sistema.cpp); `fim_do_quadro` when the frame clock's sleep has just ended,
// after which the game reads the keys.
void tratar_eventos(int fim_do_quadro);

#endif
