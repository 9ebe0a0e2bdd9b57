#include "desktop.h"

#include <stdlib.h>
#include <string.h>

static int cabe_2x(const desktop *d)
{
    return d->largura >= DESKTOP_MINIMO_2X_L && d->altura >= DESKTOP_MINIMO_2X_A;
}

int escolher_escala(int pedida, const desktop *d, int tem_2x)
{
    if (pedida == 1 || pedida == 2)
        return pedida;
    int denso = d->dpi >= DPI_ALTO_X11 || d->gdk_scale >= GDK_SCALE_ALTO;
    return denso && cabe_2x(d) && tem_2x ? 2 : 1;
}

int escolher_escala_windows(int pedida, const desktop *d, int tem_2x, int *consciente)
{
    if (pedida == 1 || pedida == 2) {
        *consciente = 1;
        return pedida;
    }
    if (d->dpi >= DPI_ALTO_WINDOWS && cabe_2x(d) && tem_2x) {
        *consciente = 1;
        return 2;
    }
    *consciente = d->dpi <= DPI_NORMAL_WINDOWS;
    return 1;
}

double dpi_dos_recursos(const char *recursos)
{
    // One resource a line, "name:<blanks>value"; the last line that sets it wins.
    static const char NOME[] = "Xft.dpi";
    double dpi = 0;
    for (const char *linha = recursos; linha != NULL && *linha != 0;) {
        const char *fim = strchr(linha, '\n');
        size_t n = strlen(NOME);
        if (strncmp(linha, NOME, n) == 0) {
            const char *p = linha + n;
            while (*p == ' ' || *p == '\t')
                p++;
            if (*p == ':') {
                char *depois;
                double v = strtod(p + 1, &depois);
                if (depois != p + 1 && v > 0)
                    dpi = v;
            }
        }
        linha = fim != NULL ? fim + 1 : NULL;
    }
    return dpi;
}

#ifdef _WIN32

#include <windows.h>

namespace {

// The DPI functions of later versions of Windows, looked up so that the
// program still starts where they are missing.
typedef HANDLE(WINAPI *trocar_contexto_t)(HANDLE);
typedef BOOL(WINAPI *contexto_do_processo_t)(HANDLE);
typedef BOOL(WINAPI *processo_consciente_t)(void);

// DPI_AWARENESS_CONTEXT_SYSTEM_AWARE
HANDLE const CONTEXTO_SISTEMA = (HANDLE)(LONG_PTR)-2;

FARPROC funcao(const char *nome)
{
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 != NULL ? GetProcAddress(user32, nome) : NULL;
}

DWORD dpi_do_registro(void)
{
    DWORD valor = 0, tamanho = sizeof valor;
    HKEY chave;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &chave) != ERROR_SUCCESS)
        return 0;
    DWORD tipo = 0;
    if (RegQueryValueExA(chave, "LogPixels", NULL, &tipo, (BYTE *)&valor, &tamanho) != ERROR_SUCCESS ||
        tipo != REG_DWORD)
        valor = 0;
    RegCloseKey(chave);
    return valor;
}

// The real DPI and desktop size, as a program aware of the DPI sees them.
// A program that has declared nothing is told 96 and a shrunk desktop, so
// the question is asked with this thread made aware for the moment.
void ler_desktop(desktop *d)
{
    trocar_contexto_t trocar = (trocar_contexto_t)(void *)funcao("SetThreadDpiAwarenessContext");
    HANDLE antes = trocar != NULL ? trocar(CONTEXTO_SISTEMA) : NULL;
    HDC dc = GetDC(NULL);
    int dpi = dc != NULL ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc != NULL)
        ReleaseDC(NULL, dc);
    d->largura = GetSystemMetrics(SM_CXSCREEN);
    d->altura = GetSystemMetrics(SM_CYSCREEN);
    if (antes != NULL)
        trocar(antes);
    if (trocar == NULL) {
        // Older systems: the user's setting, and the desktop it shrank.
        int registro = (int)dpi_do_registro();
        if (registro > dpi && dpi > 0) {
            d->largura = d->largura * registro / dpi;
            d->altura = d->altura * registro / dpi;
            dpi = registro;
        }
    }
    d->dpi = dpi;
    d->gdk_scale = 0;
}

void declarar_consciente(void)
{
    contexto_do_processo_t contexto = (contexto_do_processo_t)(void *)funcao("SetProcessDpiAwarenessContext");
    if (contexto != NULL && contexto(CONTEXTO_SISTEMA))
        return;
    processo_consciente_t antigo = (processo_consciente_t)(void *)funcao("SetProcessDPIAware");
    if (antigo != NULL)
        antigo();
}

}  // namespace

int escala_antes_da_biblioteca(int pedida, int tem_2x)
{
    desktop d;
    ler_desktop(&d);
    int consciente = 0;
    int s = escolher_escala_windows(pedida, &d, tem_2x, &consciente);
    if (consciente)
        declarar_consciente();
    return s;
}

int escala_depois_da_biblioteca(int, int)
{
    return 0;
}

#else

// Not beside windows.h: both name a type BITMAP.
#include <allegro.h>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <X11/Xlib.h>
#include <xalleg.h>
#endif

int escala_antes_da_biblioteca(int, int)
{
    return 0;
}

int escala_depois_da_biblioteca(int pedida, int tem_2x)
{
    desktop d = {0, 0, 0, 0};
#ifdef ALLEGRO_WITH_XWINDOWS
    // The root window's resources, as read when the display was opened.
    if (_xwin.display != NULL)
        d.dpi = dpi_dos_recursos(XResourceManagerString(_xwin.display));
#endif
    const char *gdk = getenv("GDK_SCALE");
    d.gdk_scale = gdk != NULL ? atoi(gdk) : 0;
    if (get_desktop_resolution(&d.largura, &d.altura) != 0)
        d.largura = d.altura = 0;
    return escolher_escala(pedida, &d, tem_2x);
}

#endif
