"""The web version open in two tabs of one browser, played with the mouse,
over the sessions and players of sessao_web.py: one kept game, one tab.  Each
tab is a window of its own, so that both pages are shown: the drivers'
nova_aba, DevTools' Target.createTarget, BiDi's browsingContext.create,
classic WebDriver's new window."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import navegador as nv  # noqa: E402
import sessao_web  # noqa: E402
from sessao_web import (ESTOQUE, NIVEL_FACIL, NIVEL_MEDIO, Jogo, ate_a_mesa, caso, chamada,  # noqa: E402
                        clicar_na_pagina, mesa_com_jogada, script, segurar_e_soltar)
import web_telefone as tel  # noqa: E402

OUTRA_ABA = "O jogo continua em outra aba."
NO_ESTOQUE = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)   # a click on the stock, as a move


def esperar_aviso(j, nome):
    a = j.nav.esperar(chamada("outra_aba"), "the notice that the game goes on in another tab, " + nome)
    if a["texto"] != OUTRA_ABA or a["botao"] != "Jogar nesta aba" or not a["mostrado"]:
        raise e2e.Falha("%s the notice reads %s" % (nome, a))
    e2e.registrar("the page says %r, %s" % (a["texto"], nome))


def sem_aviso(j, nome):
    if j.nav.avaliar(chamada("outra_aba")) is not None:
        raise e2e.Falha("%s the page says the game goes on in another tab" % nome)


def jogar_aqui(j):
    clicar_na_pagina(j, "jogar-aqui")
    j.retangulo = None


def conferir_guardado(s, j, t, nivel, jogadas, nome):
    """The page keeps the game's own record after `jogadas` (None: nothing)."""
    esperado = None if jogadas is None else tel.registro(s, t, nivel, *jogadas)
    kept = tel.guardado(j)
    if kept != esperado:
        raise e2e.Falha("%s the page keeps %r, not %r" % (nome, kept, esperado))


def conferir_aba(s, aba):
    """No error, unhandled rejection or policy violation in the other tab."""
    faltas = [a for a in aba.anotado() if a[0] in nv.FALTAS]
    if faltas:
        raise e2e.Falha("in %s the second tab had %s" % (aba.motor, faltas))


