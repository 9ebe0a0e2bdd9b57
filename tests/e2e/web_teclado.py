"""The web version played from the keyboard and heard through a screen
reader, over the sessions and players of sessao_web.py, each case in every
engine (--motor).  The keys reach the page as the browser's own keyboard sends them
(DevTools' key events in Chromium, WebDriver's key actions in Firefox and
WebKit); what is compared is what the page shows: the canvas's frames, equal
to those compor_mesa composes, the focus, the cursor the page draws over the
canvas, and the texts of its live regions.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import derrota  # noqa: E402
import partida  # noqa: E402
import sessao_web  # noqa: E402
import vitoria  # noqa: E402
from sessao_web import (ESTOQUE, NIVEL_DIFICIL, NIVEL_FACIL, PERMITIDAS, caso, chamada,  # noqa: E402
                        conferir_fim_da_pagina, script)
import web_telefone  # noqa: E402

MONTE = 10   # the cursor's place after the ten columns


def texto_de(j, seletor):
    return j.nav.avaliar("(function () { var e = document.querySelector(%r); return e ? e.textContent : null; })()"
                         % seletor)


def fala(j):
    """What the page said last in its own live region (the cursor, the table)."""
    return (texto_de(j, "#fala") or "").replace("\u00a0", "").strip()


def situacao(j):
    """The status live region's text."""
    return " ".join((texto_de(j, "#situacao") or "").split())


def estado(j):
    return j.nav.avaliar("window.__estado || null")


def esperar_tela(j, tela, nome):
    return j.nav.esperar("window.__estado && window.__estado.tela === %r && window.__estado" % tela,
                         "the state of %s" % nome)


def esperar_foco(j, esperado, nome):
    foco = j.nav.esperar("(function () { var f = %s; return f === %s && f; })()" % (chamada("foco"),
                         json.dumps(esperado)), "the focus on %r, %s" % (esperado, nome))
    e2e.registrar("the focus is on", foco, "(%s)" % nome)


class Teclado:
    """A player's keys on the page, counted."""

    def __init__(self, j):
        self.j, self.contadas = j, 0

    def __call__(self, *nomes):
        for n in nomes:
            self.j.tecla(n)
            self.contadas += 1


def conferir_arvore(s, j, tela, nomes):
    """In Chromium, the accessibility tree a screen reader is given: the
    screen's buttons are there by name; the tree, in short, goes to the log."""
    if s.args.motor != "chromium":
        return
    j.nav.pagina("Accessibility.enable")
    nos = j.nav.pagina("Accessibility.getFullAXTree")["nodes"]
    vistos = []
    for n in nos:
        if n.get("ignored") or n.get("role", {}).get("value") in ("InlineTextBox", "StaticText"):
            continue
        papel = n.get("role", {}).get("value", "")
        nome = n.get("name", {}).get("value", "")
        if nome or papel in ("dialog", "status", "application", "group", "button"):
            vistos.append("%s %r" % (papel, nome))
    e2e.registrar("the accessibility tree on %s: %s" % (tela, "; ".join(vistos)))
    botoes = [v for v in vistos if v.startswith("button ")]
    for nome in nomes:
        if "button %r" % nome not in botoes:
            raise e2e.Falha("on %s the accessibility tree has no button %r: %s" % (tela, nome, vistos))


def ordem_dos_botoes(s, j, tecla, tela):
    """On a screen: its first control has the focus; Tab goes through its
    buttons in order, then the key list's, and Shift+Tab back; the arrows go
    round the buttons.  The focus ends on the first."""
    e = esperar_tela(j, tela, "the " + tela)
    nomes = [b["nome"] for b in e["botoes"]]
    esperar_foco(j, nomes[0], "the %s's first control" % tela)
    conferir_arvore(s, j, tela, nomes)
    for n in nomes[1:] + ["#teclas-abrir"]:
        tecla("Tab")
        esperar_foco(j, n, "Tab on the %s" % tela)
    for n in reversed(nomes):
        tecla("Shift+Tab")
        esperar_foco(j, n, "Shift+Tab on the %s" % tela)
    # The arrows go round.
    tecla("ArrowUp")
    esperar_foco(j, nomes[-1], "ArrowUp from the first, round to the last")
    tecla("ArrowDown")
    esperar_foco(j, nomes[0], "ArrowDown from the last, round to the first")
    return nomes


