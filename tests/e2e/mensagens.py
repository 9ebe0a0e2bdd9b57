"""The two messages of a refused or empty stock, reached by playing.

  aviso_coluna_vazia  on a known deal, moves that empty a column, then a stock
                      click: the deal is refused with the three-line warning
                      ("ATENCAO", "Somente e permitido dar cartas se houver",
                      "pelo menos uma carta em cada pilha.") at x 472, as composed
  sem_cartas          five stock clicks deal the five stock piles, the sixth finds
                      none: "Acabaram as cartas.", as composed, inside the panel
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

TEMPO = 1700000000
ESTOQUE = (700, 530)
AVISO = (472, 470, 800 - 472, 18)     # the warning's two lines, to the window's right edge
MENSAGEM = (20, 505, 220, 9)          # the message line inside the panel frame (x 15..239)
FORA_DO_PAINEL = (240, 505, 160, 9)   # the same line right of the frame: felt only


def sair_pelo_menu(s, j):
    """ESC back to the title menu, then the close button: status 0."""
    j.tecla("Escape")
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.fechar()
    j.conferir_fim(0)


def sequencia(coluna):
    """How many cards from the top of a column (bottom first, (num, naipe, face))
    can be picked up: the top card, then while face up, of its suit, one rank higher."""
    topo = coluna[-1]
    n, acima = 1, topo[0]
    for c in reversed(coluna[:-1]):
        if c[1] != topo[1] or c[2] != 1 or c[0] != acima + 1:
            break
        acima, n = c[0], n + 1
    return n


def esvaziar(colunas, limite):
    """Moves (source, cards, target) of at most `limite` that leave a column empty,
    or None.  Only for choosing a deal: the game's own rules check the result."""
    vistos = {}

    def buscar(cols, resta):
        if any(not c for c in cols):
            return []
        chave = tuple(cols)
        if resta == 0 or vistos.get(chave, -1) >= resta:
            return None
        vistos[chave] = resta
        for i, col in enumerate(cols):
            if col[-1][2] != 1:
                continue
            for n in range(sequencia(col), 0, -1):
                mao = col[-n:]
                for k, alvo in enumerate(cols):
                    if k == i or alvo[-1][0] != mao[0][0] + 1:
                        continue
                    novo = list(cols)
                    novo[k] = alvo + mao
                    fica = col[:-n]
                    if fica and fica[-1][2] == 0:
                        fica = fica[:-1] + ((fica[-1][0], fica[-1][1], 1),)
                    novo[i] = fica
                    r = buscar(tuple(novo), resta - 1)
                    if r is not None:
                        return [(i, n, k)] + r
        return None

    return buscar(tuple(tuple((c["num"], c["naipe"], c["face"]) for c in col) for col in colunas), limite)


def ponto_da_carta(estado, k, n):
    """Where the pointer takes the top n cards of column k: on the top card for
    one, on the strip of the n-th card from the top for more."""
    c = estado["colunas"][k][-n]
    return (c["x"] + 30, c["y"] + 40) if n == 1 else (c["x"] + 30, c["y"] + 15)


def escolher_mesa(s):
    """The first deal from TEMPO on with the fewest moves (at most 8) that empty a column."""
    estados = [(t, s.estado(t, 1)) for t in range(TEMPO, TEMPO + 40, 2)]
    for limite in range(5, 9):
        for t, estado in estados:
            r = esvaziar(estado["colunas"], limite)
            if r is not None:
                return t, r
    raise e2e.Falha("no deal found where a column can be emptied")


def aviso_coluna_vazia(s):
    t, movimentos = escolher_mesa(s)
    jogadas, arrastos, estado = [], [], s.estado(t, 1)
    for origem, n, destino in movimentos:
        x1, y1 = ponto_da_carta(estado, origem, n)
        x2, y2 = e2e.ponto_do_topo(estado, destino)
        arrastos.append((x1, y1, x2, y2))
        jogadas.append(e2e.texto_jogada(x1, y1, x2, y2))
        estado = s.estado(t, 1, *jogadas)
        if estado["mensagem"] != 1:
            raise e2e.Falha("move %s was not accepted by the rules: %s" % (jogadas[-1], estado))
    if all(estado["colunas"]):
        raise e2e.Falha("the moves %s leave no column empty" % jogadas)
    clique = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    recusado = s.estado(t, 1, *jogadas, clique)
    if recusado["mensagem"] != 4 or recusado["colunas"] != estado["colunas"]:
        raise e2e.Falha("the stock click with an empty column was not refused: %s" % recusado)
    e2e.registrar("deal of time", t, "moves", movimentos)

    def mesa(*feitas, arrasto=None):
        opcoes = ["--tempo", t, "--nivel", 1] + list(feitas)
        if arrasto:
            opcoes += ["--arrasto", arrasto]
        return s.compor("mesa", *opcoes)

    aviso = mesa(*jogadas, clique)
    if e2e.contar_cor(aviso.recorte(*AVISO), e2e.AMARELO, tol=8) < 200:
        raise e2e.Falha("the composed warning has no yellow lines at x 472")

    j = s.iniciar_partida_dificil(t, mesa())
    for i, (x1, y1, x2, y2) in enumerate(arrastos):
        j.arrastar(x1, y1, x2, y2)
        j.esperar_quadro(mesa(*jogadas[:i], arrasto=jogadas[i]), "move %d held over its target" % (i + 1))
        j.soltar()
        j.esperar_quadro(mesa(*jogadas[:i + 1]), "move %d made" % (i + 1))
    j.clicar(*ESTOQUE)
    j.esperar_quadro(aviso, "the deal refused while a column is empty (ATENCAO ...)")
    sair_pelo_menu(s, j)


def sem_cartas(s):
    clique = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    for n, (mensagem, estoque) in ((5, (3, [0] * 5)), (6, (5, [0] * 5))):
        r = s.estado(TEMPO, 1, "%d*%s" % (n, clique))
        if (r["mensagem"], r["estoque"]) != (mensagem, estoque):
            raise e2e.Falha("after %d stock clicks the rules give message %d, stock %s" % (n, r["mensagem"], r["estoque"]))

    def mesa(n):
        return s.compor("mesa", "--tempo", TEMPO, "--nivel", 1, *(["%d*%s" % (n, clique)] if n else []))

    vazio = mesa(6)
    if e2e.contar_cor(vazio.recorte(*MENSAGEM), e2e.AMARELO, tol=8) < 50:
        raise e2e.Falha("the composed frame shows no message on the panel")
    if e2e.contar_cor(vazio.recorte(*FORA_DO_PAINEL), e2e.AMARELO, tol=60):
        raise e2e.Falha("the composed message runs past the panel")

    j = s.iniciar_partida_dificil(TEMPO, mesa(0))
    for n in range(1, 6):
        j.clicar(*ESTOQUE)
        j.esperar_quadro(mesa(n), "stock pile %d dealt (Cartas dadas.)" % n)
    j.clicar(*ESTOQUE)
    j.esperar_quadro(vazio, "the stock exhausted (Acabaram as cartas.)")
    sair_pelo_menu(s, j)


if __name__ == "__main__":
    e2e.executar({"aviso_coluna_vazia": aviso_coluna_vazia, "sem_cartas": sem_cartas})
