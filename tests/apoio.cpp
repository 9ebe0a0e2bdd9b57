/*
 * Test fixtures: sanitizer defaults, piles built from card lists, file reading, and a datafile
 * whose colours decode back to their entries. It also provides a scripted player that replaces the
 * frame clock. comecar_a_segurar presses the button, each clock read moves the pointer to the next
 * place, and a read after the last place releases it. Each comecar_a_segurar needs a
 * parar_de_segurar after it to restore the real clock and the button.
 */
#include "apoio.h"
#include "entrada.h"
#include "relogio.h"

#include <errno.h>
#include <stdio.h>

// The sanitizers' options for every run of the tests, by ctest or by hand: a
// leak fails the test, and undefined behaviour stops it with a stack trace.
// The environment's own ASAN_OPTIONS and UBSAN_OPTIONS still win.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1";
}
extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

void por_coluna(jogo *j, int coluna, const std::vector<c_> &cartas)
{
    pilha *p = &j->pilhas[coluna];
    for (const c_ &c : cartas)
        push(p, x_coluna(coluna), coordenada_y(p), c.face, c.num, c.naipe);
}

void por_coluna(jogo *j, int coluna, std::initializer_list<c_> cartas)
{
    por_coluna(j, coluna, std::vector<c_>(cartas));
}

void jogo_vazio(jogo *j, int nivel)
{
    // Deal, then clear: the start values are the deal's own.
    srand(1);
    // srand(1) makes the deal the same in every run.
    distribuir(j, nivel);
    liberar_jogo(j);
}

std::vector<std::string> descrever(pilha *p)
{
    std::vector<std::string> r;
    for (carta *c = *p; c; c = c->next) {
        char s[64];
        // For example, a face-up king of suit 1 at (8,40) reads "13/1/1@8,40".
        snprintf(s, sizeof s, "%d/%d/%d@%d,%d", c->num, c->naipe, c->face, c->x, c->y);
        r.push_back(s);
    }
    return r;
}

std::string ler(const char *caminho)
{
    std::string s;
    FILE *f = fopen(caminho, "rb");
    // An unreadable file gives the same empty string as an empty file.
    if (!f)
        return s;
    char b[65536];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    fclose(f);
    return s;
}

int x_coluna(int k)
{
    // Column 0 lies at 8 and the rest at 80 * k, so column 3 is at 240.
    return k == 0 ? 8 : 80 * k;
}

void iniciar_allegro_sem_janela()
{
    // The static flag makes the library start only once per process, however many tests call this.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
}

int cor_da_entrada(int entrada)
{
    // Entry 5 becomes red 6, green 69, blue 200. entrada_em reads this back through green == red +
    // 63.
    return makecol(entrada + 1, 64 + entrada, 200);
}

DATAFILE *criar_dados_teste()
{
    iniciar_allegro_sem_janela();
    // The extra zeroed entry holds the DAT_END that ends the datafile.
    DATAFILE *d = (DATAFILE *)calloc(NUM_IMAGENS + 1, sizeof(DATAFILE));
    for (int i = 0; i < NUM_IMAGENS; i++) {
        int w = 40, h = 30;
        if (i < NUM_FACES || i == IMG_VERSO) {
            w = LARGURA_CARTA;
            h = ALTURA_CARTA;
        } else if (i == IMG_FUNDO || i == IMG_GANHOU || i == IMG_PERDEU) {
            w = LARGURA_TELA;
            h = ALTURA_TELA;
        } else if (i == IMG_PAINEL) {
            w = LARGURA_PAINEL;
            h = ALTURA_PAINEL;
        } else if (i == IMG_LOGO || i == IMG_TITULO_NIVEL) {
            w = 301;
            h = 50;
        } else if (i >= IMG_DIFICIL_PRESS) {
            w = LARGURA_BOTAO;
            h = ALTURA_BOTAO;
        }
        BITMAP *b = create_bitmap(w, h);
        clear_to_color(b, cor_da_entrada(i));
        if (i < NUM_FACES || i == IMG_VERSO) {
            // The four corner pixels take the mask colour, so masked drawing skips them.
            int m = bitmap_mask_color(b);
            putpixel(b, 0, 0, m);
            putpixel(b, w - 1, 0, m);
            putpixel(b, 0, h - 1, m);
            putpixel(b, w - 1, h - 1, m);
        }
        d[i].dat = b;
        d[i].type = DAT_BITMAP;
        d[i].size = 0;
        d[i].prop = NULL;
    }
    d[NUM_IMAGENS].type = DAT_END;
    return d;
}

