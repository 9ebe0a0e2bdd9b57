/* Sends a window what a window manager sends when its close button is pressed:
 * a WM_PROTOCOLS ClientMessage carrying WM_DELETE_WINDOW.  The tests run without
 * a window manager, so this stands in for it.
 *
 *   fechar_janela <window id>     (decimal or 0x hex)
 *
 * Exit status 0 once sent, 2 when the window does not take part in the
 * WM_DELETE_WINDOW protocol (a window manager would then destroy it instead),
 * 1 on any other failure. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: %s <id da janela>\n", argv[0]);
        return 1;
    }
    Window janela = (Window)strtoul(argv[1], NULL, 0);
    Display *d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "fechar_janela: sem display\n");
        return 1;
    }
    Atom protocolos = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom apagar = XInternAtom(d, "WM_DELETE_WINDOW", False);

    /* A window manager only sends the message to windows that ask for it. */
    Atom *lista = NULL;
    int n = 0, aceita = 0;
    if (XGetWMProtocols(d, janela, &lista, &n)) {
        for (int i = 0; i < n; i++)
            if (lista[i] == apagar)
                aceita = 1;
        XFree(lista);
    }
    if (!aceita) {
        fprintf(stderr, "fechar_janela: a janela 0x%lx nao aceita WM_DELETE_WINDOW\n", (unsigned long)janela);
        XCloseDisplay(d);
        return 2;
    }

    XEvent ev = {0};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = janela;
    ev.xclient.message_type = protocolos;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)apagar;
    ev.xclient.data.l[1] = CurrentTime;
    int ok = XSendEvent(d, janela, False, NoEventMask, &ev);
    XSync(d, False);
    XCloseDisplay(d);
    return ok ? 0 : 1;
}
