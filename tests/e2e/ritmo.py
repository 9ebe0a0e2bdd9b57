"""The game paced at 60 frames a second still answers a quick hand.

  cliques_instantaneos  clicks whose press and release arrive together (xdotool
                  click): on exit, ten games in a row end with status 0 every
                  time; on play, the level choice opens; then an easy game is
                  played with them: a click on the stock deals ten cards, a
                  click on a card picks it up and puts it back, and exit, after
                  ESC, ends the game

  cliques_curtos  clicks held only 25 ms: play and back on the title menu and the
                  level choice, several times; then an easy game, a stock click
                  (ten cards dealt), ESC held 25 ms back to the title menu, and a
                  25 ms click on exit ends the game with status 0
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

TEMPO = 1700000000
CURTO = 0.025
JOGAR, SAIR, FACIL, VOLTAR = (320, 420), (320, 470), (400, 315), (400, 430)
ESTOQUE = (700, 530)
VOLTAS = 5


def cliques_curtos(s):
    j = s.iniciar(tempo=TEMPO)
    j.esperar_janela()
    menu, nivel = s.compor("menu"), s.compor("nivel")
    j.esperar_quadro(menu, "the title menu")
    for volta in range(VOLTAS):
        j.clicar_segurando(*JOGAR, CURTO)
        j.esperar_quadro(nivel, "the level choice (round %d)" % (volta + 1))
        j.clicar_segurando(*VOLTAR, CURTO)
        j.esperar_quadro(menu, "the title menu (round %d)" % (volta + 1))
    j.clicar_segurando(*JOGAR, CURTO)
    j.esperar_quadro(nivel, "the level choice")
    j.clicar_segurando(*FACIL, CURTO)
    j.esperar_quadro(s.compor("mesa", "--tempo", TEMPO, "--nivel", 3), "the dealt easy table")
    j.clicar_segurando(*ESTOQUE, CURTO)
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    j.esperar_quadro(s.compor("mesa", "--tempo", TEMPO, "--nivel", 3, estoque), "ten cards dealt")
    j.tecla_segurando("Escape", CURTO)
    j.esperar_quadro(menu, "the title menu after ESC")
    j.clicar_segurando(*SAIR, CURTO)
    j.conferir_fim(0)


SAIDAS = 10  # games ended by an instantaneous click on exit


def cliques_instantaneos(s):
    menu, nivel = s.compor("menu"), s.compor("nivel")
    for n in range(SAIDAS):
        j = s.iniciar(tempo=TEMPO)
        j.esperar_janela()
        j.esperar_quadro(menu, "the title menu (game %d)" % (n + 1))
        j.clicar_instantaneo(*SAIR)
        j.conferir_fim(0)
    e2e.registrar("%d of %d instantaneous clicks on exit ended the game" % (SAIDAS, SAIDAS))

    j = s.iniciar(tempo=TEMPO)
    j.esperar_janela()
    j.esperar_quadro(menu, "the title menu")
    j.clicar_instantaneo(*JOGAR)
    j.esperar_quadro(nivel, "the level choice")
    j.clicar_instantaneo(*FACIL)
    mesa = s.compor("mesa", "--tempo", TEMPO, "--nivel", 3)
    j.esperar_quadro(mesa, "the dealt easy table")
    # A card picked up and let go in the same instant goes back where it lay.
    estado = s.estado(TEMPO, 3)
    j.clicar_instantaneo(*e2e.ponto_do_topo(estado, 0))
    j.clicar_instantaneo(*ESTOQUE)
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    j.esperar_quadro(s.compor("mesa", "--tempo", TEMPO, "--nivel", 3, estoque), "ten cards dealt")
    j.tecla("Escape")
    j.esperar_quadro(menu, "the title menu after ESC")
    j.clicar_instantaneo(*SAIR)
    j.conferir_fim(0)


if __name__ == "__main__":
    e2e.executar({"cliques_curtos": cliques_curtos, "cliques_instantaneos": cliques_instantaneos})
