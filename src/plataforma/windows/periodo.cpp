// The system timer's period on Windows, which decides how closely the frame
// clock's sleeps end on their time: with the system's default tick of about
// 15.6 ms a 60 Hz frame would last one tick or two, unevenly.
#include "plataforma/plataforma.h"

#include <windows.h>
#include <mmsystem.h>

// Held for the whole run; the system lets it go when the process ends.
void pedir_periodo_fino(void)
{
    timeBeginPeriod(1);
}
