#include "periodo.h"

#ifdef _WIN32

#include <windows.h>
#include <mmsystem.h>

// Held for the whole run; the system lets it go when the process ends.
void pedir_periodo_fino(void)
{
    timeBeginPeriod(1);
}

#else

void pedir_periodo_fino(void) {}

#endif
