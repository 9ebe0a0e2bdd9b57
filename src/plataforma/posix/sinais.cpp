// The signal dispositions kept across the library's start-up.
#include "plataforma/plataforma.h"

#include <signal.h>

namespace {

const int SINAIS[] = {SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGTERM};
const int NUM_SINAIS = sizeof SINAIS / sizeof SINAIS[0];
// Filled by guardar_sinais. Each guardado flag marks a successful read, so restaurar_sinais
// reinstalls only those.
struct sigaction guardados[NUM_SINAIS];
bool guardado[NUM_SINAIS];

}  // namespace

void guardar_sinais(void)
{
    // Passing a NULL action only reads the current disposition.
    for (int i = 0; i < NUM_SINAIS; i++)
        guardado[i] = sigaction(SINAIS[i], NULL, &guardados[i]) == 0;
}

void restaurar_sinais(void)
{
    for (int i = 0; i < NUM_SINAIS; i++)
        if (guardado[i])
            sigaction(SINAIS[i], &guardados[i], NULL);
}
