/*
 * Lists the datafile entries each screen draws, and says which piece an entry is packed in.
 * IMAGENS_DAS_TELAS holds the lists in screen order. pedaco_da_imagem scans them in that same
 * order, so the order of the rows decides which piece holds a picture that several screens share.
 */
#include "imagens_das_telas.h"
#include "constantes.h"

// Not static, since start-up reads it directly; its initialisers must not outnumber
// NUM_IMAGENS_DO_MENU.
const int IMAGENS_DO_MENU[NUM_IMAGENS_DO_MENU] = {IMG_FUNDO, IMG_LOGO, IMG_JOGAR, IMG_JOGAR_PRESS, IMG_SAIR,
                                                  IMG_SAIR_PRESS};

static const int IMAGENS_DO_NIVEL[] = {IMG_FUNDO, IMG_TITULO_NIVEL, IMG_DIFICIL, IMG_DIFICIL_PRESS, IMG_MEDIO,
                                       IMG_MEDIO_PRESS, IMG_FACIL, IMG_FACIL_PRESS, IMG_VOLTAR, IMG_VOLTAR_PRESS};

// Every face, the back, the panel and the felt.
static const int IMAGENS_DA_MESA[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
    40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, IMG_PAINEL, IMG_VERSO, IMG_FUNDO};

static const int IMAGENS_DO_GANHOU[] = {IMG_GANHOU, IMG_JOGAR, IMG_JOGAR_PRESS, IMG_SAIR, IMG_SAIR_PRESS};
static const int IMAGENS_DO_PERDEU[] = {IMG_PERDEU, IMG_JOGAR, IMG_JOGAR_PRESS, IMG_SAIR, IMG_SAIR_PRESS};

// Counts the elements of a true array only; given a pointer it would divide the pointer's size
// instead.
#define N(a) (int)(sizeof(a) / sizeof(a)[0])

const imagens_da_tela IMAGENS_DAS_TELAS[NUM_TELAS_COM_IMAGENS] = {
    {"menu", IMAGENS_DO_MENU, NUM_IMAGENS_DO_MENU},
    {"nivel", IMAGENS_DO_NIVEL, N(IMAGENS_DO_NIVEL)},
    {"mesa", IMAGENS_DA_MESA, N(IMAGENS_DA_MESA)},
    {"ganhou", IMAGENS_DO_GANHOU, N(IMAGENS_DO_GANHOU)},
    {"perdeu", IMAGENS_DO_PERDEU, N(IMAGENS_DO_PERDEU)},
};

const char *const NOME_PEDACO_RESTO = "resto";

int pedaco_da_imagem(int entrada)
{
    // The first match wins. IMG_JOGAR is in both the menu's list and the win screen's, so it
    // returns 0, IMAGENS_MENU. An entry in no list falls to PEDACO_RESTO.
    for (int t = 0; t < NUM_TELAS_COM_IMAGENS; t++)
        for (int i = 0; i < IMAGENS_DAS_TELAS[t].n; i++)
            if (IMAGENS_DAS_TELAS[t].entradas[i] == entrada)
                return t;
    return PEDACO_RESTO;
}
