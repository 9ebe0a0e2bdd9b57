"""The lost screen, reached by playing.

  derrota  on a deal where a column's top card lies on a card one rank higher, that
           card is picked up and dropped back 251 times: each drop is accepted and
           costs a point, 250 of them leave the game going (the table as composed,
           250 and 250), the 251st loses: the lost screen with its yellow text;
           its play button leads to the level choice
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

TEMPO = 1700000000
PERMITIDAS = 250            # 500 points, one per move: the moves never outnumber the points
STATUS = (20, 505, 200, 40)  # message, points and moves on the panel: x, y, w, h
MENSAGEM = (20, 505, 200, 9)  # the top of STATUS
JOGAR_PERDEU = (390, 342)
TEXTO_PERDEU = (250, 450, 34 * 8, 8)  # the yellow line, 8 pixels a letter


def escolher_mesa(s):
    """A deal and a column whose top card, face up, lies on a card one rank higher."""
    for t in range(TEMPO, TEMPO + 400, 2):
        estado = s.estado(t, 1)
        for k, coluna in enumerate(estado["colunas"]):
            if len(coluna) >= 2 and coluna[-1]["face"] == 1 and coluna[-2]["num"] == coluna[-1]["num"] + 1:
                return t, k, estado
    raise e2e.Falha("no deal with a card to drop back on its own column")


def derrota(s):
    t, k, estado = escolher_mesa(s)
    topo = estado["colunas"][k][-1]
    # Inside the top card and inside the card beneath it: taken here, dropped here.
    x, y = topo["x"] + 30, topo["y"] + 10
    jogada = e2e.texto_jogada(x, y, x, y)
    e2e.registrar("deal of time", t, "column", k, "card", topo)
    for n, esperado in ((1, 0), (PERMITIDAS, 0), (PERMITIDAS + 1, 2)):
        r = s.estado(t, 1, "%d*%s" % (n, jogada))
        if r["resultado"] != esperado or r["efetuadas"] != n:
            raise e2e.Falha("after %d drops the rules give %s" % (n, r))

    def mesa(n):
        return s.compor("mesa", "--tempo", t, "--nivel", 1, *(["%d*%s" % (n, jogada)] if n else []))

    perdeu = s.compor("perdeu")
    if e2e.contar_cor(perdeu.recorte(*TEXTO_PERDEU), e2e.AMARELO, tol=8) < 100:
        raise e2e.Falha("the composed lost screen has no yellow text")

    j = s.iniciar_partida_dificil(t, mesa(0))

    j.clicar(x, y)
    foto = j.esperar_quadro(mesa(1), "the first drop back (Jogada efetuada., 499, 1)")
    mensagem = foto.recorte(*MENSAGEM)
    antes = foto.recorte(*STATUS)
    for n in range(2, PERMITIDAS + 1):
        antes = jogar_de_novo(j, antes, mensagem, n)
    j.esperar_quadro(mesa(PERMITIDAS), "the table after %d drops (250, 250)" % PERMITIDAS)

    j.clicar(x, y)
    foto = j.esperar_quadro(perdeu, "the lost screen")
    amarelos = e2e.contar_cor(foto.recorte(*TEXTO_PERDEU), e2e.AMARELO, tol=8)
    if amarelos < 100:
        raise e2e.Falha("the lost screen shows no yellow text (%d yellow pixels)" % amarelos)

    j.clicar(*JOGAR_PERDEU)
    j.esperar_quadro(s.compor("nivel"), "the level choice after the lost screen")
    j.fechar()
    j.conferir_fim(0)


def jogar_de_novo(j, antes, mensagem, n):
    """One more drop back: waits for the panel to show new counters under the
    accepted-move message.  A press the game never saw leaves the panel as it was;
    only then is it pressed again."""
    for _ in range(3):
        # The pointer already rests on the card: only the button moves.
        j.apertar()
        j.soltar()
        fim = time.monotonic() + 3
        while time.monotonic() < fim:
            agora = j.foto(STATUS)
            # While the card is held the message line reads "Movimento Possivel.".
            if agora.px != antes.px and agora.recorte(0, 0, MENSAGEM[2], MENSAGEM[3]).px == mensagem.px:
                return agora
            if not j.vivo():
                raise e2e.Falha("the game ended at drop %d" % n)
            time.sleep(0.02)
        if j.foto(STATUS).px != antes.px:
            raise e2e.Falha("drop %d: the panel changed but not to an accepted move" % n)
        e2e.registrar("drop %d not seen by the game, pressing again" % n)
    raise e2e.Falha("drop %d was never taken" % n)


if __name__ == "__main__":
    e2e.executar({"derrota": derrota})
