// Which pictures each screen draws, in the order the screens are first met.
// Where the pictures come while the game runs (in the browser), a screen waits
// for its own before its first frame, and they are packed and fetched in this
// order, each screen's in a piece of its own.
#ifndef VELMORA_IMAGENS_DAS_TELAS_H
#define VELMORA_IMAGENS_DAS_TELAS_H

#define IMAGENS_MENU 0
#define IMAGENS_NIVEL 1
#define IMAGENS_MESA 2
#define IMAGENS_GANHOU 3
#define IMAGENS_PERDEU 4
#define NUM_TELAS_COM_IMAGENS 5

struct imagens_da_tela {
    const char *nome;       // the piece's name
    const int *entradas;    // datafile entries, pressed buttons too
    int n;
};
extern const imagens_da_tela IMAGENS_DAS_TELAS[NUM_TELAS_COM_IMAGENS];

// The title menu's, those the first frame waits for.
#define NUM_IMAGENS_DO_MENU 6
extern const int IMAGENS_DO_MENU[NUM_IMAGENS_DO_MENU];

// The pieces the pictures are packed in: one for each screen, holding its
// pictures that no screen before it draws, and a last one, PEDACO_RESTO, for
// the pictures no screen draws.  Returns the piece of `entrada`.
#define PEDACO_RESTO NUM_TELAS_COM_IMAGENS
#define NUM_PEDACOS (NUM_TELAS_COM_IMAGENS + 1)
extern const char *const NOME_PEDACO_RESTO;
int pedaco_da_imagem(int entrada);

#endif
