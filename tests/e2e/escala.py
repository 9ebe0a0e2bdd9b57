"""The scale chosen from the real desktop, the option and the environment.

  escala_automatica  on a 1920x1440 screen, beside a pixel-doubled img2x.dat:
                     with Xft.dpi 192 in the root window's resources the game
                     opens a 1600x1200 window on the doubled title menu;
                     VELMORA_ESCALA=1 keeps it at 800x600, and --escala 1 wins
                     over VELMORA_ESCALA=2; without Xft.dpi, GDK_SCALE=2 gives
                     2x, and nothing gives 1x.  --escala 3 and an unknown
                     option are refused with status 2 and a message; --help and
                     --version answer with status 0 without opening a window
  escala_tela_pequena  Xft.dpi 192 on a 1024x768 screen: too small for 2x, the
                     game opens at 800x600
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

DPI_ALTO = "Xft.dpi:\t192\n"


def recursos(s, texto):
    """The root window's resource database, as a desktop's settings daemon sets it."""
    if texto is None:
        s.x_cmd("xprop", "-root", "-remove", "RESOURCE_MANAGER")
    else:
        s.x_cmd("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", texto)


def abre_em(s, escala, nome, args=(), ambiente=None):
    """The game, started with `args` and `ambiente`, opens at `escala` on the
    title menu; the close button ends it with status 0."""
    s.escala = escala
    comando = [s.args.jogo] + list(args)
    j = s.iniciar(cwd=s.pasta_dobrada(), comando=comando, ambiente=ambiente or {})
    j.esperar_janela()
    j.esperar_quadro(s.compor("menu"), "the title menu at scale %d, %s" % (escala, nome))
    j.fechar()
    j.conferir_fim(0)


def sem_janela(s, args, ambiente, status, deve_dizer, saida="stderr"):
    env = s.x.ambiente()
    env.update(ambiente)
    env["ASAN_OPTIONS"] = e2e.ASAN
    r = subprocess.run([s.args.jogo] + list(args), env=env, cwd=s.pasta_dobrada(), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=20)
    texto = (r.stderr if saida == "stderr" else r.stdout).decode(errors="replace")
    if r.returncode != status or deve_dizer not in texto:
        raise e2e.Falha("velmora %s: status %d, %s %r; expected status %d and %r"
                        % (" ".join(args), r.returncode, saida, texto, status, deve_dizer))
    if s.janelas("--name", "^Velmora"):
        raise e2e.Falha("velmora %s opened a window" % " ".join(args))
    e2e.registrar("velmora", " ".join(args), ambiente, "->", r.returncode, repr(texto.strip().splitlines()[0]))


def escala_automatica(s):
    recursos(s, DPI_ALTO)
    abre_em(s, 2, "Xft.dpi 192")
    abre_em(s, 1, "VELMORA_ESCALA=1 over Xft.dpi 192", ambiente={"VELMORA_ESCALA": "1"})
    abre_em(s, 1, "--escala 1 over VELMORA_ESCALA=2", args=["--escala", "1"], ambiente={"VELMORA_ESCALA": "2"})
    recursos(s, None)
    abre_em(s, 2, "GDK_SCALE=2", ambiente={"GDK_SCALE": "2"})
    abre_em(s, 1, "no hint of density")
    abre_em(s, 2, "--escala 2", args=["--escala", "2"])
    sem_janela(s, ["--escala", "3"], {}, 2, "escala inválida: 3")
    sem_janela(s, [], {"VELMORA_ESCALA": "dois"}, 2, "VELMORA_ESCALA inválida: dois")
    sem_janela(s, ["--janela"], {}, 2, "opção desconhecida: --janela")
    sem_janela(s, ["--help"], {}, 0, "--escala 1|2", saida="stdout")
    sem_janela(s, ["--version"], {}, 0, "Velmora 1.0", saida="stdout")


def escala_tela_pequena(s):
    recursos(s, DPI_ALTO)
    abre_em(s, 1, "Xft.dpi 192 on a 1024x768 screen")


escala_automatica.tela = e2e.TELA_DA_ESCALA[2]

if __name__ == "__main__":
    e2e.executar({"escala_automatica": escala_automatica, "escala_tela_pequena": escala_tela_pequena})