@caso
def abas(s):
    """A game dealt and moved in one tab; a second tab opened on it says the game
    goes on in the other and does not go into it, while the first plays on; the
    second's "Jogar nesta aba" takes the game with the latest table, every move
    made, and the first says so at once; a move in each in turn, none lost (the
    kept record is the game's own after every move); keys pressed in the tab
    that gave the game up keep nothing; the game left in one tab sends the
    other to the title menu, and a reload of it gives the title menu; a tab
    closed leaves its game to the next tab that opens, at once; of two tabs on
    the title menu, the one that deals last plays the kept game and the other
    says so."""
    nivel = NIVEL_MEDIO
    t, aceita = mesa_com_jogada(s, nivel)

    def mesa(*jogadas, arrasto=None):
        opcoes = ["--tempo", t, "--nivel", nivel] + list(jogadas)
        return s.compor("mesa", *(opcoes + (["--arrasto", arrasto] if arrasto else [])))

    um = s.jogo()
    endereco = s.servir(s.site("site", extra=script("primeiro_quadro"))).endereco
    um.abrir(endereco)
    um.esperar_quadro(s.compor("menu"), "the title menu in the first tab")
    ate_a_mesa(s, um, nivel, t)
    um.esperar_quadro(mesa(), "the deal in the first tab")
    segurar_e_soltar(um, *[int(v) for v in aceita.split(",")], mesa(arrasto=aceita), "the first move",
                         mesa(aceita))
    jogadas = [aceita]
    conferir_guardado(s, um, t, nivel, jogadas, "after the first move")

    # A second tab on the game: the notice, not the game; the first plays on.
    dois = Jogo(s, um.nav.nova_aba())
    dois.abrir(endereco)
    esperar_aviso(dois, "in the second tab opened while the first plays")
    um.clicar(*ESTOQUE)
    jogadas.append(NO_ESTOQUE)
    um.esperar_quadro(mesa(*jogadas), "a deal from the stock in the first tab")
    conferir_guardado(s, um, t, nivel, jogadas, "after the first tab's deal")
    sem_aviso(um, "in the first tab, playing,")

    # Taken over, each way in turn, a move in each: none lost.
    dela, outra = dois, um
    for vez in range(3):
        jogar_aqui(dela)
        dela.esperar_quadro(mesa(*jogadas), "the latest table taken over (%d)" % (vez + 1))
        esperar_aviso(outra, "in the tab whose game was taken (%d)" % (vez + 1))
        dela.clicar(*ESTOQUE)
        jogadas.append(NO_ESTOQUE)
        dela.esperar_quadro(mesa(*jogadas), "a deal in the tab that took the game (%d)" % (vez + 1))
        conferir_guardado(s, dela, t, nivel, jogadas, "after the deal in the tab that took it (%d)," % (vez + 1))
        dela, outra = outra, dela
    dela, outra = outra, dela
    # The tab that gave the game up keeps nothing, whatever is pressed there.
    outra.tecla()
    outra.clicar(*ESTOQUE)
    esperar_aviso(outra, "after ESC and a click in it")
    conferir_guardado(s, dela, t, nivel, jogadas, "after ESC and a click in the tab that gave it up,")

    # Left in one tab: gone from both.
    dela.tecla()
    dela.esperar_quadro(s.compor("menu"), "the title menu after ESC in the tab that plays")
    conferir_guardado(s, dela, t, nivel, None, "after the game was left,")
    outra.retangulo = None
    outra.esperar_quadro(s.compor("menu"), "the title menu in the other tab, the game left in the first")
    tel.recarregar_e_ver(outra, s.compor("menu"), "the title menu in the other tab")
    conferir_guardado(s, outra, t, nivel, None, "after the other tab's reload,")

    # A tab closed: the game it played is the other's, at once.
    ate_a_mesa(s, dois, nivel, t)
    dois.esperar_quadro(mesa(), "a new deal in the second tab")
    um.nav.recarregar()
    esperar_aviso(um, "in the first tab reloaded while the second plays")
    conferir_aba(s, dois.nav)
    um.nav.fechar_aba(dois.nav)
    jogar_aqui(um)
    um.esperar_quadro(mesa(), "the closed tab's game taken in the first")
    conferir_guardado(s, um, t, nivel, [], "the closed tab's game taken,")

    # Two tabs on the title menu: the one that deals last plays the kept game.
    um.tecla()
    um.esperar_quadro(s.compor("menu"), "the title menu in the first tab")
    tres = Jogo(s, um.nav.nova_aba())
    tres.abrir(endereco)
    tres.esperar_quadro(s.compor("menu"), "the title menu in a third tab")
    ate_a_mesa(s, um, nivel, t)
    um.esperar_quadro(mesa(), "a deal in the first tab, the third on the title menu")
    t2, _ = mesa_com_jogada(s, NIVEL_FACIL)
    ate_a_mesa(s, tres, NIVEL_FACIL, t2)
    facil = s.compor("mesa", "--tempo", t2, "--nivel", NIVEL_FACIL)
    tres.esperar_quadro(facil, "an easy deal in the third tab")
    esperar_aviso(um, "in the first tab, the third having dealt after it")
    conferir_guardado(s, tres, t2, NIVEL_FACIL, [], "the third tab's deal,")
    jogar_aqui(um)
    um.esperar_quadro(facil, "the third tab's easy deal taken in the first")
    esperar_aviso(tres, "in the third tab, its game taken")
    conferir_aba(s, tres.nav)
    um.nav.fechar_aba(tres.nav)


if __name__ == "__main__":
    sessao_web.principal(900)
