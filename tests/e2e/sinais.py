"""What a session logout, kill or Ctrl+C does to the game.

  sinais  SIGTERM and SIGINT, sent at random moments of each of these: the title
          menu, the level choice, a game, a run held mid-drag, and the message
          window of a damaged img.dat.  Every time the game ends within a second,
          killed by that very signal (status 143 or 130 in a shell), never by an
          abort (134) and never hanging, and without the library's own handler
          (which shuts down from inside the signal) ever running.
"""

import os
import random
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import inicio  # noqa: E402

TEMPO = 1700000000
JOGAR, DIFICIL = (320, 420), (400, 130)
VEZES = 2  # runs of each moment with each signal


def ate_o_menu(s, j):
    j.esperar_janela()
    j.esperar_quadro(s.compor("menu"), "the title menu")


def ate_o_nivel(s, j):
    ate_o_menu(s, j)
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")


def ate_o_jogo(s, j):
    ate_o_nivel(s, j)
    j.clicar(*DIFICIL)
    j.esperar_quadro(s.compor("mesa", "--tempo", TEMPO, "--nivel", 1), "the dealt table")


def ate_o_arrasto(s, j):
    ate_o_jogo(s, j)
    estado = s.estado(TEMPO, 1)
    x, y = e2e.ponto_do_topo(estado, 0)
    j.arrastar(x, y, 400, 300)
    arrasto = e2e.texto_jogada(x, y, 400, 300)
    j.esperar_quadro(s.compor("mesa", "--tempo", TEMPO, "--nivel", 1, "--arrasto", arrasto), "a card held mid-drag")


def ate_a_mensagem(s, j):
    inicio.esperar_mensagem(s, j)


MOMENTOS = [("title menu", ate_o_menu), ("level choice", ate_o_nivel), ("game", ate_o_jogo),
            ("mid-drag", ate_o_arrasto), ("message window", ate_a_mensagem)]
SINAIS = [(signal.SIGTERM, 143), (signal.SIGINT, 130)]


def sinais(s):
    danificadas = s.pasta_com_imagens_cortadas("danificadas", 1 / 3)
    sorteio = random.Random()
    for nome, chegar in MOMENTOS:
        for numero, status in SINAIS:
            for vez in range(VEZES):
                j = s.iniciar(tempo=TEMPO, cwd=danificadas if chegar is ate_a_mensagem else None)
                chegar(s, j)
                # Children (the message window) outlive the game: noted now, ended below.
                filhos = e2e.filhos(j.proc.pid)
                time.sleep(sorteio.uniform(0, 0.3))
                os.kill(j.proc.pid, numero)
                try:
                    codigo = j.proc.wait(timeout=1.0)
                except Exception:
                    raise e2e.Falha("%s: the game did not end within 1 s of %s" % (nome, numero.name))
                finally:
                    for pid in filhos:
                        e2e.encerrar_pid(pid, "child of the game")
                    j.s.x_cmd("xdotool", "mouseup", "1")
                j.conferir_sem_relatos()
                # The library's own handler would shut it down from inside the signal,
                # which aborts or hangs it when the signal lands in the wrong place.
                if "due to signal" in j.erro():
                    raise e2e.Falha("%s, %s: the library's signal handler ran:\n%s" % (nome, numero.name, j.erro()))
                if codigo != -numero:
                    raise e2e.Falha("%s, %s: status %s, expected death by the signal (%d)"
                                    % (nome, numero.name, 128 - codigo if codigo < 0 else codigo, status))
                e2e.registrar(nome, numero.name, "run", vez + 1, "ended with status", status)


if __name__ == "__main__":
    e2e.executar({"sinais": sinais})
