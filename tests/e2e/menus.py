"""The screens and their buttons, as a player uses them.

  niveis             title -> play -> each level in turn starts its game (the table
                     and its level caption as composed), the pressed button shows
                     during the hold, the last button touched decides; ESC goes
                     back to the title menu; its exit ends with status 0
  voltar_e_deslizar  back from the level choice -> title menu; then a press on play
                     slid onto exit and released ends the game with status 0
  fechar_menu        the close button on the title menu: status 0
  fechar_nivel       the close button on the level choice: status 0
  fechar_jogo        the close button during a game is kept until the game is left:
                     the game plays on, then ESC ends the program with status 0
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

TEMPO = 1700000000
JOGAR, SAIR = (320, 420), (320, 470)
NIVEIS = {1: (400, 130), 2: (400, 225), 3: (400, 315)}  # hard, medium, easy
VOLTAR = (400, 430)
ESTOQUE = (700, 530)
LEGENDA = (20, 550, 160, 24)  # the level caption on the panel: x, y, w, h


def ate_o_nivel(s, j):
    j.esperar_janela()
    j.esperar_quadro(s.compor("menu"), "the title menu")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")


def mesa(s, nivel, *jogadas):
    return s.compor("mesa", "--tempo", TEMPO, "--nivel", nivel, *jogadas)


def niveis(s):
    # Each level names itself on the panel: the three captions must differ.
    legendas = [mesa(s, n).recorte(*LEGENDA) for n in (1, 2, 3)]
    for a in range(3):
        if e2e.contar_cor(legendas[a], e2e.AMARELO) < 20:
            raise e2e.Falha("no yellow caption for level %d in the composed table" % (a + 1))
        for b in range(a):
            if legendas[a].px == legendas[b].px:
                raise e2e.Falha("levels %d and %d have the same caption" % (b + 1, a + 1))

    j = s.iniciar(tempo=TEMPO)
    ate_o_nivel(s, j)
    for nivel in (1, 2, 3):
        if nivel == 3:
            # Pressed on hard and slid onto easy: the last button touched decides.
            j.arrastar(*NIVEIS[1], *NIVEIS[1])
            j.esperar_quadro(s.compor("nivel", "--pressionado", 0), "hard pressed")
            j.apontar(*NIVEIS[3])
        else:
            j.arrastar(*NIVEIS[nivel], *NIVEIS[nivel])
        j.esperar_quadro(s.compor("nivel", "--pressionado", nivel - 1), "level %d pressed" % nivel)
        j.soltar()
        foto = j.esperar_quadro(mesa(s, nivel), "the table of level %d" % nivel)
        if foto.recorte(*LEGENDA).px != legendas[nivel - 1].px:
            raise e2e.Falha("the caption of level %d differs" % nivel)
        j.tecla("Escape")
        j.esperar_quadro(s.compor("menu"), "the title menu after the level %d game" % nivel)
        if nivel < 3:
            j.clicar(*JOGAR)
            j.esperar_quadro(s.compor("nivel"), "the level choice again")
    j.clicar(*SAIR)
    j.conferir_fim(0)


def voltar_e_deslizar(s):
    j = s.iniciar(tempo=TEMPO)
    ate_o_nivel(s, j)
    j.arrastar(*VOLTAR, *VOLTAR)
    j.esperar_quadro(s.compor("nivel", "--pressionado", 3), "back pressed")
    j.soltar()
    j.esperar_quadro(s.compor("menu"), "the title menu after back")
    j.arrastar(*JOGAR, *JOGAR)
    j.esperar_quadro(s.compor("menu", "--opcao", 1), "play pressed")
    j.apontar(*SAIR)
    j.esperar_quadro(s.compor("menu", "--opcao", 2), "exit pressed after sliding from play")
    if not j.vivo():
        raise e2e.Falha("the game ended before the button was released")
    j.soltar()
    j.conferir_fim(0)


def fechar_menu(s):
    j = s.iniciar(tempo=TEMPO)
    j.esperar_janela()
    j.esperar_quadro(s.compor("menu"), "the title menu")
    j.fechar()
    j.conferir_fim(0)


def fechar_nivel(s):
    j = s.iniciar(tempo=TEMPO)
    ate_o_nivel(s, j)
    j.fechar()
    j.conferir_fim(0)


def fechar_jogo(s):
    j = s.iniciar(tempo=TEMPO)
    ate_o_nivel(s, j)
    j.clicar(*NIVEIS[1])
    j.esperar_quadro(mesa(s, 1), "the dealt table")
    j.fechar()
    # The close request reaches the game before this click does; the game must
    # still be playing when the click is answered.
    j.clicar(*ESTOQUE)
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    j.esperar_quadro(mesa(s, 1, estoque), "ten cards dealt after the close button")
    if not j.vivo():
        raise e2e.Falha("the game ended during the game")
    j.tecla("Escape")
    j.conferir_fim(0)


CASOS = {"niveis": niveis, "voltar_e_deslizar": voltar_e_deslizar, "fechar_menu": fechar_menu,
         "fechar_nivel": fechar_nivel, "fechar_jogo": fechar_jogo}

if __name__ == "__main__":
    e2e.executar(CASOS)
