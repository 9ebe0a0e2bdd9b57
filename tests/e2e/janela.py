"""The window as the desktop sees it.

  janela  the window's class (WM_CLASS) is "velmora", the name the desktop entry
          gives as StartupWMClass; its WM_HINTS name an icon pixmap, which is the
          very XPM the build compiled in, and that XPM looks like the 64-pixel
          desktop icon; the title, the size and the title menu are as before
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import inicio  # noqa: E402

XPM = "velmora_icone.c"        # written by the artwork generator into the build folder
ICONE = "art/velmora-64.png"   # the desktop icon drawn from the same picture


def ler_png_rgba(caminho):
    r = subprocess.run(["convert", caminho, "-depth", "8", "rgba:-"], capture_output=True, timeout=60)
    if r.returncode != 0:
        raise e2e.Falha("convert could not read %s: %s" % (caminho, r.stderr.decode(errors="replace")))
    return r.stdout


def conferir_parecido(xpm, png, lado):
    """The XPM keeps the icon's shape (transparent where the icon is mostly clear)
    and, after its palette is reduced, close to its colours."""
    if (xpm.w, xpm.h) != (lado, lado) or len(png) != 4 * lado * lado:
        raise e2e.Falha("the XPM is %dx%d, the icon %d bytes" % (xpm.w, xpm.h, len(png)))
    forma, soma, opacos, longe = 0, 0, 0, 0
    for i in range(0, len(png), 4):
        x_opaco, p_opaco = xpm.px[i + 3] == 255, png[i + 3] >= 128
        if x_opaco != p_opaco:
            forma += 1
        elif x_opaco:
            opacos += 1
            d = max(abs(xpm.px[i + c] - png[i + c]) for c in range(3))
            soma += d
            longe += d > 48
    media = soma / max(opacos, 1)
    e2e.registrar("icon XPM: %d opaque pixels, mean largest component error %.1f, %d far off, %d differ in shape"
                  % (opacos, media, longe, forma))
    if opacos < lado * lado // 4:
        raise e2e.Falha("the XPM icon is almost empty (%d opaque pixels)" % opacos)
    if forma > lado:
        raise e2e.Falha("the XPM icon's shape differs from the icon's in %d pixels" % forma)
    if media > 8 or longe > opacos // 100:
        raise e2e.Falha("the XPM icon's colours are far from the icon's (mean error %.1f, %d pixels far off)"
                        % (media, longe))


def janela(s):
    xpm = os.path.join(s.dir, XPM)
    conferir_parecido(e2e.ler_xpm(xpm), ler_png_rgba(os.path.join(s.dir, ICONE)), 64)
    j = s.iniciar()
    w = inicio.abrir_no_menu(s, j)
    s.conferir_identidade(w, xpm)
    j.fechar()
    j.conferir_fim(0)


if __name__ == "__main__":
    e2e.executar({"janela": janela})
