// How the desktop knows the game's window: its class and its icon.
#ifndef VELMORA_JANELA_H
#define VELMORA_JANELA_H

#define CLASSE_JANELA "velmora"   // WM_CLASS, the desktop entry's StartupWMClass

// Names the window's class and gives it the game's icon.  The library applies
// both when it creates the window, inside allegro_init: call this before it.
// Does nothing where the library has no X11 window.
void preparar_janela(void);

#endif
