"""Start-up and the ways the game refuses to start.

  inicio             the window appears with its title and shows the title menu;
                     the close button ends the game with status 0
  sem_display        without a display: status 255 and a word on stderr, no crash
  sem_imagens        without img.dat: a message window names the file and says how
                     to start the game; once it is dismissed the status is 255
  imagens_truncadas  the same with img.dat cut in half
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402


def abrir_no_menu(s, j):
    """The game's window appears with its title and shows the title menu; returns it."""
    w = j.esperar_janela()
    nome = s.nome_da_janela(w)
    if nome != e2e.TITULO:
        raise e2e.Falha("window title %r" % nome)
    # The felt, the logo and the two buttons, as composed from img.dat.
    j.esperar_quadro(s.compor("menu"), "the title menu")
    return w


def inicio(s):
    j = s.iniciar()
    abrir_no_menu(s, j)
    j.fechar()
    j.conferir_fim(0)


def sem_display(s):
    j = s.iniciar(com_display=False)
    codigo = j.esperar_fim()
    if codigo < 0:
        raise e2e.Falha("the game died of signal %d without a display" % -codigo)
    j.conferir_sem_relatos()
    if codigo != 255:
        raise e2e.Falha("status %d without a display, expected 255" % codigo)
    if not j.erro().strip():
        raise e2e.Falha("nothing on stderr without a display")
    e2e.registrar("stderr:", j.erro().strip())


def esperar_mensagem(s, j, timeout=e2e.ESPERA):
    """The message window the library opens, child of the game: (window, text)."""
    fim = time.monotonic() + timeout
    while time.monotonic() < fim:
        if not j.vivo():
            raise e2e.Falha("the game ended (status %s) without a message window:\n%s"
                            % (j.proc.returncode, j.erro()))
        for w in s.janelas("--class", "^Xmessage$"):
            try:
                estado, _, _ = s.info(w)
                comando = s.x_cmd("xprop", "-id", str(w), "WM_COMMAND")
            except e2e.Falha:
                continue
            if estado == "IsViewable":
                # The text shown is the last word of the command the window names.
                textos = re.findall(r'"((?:[^"\\]|\\.)*)"', comando)
                return w, (textos[-1] if textos else "")
        time.sleep(0.1)
    raise e2e.Falha("no message window within %.0f s" % timeout)


def dispensar(s, j, w):
    """Dismisses the message as a player would: Return over it (OK is its default)."""
    texto = s.x_cmd("xwininfo", "-id", str(w))
    largura = int(re.search(r"Width:\s*(\d+)", texto).group(1))
    altura = int(re.search(r"Height:\s*(\d+)", texto).group(1))
    s.x_cmd("xdotool", "mousemove", "--window", str(w), str(largura // 2), str(altura // 2))
    time.sleep(0.05)
    s.x_cmd("xdotool", "keydown", "Return")
    time.sleep(0.04)
    s.x_cmd("xdotool", "keyup", "Return")


def sem_imagens_em(s, pasta, esperado):
    j = s.iniciar(cwd=pasta)
    w, mensagem = esperar_mensagem(s, j)
    e2e.registrar("message:", repr(mensagem))
    if "img.dat" not in mensagem or esperado not in mensagem:
        raise e2e.Falha("the message %r does not name img.dat and %r" % (mensagem, esperado))
    if not j.vivo():
        raise e2e.Falha("the game did not wait for the message to be dismissed")
    if not any(e2e.linha_de_comando(p)[:1] == ["xmessage"] for p in e2e.filhos(j.proc.pid)):
        raise e2e.Falha("the message window is not the game's own")
    dispensar(s, j, w)
    j.conferir_fim(255)
    if s.janelas("--name", "^" + re.escape(e2e.TITULO) + "$"):
        e2e.registrar("note: the game window was still listed after the exit")
    return mensagem


def sem_imagens(s):
    pasta = os.path.join(s.pasta, "vazia")
    os.mkdir(pasta)
    mensagem = sem_imagens_em(s, pasta, "nao encontrado")
    # It says where the game must be started, or how.
    if "pasta" not in mensagem or "comando velmora" not in mensagem:
        raise e2e.Falha("the message %r does not say how to start the game" % mensagem)


def imagens_truncadas(s):
    sem_imagens_em(s, s.pasta_com_imagens_cortadas("truncada", 0.5), "truncado")


CASOS = {"inicio": inicio, "sem_display": sem_display, "sem_imagens": sem_imagens,
         "imagens_truncadas": imagens_truncadas}

if __name__ == "__main__":
    e2e.executar(CASOS)
