// The desktop on Windows: the system DPI and the desktop's size, and the DPI
// awareness declared before the library makes its window.
#include "plataforma/plataforma.h"
#include "desktop.h"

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
