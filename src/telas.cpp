/*
 * Drives the screens around a game. passo_tela keys a pass on the screen state and the input, and
 * skips the pass while that key matches the last frame composed at rest. Otherwise it loads the
 * screen's pictures, clears the buffer to the background and runs corpo_tela. corpo_tela sends the
 * pass to the menu, level or game body. A hold loops while the left button is down: it applies the
 * button under the pointer through botao_tocado, redraws, and paces each frame with
 * esperar_quadro. The game body leads to a result screen, or back to the menu.
 */
#include "telas.h"
#include "constantes.h"
#include "entrada.h"
#include "escala.h"
#include "estado.h"
#include "fechar.h"
#include "game.h"
#include "imagens.h"
#include "imagens_das_telas.h"
#include "mesa.h"
#include "pedacos.h"
#include "relogio.h"

// Each entry holds the normal and pressed image, where the image is drawn, and the pointer
// rectangle with its bounds included.
const botao botoes_menu[2] = {
    {IMG_JOGAR, IMG_JOGAR_PRESS, JOGAR_MENU_X, JOGAR_MENU_Y, 240, 400, 400, 445, TXT_BOTAO_JOGAR},
    {IMG_SAIR, IMG_SAIR_PRESS, SAIR_MENU_X, SAIR_MENU_Y, 240, 400, 450, 495, TXT_BOTAO_SAIR},
};

// Each shared boundary row belongs to the upper button.
const botao botoes_nivel[4] = {
    {IMG_DIFICIL, IMG_DIFICIL_PRESS, DIFICIL_X, DIFICIL_Y, 320, 480, 90, 180, TXT_BOTAO_DIFICIL},
    {IMG_MEDIO, IMG_MEDIO_PRESS, MEDIO_X, MEDIO_Y, 320, 480, 181, 270, TXT_BOTAO_MEDIO},
    {IMG_FACIL, IMG_FACIL_PRESS, FACIL_X, FACIL_Y, 320, 480, 271, 360, TXT_BOTAO_FACIL},
    {IMG_VOLTAR, IMG_VOLTAR_PRESS, VOLTAR_X, VOLTAR_Y, 320, 480, 361, 450, TXT_BOTAO_VOLTAR},
};

const botao botoes_ganhou[2] = {
    {IMG_JOGAR, IMG_JOGAR_PRESS, JOGAR_GANHOU_X, JOGAR_GANHOU_Y, 110, 270, 150, 195, TXT_BOTAO_JOGAR},
    {IMG_SAIR, IMG_SAIR_PRESS, SAIR_GANHOU_X, SAIR_GANHOU_Y, 110, 270, 210, 305, TXT_BOTAO_SAIR},
};

const botao botoes_perdeu[2] = {
    {IMG_JOGAR, IMG_JOGAR_PRESS, JOGAR_PERDEU_X, JOGAR_PERDEU_Y, 310, 470, 320, 365, TXT_BOTAO_JOGAR},
    {IMG_SAIR, IMG_SAIR_PRESS, SAIR_PERDEU_X, SAIR_PERDEU_Y, 310, 470, 370, 415, TXT_BOTAO_SAIR},
};

// A fresh state shows the title menu with nothing chosen, no level and no result.
void estado_inicial(estado_tela *e)
{
    e->tela = TELA_MENU;
    e->opcao = OPCAO_NENHUMA;
    e->nivel = 0;
    e->resultado = 0;
}

int botao_tocado(const botao *botoes, int n, int x, int y)
{
    // The first match wins, so the order of the array decides any pointer that lies in two
    // rectangles.
    for (int i = 0; i < n; i++)
        if (x >= botoes[i].x1 && x <= botoes[i].x2 && y >= botoes[i].y1 && y <= botoes[i].y2)
            return i;
    return -1;
}

void segurar_menu(estado_tela *e, int x, int y)
{
    // A pointer outside both buttons leaves the state as it was. Exit only sets the option, and
    // corpo_menu closes after the hold.
    switch (botao_tocado(botoes_menu, 2, x, y)) {
    case 0:
        e->opcao = OPCAO_JOGAR;
        e->tela = TELA_NIVEL;
        break;
    case 1:
        e->opcao = OPCAO_SAIR;
        break;
    }
}

