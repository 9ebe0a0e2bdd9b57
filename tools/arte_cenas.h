// Everything that is not a card: the felt, the status panel, the buttons,
// the title logo, the level heading and the two end-of-game screens.
#ifndef ARTE_CENAS_H
#define ARTE_CENAS_H

#include "arte_tela.h"

#include <string>

tela desenhar_feltro();
cor cor_media(const tela& t);
tela desenhar_painel(const tela& feltro);
// naipes: how many suit symbols a level button shows (0 for a plain button).
tela desenhar_botao(int largura, int altura, const std::string& rotulo, const std::string& subtitulo, int naipes,
                    bool premido);
tela desenhar_logo();
tela desenhar_titulo_nivel();
tela desenhar_ganhou(const tela& feltro);
tela desenhar_perdeu(const tela& feltro);

#endif
