// The timer period: the system's sleeps end on their time already.
#include "plataforma/plataforma.h"

void pedir_periodo_fino(void) {}
