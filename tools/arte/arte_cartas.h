// The cards: suit symbols, the 52 faces, the back, and the desktop icon.
// Card pictures are drawn in card units (60 x 85) times escala, on a clear
// canvas, so that the same drawing serves the game, the scenes and the icon.
#ifndef ARTE_CARTAS_H
#define ARTE_CARTAS_H

#include "arte_tela.h"

cor cor_naipe(int naipe);
// Signed distance to a suit symbol tamanho pixels high centred on (cx, cy).
float d_naipe(int naipe, float x, float y, float cx, float cy, float tamanho, bool invertido);
void pintar_naipe(tela& t, int naipe, float cx, float cy, float tamanho, bool invertido, cor c);

tela desenhar_face(int posto, int naipe, float escala);
tela desenhar_verso(float escala);
// Lays a card turned by angulo radians, centred on (cx, cy), with a soft shadow.
void por_carta(tela& t, const tela& carta, float cx, float cy, float angulo, float sombra);
// The desktop icon, two aces fanned, lado pixels square on a clear ground.
tela desenhar_icone(int lado);

#endif
