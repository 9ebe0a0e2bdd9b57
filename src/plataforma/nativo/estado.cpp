// The desktop shows the frame alone: the game's state goes nowhere.
#include "plataforma/plataforma.h"

void mostrar_estado(const char *) {}
