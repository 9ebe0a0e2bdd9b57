#include "fechar.h"

// Written by the library's window thread, read by the frame loop once per pass.
std::atomic<int> FecharJogo(0);

void BotaoFechar(void)
{
    FecharJogo = -1;
}
