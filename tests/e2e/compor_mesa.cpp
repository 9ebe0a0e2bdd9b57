// Composes, without a window, the picture the game window should show, so that
// the end-to-end tests compare a screenshot with it instead of with stored images.
//
//   compor_mesa <img.dat> <screen> [options] [moves...]
//
// screen:
//   menu     the title menu; --opcao 1 or 2 shows play or exit pressed
//   nivel    the level choice; --pressionado 0..3 shows hard, medium, easy or back pressed
//   perdeu   the lost screen
//   ganhou   the won screen
//   mesa     the table of a game dealt from the clock value --tempo T at --nivel N,
//            after the moves, in the frame that stays once the button is up;
//            --arrasto x1,y1,x2,y2 shows instead the frame of a press at (x1, y1)
//            still held with the pointer at (x2, y2); --rand-windows deals with the
//            generator of the Windows C library instead of this system's, and
//            --rand-musl with musl's, the C library of the WebAssembly build
// moves:     "x1,y1,x2,y2" a press at (x1, y1) released at (x2, y2), as one frame of
//            play takes it (a press on the stock deals); "K*x1,y1,x2,y2" repeats it K times
// --saida F  writes the picture as a binary PPM
// --dobro    writes it pixel-doubled, as the game at scale 2 shows it from
//            pixel-doubled pictures
// --estado   prints the game as JSON: columns bottom card first, stock, counters
// --registro prints the game's record (registro.h) in hex, as the game keeps
//            it after the moves; an empty line for a game that is over
// --resolver N  prints, one a line, moves that win the table dealt (after the
//            moves given), searching at most N positions; nothing when none is found
//
// The table goes through the game's own rules and drawing functions; the other
// screens are laid out here from the datafile and the documented places, so that
// a fault in the shell's drawing is not copied into the expectation.
#include <allegro.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "constantes.h"
#include "game.h"
#include "mesa.h"
#include "registro.h"
#include "resolver.h"

// rand() and srand() reach these through the linker's --wrap, also from the
// game's deal: this system's generator, the Windows C library's, whose formula
// is public (state * 214013 + 2531011, bits 16..30 of the state), or musl's
// (a 64-bit state seeded with the seed less one, state * 6364136223846793005 + 1,
// its top 31 bits), as the browser's build draws them.
extern "C" int __real_rand(void);
extern "C" void __real_srand(unsigned semente);

enum gerador { GERADOR_DO_SISTEMA, GERADOR_WINDOWS, GERADOR_MUSL };
static gerador gerador_usado = GERADOR_DO_SISTEMA;
static uint32_t estado_windows = 1;
static uint64_t estado_musl = 0;

extern "C" void __wrap_srand(unsigned semente)
{
    __real_srand(semente);
    estado_windows = semente;
    estado_musl = semente - 1u;
}

extern "C" int __wrap_rand(void)
{
    switch (gerador_usado) {
    case GERADOR_WINDOWS:
        estado_windows = estado_windows * 214013u + 2531011u;
        return (int)((estado_windows >> 16) & 0x7fff);
    case GERADOR_MUSL:
        estado_musl = estado_musl * 6364136223846793005ull + 1u;
        return (int)(estado_musl >> 33);
    default:
        return __real_rand();
    }
}

