// What Windows does for the game by itself.
#include "plataforma/plataforma.h"

// The window's icon comes from the program's resources (recursos.rc), loaded
// by the library's window class.
void preparar_janela(void) {}

// The library's threads wait as they should, and it draws on the window at once.
void acalmar_segundo_plano(void) {}
void acordar_segundo_plano(void) {}
void enviar_agora(void) {}

// The library installs no signal handlers of its own.
void guardar_sinais(void) {}
void restaurar_sinais(void) {}

// The screen is a DirectDraw surface, slow to read back: the game keeps a
// copy of what it sent.
int tela_legivel(void)
{
    return 0;
}
