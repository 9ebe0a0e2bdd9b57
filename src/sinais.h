// The library's start-up catches the signals that end a program and answers
// them from inside the handler, where it can neither talk to the X server nor
// free memory safely: the game then aborts or hangs.  Their dispositions are
// kept across that start-up, so a stop request ends the game at once with the
// usual status and a crash dies by its own signal (or is reported by a sanitizer).
#ifndef VELMORA_SINAIS_H
#define VELMORA_SINAIS_H

void guardar_sinais(void);
void restaurar_sinais(void);

#endif
