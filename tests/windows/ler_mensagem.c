/* Waits for a message box of another process (a dialog of class #32770), prints
 * its title and its text in UTF-8 and presses its OK button, as a player would.
 * Built with mingw and run under Wine beside the game by tests/e2e/windows.py.
 *
 *   ler_mensagem.exe [seconds]
 *
 * Prints the title on the first line and the text after it.  Exit status 0 when
 * a message box was read and dismissed, 1 when none showed within the time
 * (30 seconds unless given). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#define TEXTO_MAXIMO 4096

static BOOL CALLBACK achar_caixa(HWND w, LPARAM achada)
{
    wchar_t classe[16];
    DWORD processo = 0;
    GetWindowThreadProcessId(w, &processo);
    if (processo != GetCurrentProcessId() && IsWindowVisible(w) && GetClassNameW(w, classe, 16) &&
        wcscmp(classe, L"#32770") == 0) {
        *(HWND *)achada = w;
        return FALSE;
    }
    return TRUE;
}

/* The message is the box's longest static text: the icon is a static with none. */
static BOOL CALLBACK achar_texto(HWND w, LPARAM texto)
{
    wchar_t classe[16], aqui[TEXTO_MAXIMO];
    if (GetClassNameW(w, classe, 16) && _wcsicmp(classe, L"Static") == 0 &&
        GetWindowTextW(w, aqui, TEXTO_MAXIMO) > (int)wcslen((wchar_t *)texto))
        wcscpy((wchar_t *)texto, aqui);
    return TRUE;
}

static void escrever_utf8(const wchar_t *texto)
{
    static char utf8[4 * TEXTO_MAXIMO];
    int n = WideCharToMultiByte(CP_UTF8, 0, texto, -1, utf8, sizeof utf8, NULL, NULL);
    if (n > 1)
        fwrite(utf8, 1, n - 1, stdout);
}

int main(int argc, char **argv)
{
    int segundos = argc > 1 ? atoi(argv[1]) : 30;
    DWORD inicio = GetTickCount();
    HWND caixa = NULL;
    while (caixa == NULL) {
        EnumWindows(achar_caixa, (LPARAM)&caixa);
        if (caixa != NULL)
            break;
        if (GetTickCount() - inicio > (DWORD)segundos * 1000) {
            fprintf(stderr, "no message box within %d s\n", segundos);
            return 1;
        }
        Sleep(50);
    }
    static wchar_t titulo[TEXTO_MAXIMO], texto[TEXTO_MAXIMO];
    GetWindowTextW(caixa, titulo, TEXTO_MAXIMO);
    EnumChildWindows(caixa, achar_texto, (LPARAM)texto);
    escrever_utf8(titulo);
    fputc('\n', stdout);
    escrever_utf8(texto);
    fflush(stdout);
    /* OK, as a click on it sends it. */
    PostMessageW(caixa, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(caixa, IDOK));
    return 0;
}
