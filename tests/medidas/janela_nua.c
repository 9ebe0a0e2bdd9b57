/* The floor of start-up time: a bare Allegro 4 window of the game's size at
   the scale in VELMORA_ESCALA (1 or 2), with the mouse and the keyboard,
   drawing the felt's green frame after frame, as the game's first frame is
   drawn (a memory bitmap blitted to the screen). */
#include <stdlib.h>
#include <allegro.h>

int main(void)
{
    const char *e = getenv("VELMORA_ESCALA");
    int s = e && e[0] == '2' ? 2 : 1;
    allegro_init();
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800 * s, 600 * s, 0, 0) != 0)
        return 1;
    set_window_title("janela nua");
    install_keyboard();
    install_mouse();
    BITMAP *quadro = create_bitmap(800 * s, 600 * s);
    while (!key[KEY_ESC]) {
        clear_to_color(quadro, makecol(30, 112, 58));
        blit(quadro, screen, 0, 0, 0, 0, quadro->w, quadro->h);
        rest(16);
    }
    destroy_bitmap(quadro);
    return 0;
}
END_OF_MAIN()