namespace {

[[noreturn]] void falhar(const char *msg, const char *arg = "")
{
    fprintf(stderr, "compor_mesa: %s%s\n", msg, arg);
    exit(2);
}

bool ler_quatro(const char *s, int v[4])
{
    char resto;
    return sscanf(s, "%d,%d,%d,%d%c", &v[0], &v[1], &v[2], &v[3], &resto) == 4;
}

jogada ler_jogada(const char *s)
{
    jogada j{1, 0, 0, 0, 0};
    const char *estrela = strchr(s, '*');
    if (estrela != NULL) {
        j.vezes = atoi(s);
        s = estrela + 1;
    }
    int v[4];
    if (j.vezes < 1 || !ler_quatro(s, v))
        falhar("jogada invalida: ", s);
    j.x1 = v[0];
    j.y1 = v[1];
    j.x2 = v[2];
    j.y2 = v[3];
    return j;
}

BITMAP *imagem(DATAFILE *dados, int entrada)
{
    return (BITMAP *)dados[entrada].dat;
}

void centrado(BITMAP *destino, DATAFILE *dados, int entrada, int y)
{
    BITMAP *b = imagem(dados, entrada);
    masked_blit(b, destino, 0, 0, CENTRO_X - b->w / 2, y, b->w, b->h);
}

void botao(BITMAP *destino, DATAFILE *dados, int entrada, int x, int y)
{
    draw_sprite(destino, imagem(dados, entrada), x, y);
}

void fundo(BITMAP *destino, DATAFILE *dados, int entrada)
{
    clear_bitmap(destino);
    BITMAP *b = imagem(dados, entrada);
    blit(b, destino, 0, 0, 0, 0, b->w, b->h);
}

void compor_menu(BITMAP *t, DATAFILE *d, int opcao)
{
    fundo(t, d, IMG_FUNDO);
    centrado(t, d, IMG_LOGO, LOGO_Y);
    botao(t, d, opcao == 1 ? IMG_JOGAR_PRESS : IMG_JOGAR, JOGAR_MENU_X, JOGAR_MENU_Y);
    botao(t, d, opcao == 2 ? IMG_SAIR_PRESS : IMG_SAIR, SAIR_MENU_X, SAIR_MENU_Y);
}

void compor_nivel(BITMAP *t, DATAFILE *d, int pressionado)
{
    fundo(t, d, IMG_FUNDO);
    centrado(t, d, IMG_TITULO_NIVEL, TITULO_NIVEL_Y);
    botao(t, d, pressionado == 0 ? IMG_DIFICIL_PRESS : IMG_DIFICIL, DIFICIL_X, DIFICIL_Y);
    botao(t, d, pressionado == 1 ? IMG_MEDIO_PRESS : IMG_MEDIO, MEDIO_X, MEDIO_Y);
    botao(t, d, pressionado == 2 ? IMG_FACIL_PRESS : IMG_FACIL, FACIL_X, FACIL_Y);
    botao(t, d, pressionado == 3 ? IMG_VOLTAR_PRESS : IMG_VOLTAR, VOLTAR_X, VOLTAR_Y);
}

void compor_ganhou(BITMAP *t, DATAFILE *d)
{
    fundo(t, d, IMG_GANHOU);
    botao(t, d, IMG_JOGAR, JOGAR_GANHOU_X, JOGAR_GANHOU_Y);
    botao(t, d, IMG_SAIR, SAIR_GANHOU_X, SAIR_GANHOU_Y);
}

void compor_perdeu(BITMAP *t, DATAFILE *d)
{
    fundo(t, d, IMG_PERDEU);
    botao(t, d, IMG_JOGAR, JOGAR_PERDEU_X, JOGAR_PERDEU_Y);
    botao(t, d, IMG_SAIR, SAIR_PERDEU_X, SAIR_PERDEU_Y);
    textprintf_ex(t, font, TXT_PERDEU_X, TXT_PERDEU_Y, makecol(255, 255, 0), -1, "%s", TXT_PERDEU);
}

void imprimir_estado(jogo *j, int feitas)
{
    printf("{\"cumulativa\": %d, \"efetuadas\": %d, \"mensagem\": %d, \"resultado\": %d, \"jogadas\": %d,\n",
           j->cumulativa, j->efetuadas, j->mensagem, j->resultado, feitas);
    printf(" \"colunas\": [");
    for (int k = 0; k < NUM_COLUNAS; k++) {
        std::vector<carta *> de_baixo;
        for (carta *c = j->pilhas[k]; c != NULL; c = c->next)
            de_baixo.insert(de_baixo.begin(), c);
        printf("%s\n  [", k ? "," : "");
        for (size_t i = 0; i < de_baixo.size(); i++) {
            carta *c = de_baixo[i];
            printf("%s{\"num\": %d, \"naipe\": %d, \"face\": %d, \"x\": %d, \"y\": %d}", i ? ", " : "", c->num,
                   c->naipe, c->face, c->x, c->y);
        }
        printf("]");
    }
    printf("],\n \"estoque\": [");
    for (int k = 0; k < NUM_ESTOQUES; k++)
        printf("%s%d", k ? ", " : "", count_pilha(&j->pilhas[PILHA_ESTOQUE + k]));
    printf("],\n \"completas\": [");
    for (int k = 0; k < NUM_COMPLETAS; k++)
        printf("%s%d", k ? ", " : "", count_pilha(&j->pilhas[PILHA_COMPLETA + k]));
    printf("]}\n");
}

// The picture as a binary PPM, each pixel as a block of `fator` x `fator`.
void salvar_ppm(BITMAP *b, const char *caminho, int fator)
{
    FILE *f = fopen(caminho, "wb");
    if (f == NULL)
        falhar("nao foi possivel escrever ", caminho);
    fprintf(f, "P6\n%d %d\n255\n", b->w * fator, b->h * fator);
    std::vector<unsigned char> linha(3 * b->w * fator);
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w * fator; x++) {
            int c = getpixel(b, x / fator, y);
            linha[3 * x] = getr(c);
            linha[3 * x + 1] = getg(c);
            linha[3 * x + 2] = getb(c);
        }
        for (int k = 0; k < fator; k++)
            fwrite(linha.data(), 1, linha.size(), f);
    }
    fclose(f);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        falhar("uso: compor_mesa <img.dat> <menu|nivel|perdeu|ganhou|mesa> [opcoes] [jogadas]");
    const char *arquivo = argv[1];
    std::string tela = argv[2];
    const char *saida = NULL;
    bool estado = false, com_arrasto = false, registro = false;
    int fator = 1;
    long resolver_limite = 0;
    int opcao = 0, pressionado = -1, nivel = NIVEL_DIFICIL;
    long long tempo = 0;
    int arrasto[4] = {0, 0, 0, 0};
    std::vector<jogada> jogadas;
    for (int i = 3; i < argc; i++) {
        std::string a = argv[i];
        bool tem_valor = i + 1 < argc;
        if (a == "--saida" && tem_valor)
            saida = argv[++i];
        else if (a == "--estado")
            estado = true;
        else if (a == "--registro")
            registro = true;
        else if (a == "--dobro")
            fator = 2;
        else if (a == "--resolver" && tem_valor)
            resolver_limite = atol(argv[++i]);
        else if (a == "--rand-windows")
            gerador_usado = GERADOR_WINDOWS;
        else if (a == "--rand-musl")
            gerador_usado = GERADOR_MUSL;
        else if (a == "--opcao" && tem_valor)
            opcao = atoi(argv[++i]);
        else if (a == "--pressionado" && tem_valor)
            pressionado = atoi(argv[++i]);
        else if (a == "--nivel" && tem_valor)
            nivel = atoi(argv[++i]);
        else if (a == "--tempo" && tem_valor)
            tempo = atoll(argv[++i]);
        else if (a == "--arrasto" && tem_valor) {
            com_arrasto = true;
            if (!ler_quatro(argv[++i], arrasto))
                falhar("arrasto invalido: ", argv[i]);
        } else if (a.rfind("--", 0) == 0)
            falhar("opcao desconhecida: ", a.c_str());
        else
            jogadas.push_back(ler_jogada(argv[i]));
    }

    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    DATAFILE *dados = load_datafile(arquivo);
    if (dados == NULL)
        falhar("nao foi possivel carregar ", arquivo);
    BITMAP *quadro = create_bitmap(LARGURA_TELA, ALTURA_TELA);

    if (tela == "menu") {
        compor_menu(quadro, dados, opcao);
    } else if (tela == "nivel") {
        compor_nivel(quadro, dados, pressionado);
    } else if (tela == "perdeu") {
        compor_perdeu(quadro, dados);
    } else if (tela == "ganhou") {
        compor_ganhou(quadro, dados);
    } else if (tela == "mesa") {
        jogo j;
        // The same seed the game takes from the clock.
        srand(semente_do_relogio((time_t)tempo));
        distribuir(&j, nivel);
        int feitas = 0;
        // Between two moves of a player the game runs frames of its own, which
        // lift a run the last move completed.
        for (const jogada &m : jogadas)
            for (int v = 0; v < m.vezes && j.resultado == EM_JOGO; v++) {
                um_quadro(&j, m);
                feitas++;
                assentar(&j);
            }
        BITMAP *painel = imagem(dados, IMG_PAINEL), *mesa = imagem(dados, IMG_FUNDO);
        if (com_arrasto && j.resultado == EM_JOGO) {
            // The frame of a hold: no message but the one of an accepted target.
            if (pressionar(&j, arrasto[0], arrasto[1]) == PRESSAO_ARRASTO) {
                j.acao = ACAO_NENHUMA;
                imprimir_arrasto(&j, arrasto[2], arrasto[3], quadro, painel, mesa, dados);
            } else {
                falhar("o arrasto nao pega nenhuma carta");
            }
        } else {
            imprimir_mesa(&j, quadro, painel, mesa, dados);
            imprimir_mensagem(&j, quadro);
            imprimir_status(&j, quadro);
        }
        if (estado)
            imprimir_estado(&j, feitas);
        if (registro) {
            uint8_t b[TAMANHO_REGISTRO];
            int n = escrever_registro(&j, b);
            for (int i = 0; i < n; i++)
                printf("%02x", b[i]);
            printf("\n");
        }
        if (resolver_limite > 0)
            for (const jogada &m : resolver(&j, resolver_limite))
                printf("%d,%d,%d,%d\n", m.x1, m.y1, m.x2, m.y2);
        liberar_jogo(&j);
    } else {
        falhar("tela desconhecida: ", tela.c_str());
    }

    if (saida != NULL)
        salvar_ppm(quadro, saida, fator);
    destroy_bitmap(quadro);
    unload_datafile(dados);
    return 0;
}