void segurar_nivel(estado_tela *e, int x, int y)
{
    int k = botao_tocado(botoes_nivel, 4, x, y);
    // The first three buttons give the level as an offset from NIVEL_DIFICIL, so button 2 sets
    // NIVEL_DIFICIL + 2.
    if (k >= 0 && k <= 2) {
        e->nivel = NIVEL_DIFICIL + k;
        e->tela = TELA_JOGO;
    } else if (k == 3) {
        e->nivel = 0;
        e->tela = TELA_MENU;
    }
}

void segurar_resultado(estado_tela *e, const botao *botoes, int x, int y)
{
    switch (botao_tocado(botoes, 2, x, y)) {
    // Play returns to the level choice and clears the result, so the next game pass deals a new
    // game. Exit goes to the menu with OPCAO_SAIR.
    case 0:
        e->tela = TELA_NIVEL;
        e->resultado = 0;
        break;
    case 1:
        e->tela = TELA_MENU;
        e->opcao = OPCAO_SAIR;
        break;
    }
}

static void desenhar_botao(const botao *b, int pressionado, BITMAP *destino, DATAFILE *dados)
{
    desenhar_sprite(destino, (BITMAP *)dados[pressionado ? b->pressionado : b->normal].dat, b->x, b->y);
}

static void desenhar_botoes_normais(const botao *botoes, int n, BITMAP *destino, DATAFILE *dados)
{
    for (int i = 0; i < n; i++)
        desenhar_botao(&botoes[i], 0, destino, dados);
}

void desenhar_botoes_opcao(const botao *botoes, int opcao, BITMAP *destino, DATAFILE *dados)
{
    // The chosen button is drawn pressed and the other normal. OPCAO_NENHUMA draws neither and
    // leaves the buffer as it was.
    if (opcao == OPCAO_JOGAR) {
        desenhar_botao(&botoes[1], 0, destino, dados);
        desenhar_botao(&botoes[0], 1, destino, dados);
    } else if (opcao == OPCAO_SAIR) {
        desenhar_botao(&botoes[0], 0, destino, dados);
        desenhar_botao(&botoes[1], 1, destino, dados);
    }
}

void desenhar_botoes_nivel(int nivel, BITMAP *destino, DATAFILE *dados)
{
    // The level named is pressed; level 0 names the back button.
    int pressionado = nivel == 0 ? 3 : nivel - 1;
    for (int i = 0; i < 4; i++)
        desenhar_botao(&botoes_nivel[i], i == pressionado, destino, dados);
}

void desenhar_centrado(int entrada, int y, BITMAP *destino, DATAFILE *dados)
{
    BITMAP *imagem = (BITMAP *)dados[entrada].dat;
    // The image is centred by its width in game pixels: a width of 301 starts at CENTRO_X - 150.
    desenhar_mascarada(destino, imagem, CENTRO_X - largura_no_jogo(imagem) / 2, y);
}

// Where the images of each button lie, pressed or not: during a hold only
// these change, so only they are drawn again and sent.
static void retangulos_dos_botoes(const botao *botoes, int n, DATAFILE *dados, retangulo *r)
{
    for (int i = 0; i < n; i++) {
        retangulo normal = retangulo_da_imagem((BITMAP *)dados[botoes[i].normal].dat, botoes[i].x, botoes[i].y);
        retangulo pressionado =
            retangulo_da_imagem((BITMAP *)dados[botoes[i].pressionado].dat, botoes[i].x, botoes[i].y);
        // The union covers whichever of the two images is drawn, even if they differ in size.
        r[i] = uniao(&normal, &pressionado);
    }
}

static void desenhar_segurando_menu(estado_tela *e, BITMAP *buffer, DATAFILE *dados)
{
    limpar_com_fundo(buffer, (BITMAP *)dados[IMG_FUNDO].dat);
    desenhar_centrado(IMG_LOGO, LOGO_Y, buffer, dados);
    desenhar_botoes_opcao(botoes_menu, e->opcao, buffer, dados);
}

static void desenhar_segurando_nivel(estado_tela *e, BITMAP *buffer, DATAFILE *dados)
{
    limpar_com_fundo(buffer, (BITMAP *)dados[IMG_FUNDO].dat);
    desenhar_centrado(IMG_TITULO_NIVEL, TITULO_NIVEL_Y, buffer, dados);
    desenhar_centrado(IMG_TITULO_NIVEL, TITULO_NIVEL_Y, buffer, dados);
    desenhar_botoes_nivel(e->nivel, buffer, dados);
}

