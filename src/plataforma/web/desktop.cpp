// The scale in the browser: the page decides it (pagina.js), from how many
// device pixels the canvas covers or from ?escala=, fetches only that scale's
// pictures, and hands the decision to the program as --escala.
#include "plataforma/plataforma.h"

int escala_antes_da_biblioteca(int pedida, int)
{
    return pedida == 2 ? 2 : 1;
}

int escala_depois_da_biblioteca(int, int)
{
    return 0;
}