def focar(j, tecla, nomes, alvo):
    """The arrows down from the first button to `alvo`."""
    for _ in range(nomes.index(alvo)):
        tecla("ArrowDown")
    esperar_foco(j, alvo, "the arrows")


# ---------------------------------------------------------------- the table from the keys

def liftable(e, k):
    """The cards of column k a drag may start from, its top card first."""
    return [c for c in reversed(e["colunas"][k]["cartas"]) if c["leva"] > 0]


def onde(e, x, y):
    """The column, the card and its depth among those a drag may start from,
    that a press at (x, y) takes."""
    for k, col in enumerate(e["colunas"]):
        for i, c in enumerate(liftable(e, k)):
            if c["x"] <= x < c["x"] + c["w"] and c["y"] <= y < c["y"] + c["h"]:
                return k, i, c
    raise e2e.Falha("no card a drag takes at (%d, %d)" % (x, y))


def coluna_de(e, x):
    for k, col in enumerate(e["colunas"]):
        if col["soltar"] and abs(col["soltar"][0] - x) <= 30:
            return k
    raise e2e.Falha("no column at x %d" % x)


def passos(de, para, n):
    """The arrow presses from place `de` to `para` of `n` places in a ring."""
    direita = (para - de) % n
    return ["ArrowRight"] * direita if direita <= n - direita else ["ArrowLeft"] * (n - direita)


def conferir_cursor(j, retangulo, nome):
    r = j.nav.esperar("(function () { var c = %s; return c && c.map(Math.round); })()" % chamada("cursor"),
                      "the cursor, " + nome)
    x, y, w, h = retangulo
    if any(abs(a - b) > 1.5 for a, b in zip(r, (x, y, w, h))):
        raise e2e.Falha("the cursor is at %s, not over %s (%s)" % (r, retangulo, nome))


class Mesa:
    """A game played by keys, with the cursor where the page keeps it."""

    def __init__(self, j, tecla):
        self.j, self.tecla = j, tecla
        self.coluna, self.espacos, self.enters, self.dadas = 0, 0, 0, 0

    def ir(self, k):
        self.tecla(*passos(self.coluna, k, MONTE + 1))
        self.coluna = k

    def esperar_jogada(self, antes):
        """The state once the program has made the move: a new one, no hand held."""
        return self.j.nav.esperar(
            "window.__estados > %d && __estado && (__estado.tela !== 'jogo' || (__estado.mao.n === 0 && "
            "(__estado.efetuadas !== %d || __estado.estoque !== %d || __estado.mensagem !== %s))) && __estado"
            % (antes["n"], antes["efetuadas"], antes["estoque"], json.dumps(antes["mensagem"])), "the move made")

    def antes(self):
        e = estado(self.j)
        e["n"] = self.j.nav.avaliar("window.__estados")
        return e

    def dar(self):
        a = self.antes()
        self.ir(MONTE)
        self.tecla("d")
        self.dadas += 1
        return self.esperar_jogada(a)

    def mover(self, x1, y1, x2, y2, por_espaco=None):
        """The cards a press at (x1, y1) takes, onto the column at x2: by Space
        where the chooser sends them there (or as `por_espaco` says), by
        Enter, the arrows and Enter otherwise."""
        a = self.antes()
        k, i, carta = onde(a, x1, y1)
        alvo = coluna_de(a, x2)
        self.ir(k)
        self.tecla(*["ArrowUp"] * i)
        conferir_cursor(self.j, (carta["x"], carta["y"], carta["w"], carta["h"]), "over the card to move")
        espaco = carta["destino"] == alvo if por_espaco is None else por_espaco
        if espaco:
            self.tecla(" ")
            self.espacos += 1
        else:
            self.tecla("Enter", *passos(k, alvo, MONTE), "Enter")
            self.enters += 1
            self.coluna = alvo
        return self.esperar_jogada(a)