// A hold on the title menu or the level choice, until the release: the effect
// of the button under the pointer, then the frame composed whole but only
// inside the buttons' rectangles (elsewhere it is already what the pass drew
// before the hold), and only those sent; the first frame goes whole, since the
// window may still show another screen.
static void segurar(const botao *botoes, int n, void (*efeito)(estado_tela *, int, int),
                    void (*desenhar)(estado_tela *, BITMAP *, DATAFILE *), estado_tela *e, BITMAP *buffer,
                    DATAFILE *dados)
{
    retangulo r[4];
    retangulos_dos_botoes(botoes, n, dados, r);
    // primeiro is 1 only on the first pass through the loop, and the loop ends on the first wait
    // after the button is released.
    for (int primeiro = 1; botao_esquerdo(); primeiro = 0) {
        int x, y;
        ler_ponteiro(&x, &y);
        efeito(e, x, y);
        // The whole frame is composed once for each rectangle, with the clip set to it. Pixels
        // outside every rectangle keep what the pass drew before the hold. r holds four, so n must
        // not exceed 4.
        for (int i = 0; i < n; i++) {
            recortar(buffer, &r[i]);
            desenhar(e, buffer, dados);
        }
        // The clip is removed before the copy so that later drawing in this buffer is not cut.
        sem_recorte(buffer);
        if (primeiro)
            copiar_para_tela(buffer);
        else
            copiar_retangulos_para_tela(buffer, r, n);
        esperar_quadro();
    }
}


// The screen's state for the page: its name, its line and where its buttons answer.
static void entregar_tela(const char *tela, const char *mensagem, const botao *botoes, int n)
{
    botao_estado b[4];
    for (int i = 0; i < n && i < 4; i++)
        b[i] = {botoes[i].nome, botoes[i].x1, botoes[i].y1, botoes[i].x2 - botoes[i].x1 + 1,
                botoes[i].y2 - botoes[i].y1 + 1};
    // At most four buttons are sent, matching the size of b.
    entregar_estado_da_tela(tela, mensagem, b, n < 4 ? n : 4);
}

static void corpo_menu(estado_tela *e, BITMAP *buffer, DATAFILE *dados)
{
    entregar_tela("menu", "", botoes_menu, 2);
    // The pass has already cleared the buffer to the background, so the body only adds the logo
    // and the buttons before the hold.
    desenhar_centrado(IMG_LOGO, LOGO_Y, buffer, dados);
    desenhar_botoes_normais(botoes_menu, 2, buffer, dados);
    segurar(botoes_menu, 2, segurar_menu, desenhar_segurando_menu, e, buffer, dados);
    // Exit is acted on only after the button is released.
    if (e->opcao == OPCAO_SAIR)
        BotaoFechar();
}

static void corpo_nivel(estado_tela *e, BITMAP *buffer, DATAFILE *dados)
{
    entregar_tela("nivel", "", botoes_nivel, 4);
    desenhar_centrado(IMG_TITULO_NIVEL, TITULO_NIVEL_Y, buffer, dados);
    desenhar_botoes_normais(botoes_nivel, 4, buffer, dados);
    segurar(botoes_nivel, 4, segurar_nivel, desenhar_segurando_nivel, e, buffer, dados);
}

// A result screen: the hold only redraws the buttons into the buffer; the
// frame with the pressed image is shown by the copy at the end of the pass.
static void corpo_resultado(estado_tela *e, BITMAP *buffer, DATAFILE *dados)
{
    int ganhou = e->resultado == GANHOU;
    const botao *botoes = ganhou ? botoes_ganhou : botoes_perdeu;
    int fundo = ganhou ? IMG_GANHOU : IMG_PERDEU;

    entregar_tela(ganhou ? "ganhou" : "perdeu", ganhou ? TXT_PAGINA_GANHOU : TXT_PAGINA_PERDEU, botoes, 2);
    limpar_com_fundo(buffer, (BITMAP *)dados[fundo].dat);
    desenhar_botoes_normais(botoes, 2, buffer, dados);
    if (!ganhou)
        escrever(buffer, TXT_PERDEU_X, TXT_PERDEU_Y, TXT_PERDEU);
    while (botao_esquerdo()) {
        // On the losing screen the background, the buttons and the message are composed afresh at
        // each step. On the winning screen desenhar_botoes_opcao draws over the previous step.
        if (!ganhou) {
            limpar_com_fundo(buffer, (BITMAP *)dados[fundo].dat);
            desenhar_botoes_normais(botoes, 2, buffer, dados);
            escrever(buffer, TXT_PERDEU_X, TXT_PERDEU_Y, TXT_PERDEU);
        }
        int x, y;
        ler_ponteiro(&x, &y);
        segurar_resultado(e, botoes, x, y);
        desenhar_botoes_opcao(botoes, e->opcao, buffer, dados);
        esperar_quadro();
    }
}

