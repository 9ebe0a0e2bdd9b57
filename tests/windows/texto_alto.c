/* Draws as the game draws (text in the library's built-in font, outlines, masked
 * pictures) into a bitmap whose memory lies above 4 GiB, as memory often does on
 * 64-bit Windows, and compares it with the same drawing in a bitmap below: a
 * pixel address kept in 32 bits writes elsewhere and crashes.  Built against the
 * Windows library and run under Wine by tests/e2e/windows.py.
 *
 * Exit status 0 when every depth draws the same above and below, 1 when one
 * differs, 2 when no memory above 4 GiB could be had. */
#include <allegro.h>
#include <winalleg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define QUATRO_GIB ((uintptr_t)1 << 32)
#define LARGURA 800
#define ALTURA 600

static void desenhar(BITMAP *b, BITMAP *figura)
{
    int amarelo = makecol(255, 255, 0);
    clear_to_color(b, makecol(0, 0, 0));
    textprintf_ex(b, font, 20, 520, amarelo, -1, "Cumulativa: %d", 500);
    textprintf_ex(b, font, 20, 535, amarelo, makecol(0, 0, 128), "Efetuadas: %d", 0);
    rect(b, 14, 14, 59, 80, amarelo);
    masked_blit(figura, b, 0, 0, 300, 200, figura->w, figura->h);
    draw_sprite(b, figura, 400, 300);
    putpixel(b, LARGURA - 1, ALTURA - 1, amarelo);
}

/* Takes every free block of the address space below 4 GiB, largest first, and
 * then the heap's own free room there, so that a bitmap made next can only be
 * placed above. */
static void ocupar_abaixo(void)
{
    for (SIZE_T tamanho = (SIZE_T)1 << 30; tamanho >= 64 << 10; tamanho /= 2) {
        for (;;) {
            void *p = VirtualAlloc(NULL, tamanho, MEM_RESERVE, PAGE_NOACCESS);
            if (p == NULL)
                break;
            if ((uintptr_t)p >= QUATRO_GIB) {
                VirtualFree(p, 0, MEM_RELEASE);
                break;
            }
        }
    }
    for (size_t tamanho = 16 << 20; tamanho >= 256 << 10; tamanho /= 2) {
        for (;;) {
            void *p = malloc(tamanho);
            if (p == NULL)
                break;
            if ((uintptr_t)p >= QUATRO_GIB) {
                free(p);
                break;
            }
        }
    }
}

int main(void)
{
    static const int profundidades[] = {15, 16, 24, 32};
    enum { N = sizeof profundidades / sizeof profundidades[0] };
    BITMAP *baixo[N], *alto[N], *figura[N];

    install_allegro(SYSTEM_NONE, &errno, atexit);
    for (int i = 0; i < N; i++) {
        set_color_depth(profundidades[i]);
        baixo[i] = create_bitmap(LARGURA, ALTURA);
        figura[i] = create_bitmap(60, 85);
        clear_to_color(figura[i], bitmap_mask_color(figura[i]));
        circlefill(figura[i], 30, 42, 25, makecol(200, 0, 0));
    }
    ocupar_abaixo();
    for (int i = 0; i < N; i++) {
        set_color_depth(profundidades[i]);
        alto[i] = create_bitmap(LARGURA, ALTURA);
        if (alto[i] == NULL || (uintptr_t)alto[i]->line[0] < QUATRO_GIB) {
            printf("no bitmap above 4 GiB at depth %d (%p)\n", profundidades[i], alto[i] ? (void *)alto[i]->line[0] : NULL);
            return 2;
        }
    }

    int falhas = 0;
    for (int i = 0; i < N; i++) {
        desenhar(baixo[i], figura[i]);
        desenhar(alto[i], figura[i]);
        int linha = LARGURA * ((profundidades[i] + 7) / 8);
        int diferentes = 0;
        for (int y = 0; y < ALTURA; y++)
            if (memcmp(baixo[i]->line[y], alto[i]->line[y], linha) != 0)
                diferentes++;
        printf("depth %d: bitmaps at %p and %p, %d rows differ\n", profundidades[i], (void *)baixo[i]->line[0],
               (void *)alto[i]->line[0], diferentes);
        if (diferentes)
            falhas++;
    }
    fflush(stdout);
    return falhas ? 1 : 0;
}
END_OF_MAIN()
