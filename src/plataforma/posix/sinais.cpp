#include "sinais.h"

#ifdef _WIN32

// The library installs no such handlers on Windows.
void guardar_sinais(void) {}
void restaurar_sinais(void) {}

#else

#include <signal.h>

namespace {

const int SINAIS[] = {SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGTERM};
const int NUM_SINAIS = sizeof SINAIS / sizeof SINAIS[0];
struct sigaction guardados[NUM_SINAIS];
bool guardado[NUM_SINAIS];

}  // namespace

void guardar_sinais(void)
{
    for (int i = 0; i < NUM_SINAIS; i++)
        guardado[i] = sigaction(SINAIS[i], NULL, &guardados[i]) == 0;
}

void restaurar_sinais(void)
{
    for (int i = 0; i < NUM_SINAIS; i++)
        if (guardado[i])
            sigaction(SINAIS[i], &guardados[i], NULL);
}

#endif
