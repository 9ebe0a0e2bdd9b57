// What a platform gives the game.  The game's own files (src/) are the same on
// every system; each platform (X11, Windows, the browser) supplies these from its
// own small files under src/plataforma/, and the build picks them.  A platform
// that needs nothing for a concern supplies a function that does nothing.
#ifndef VELMORA_PLATAFORMA_H
#define VELMORA_PLATAFORMA_H

#include <stdint.h>
#include <stdio.h>

#include "constantes.h"

// ---------------------------------------------------------------- before the library starts
#define CLASSE_JANELA "velmora"   // WM_CLASS on X11, the desktop entry's StartupWMClass

// Names the window's class and gives it the game's icon.  The library applies
// both when it creates the window, inside allegro_init: call this before it.
void preparar_janela(void);

// The library's background thread on X11, as the library ships it, wakes
// every millisecond and asks the X server for news every ten, whether or not
// anything happened.  Before allegro_init: the platform may put a quieter one
// in its place.
void acalmar_segundo_plano(void);
// After a frame is copied to the screen: that thread sends it on now.
void acordar_segundo_plano(void);
// The frame copied to the screen sent on before this returns, whatever the
// library does next: the first frame, before the rest of the start-up.
void enviar_agora(void);

// The library's start-up catches the signals that end a program and answers
// them from inside the handler, where it can neither talk to the X server nor
// free memory safely: the game then aborts or hangs.  Their dispositions are
// kept across that start-up, so a stop request ends the game at once with the
// usual status and a crash dies by its own signal (or is reported by a sanitizer).
void guardar_sinais(void);
void restaurar_sinais(void);

// Asks for sleeps that end within a millisecond of their time, where the
// system's default tick would make a 60 Hz frame last one tick or two, unevenly.
void pedir_periodo_fino(void);

// ---------------------------------------------------------------- the screen
// Whether the library's screen keeps, in plain memory the game may read, the
// pixels last drawn onto it: then a frame is compared with what the window
// shows without a copy of its own.
int tela_legivel(void);

// ---------------------------------------------------------------- the clock
// The frame clock's time, in nanoseconds of a clock that never goes back, and
// its sleep until such a time.  Every loop that shows a frame waits through
// them (relogio.h).  `repouso` 0: the program has a pass due at `instante`;
// 1: it may be at rest, and a platform that can tell (nothing sent since the
// last sleep) may sleep on until the next input.
int64_t agora_do_relogio(void);
void dormir_ate(int64_t instante, int repouso);

// ---------------------------------------------------------------- the desktop
// The scale for this run (see desktop.h for the rules), decided where the
// platform allows: on Windows before the library makes its window (which it
// does in allegro_init), on X11 after allegro_init has opened the display.
// Each returns 0 when the decision belongs to the other.
int escala_antes_da_biblioteca(int pedida, int tem_2x);
int escala_depois_da_biblioteca(int pedida, int tem_2x);

// ---------------------------------------------------------------- pictures that come while the game runs
// On the desktop the pictures are a file read at start (imagens.h).  In the
// browser the page fetches them in pieces, a screen's at a time, in the order
// the screens are met, while the game already runs: a screen waits for its own
// (pedacos.h).
// Whether the pictures come so.
int imagens_em_pedacos(void);

// A picture that has come, or has failed to: its entry, its size, and the
// fault (PEDACO_*: its piece missing from the site, or damaged; or too large
// for the datafile check's bounds, and so never decoded) when it failed.
#define PEDACO_CHEGOU 0
#define PEDACO_AUSENTE 1
#define PEDACO_DANIFICADO 2
#define PEDACO_GRANDE 3
struct imagem_chegada {
    int entrada;
    int largura, altura;
    int falha;
};
// The next picture that has come since the last call: 1, or 0 when none has.
int tomar_imagem(imagem_chegada *c);
// Row `y` of the picture last taken, `largura` pixels of 0x00RRGGBB as the
// library's 32-bit bitmaps hold them, into `linha`.
void copiar_linha_da_imagem(int y, uint32_t *linha);
// Sleeps until another picture comes (or fails to), with the page told that
// the game waits for the `n` entries: they are fetched first, and how far they
// are is shown while the wait lasts.  With n 0: the wait is over.
void aguardar_imagens(const int *entradas, int n);

// ---------------------------------------------------------------- the kept game
// Keeps the `n` bytes of the game in play where they outlast the program, in
// place of any kept before (n 0: keeps nothing any more), and fetches them
// back: how many are kept (0 when none), of which at most `maximo` are copied
// into `bytes`.  A platform with nowhere to keep them keeps nothing.
void guardar_bytes_do_jogo(const uint8_t *bytes, int n);
int buscar_bytes_do_jogo(uint8_t *bytes, int maximo);

// ---------------------------------------------------------------- the game's state
// The state of the screen or the game as a JSON text (estado.h), handed at
// every change: where the frame is shown amid a page of the platform's own
// (the browser), its status text and controls read it.  The desktop shows
// the frame alone.
void mostrar_estado(const char *texto);

// ---------------------------------------------------------------- the game's files
// Where they are found, and opening a file by a path written as the library
// writes text (UTF-8).
struct busca_arquivo {
    int achado;                                    // 1 when the file is in one of the places
    char caminho[CAMINHO_MAXIMO];                  // what to open: the name itself, or a full path
    int lugares;                                   // how many places were looked in
    char lugar[LUGARES_MAXIMOS][CAMINHO_MAXIMO];   // each place, as the full path of the file there
};

// Looks for the file `nome` in the working directory and, on Windows, then in the
// program's own folder (the same folder is looked in once).  When it is in
// neither, `caminho` is `nome` itself.
void procurar_arquivo(const char *nome, busca_arquivo *b);

// The message for a file that the search did not find: on Windows it names every
// place looked in.  Returns `texto`.
const char *texto_nao_encontrado(const busca_arquivo *b, char *texto, int tamanho);
// The datafile check's message for a file that is not at `caminho`.
void texto_arquivo_ausente(const char *caminho, char *texto, int tamanho);
// The last line of both: how to start the game so that it finds its files.
extern const char TXT_COMO_INICIAR[];

// fopen and access for a UTF-8 path: on Windows through the wide-character calls,
// as the library itself opens files, so a folder such as C:\Users\João works.
FILE *abrir_arquivo(const char *caminho, const char *modo);
int acessar_arquivo(const char *caminho, int modo);

// Which file, and as it was when asked: what tells a file from another one put
// in its place, or from itself changed.
struct identidade_arquivo {
    int64_t dispositivo, numero;          // which file (both 0 on Windows)
    int64_t tamanho;
    int64_t segundos, nanossegundos;      // of its last change
};
// Of the regular file open on the system's descriptor `descritor`, and of the
// file at a UTF-8 path; 0 when it could be told, -1 otherwise.
int identificar_aberto(int descritor, identidade_arquivo *id);
int identificar_caminho(const char *caminho, identidade_arquivo *id);

#endif
