"""The won screen, reached by playing.

  vitoria  an easy deal that compor_mesa's search wins (through the game's own
           rules) is played move by move with the pointer: every drag accepted,
           every stock click dealt, the table as composed every few moves; the
           move that completes the eighth run shows the won screen, whose play
           button leads to the level choice; the close button ends with status 0
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

TEMPO = 1700000000
NIVEL_FACIL = 3
JOGAR, FACIL = (320, 420), (400, 315)
ESTOQUE = (700, 530)
CONTADORES = (20, 520, 200, 24)   # Cumulativa and Efetuadas on the panel: x, y, w, h
MONTE = (620, 490, 140, 85)       # the stock piles
JOGAR_GANHOU = (190, 170)
CONFERIR_A_CADA = 15              # moves between two comparisons of the whole table
BUSCA = 300000                    # positions the search may try for one deal


def escolher_mesa(s):
    """The first easy deal from TEMPO on that the search wins, and its moves."""
    for t in range(TEMPO, TEMPO + 40, 2):
        saida = s.executar_compor("mesa", "--tempo", t, "--nivel", NIVEL_FACIL, "--resolver", BUSCA)
        jogadas = [tuple(int(v) for v in l.split(",")) for l in saida.split()]
        if jogadas:
            return t, jogadas
    raise e2e.Falha("no easy deal won by the search")


def esperar_repouso(j, nome):
    """The window once two pictures taken a few frames apart are the same."""
    antes = j.foto()
    fim = time.monotonic() + e2e.ESPERA
    while time.monotonic() < fim:
        time.sleep(0.05)
        agora = j.foto()
        if agora.px == antes.px:
            return agora
        antes = agora
    raise e2e.Falha("the window did not come to rest after %s" % nome)


def sob_a_mao(x, y):
    """Where the top card of a hand held at (x, y) is drawn, inside the window."""
    x0, y0 = max(0, x - 30), max(0, y - 30)
    return x0, y0, min(e2e.LARGURA, x + 30) - x0, min(e2e.ALTURA, y + 55) - y0


def vitoria(s):
    t, jogadas = escolher_mesa(s)
    textos = [e2e.texto_jogada(*m) for m in jogadas]
    fim = s.estado(t, NIVEL_FACIL, *textos)
    if fim["resultado"] != 1:
        raise e2e.Falha("the moves found do not win by the rules: %s" % fim)
    e2e.registrar("deal of time", t, "won in", len(jogadas), "moves")

    def mesa(n):
        return s.compor("mesa", "--tempo", t, "--nivel", NIVEL_FACIL, *textos[:n])

    j = s.iniciar(tempo=t)
    j.esperar_janela()
    j.esperar_quadro(s.compor("menu"), "the title menu")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    j.clicar(*FACIL)
    foto = j.esperar_quadro(mesa(0), "the dealt easy table")
    for n, (x1, y1, x2, y2) in enumerate(jogadas, 1):
        if (x1, y1) == ESTOQUE:
            antes = foto.recorte(*MONTE)
            j.clicar(*ESTOQUE)
            j.esperar_mudanca(antes, *MONTE, "stock click %d" % n)
        else:
            antes = foto.recorte(*CONTADORES)
            # Released only once the hand is drawn over the target, in the
            # frame that also weighs the drop there.
            mao = foto.recorte(*sob_a_mao(x2, y2))
            j.arrastar(x1, y1, x2, y2)
            j.esperar_mudanca(mao, *sob_a_mao(x2, y2), "move %d held over its target" % n)
            j.soltar()
            if n == len(jogadas):
                break
            j.esperar_mudanca(antes, *CONTADORES, "move %d" % n)
        if n % CONFERIR_A_CADA == 0:
            foto = j.esperar_quadro(mesa(n), "the table after %d moves" % n)
        else:
            # A run the move completed is lifted in the frame after it.
            foto = esperar_repouso(j, "move %d" % n)
    j.esperar_quadro(s.compor("ganhou"), "the won screen")
    j.clicar(*JOGAR_GANHOU)
    j.esperar_quadro(s.compor("nivel"), "the level choice after the won screen")
    j.fechar()
    j.conferir_fim(0)


if __name__ == "__main__":
    e2e.executar({"vitoria": vitoria})