@caso
def teclado_partida(s):
    """By keys alone: the title menu's first control has the focus, Tab and the
    arrows go through the screen's controls in order; Enter on Jogar and Space
    on Facil give the level choice and the easy deal a finger gives; the deal
    the search wins played to the won screen, each move from the cursor (the
    arrows), by Space where the target chooser sends the cards where the search
    does and by Enter, the arrows and Enter elsewhere, the stock by D, the
    cursor over the chosen card before each move; the won screen's controls, a
    new game left by Esc, Sair; in Chromium the accessibility tree of each
    screen holds its buttons by name.

    On each screen its first control has the focus, Tab and Shift+Tab go
    through its buttons in order and then the key list's control, the arrows go
    round; Enter on Jogar and Space on Fácil give the frames a finger gives;
    the easy deal the search wins played to the won screen by keys alone, each
    move from the cursor, by Space where the target chooser sends the cards
    where the search does and by Enter, the arrows and Enter elsewhere, the
    stock by D, the cursor outlining the chosen card before each move, the
    table compared every few moves; the won screen's controls, a game left by
    Esc, Sair; in Chromium each screen's accessibility tree
    (`Accessibility.getFullAXTree`) holds its buttons by name, and goes to the
    log. The log says the keys pressed beside a finger's taps and drags."""
    t, movimentos = vitoria.escolher_mesa(s)
    textos = [e2e.texto_jogada(*m) for m in movimentos]
    toques = len(movimentos)

    def mesa(*jogadas):
        return s.compor("mesa", "--tempo", t, "--nivel", NIVEL_FACIL, *jogadas)

    j = s.jogo()
    tecla = Teclado(j)
    j.abrir(s.servir(s.site("site", extra=script("ouvir_estado"))).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    nomes = ordem_dos_botoes(s, j, j.tecla, "menu")
    j.tempo(t)
    tecla("Enter")
    j.esperar_quadro(s.compor("nivel"), "the level choice, from Enter on Jogar")
    nomes = ordem_dos_botoes(s, j, j.tecla, "nivel")
    focar(j, tecla, nomes, nomes[2])
    tecla(" ")
    j.esperar_quadro(mesa(), "the easy deal of clock %d, from Space on %s" % (t, nomes[2]))
    esperar_tela(j, "jogo", "the table")
    esperar_foco(j, "#tela", "the table")
    conferir_arvore(s, j, "jogo", [])
    ate_a_mesa = tecla.contadas
    m = Mesa(j, tecla)
    for n, (x1, y1, x2, y2) in enumerate(movimentos, 1):
        if (x1, y1) == ESTOQUE:
            e = m.dar()
        else:
            e = m.mover(x1, y1, x2, y2)
        if e["tela"] != "jogo":
            break
        if n % vitoria.CONFERIR_A_CADA == 0:
            j.esperar_quadro(mesa(*textos[:n]), "the table after %d moves" % n)
    j.esperar_quadro(s.compor("ganhou"), "the won screen")
    e2e.registrar("the easy deal won by keys: %d moves (%d by Space, %d by Enter and Enter, %d deals by D); "
                  "%d keys pressed on the table, %d before it; by touch %d gestures on the table (%d taps, where "
                  "a tap sends the cards where the search does, and %d drags), 2 taps before it"
                  % (len(movimentos), m.espacos, m.enters, m.dadas, tecla.contadas - ate_a_mesa, ate_a_mesa, toques,
                     m.espacos + m.dadas, m.enters))
    if not m.espacos or not m.enters or not m.dadas:
        raise e2e.Falha("the game was not played both ways and by the stock: %d, %d, %d"
                        % (m.espacos, m.enters, m.dadas))
    e = esperar_tela(j, "ganhou", "the won screen")
    if e["mensagem"] and e["mensagem"] not in situacao(j):
        raise e2e.Falha("on the won screen the live region says %r, not %r" % (situacao(j), e["mensagem"]))
    e2e.registrar("on the won screen the live region says %r" % situacao(j))
    nomes = ordem_dos_botoes(s, j, j.tecla, "ganhou")

    # Again, and left by Esc.
    j.tempo(t)
    tecla("Enter")
    j.esperar_quadro(s.compor("nivel"), "the level choice, from Enter on the won screen's %s" % nomes[0])
    nomes = esperar_tela(j, "nivel", "the level choice")["botoes"]
    focar(j, tecla, [b["nome"] for b in nomes], nomes[2]["nome"])
    tecla("Enter")
    j.esperar_quadro(mesa(), "the easy deal again")
    esperar_foco(j, "#tela", "the table again")
    tecla("Escape")
    j.esperar_quadro(s.compor("menu"), "the title menu after Esc")
    nomes = [b["nome"] for b in esperar_tela(j, "menu", "the title menu")["botoes"]]
    esperar_foco(j, nomes[0], "the title menu after Esc")
    tecla("ArrowDown", "Enter")
    conferir_fim_da_pagina(j)


@caso
def teclado_falas(s):
    """What is said: the cursor's place as it moves, the whole table on M, the
    live region's text after a move, a refused drop and cards that fit nowhere;
    the key list on ? and its Esc, which leaves no game; Esc with cards lifted
    puts them back and leaves the game; a game kept one move short of lost, its
    last move by Space: the lost screen, the outcome said, the focus on its
    first control (and in Chromium its accessibility tree).

    The cursor's place said as it moves (the state's own words), the whole
    table on M, the live region's text after a move and a refused drop made by
    Enter and Enter (their frames a finger's), Space on cards that fit nowhere
    (nothing moves, the status says why), the key list on `?` and closed by Esc
    without leaving the game, Esc with cards lifted (back, and the game left);
    a game kept one move short of lost and ended by Space: the lost screen, the
    outcome said, the focus on its first control."""
    t, inicial, (origem, destino) = partida.escolher_mesa(s)
    aceita = e2e.texto_jogada(*e2e.ponto_do_topo(inicial, origem), *e2e.ponto_do_topo(inicial, destino))
    depois = s.estado(t, NIVEL_DIFICIL, aceita)
    o2, d2 = partida.jogada_recusada(depois)
    recusada = e2e.texto_jogada(*e2e.ponto_do_topo(depois, o2), *e2e.ponto_do_topo(depois, d2))

    def mesa(*jogadas):
        return s.compor("mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL, *jogadas)

    j = s.jogo()
    tecla = Teclado(j)
    j.abrir(s.servir(s.site("site", extra=script("ouvir_estado"))).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    esperar_tela(j, "menu", "the title menu")
    j.tempo(t)
    tecla("Enter")
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    esperar_tela(j, "nivel", "the level choice")
    tecla("Enter")
    j.esperar_quadro(mesa(), "the deal of clock %d" % t)
    e = esperar_tela(j, "jogo", "the table")
    esperar_foco(j, "#tela", "the table")

    # The cursor's place, said as it moves.
    m = Mesa(j, tecla)
    for k in (1, 0, MONTE):
        m.ir(k)
        if k == MONTE:
            conferir_cursor(j, tuple(e["monte"]), "over the stock")
            dito = j.nav.esperar("document.getElementById('fala').textContent.trim()", "the stock said")
        else:
            topo = liftable(e, k)[0]
            conferir_cursor(j, (topo["x"], topo["y"], topo["w"], topo["h"]), "over column %d" % (k + 1))
            dito = j.nav.esperar("(function () { var t = document.getElementById('fala').textContent.trim(); "
                                 "return t === %s && t; })()" % json.dumps(topo["nome"]), "column %d said" % (k + 1))
        e2e.registrar("the cursor on column %d: %r" % (k + 1, dito))
    m.ir(0)
    tecla("m")
    j.nav.esperar("document.getElementById('fala').textContent.trim() === %s" % json.dumps(e["mesa"].strip()),
                  "the whole table said")
    e2e.registrar("M says: %r" % fala(j))

    # The key list, and its Esc, which leaves no game.
    tecla("?")
    j.nav.esperar("document.getElementById('teclas').open", "the key list on ?")
    if "Espaço" not in texto_de(j, "#teclas"):
        raise e2e.Falha("the key list says %r" % texto_de(j, "#teclas"))
    tecla("Escape")
    j.nav.esperar("!document.getElementById('teclas').open", "the key list closed by Esc")
    esperar_foco(j, "#tela", "the table after the key list")
    j.esperar_quadro(mesa(), "the deal, still, after Esc in the key list")

    # A move, and a refused drop, as a finger's: the frames and what the live region says.
    x1, y1, x2, y2 = [int(v) for v in aceita.split(",")]
    e = m.mover(x1, y1, x2, y2, por_espaco=False)
    j.esperar_quadro(mesa(aceita), "the move made by Enter and Enter")
    j.nav.esperar("(function () { var s = document.getElementById('situacao'); return s && "
                  "s.textContent.indexOf(%s) >= 0; })()" % json.dumps(e["mensagem"]), "the move said")
    e2e.registrar("after a move the live region says %r" % situacao(j))
    x1, y1, x2, y2 = [int(v) for v in recusada.split(",")]
    e = m.mover(x1, y1, x2, y2, por_espaco=False)
    j.esperar_quadro(mesa(aceita, recusada), "the refused drop by Enter and Enter")
    j.nav.esperar("(function () { var s = document.getElementById('situacao'); return s && "
                  "s.textContent.indexOf(%s) >= 0; })()" % json.dumps(e["mensagem"]), "the refusal said")
    e2e.registrar("after a refused drop the live region says %r" % situacao(j))

    # Cards that fit nowhere: Space says so and changes nothing.
    nenhum = [(k, c) for k in range(MONTE) for c in liftable(e, k)[:1] if c["destino"] < 0]
    if nenhum:
        k, c = nenhum[0]
        m.ir(k)
        tecla(" ")
        j.nav.esperar("(function () { var s = document.getElementById('situacao'); return s && "
                      "s.textContent.indexOf('para onde ir') >= 0; })()", "cards that fit nowhere said")
        e2e.registrar("Space on cards that fit nowhere: the live region says %r" % situacao(j))
        j.esperar_quadro(mesa(aceita, recusada), "the table unchanged by Space on cards that fit nowhere")

    # Esc with cards lifted: back where they lay, and the game left.
    m.ir(origem)
    tecla("Enter", "ArrowRight", "Escape")
    j.esperar_quadro(s.compor("menu"), "the title menu after Esc with cards lifted")

    # The outcome: a game kept one move short of lost, taken up, and its last
    # move made by Space.
    t2, k, inicial = derrota.escolher_mesa(s)
    topo = inicial["colunas"][k][-1]
    x, y = topo["x"] + 30, topo["y"] + 10
    volta = "%d*%s" % (PERMITIDAS, e2e.texto_jogada(x, y, x, y))
    web_telefone.guardar(j, web_telefone.registro(s, t2, NIVEL_DIFICIL, volta))
    j.nav.recarregar()
    j.retangulo = None
    j.esperar_quadro(s.compor("mesa", "--tempo", t2, "--nivel", NIVEL_DIFICIL, volta),
                     "a kept game after %d drops" % PERMITIDAS)
    e = esperar_tela(j, "jogo", "the kept game")
    esperar_foco(j, "#tela", "the kept game's table")
    m = Mesa(j, tecla)
    cabe = [k for k in range(MONTE) if liftable(e, k) and liftable(e, k)[0]["destino"] >= 0]
    if not cabe:
        m.dar()
        e = estado(j)
        cabe = [k for k in range(MONTE) if liftable(e, k) and liftable(e, k)[0]["destino"] >= 0]
    if not cabe:
        raise e2e.Falha("no card of the kept game goes anywhere: %s" % e)
    m.ir(cabe[0])
    tecla(" ")
    j.esperar_quadro(s.compor("perdeu"), "the lost screen, from Space")
    e = esperar_tela(j, "perdeu", "the lost screen")
    j.nav.esperar("(function () { var s = document.getElementById('situacao'); return s && !s.hidden && "
                  "s.textContent.indexOf(%s) >= 0; })()" % json.dumps(e["mensagem"]), "the outcome said")
    e2e.registrar("on the lost screen the live region says %r" % situacao(j))
    nomes = [b["nome"] for b in e["botoes"]]
    esperar_foco(j, nomes[0], "the lost screen's first control")
    conferir_arvore(s, j, "perdeu", nomes)


if __name__ == "__main__":
    sessao_web.principal()
