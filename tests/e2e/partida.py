"""One game on a known deal, played with the pointer.

  partida  title menu -> play -> hard; an accepted drag (the counters go to 499
           and 1), a refused drop (the cards go back), a stock click (ten cards
           dealt), each compared with the table composed from the same deal;
           ESC leaves the game for the title menu, whose exit ends with status 0
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

TEMPO = 1700000000   # the clock the game is made to read; the seed is TEMPO / 2
ESTOQUE = (700, 530)  # inside the stock's click area


def escolher_mesa(s):
    """The first deal from TEMPO on (even clock values: one seed each) that has a legal move."""
    for t in range(TEMPO, TEMPO + 400, 2):
        estado = s.estado(t, 1)
        legais = e2e.jogadas_legais(estado)
        if legais:
            return t, estado, legais[0]
    raise e2e.Falha("no deal with a legal move found")


def jogada_recusada(estado):
    """A face-up top card and a column whose top card does not take it."""
    for i in range(10):
        a = e2e.topo(estado, i)
        if a is None or a["face"] != 1:
            continue
        for k in range(10):
            b = e2e.topo(estado, k)
            if k != i and b is not None and b["num"] != a["num"] + 1:
                return i, k
    raise e2e.Falha("no refused move found")


def conferir(estado, campo, valor, onde):
    if estado[campo] != valor:
        raise e2e.Falha("%s: %s is %r, expected %r" % (onde, campo, estado[campo], valor))


def partida(s):
    t, inicial, (origem, destino) = escolher_mesa(s)
    aceita = e2e.texto_jogada(*e2e.ponto_do_topo(inicial, origem), *e2e.ponto_do_topo(inicial, destino))
    depois = s.estado(t, 1, aceita)
    conferir(depois, "cumulativa", 499, "after the accepted move")
    conferir(depois, "efetuadas", 1, "after the accepted move")
    conferir(depois, "mensagem", 1, "after the accepted move")
    o2, d2 = jogada_recusada(depois)
    recusada = e2e.texto_jogada(*e2e.ponto_do_topo(depois, o2), *e2e.ponto_do_topo(depois, d2))
    depois2 = s.estado(t, 1, aceita, recusada)
    conferir(depois2, "mensagem", 2, "after the refused move")
    conferir(depois2, "efetuadas", 1, "after the refused move")
    if depois2["colunas"] != depois["colunas"]:
        raise e2e.Falha("the refused move changed the columns")
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    depois3 = s.estado(t, 1, aceita, recusada, estoque)
    conferir(depois3, "mensagem", 3, "after the stock click")
    if [len(c) for c in depois3["colunas"]] != [len(c) + 1 for c in depois2["colunas"]]:
        raise e2e.Falha("the stock click did not give each column one card")
    e2e.registrar("deal of time", t, "accepted", origem, "->", destino, "refused", o2, "->", d2)

    def mesa(*jogadas, arrasto=None):
        opcoes = ["--tempo", t, "--nivel", 1] + list(jogadas)
        if arrasto:
            opcoes += ["--arrasto", arrasto]
        return s.compor("mesa", *opcoes)

    j = s.iniciar_partida_dificil(t, mesa())

    x1, y1 = e2e.ponto_do_topo(inicial, origem)
    x2, y2 = e2e.ponto_do_topo(inicial, destino)
    j.arrastar(x1, y1, x2, y2)
    j.esperar_quadro(mesa(arrasto=aceita), "the card held over an accepted target (Movimento Possivel.)")
    j.soltar()
    j.esperar_quadro(mesa(aceita), "the accepted move (Jogada efetuada., 499, 1)")

    x1, y1 = e2e.ponto_do_topo(depois, o2)
    x2, y2 = e2e.ponto_do_topo(depois, d2)
    j.arrastar(x1, y1, x2, y2)
    j.esperar_quadro(mesa(aceita, arrasto=recusada), "the card held over a refused target")
    j.soltar()
    j.esperar_quadro(mesa(aceita, recusada), "the refused drop (Jogada nao efetuada.)")

    j.clicar(*ESTOQUE)
    j.esperar_quadro(mesa(aceita, recusada, estoque), "ten cards dealt (Cartas dadas.)")

    j.tecla("Escape")
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.clicar(320, 470)
    j.conferir_fim(0)


if __name__ == "__main__":
    e2e.executar({"partida": partida})
