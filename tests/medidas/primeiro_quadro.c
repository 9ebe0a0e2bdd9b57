/* The milliseconds from starting a program to its first frame on the screen:
   the first time any point of a sparse grid over the 800 x 600 corner of the
   root window is not black, with a top-level window of the given title then
   mapped (so that a message box, which would also be a frame, is not counted).
   The screen must be black first (Xvfb -br); it waits up to 5 s for that.

     primeiro_quadro PASTA PROGRAMA TITULO      (DISPLAY set; prints the ms)  */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double agora_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int tem_cor(Display *d, Window raiz)
{
    XImage *im = XGetImage(d, raiz, 0, 0, 800, 600, AllPlanes, ZPixmap);
    int achou = 0;
    if (!im)
        return 0;
    for (int y = 10; y < 600 && !achou; y += 30)
        for (int x = 10; x < 800 && !achou; x += 30)
            achou = (XGetPixel(im, x, y) & 0xffffff) != 0;
    XDestroyImage(im);
    return achou;
}

/* Whether a window under `w` is named `titulo` (the program's own, not a message box). */
static int tem_janela(Display *d, Window w, const char *titulo)
{
    char *nome = NULL;
    if (XFetchName(d, w, &nome) && nome) {
        int igual = strncmp(nome, titulo, strlen(titulo)) == 0;
        XFree(nome);
        if (igual)
            return 1;
    }
    Window r, p, *filhas = NULL;
    unsigned n = 0;
    int achou = 0;
    if (XQueryTree(d, w, &r, &p, &filhas, &n)) {
        for (unsigned i = 0; i < n && !achou; i++)
            achou = tem_janela(d, filhas[i], titulo);
        if (filhas)
            XFree(filhas);
    }
    return achou;
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "uso: primeiro_quadro PASTA PROGRAMA TITULO\n");
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "primeiro_quadro: no display\n");
        return 2;
    }
    Window raiz = DefaultRootWindow(d);
    /* The last run's window may still be going away. */
    double ate = agora_ms() + 5000;
    while (tem_cor(d, raiz)) {
        if (agora_ms() > ate) {
            fprintf(stderr, "primeiro_quadro: the screen is not black before the start\n");
            return 1;
        }
        usleep(10000);
    }
    double t0 = agora_ms();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(argv[1]) != 0)
            _exit(127);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execl(argv[2], argv[2], (char *)NULL);
        _exit(127);
    }
    double quadro = -1;
    while (quadro < 0 && agora_ms() - t0 < 10000) {
        if (tem_cor(d, raiz))
            quadro = agora_ms() - t0;
        else
            usleep(1000);
    }
    int dela = quadro >= 0 && tem_janela(d, raiz, argv[3]);
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    if (quadro < 0) {
        fprintf(stderr, "primeiro_quadro: %s showed no frame within 10 s\n", argv[2]);
        return 1;
    }
    if (!dela) {
        fprintf(stderr, "primeiro_quadro: the first frame was not in a window titled %s\n", argv[3]);
        return 1;
    }
    printf("%.1f\n", quadro);
    return 0;
}
