// What the browser does for the game by itself.
#include "plataforma/plataforma.h"

// The page has its title and its icons (index.html, the manifest).
void preparar_janela(void) {}

// No thread of the library's runs in the background: the page's events are
// taken whenever the program sleeps (relogio.cpp).
void acalmar_segundo_plano(void) {}
void acordar_segundo_plano(void) {}

// A page has no signals to keep.
void guardar_sinais(void) {}
void restaurar_sinais(void) {}
