// The game's state as the page around the frame reads it (in the browser:
// its status text, its controls): a small JSON text built from the screen
// and the game record, and handed to the platform (mostrar_estado) whenever
// it differs from the last one handed.  Like the drawing it only reads.
//
// The text is one object.  On a screen around a game:
//   {"tela": "menu" | "nivel" | "ganhou" | "perdeu",
//    "mensagem": the screen's line ("" for none),
//    "botoes": [{"nome", "x", "y", "w", "h"}]}     the rectangles the buttons answer in
// In a game:
//   {"tela": "jogo", "nivel": 1..3, "nome_nivel", "cumulativa", "efetuadas",
//    "mensagem": the message line as the page shows it ("" for none),
//    "dica": 1 while a drop of the hand would be accepted there, else 0,
//    "estoque": piles left, "completas": runs lifted off,
//    "monte": [x, y, w, h]                          where a press deals,
//    "mao": {"n": cards in the hand, "x", "y": the pointer holding it},
//    "colunas": [{"soltar": [x, y] where a drop on the column is taken (null: nowhere),
//                 "nome": the column's place in words, its top card's or the empty column's,
//                 "cartas": [{...}, ...]}]          ten, each card from the bottom up:
//       {"posto": 1..13, "naipe": 1..4, "face": 0 | 1,
//        "x", "y", "w", "h": the card's visible strip, where a press picks it,
//        "ponto": [x, y] a point of it a press acts at (absent: none in the window),
//        "leva": how many cards a press there lifts (0: none, escolha.h),
//        "destino": the column those go to when named (escolher_destino), or -1,
//        "nome": the card and its place in words (falar_lugar)}}
//    "mesa": the whole table in words (falar_mesa)
// Every place is in the game's 800 x 600 pixels.
#ifndef VELMORA_ESTADO_H
#define VELMORA_ESTADO_H

#include "regras.h"

// Room for the state of a full table.
#define TAMANHO_ESTADO 65536

// A button of a screen as the page is told of it.
struct botao_estado {
    const char *nome;
    int x, y, w, h;
};

// The states of a screen around a game and of a game, into `texto`.
void estado_da_tela(const char *tela, const char *mensagem, const botao_estado *botoes, int n, char *texto,
                    int tamanho);
// `dica` whether the hand held at (x, y) would be accepted there.
void estado_do_jogo(jogo *j, int dica, int x, int y, char *texto, int tamanho);

// Hands `texto` on, unless it is the text handed last.
void entregar_estado(const char *texto);
// The same for a screen, and for a game, built in a buffer of this file's.
void entregar_estado_da_tela(const char *tela, const char *mensagem, const botao_estado *botoes, int n);
void entregar_estado_do_jogo(jogo *j, int dica, int x, int y);

// The state reaches the platform through this (plataforma.h); a test puts its
// own in its place (NULL: the platform's again).  The last text handed is forgotten.
typedef void (*funcao_mostrar_estado)(const char *texto);
void usar_estado(funcao_mostrar_estado mostrar);

#endif