void liberar_dados_teste(DATAFILE *dados)
{
    for (int i = 0; i < NUM_IMAGENS; i++)
        destroy_bitmap((BITMAP *)dados[i].dat);
    free(dados);
}

int entrada_em(BITMAP *b, int x, int y)
{
    int p = getpixel(b, x, y);
    int r = getr(p), g = getg(p), bl = getb(p);
    // Any colour not made by cor_da_entrada, or with red outside 1..NUM_IMAGENS, gives -1.
    if (bl != 200 || g != r + 63 || r < 1 || r > NUM_IMAGENS)
        return -1;
    return r - 1;
}

bool amarelo_em(BITMAP *b, int x, int y)
{
    int p = getpixel(b, x, y);
    return getr(p) == 255 && getg(p) == 255 && getb(p) == 0;
}

int amarelos(BITMAP *b, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += amarelo_em(b, x, y);
    return n;
}

namespace {

std::vector<std::pair<int, int>> lugares_do_jogador;
size_t passo_do_jogador;
bool jogador_soltou;
int64_t tempo_do_jogador;
std::function<void()> quadro_do_jogador;

// esperar_quadro calls this as its clock. The callback runs first, then the pointer moves to the
// next place. Past the last place the button is released, once.
int64_t agora_do_jogador()
{
    if (quadro_do_jogador && !jogador_soltou)
        quadro_do_jogador();
    if (++passo_do_jogador < lugares_do_jogador.size()) {
        mouse_x = lugares_do_jogador[passo_do_jogador].first;
        mouse_y = lugares_do_jogador[passo_do_jogador].second;
    } else if (!jogador_soltou) {
        registrar_mouse(MOUSE_FLAG_LEFT_UP);
        jogador_soltou = true;
    }
    // The time changes only in dormir_do_jogador. For example, after the first wait sets the tick
    // to PERIODO, each later wait finds time behind the tick and jumps it forward, so no frame
    // comes late and nothing really sleeps.
    return tempo_do_jogador;
}

void dormir_do_jogador(int64_t ate, int)
{
    tempo_do_jogador = ate;
}

}  // namespace

void comecar_a_segurar(const std::vector<std::pair<int, int>> &lugares)
{
    comecar_a_segurar(lugares, nullptr);
}

void comecar_a_segurar(const std::vector<std::pair<int, int>> &lugares, std::function<void()> a_cada_quadro)
{
    quadro_do_jogador = a_cada_quadro;
    lugares_do_jogador = lugares;
    passo_do_jogador = 0;
    tempo_do_jogador = 0;
    jogador_soltou = false;
    usar_relogio(agora_do_jogador, dormir_do_jogador);
    // The press comes at place 0 and the step starts at 0, so the first wait moves the pointer to
    // place 1.
    mouse_x = lugares[0].first;
    mouse_y = lugares[0].second;
    registrar_mouse(MOUSE_FLAG_LEFT_DOWN);
}

bool soltou()
{
    return jogador_soltou;
}

void parar_de_segurar()
{
    quadro_do_jogador = nullptr;
    usar_relogio(NULL, NULL);
    registrar_mouse(MOUSE_FLAG_LEFT_UP);
    // Reading the button until it is up uses up any press still queued.
    while (botao_esquerdo())
        ;
}

int quadro(jogo *j, int x1, int y1, int x2, int y2)
{
    // The destination is checked only when the press started a drag.
    if (pressionar(j, x1, y1) == PRESSAO_ARRASTO)
        avaliar_destino(j, x2, y2);
    return concluir_quadro(j);
}

int quadro_parado(jogo *j)
{
    return concluir_quadro(j);
}

int total_cartas(jogo *j)
{
    int n = 0;
    for (int i = 0; i < NUM_PILHAS; i++)
        n += count_pilha(&j->pilhas[i]);
    return n;
}
