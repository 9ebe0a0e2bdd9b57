/*
 * Copies and appends text within fixed array sizes, cutting it short. *usado stays at most tamanho
 * - 1, so the terminator always fits.
 */
#include "texto.h"
#include "constantes.h"

#include <stdarg.h>
#include <stdio.h>

void copiar_caminho(char *destino, const char *origem)
{
    snprintf(destino, CAMINHO_MAXIMO, "%s", origem);
}

void acrescentar(char *texto, int tamanho, int *usado, const char *formato, ...)
{
    if (*usado >= tamanho - 1)
        return;
    va_list args;
    va_start(args, formato);
    int n = vsnprintf(texto + *usado, tamanho - *usado, formato, args);
    va_end(args);
    // vsnprintf returns the length it wanted, so a cut-short append clamps *usado to the last
    // byte.
    if (n > 0)
        *usado = *usado + n < tamanho ? *usado + n : tamanho - 1;
}