// A screen's pictures, before its first frame (pedacos.h).
static void exigir_imagens_da_tela(int tela, DATAFILE *dados)
{
    // The table is indexed by the IMAGENS_* constant, and the pictures come from the file for the
    // current scale.
    const imagens_da_tela &t = IMAGENS_DAS_TELAS[tela];
    exigir_imagens(dados, t.entradas, t.n, arquivo_de_imagens(escala()));
}

static void corpo_jogo(estado_tela *e, BITMAP *buffer, DATAFILE *dados)
{
    limpar(buffer);
    BITMAP *painel = (BITMAP *)dados[IMG_PAINEL].dat, *fundo = (BITMAP *)dados[IMG_FUNDO].dat;
    // A nonzero result means a game already ended, so no game is played. This happens when a hold
    // on a result screen ended away from both buttons and the screen is still TELA_JOGO. The
    // result screen is then shown again.
    if (e->resultado == 0)
        e->resultado = e->tela == TELA_GUARDADO ? retomar_jogo(buffer, painel, fundo, dados)
                                                : novo_jogo(e->nivel, buffer, painel, fundo, dados);
    if (e->resultado == GANHOU || e->resultado == PERDEU) {
        // The result screen's pictures are loaded before its first frame, since the pass loaded
        // only the table's.
        exigir_imagens_da_tela(e->resultado == GANHOU ? IMAGENS_GANHOU : IMAGENS_PERDEU, dados);
        corpo_resultado(e, buffer, dados);
    } else {
        // Left with ESC: this pass still shows the game's last frame.
        e->tela = TELA_MENU;
        e->resultado = 0;
    }
}

void corpo_tela(estado_tela *e, BITMAP *buffer, DATAFILE *dados)
{
    switch (e->tela) {
    case TELA_MENU:
        corpo_menu(e, buffer, dados);
        break;
    case TELA_NIVEL:
        corpo_nivel(e, buffer, dados);
        break;
    case TELA_JOGO:
    case TELA_GUARDADO:
        corpo_jogo(e, buffer, dados);
        break;
    }
}

// The key is a copy of the whole screen state together with a snapshot of the input.
static void tomar_chave(const estado_tela *e, chave_tela *k)
{
    k->tela = *e;
    ler_entrada(&k->entrada);
}

static int mesma_chave(const chave_tela *a, const chave_tela *b)
{
    return a->tela.tela == b->tela.tela && a->tela.opcao == b->tela.opcao && a->tela.nivel == b->tela.nivel &&
           a->tela.resultado == b->tela.resultado && mesma_entrada(&a->entrada, &b->entrada);
}

void repouso_inicial(repouso_tela *r)
{
    // While the key is not valid, the first pass always composes.
    r->valido = 0;
}

int passo_tela(estado_tela *e, BITMAP *buffer, DATAFILE *dados, repouso_tela *r)
{
    chave_tela agora, depois;
    tomar_chave(e, &agora);
    // The window already shows this key's frame, so nothing is drawn and 0 tells the caller to
    // skip its copy.
    if (r->valido && mesma_chave(&agora, &r->chave))
        return 0;
    // show_mouse(NULL) hides the library's pointer before the buffer is redrawn.
    show_mouse(NULL);
    exigir_imagens_da_tela(e->tela == TELA_MENU ? IMAGENS_MENU : e->tela == TELA_NIVEL ? IMAGENS_NIVEL : IMAGENS_MESA,
                           dados);
    limpar_com_fundo(buffer, (BITMAP *)dados[IMG_FUNDO].dat);
    corpo_tela(e, buffer, dados);
    // A pass that changed nothing while it ran composed the picture of its
    // key; one that held a button or played a game did not.
    tomar_chave(e, &depois);
    // The key is kept valid only if the pass left its key unchanged. After a hold or a game, the
    // next pass composes again even with the same input.
    r->valido = mesma_chave(&agora, &depois);
    r->chave = depois;
    return 1;
}
