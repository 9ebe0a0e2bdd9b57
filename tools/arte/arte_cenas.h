// Everything that is not a card: the felt, the status panel, the buttons,
// the title logo, the level heading and the two end-of-game screens.  Each is
// laid out in the 800 x 600 frame and drawn afresh at escala (1 or 2) times
// its size: every length, stroke, radius and font size is multiplied, so the
// 2x picture is as sharp as the 1x one and lies at the doubled place.
#ifndef ARTE_CENAS_H
#define ARTE_CENAS_H

#include "arte_tela.h"

#include <string>

tela desenhar_feltro(int escala);
cor cor_media(const tela& t);
// feltro: the felt at the same escala, which the panel lets show through.
tela desenhar_painel(const tela& feltro, int escala);
// largura and altura in 1x pixels; naipes: how many suit symbols a level
// button shows (0 for a plain button).
tela desenhar_botao(int largura, int altura, const std::string& rotulo, const std::string& subtitulo, int naipes,
                    bool premido, int escala);
tela desenhar_logo(int escala);
tela desenhar_titulo_nivel(int escala);
tela desenhar_ganhou(const tela& feltro, int escala);
tela desenhar_perdeu(const tela& feltro, int escala);

#endif
