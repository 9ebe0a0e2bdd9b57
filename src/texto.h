// Texts kept in arrays of a fixed size: copied and appended to without ever
// writing past their end, cut short instead.
#ifndef VELMORA_TEXTO_H
#define VELMORA_TEXTO_H

// `origem` into `destino`, an array of CAMINHO_MAXIMO bytes.
void copiar_caminho(char *destino, const char *origem);

// Appends to `texto`, which holds `*usado` bytes, and never past `tamanho`.
void acrescentar(char *texto, int tamanho, int *usado, const char *formato, ...);

#endif
