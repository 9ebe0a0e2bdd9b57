#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "main.h"
#include "constantes.h"
#include "entrada.h"
#include "escala.h"
#include "game.h"
#include "guarda.h"
#include "opcoes.h"
#include "pedacos.h"
#include "plataforma/plataforma.h"
#include "relogio.h"

void init(int escala_pedida)
{
    // Before allegro_init: the window is made there, with its class and icon.
    preparar_janela();
    busca_arquivo imagens_2x;
    procurar_arquivo(ARQUIVO_IMAGENS_2X, &imagens_2x);
    int tem_2x = imagens_2x.achado;
    int s = escala_antes_da_biblioteca(escala_pedida, tem_2x);
    acalmar_segundo_plano();
    // The library's own handlers for these signals do more harm than good.
    guardar_sinais();
    int iniciou = allegro_init();
    restaurar_sinais();
    if (iniciou != 0) {
        // Without a display there is no window to speak through.
        fprintf(stderr, "Velmora: nao foi possivel iniciar a biblioteca grafica (%s).\n",
                allegro_error[0] ? allegro_error : "nenhuma tela disponivel");
        exit(-1);
    }
    if (s == 0)
        s = escala_depois_da_biblioteca(escala_pedida, tem_2x);
    definir_escala(s);
    int profundidade = desktop_color_depth();
    if (profundidade == 0)
        profundidade = 32;
    set_color_depth(profundidade);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, LARGURA_TELA * s, ALTURA_TELA * s, 0, 0) != 0) {
        allegro_message("%s\n", allegro_error);
        exit(-1);
    }
    set_window_title(TITULO_JANELA);
    install_mouse();
    instalar_entrada();
    // Once only: shown again in every pass it stops the pointer from being tracked.
    show_os_cursor(MOUSE_CURSOR_ALLEGRO);
    set_close_button_callback(BotaoFechar);
    pedir_periodo_fino();
}

void init_teclado(void)
{
    // The keyboard takes the library a while to learn, and only a game reads it.
    install_keyboard();
}

void deinit(void)
{
    clear_keybuf();
}

// ================================================================ entry

#ifndef VELMORA_SEM_MAIN
static void falhar(const char *mensagem)
{
    allegro_message("%s\n", mensagem);
    exit(-1);
}

int main(int argc, char **argv)
{
    opcoes o;
    ler_opcoes(argc, argv, getenv("VELMORA_ESCALA"), &o);
    switch (o.acao) {
    case OPCOES_AJUDA:
        fputs(TEXTO_AJUDA, stdout);
        return 0;
    case OPCOES_VERSAO:
        fputs(TEXTO_VERSAO, stdout);
        return 0;
    case OPCOES_ERRO:
        fprintf(stderr, "%s\n", o.erro);
        return STATUS_OPCAO_INVALIDA;
    }

    init(o.escala);
    estado_tela estado;
    estado_inicial(&estado);
    // A game kept when the program last went away is gone straight back into.
    if (ha_jogo_guardado())
        estado.tela = TELA_GUARDADO;

    BITMAP *buffer = criar_quadro();
    if (buffer == NULL)
        falhar("Velmora: nao foi possivel criar a imagem da tela.");
    char erro[MENSAGEM_MAXIMA];
    // The picture file is checked whole before anything is shown, and the
    // title menu's pictures read; the others, and the keyboard, come after
    // its first frame.  Where the pictures come in pieces instead, each
    // screen waits for its own (pedacos.h).
    int em_pedacos = imagens_em_pedacos();
    // The check keeps the file's path, which the load after the first frame reads.
    busca_arquivo imagens;
    imagens_conferidas conferidas;
    // A kept game's first frame is its table's, which draws other pictures.
    int mesa[NUM_IMAGENS];
    int guardado = estado.tela == TELA_GUARDADO;
    const int *primeiras = guardado ? mesa : IMAGENS_DO_MENU;
    int n_primeiras = guardado ? imagens_do_guardado(mesa) : NUM_IMAGENS_DO_MENU;
    DATAFILE *dados;
    if (em_pedacos) {
        dados = imagens_por_chegar();
        if (dados == NULL)
            falhar("Velmora: nao foi possivel criar a lista das imagens.");
        exigir_imagens(dados, primeiras, n_primeiras, arquivo_de_imagens(escala()));
    } else {
        procurar_arquivo(arquivo_de_imagens(escala()), &imagens);
        if (!imagens.achado)
            falhar(texto_nao_encontrado(&imagens, erro, sizeof erro));
        if (!conferir_imagens(imagens.caminho, &conferidas, erro, sizeof erro))
            falhar(erro);
        dados = carregar_primeiras(&conferidas, primeiras, n_primeiras, erro, sizeof erro);
        if (dados == NULL)
            falhar(erro);
    }

    repouso_tela repouso;
    repouso_inicial(&repouso);
    if (guardado ? quadro_do_guardado(buffer, (BITMAP *)dados[IMG_PAINEL].dat, (BITMAP *)dados[IMG_FUNDO].dat, dados)
                 : passo_tela(&estado, buffer, dados, &repouso)) {
        copiar_para_tela(buffer);
        enviar_agora();
    }
    if (!em_pedacos) {
        dados = carregar_restantes(&conferidas, dados, erro, sizeof erro);
        if (dados == NULL)
            falhar(erro);
    }
    init_teclado();
    esperar_quadro();
    while (FecharJogo == 0) {
        if (passo_tela(&estado, buffer, dados, &repouso)) {
            copiar_para_tela(buffer);
            vsync();
        }
        esperar_quadro();
    }
    deinit();
    return 0;
}
END_OF_MAIN()
#endif
