// The request to end the program: the window's close button, or Sair.
#ifndef VELMORA_FECHAR_H
#define VELMORA_FECHAR_H

#include <atomic>

// Set by the library's window thread, read by the main thread once per pass.
extern std::atomic<int> FecharJogo;

// The close-button callback, also called by Sair: stores -1 in FecharJogo.
void BotaoFechar(void);

#endif
