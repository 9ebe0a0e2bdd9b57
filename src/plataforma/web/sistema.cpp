// The library's start-up, screen, messages, mouse and keyboard, over the page.
// The page queues its events while the program sleeps; they reach the mouse
// and keyboard state, and the mouse callback, in the order they came, when
// the program wakes (tratar_eventos).
#include <allegro.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "plataforma/web/pagina.h"

char allegro_error[ALLEGRO_ERROR_SIZE] = "";
volatile int mouse_x = 0, mouse_y = 0, mouse_b = 0;
void (*mouse_callback)(int flags) = NULL;
volatile char key[KEY_MAX];

namespace {

void avisar_mouse(int flags)
{
    if (mouse_callback != NULL)
        mouse_callback(flags);
}

}  // namespace

int allegro_init(void)
{
    allegro_error[0] = 0;
    return 0;
}

void allegro_message(const char *formato, ...)
{
    char texto[4096];
    va_list args;
    va_start(args, formato);
    vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    // Also on the console, where a page's faults are looked for.
    fputs(texto, stderr);
    pagina_mensagem(texto);
}

// The page keeps its own title, "Velmora" (index.html): the window's names
// the team and an address, which a tab, its history and a screen reader
// would say in full.
void set_window_title(const char *)
{
}

int set_close_button_callback(void (*)(void))
{
    // A tab is closed without asking the page: there is nothing to call.
    return -1;
}

int desktop_color_depth(void)
{
    return 32;
}

int set_gfx_mode(int placa, int w, int h, int, int)
{
    destroy_bitmap(screen);
    screen = NULL;
    if (placa == GFX_TEXT)
        return 0;
    screen = create_bitmap(w, h);
    if (screen == NULL) {
        snprintf(allegro_error, sizeof allegro_error, "Esta página só desenha em 32 bits, até 16384 pixels de lado.");
        return -1;
    }
    // Black until the program draws, as a new window is: the bitmap starts
    // zeroed and the canvas opaque black, so nothing needs sending.
    pagina_abrir_tela(w, h);
    return 0;
}

void vsync(void) {}

int install_mouse(void)
{
    return 1;
}

int show_os_cursor(int)
{
    // The page's own pointer is the system's.
    return 0;
}

void show_mouse(BITMAP *) {}

int install_keyboard(void)
{
    memset((void *)key, 0, sizeof key);
    return 0;
}

void clear_keybuf(void) {}

namespace {
// For each key down, 1 + how many of the frame clock's sleeps have ended
// since its press; 0 for a key up.  Its release waits in the queue until
// SONOS_APERTADA sleeps have ended since the press: the game reads the keys
// between two frames of its loop, and neither a frame of a drag nor the frame
// a drop ends reads them, so a key pressed and released with the button's
// release, or while the page had its turn in a long frame, would be missed.
int apertada[KEY_MAX];
const int SONOS_APERTADA = 2;
}  // namespace

void tratar_eventos(int fim_do_quadro)
{
    int e[3];
    while (pagina_evento(e, 0)) {
        bool tecla = (e[0] == EVENTO_TECLA_DESCE || e[0] == EVENTO_TECLA_SOBE) && e[1] > 0 && e[1] < KEY_MAX;
        if (e[0] == EVENTO_TECLA_SOBE && tecla && apertada[e[1]] > 0 && apertada[e[1]] <= SONOS_APERTADA)
            break;
        pagina_evento(e, 1);
        switch (e[0]) {
        case EVENTO_PONTEIRO:
            mouse_x = e[1];
            mouse_y = e[2];
            avisar_mouse(MOUSE_FLAG_MOVE);
            break;
        case EVENTO_DESCE:
            mouse_b |= 1;
            avisar_mouse(MOUSE_FLAG_LEFT_DOWN);
            break;
        case EVENTO_SOBE:
            mouse_b &= ~1;
            avisar_mouse(MOUSE_FLAG_LEFT_UP);
            break;
        case EVENTO_TECLA_DESCE:
            if (tecla) {
                key[e[1]] = 1;
                apertada[e[1]] = 1;
            }
            break;
        case EVENTO_TECLA_SOBE:
            if (tecla) {
                key[e[1]] = 0;
                apertada[e[1]] = 0;
            }
            break;
        }
    }
    if (fim_do_quadro)
        for (int k = 0; k < KEY_MAX; k++)
            if (apertada[k] > 0 && apertada[k] <= SONOS_APERTADA)
                apertada[k]++;
}
