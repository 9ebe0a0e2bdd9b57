"""The web version in a phone's hand: the page's metrics and touch events
only, where the engine sends them (a phone's 915 x 412 and 412 x 915 at 2.625
device pixels each, a tablet's 1180 x 820 and 820 x 1180 at 2; the page
chooses the 2x pictures itself, and every frame is compared with the
pixel-doubled frame compor_mesa composes), over the sessions and players of
sessao_web.py.

Each case is written once and runs in every engine (--motor); what an engine
cannot do here is skipped, and the log says why:

  chromium  all of it: touch events over DevTools, the page a phone's by its
            mobile emulation, a notch's safe area emulated
  firefox   touch events over BiDi, the page's pointer coarse by the
            profile's preferences, in whole CSS pixels (a drag's frames are
            those of the pixels reached, next to those aimed at); no safe
            area (only Chromium emulates one), no full screen (headless
            Firefox refuses every request for it: its documents never have
            the focus)
  webkit    no touch events: the mouse plays in their place, a stand-in for
            what is about the page's controls, history and storage, not
            about the touch; 2 device pixels each, not 2.625 (the 2x
            pictures all the same); a fine pointer, so no controls at
            1180 x 820, where only a touch screen's page makes room for
            them; not 412 wide (MiniBrowser's window is no narrower than its
            toolbar); no safe area
"""

import base64
import json
import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import derrota  # noqa: E402
import navegador as nv  # noqa: E402
import partida  # noqa: E402
import sessao_web  # noqa: E402
import vitoria  # noqa: E402
from sessao_web import (DIFICIL, ESTOQUE, FACIL, JOGAR, MEDIO, NIVEL_DIFICIL, NIVEL_FACIL, NIVEL_MEDIO,  # noqa: E402
                        PERMITIDAS, Jogo, Pular, caso, chamada, mesa_com_jogada, script)

TELEFONE = (915, 412, 2.625)
TELEFONES = [TELEFONE, (412, 915, 2.625), (1180, 820, 2), (820, 1180, 2)]
CHAVE = "velmora-jogo"   # where the page keeps the game (pagina/guarda.js)
# The record's bytes as src/registro.h lays them out: the version, Efetuadas,
# and the CRC-32 (zlib's, little-endian) of all before it in the last four.
POS_VERSAO, POS_EFETUADAS = 2, 4
# Then the 23 piles from byte 9 on, each its count and its cards, one byte
# each, 0x80 for a card face up.
POS_PILHAS, PILHAS, FACE_PARA_CIMA = 9, 23, 0x80

# Where the browser says it has full screen for pages but here refuses it.
SEM_TELA_CHEIA = {"firefox": "headless Firefox refuses every request for it, whatever the page (its documents "
                             "never have the focus here)"}


def telefone(s, metricas=TELEFONE):
    """A phone's page: its metrics, and touch alone where the engine sends
    touch events (the mouse in their place elsewhere).  Its metrics choose the
    2x pictures, so the case's frames are the pixel-doubled ones.  What the
    engine cannot do of it is logged for the case's first browser."""
    s.escala = 2
    largura, altura, densidade = metricas
    motor, primeiro = s.args.motor, not s.navegadores

    def pode(capacidade, parte):
        return nv.pode(motor, capacidade, parte) if primeiro else capacidade in nv.driver(motor).capacidades
    if not pode(nv.DENSIDADE, "the phone's %s device pixels to a CSS pixel (2 instead, which chooses the 2x "
                "pictures too)" % densidade):
        densidade = 2
    j = Jogo(s, s.navegador(largura, altura, densidade, toque=True))
    j.toque = pode(nv.TOQUE, "touch; the mouse plays in its place, since what is checked here is the page's "
                   "controls, history and storage, not the touch")
    pode(nv.CELULAR, "the page as a phone's (laid out for a fine pointer instead)")
    return j


def conferir_ponteiro(j):
    """The page's pointer coarse where the engine makes a phone's page: what
    lays out its controls as a phone's."""
    grosso = j.nav.avaliar("matchMedia('(pointer: coarse)').matches")
    if (nv.CELULAR in j.nav.capacidades) != grosso:
        raise e2e.Falha("in %s the page's pointer is %s" % (j.nav.motor, "coarse" if grosso else "fine"))
    e2e.registrar("in %s: %s, the page's pointer %s" % (j.nav.motor, "touch events only" if j.toque else
                                                      "the mouse", "coarse" if grosso else "fine"))


def metricas(j, m):
    """The page at the metrics `m` (the engine's own device pixel ratio where it
    keeps the one it started with); False, and the log says why, where
    MiniBrowser's window cannot be made that narrow (its toolbar's width)."""
    largura, altura, densidade = m
    if nv.DENSIDADE not in j.nav.capacidades:
        densidade = j.nav.densidade
    try:
        j.nav.metricas(largura, altura, densidade, toque=True)
    except e2e.Falha as e:
        if j.nav.motor != "webkit":
            raise
        e2e.registrar("SKIPPED in webkit: the page at %d x %d, which MiniBrowser's window, no narrower than its "
                      "toolbar, cannot hold (%s)" % (largura, altura, e))
        return False
    return True


def tocar(j, elemento):
    """A tap of one finger in the middle of the page's element (a click where
    the engine sends no touch)."""
    x, y = j.nav.avaliar("(function () { var r = document.getElementById(%r).getBoundingClientRect(); "
                         "return [r.left + r.width / 2, r.top + r.height / 2]; })()" % elemento)
    if j.toque:
        j.nav.dedos({0: (x, y)})
        j.nav.dedos({})
    else:
        x, y = j.nav.posicao(x), j.nav.posicao(y)
        j.nav.mouse("move", x, y)
        j.nav.mouse("desce", x, y)
        j.nav.mouse("sobe", x, y)


def tocar_jogo(j, x, y):
    if j.toque:
        j.dedos({0: (x, y)})
        j.dedos({})
    else:
        j.clicar(x, y)


def arrastar_dedo(s, j, x1, y1, x2, y2, mesa, nome, passos=4, volta=None):
    """A finger (the mouse where no touch) down at (x1, y1), slid to (x2, y2),
    held there until the page shows the table of compor's options `mesa` with
    that drag, then lifted.  Returns the move: where the engine takes whole CSS
    pixels, from the pixels it reaches, next to those aimed at (a CSS pixel is
    1.46 pixels of the game here), whose frames those are.  With `volta` the
    finger goes there first: a finger that comes up where it went down, never
    having gone farther, is a tap, and moves the card elsewhere."""
    visada = e2e.texto_jogada(x1, y1, x2, y2)
    (x1, y1), (x2, y2) = j.alcancado(x1, y1), j.alcancado(x2, y2)
    jogada = e2e.texto_jogada(x1, y1, x2, y2)
    if jogada != visada:
        e2e.registrar("in whole CSS pixels %s reaches %s, aimed at %s" % (nome, jogada, visada))
    if j.toque:
        j.dedos({0: (x1, y1)})
        if volta:
            j.dedos({0: volta})
        for i in range(1, passos + 1):
            j.dedos({0: (x1 + (x2 - x1) * i // passos, y1 + (y2 - y1) * i // passos)})
    else:
        j.arrastar(x1, y1, x2, y2, passos)
    j.esperar_quadro(s.compor(*mesa, "--arrasto", jogada), nome + ", held")
    if j.toque:
        j.dedos({})
    else:
        j.soltar()
    return jogada


def ate_a_mesa(s, j, nivel, tempo):
    j.tempo(tempo)
    tocar_jogo(j, *JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    tocar_jogo(j, *{NIVEL_DIFICIL: DIFICIL, NIVEL_MEDIO: MEDIO, NIVEL_FACIL: FACIL}[nivel])


def guardado(j):
    """The bytes the page keeps, or None."""
    texto = j.nav.avaliar("localStorage.getItem(%r)" % CHAVE)
    return None if texto is None else base64.b64decode(texto)


def guardar(j, dados):
    texto = dados if isinstance(dados, str) else base64.b64encode(dados).decode()
    j.nav.avaliar("localStorage.setItem(%r, %s)" % (CHAVE, json.dumps(texto)))


def registro(s, tempo, nivel, *jogadas):
    """The game's own record of the table after the moves, as compor_mesa writes it."""
    return bytes.fromhex(s.executar_compor("mesa", "--tempo", tempo, "--nivel", nivel, "--registro", *jogadas).strip())


def selar(dados):
    """The record's check made good again after a change."""
    return dados[:-4] + struct.pack("<I", zlib.crc32(dados[:-4]))


def na_primeira_coluna(dados):
    """The record's cards all in the first column, face down but the top one,
    every other pile empty, sealed: a table play never makes (it lays four
    or five face down in a column, and turns up every card it leaves on top)."""
    cartas, k = [], POS_PILHAS
    for _ in range(PILHAS):
        n = dados[k]
        cartas += dados[k + 1:k + 1 + n]
        k += 1 + n
    cartas = [c & ~FACE_PARA_CIMA for c in cartas]
    cartas[-1] |= FACE_PARA_CIMA
    return selar(dados[:POS_PILHAS] + bytes([len(cartas)] + cartas) + bytes(PILHAS - 1) + bytes(4))


def recarregar_e_ver(j, esperada, nome):
    """A reload, then `esperada` as the page's first frame and as what it shows,
    with no input."""
    j.nav.recarregar()
    j.retangulo = None
    j.esperar_quadro(esperada, nome + " after the reload")
    # Kept in the page by esperar_quadro under its key.
    n = j.olhar(chamada("primeiro_difere", "q%d" % id(esperada), esperada.w, esperada.h))
    if n != 0:
        raise e2e.Falha("after the reload the first frame is not %s (%s pixels differ)" % (nome, n))
    e2e.registrar("the first frame after the reload is", nome)


# ---------------------------------------------------------------- the controls

def conferir_controles(j, onde, em_jogo):
    """Sair do jogo shown in a game only, Tela cheia where the browser has full
    screen; each on the felt (not over the table), in the window, in its lower
    right quarter (a thumb's reach) and at least 44 CSS pixels a side."""
    d = j.nav.avaliar(chamada("disposicao"))
    w, h = d["janela"]
    t = d["tela"]
    if d["sair"]["mostrado"] != em_jogo:
        raise e2e.Falha("%s Sair do jogo is %s" % (onde, "shown" if d["sair"]["mostrado"] else "not shown"))
    if d["cheia"]["mostrado"] != d["podeTelaCheia"]:
        raise e2e.Falha("%s Tela cheia is shown %s where full screen is %s" % (onde, d["cheia"]["mostrado"],
                                                                          d["podeTelaCheia"]))
    for nome in ("sair", "cheia"):
        b = d[nome]
        if not b["mostrado"]:
            continue
        sobre = b["x"] < t["x"] + t["w"] and t["x"] < b["x"] + b["w"] and b["y"] < t["y"] + t["h"] and \
            t["y"] < b["y"] + b["h"]
        fora = b["x"] < 0 or b["y"] < 0 or b["x"] + b["w"] > w or b["y"] + b["h"] > h
        longe = b["x"] + b["w"] / 2 < w / 2 or b["y"] + b["h"] / 2 < h / 2
        if sobre or fora or longe or b["w"] < 44 or b["h"] < 44:
            raise e2e.Falha("%s %r lies at %s in a %d x %d window, the table at %s" % (onde, b["texto"], b, w, h, t))
    e2e.registrar(onde, "the controls", d["lugar"], "the table:", [round(v) for v in (t["x"], t["y"], t["w"], t["h"])],
                  "Sair do jogo:", d["sair"]["mostrado"] and [round(d["sair"][k]) for k in "xywh"],
                  "Tela cheia:", d["cheia"]["mostrado"] and [round(d["cheia"][k]) for k in "xywh"])
    return d


def area_segura(j, margens):
    """The screen's safe area emulated, `margens` in CSS pixels ({}: none);
    where the browser cannot, False, and the log says so."""
    if j.nav.motor != "chromium":
        e2e.registrar("SKIPPED in %s: the safe area, which only Chromium's DevTools emulate here" % j.nav.motor)
        return False
    try:
        j.nav.pagina("Emulation.setSafeAreaInsetsOverride", {"insets": margens})
    except e2e.Falha as e:
        e2e.registrar("SKIPPED in chromium: the safe area, which this Chromium cannot emulate (%s)" % e)
        return False
    return True


@caso
def telefone_controles(s):
    """Sair do jogo, shown only in a game, beside or under the table in every
    orientation (on the felt, in the screen, a thumb's reach, a finger's size),
    leaves the game for the title menu; the table keeps its frame through the
    turns and within a notch's safe area; Tela cheia fills the screen and gives
    it back; a game is an entry in the history, and history.back() in it gives
    the title menu, on which back leaves the page; nothing pulls to refresh;
    the manifest asks for full screen.

    Sair do jogo shown in a game only, beside or under the table in every
    orientation (on the felt, in the window, in its lower right quarter, 44 CSS
    pixels a side at least), the table's frame kept through the turns and
    within an emulated notch's safe area; Sair do jogo tapped gives the title
    menu and takes the history entry off; Tela cheia fills the screen and gives
    it back; `history.back()` in a game gives the title menu, and on the title
    menu leaves the page; no overscroll; the manifest asks for full screen."""
    t = partida.TEMPO
    j = telefone(s)
    mesa = s.compor("mesa", "--tempo", t, "--nivel", NIVEL_MEDIO)
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    conferir_ponteiro(j)
    conferir_controles(j, "on the title menu:", False)
    estilo = j.nav.avaliar("[getComputedStyle(document.documentElement).overscrollBehaviorY, "
                           "getComputedStyle(document.body).overscrollBehaviorY]")
    if estilo != ["none", "none"]:
        raise e2e.Falha("a drag may pull the page to refresh: overscroll-behavior %s" % estilo)
    with open(os.path.join(s.args.site, "velmora.webmanifest")) as f:
        manifesto = json.load(f)
    if manifesto.get("display_override", [None])[0] != "fullscreen" or manifesto.get("display") != "standalone":
        raise e2e.Falha("the manifest asks for %s, then %s" % (manifesto.get("display_override"),
                                                              manifesto.get("display")))

    ate_a_mesa(s, j, NIVEL_MEDIO, t)
    j.esperar_quadro(mesa, "the medium deal")
    # Turned each way, the game goes on and the controls follow.
    for m in TELEFONES[1:] + [TELEFONE]:
        if not metricas(j, m):
            continue
        j.nav.esperar("innerWidth === %d && innerHeight === %d" % m[:2], "the page at %d x %d" % m[:2])
        # The page refits at the resize event, which WebKit sends at the next
        # rendering, after the viewport has changed.
        j.nav.avaliar(chamada("renderizado"))
        j.retangulo = None
        j.esperar_quadro(mesa, "the deal at %d x %d" % m[:2])
        # Only a touch screen's page makes room for the controls where the felt has none.
        if nv.CELULAR in j.nav.capacidades or j.nav.avaliar("document.documentElement.dataset.controles") != "nenhum":
            conferir_controles(j, "in a game at %d x %d:" % m[:2], True)
        else:
            nv.pode(j.nav.motor, nv.CELULAR, "the controls at %d x %d, where only a touch screen's page makes room "
                    "for them" % m[:2])

    # A notch on the left and rounded corners: the table and the controls within the safe area.
    margens = {"top": 0, "left": 48, "right": 48, "bottom": 21}
    if area_segura(j, margens):
        j.nav.esperar("document.getElementById('tela').getBoundingClientRect().left >= 48",
                      "the table within the safe area")
        d = conferir_controles(j, "within a safe area of %s:" % margens, True)
        w, h = d["janela"]
        for nome in ("tela", "sair", "cheia"):
            c = d[nome]
            if c["mostrado"] and (c["x"] < 48 or c["x"] + c["w"] > w - 48 or c["y"] + c["h"] > h - 21):
                raise e2e.Falha("%s lies at %s, outside the safe area %s" % (nome, c, margens))
        j.retangulo = None
        j.esperar_quadro(mesa, "the deal within the safe area")
        area_segura(j, {})

    if j.nav.avaliar("history.state && history.state.velmora") != CHAVE:
        raise e2e.Falha("the game is not an entry of the page's history: %s" % j.nav.avaliar("history.state"))
    tocar(j, "sair-do-jogo")
    j.esperar_quadro(s.compor("menu"), "the title menu after Sair do jogo")
    j.nav.esperar("history.state === null", "the game's history entry taken off")
    conferir_controles(j, "on the title menu after Sair do jogo:", False)
    if guardado(j) is not None:
        raise e2e.Falha("a game left is still kept")

    if j.nav.motor in SEM_TELA_CHEIA:
        e2e.registrar("SKIPPED in %s: full screen: %s" % (j.nav.motor, SEM_TELA_CHEIA[j.nav.motor]))
    elif j.nav.avaliar("document.fullscreenEnabled === true"):
        tocar(j, "tela-cheia")
        j.nav.esperar("document.fullscreenElement === document.documentElement && "
                      "document.getElementById('tela-cheia').textContent === 'Sair da tela cheia'", "full screen")
        j.retangulo = None
        j.esperar_quadro(s.compor("menu"), "the title menu in full screen")
        tocar(j, "tela-cheia")
        j.nav.esperar("document.fullscreenElement === null && "
                      "document.getElementById('tela-cheia').textContent === 'Tela cheia'", "full screen left")
        e2e.registrar("Tela cheia filled the screen, and gave it back")
    else:
        e2e.registrar("SKIPPED in %s: full screen, which this browser has none of for pages" % j.nav.motor)

    # Back in a game is ESC; on the title menu it leaves the page.
    j.retangulo = None
    ate_a_mesa(s, j, NIVEL_MEDIO, t)
    j.esperar_quadro(mesa, "the medium deal again")
    endereco = j.nav.avaliar("location.href")
    j.nav.avaliar("history.back()")
    j.esperar_quadro(s.compor("menu"), "the title menu after history.back() in a game")
    if j.nav.avaliar("location.href") != endereco or guardado(j) is not None:
        raise e2e.Falha("back in a game left the page, or kept the game")
    conferir_controles(j, "on the title menu after back:", False)
    # The page goes while the expression runs.
    j.nav.avaliar("setTimeout(function () { history.back(); }, 0), true")
    fim = time.monotonic() + nv.ESPERA
    while True:
        try:
            if j.nav.avaliar("location.href") == "about:blank":
                break
        except e2e.Falha:
            pass   # between two documents
        if time.monotonic() >= fim:
            raise e2e.Falha("back on the title menu did not leave the page")
        time.sleep(0.05)
    e2e.registrar("back on the title menu left the page, as back does")
    # Back in the page, whose tab keeps what the test's script recorded, the
    # page's going too.
    j.abrir(endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu, the page opened again")


# ---------------------------------------------------------------- the kept game

@caso
def telefone_guardado(s):
    """A reload after a move, and after a deal, gives the same table and counters
    as its first frame, with no input; the page keeps the game's own record of
    it; back leaves the game taken up again; a game left, lost or won, then a
    reload, gives the title menu.

    After a move by touch the page keeps the game's own record (`compor_mesa
    --registro`); a reload gives that table and its counters as its first
    frame, with no input, pixel for pixel, with the one history entry; again
    after a deal; back in the game taken up gives the title menu; a game left,
    one lost (kept one drop short, dropped: the finger goes out and back, since
    a finger that stays is a tap) and one won (kept one move short, moved),
    then a reload, give the title menu."""
    t, aceita = mesa_com_jogada(s, NIVEL_DIFICIL)
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)

    def mesa(*jogadas):
        return s.compor("mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL, *jogadas)

    j = telefone(s)
    j.abrir(s.servir(s.site("site", extra=script("primeiro_quadro"))).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    conferir_ponteiro(j)
    if guardado(j) is not None:
        raise e2e.Falha("a game kept before any was played")
    ate_a_mesa(s, j, NIVEL_DIFICIL, t)
    j.esperar_quadro(mesa(), "the deal")
    entradas = j.nav.avaliar("history.length")
    opcoes = ["mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL]
    aceita = arrastar_dedo(s, j, *[int(v) for v in aceita.split(",")], opcoes, "the move")
    j.esperar_quadro(mesa(aceita), "the move made")
    bytes_guardados = guardado(j)
    if bytes_guardados != registro(s, t, NIVEL_DIFICIL, aceita):
        raise e2e.Falha("the page keeps %r, not the game's record after the move" % bytes_guardados)
    e2e.registrar("the page keeps the game's %d bytes, %d characters of base64"
                  % (len(bytes_guardados), len(base64.b64encode(bytes_guardados))))

    recarregar_e_ver(j, mesa(aceita), "the table after the move, its counters")
    if j.nav.avaliar("history.length") != entradas or j.nav.avaliar("history.state && history.state.velmora") != CHAVE:
        raise e2e.Falha("taken up again, the game is not its one entry of the history")
    conferir_controles(j, "taken up again:", True)
    tocar_jogo(j, *ESTOQUE)
    j.esperar_quadro(mesa(aceita, estoque), "ten cards dealt")
    recarregar_e_ver(j, mesa(aceita, estoque), "the table after the deal")
    j.nav.avaliar("history.back()")
    j.esperar_quadro(s.compor("menu"), "the title menu after back in the game taken up again")
    recarregar_e_ver(j, s.compor("menu"), "the title menu, the game left")

    # Lost: a game kept one drop short of it, taken up, dropped once more.
    t2, k, estado = derrota.escolher_mesa(s)
    topo = estado["colunas"][k][-1]
    x, y = topo["x"] + 30, topo["y"] + 10
    volta = "%d*%s" % (PERMITIDAS, e2e.texto_jogada(x, y, x, y))
    guardar(j, registro(s, t2, NIVEL_DIFICIL, volta))
    perto = ["mesa", "--tempo", t2, "--nivel", NIVEL_DIFICIL, volta]
    recarregar_e_ver(j, s.compor(*perto), "a kept game after %d drops" % PERMITIDAS)
    arrastar_dedo(s, j, x, y, x, y, perto, "the last drop", 1, volta=(x, y + 60))
    j.esperar_quadro(s.compor("perdeu"), "the lost screen")
    recarregar_e_ver(j, s.compor("menu"), "the title menu, the game lost")

    # Won: an easy game kept one move short of it.
    t3, movimentos = vitoria.escolher_mesa(s)
    textos = [e2e.texto_jogada(*m) for m in movimentos]
    guardar(j, registro(s, t3, NIVEL_FACIL, *textos[:-1]))
    perto = ["mesa", "--tempo", t3, "--nivel", NIVEL_FACIL] + textos[:-1]
    recarregar_e_ver(j, s.compor(*perto), "a kept game one move short of won")
    arrastar_dedo(s, j, *movimentos[-1], perto, "the last move")
    j.esperar_quadro(s.compor("ganhou"), "the won screen")
    recarregar_e_ver(j, s.compor("menu"), "the title menu, the game won")
    if guardado(j) is not None:
        raise e2e.Falha("a game over is still kept")


# ---------------------------------------------------------------- stored states that are no game

@caso
def telefone_estragados(s):
    """Damaged, cut, longer, foreign, impossible and undecodable stored games give
    the title menu, and are forgotten.

    A kept game with one bit changed, cut, a byte longer, of another version,
    impossible (a move that cost nothing; every card in the first column, face
    down but the top one), not base64, a megabyte long: the title menu as the
    first frame, and it is forgotten."""
    t = partida.TEMPO
    certo = registro(s, t, NIVEL_FACIL)
    mudado = bytearray(certo)
    mudado[40] ^= 0x10
    versao = bytearray(certo)
    versao[POS_VERSAO] += 1
    impossivel = bytearray(certo)
    impossivel[POS_EFETUADAS] += 1   # a move made, no point lost
    estragos = [
        ("one bit changed", bytes(mudado)),
        ("cut short", certo[:len(certo) // 2]),
        ("one byte longer", certo + b"\0"),
        ("of another version", selar(bytes(versao))),
        ("impossible: a move that cost nothing", selar(bytes(impossivel))),
        ("impossible: every card in the first column, face down but the top one", na_primeira_coluna(certo)),
        ("not base64", "%%% não é um jogo %%%"),
        ("a megabyte", "A" * (1 << 20)),
    ]
    j = telefone(s)
    j.abrir(s.servir(s.site("site", extra=script("primeiro_quadro"))).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    conferir_ponteiro(j)
    guardar(j, certo)
    recarregar_e_ver(j, s.compor("mesa", "--tempo", t, "--nivel", NIVEL_FACIL), "the kept easy deal, as written")
    for nome, dados in estragos:
        guardar(j, dados)
        recarregar_e_ver(j, s.compor("menu"), "the title menu, the game kept %s" % nome)
        if j.nav.avaliar("localStorage.getItem(%r)" % CHAVE) is not None:
            raise e2e.Falha("a kept game %s is not forgotten" % nome)
        conferir_controles(j, "kept %s:" % nome, False)


# ---------------------------------------------------------------- a storage that keeps nothing

@caso
def telefone_armazem(s):
    """A storage that refuses, is full, or fills in the middle of a game: the page
    says so once, in its own words, keeps nothing from then on (what it kept
    before taken off) and the game plays on; a reload gives the title menu,
    never an older table.

    A storage that refuses, one that is full and one that fills after two
    deals: the game plays, the page says once, in its own words and in the
    window, that it keeps nothing (and once on the console), what it kept
    before is taken off, and a reload gives the title menu."""
    t = partida.TEMPO
    # A storage that refuses everything, a local storage that is full (the
    # tab's own, where the test's script records, is not), and one that fills
    # in the middle of a game: the page says so once, nothing is kept from
    # then on, the game plays, and a reload gives the title menu, never an
    # older table.
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    recusado, cheio = script("armazem_recusado"), script("armazem_cheio")
    for nome, recusa, antes in (("that refuses", recusado, 0), ("that is full", cheio, 0),
                                ("that fills after two deals", cheio, 2)):
        n = telefone(s)
        n.abrir(s.servir(s.site("site-" + nome.split()[-1],
                                extra=(recusa if not antes else "") + script("primeiro_quadro"))).endereco)
        n.esperar_quadro(s.compor("menu"), "the title menu, a storage %s" % nome)
        ate_a_mesa(s, n, NIVEL_FACIL, t)
        jogadas = []
        n.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", NIVEL_FACIL), "the easy deal, a storage %s" % nome)
        conferir_controles(n, "a storage %s:" % nome, True)
        for k in range(antes + 2):
            if k == antes:
                if antes:
                    if guardado(n) != registro(s, t, NIVEL_FACIL, *jogadas):
                        raise e2e.Falha("a storage %s: before it fills, the page keeps %r" % (nome, guardado(n)))
                    n.nav.avaliar("(function () {\n%s\nreturn true;\n})()" % recusa)
                else:
                    conferir_aviso_de_armazem(n, nome)
            tocar_jogo(n, *ESTOQUE)
            jogadas.append(estoque)
            n.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", NIVEL_FACIL, *jogadas),
                             "deal %d, a storage %s" % (len(jogadas), nome))
            if k == antes and antes:
                conferir_aviso_de_armazem(n, nome)
                if n.nav.avaliar("localStorage.getItem(%r)" % CHAVE) is not None:
                    raise e2e.Falha("a storage %s: the game kept before it filled is still kept" % nome)
        if n.nav.avaliar(chamada("nao_guardado")):
            raise e2e.Falha("a storage %s: the page says it again" % nome)
        avisos = [a for a in n.nav.anotado() if a[0] == "console.warn" and "não pode ser guardado" in a[1]]
        if len(avisos) != 1:
            raise e2e.Falha("a storage %s: the page said %s" % (nome, avisos))
        recarregar_e_ver(n, s.compor("menu"), "the title menu, a storage %s" % nome)
        e2e.registrar("a storage %s: the game played, said once that it is not kept, nothing kept" % nome)


def conferir_aviso_de_armazem(n, nome):
    """The page says, in its own words, in the window, that the game is not
    kept; its Entendi closes it."""
    texto = n.nav.esperar(chamada("nao_guardado"), "the notice that the game is not kept, a storage %s" % nome)
    if "não guardou o jogo" not in texto:
        raise e2e.Falha("a storage %s: the page says %r" % (nome, texto))
    caixa = n.nav.avaliar("(function () { var r = document.getElementById('nao-guardado').getBoundingClientRect(); "
                          "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight, "
                          "parseFloat(getComputedStyle(document.querySelector('#nao-guardado p')).fontSize)]; })()")
    if caixa[0] < 0 or caixa[1] < 0 or caixa[2] > caixa[4] or caixa[3] > caixa[5] or caixa[6] < 14:
        raise e2e.Falha("a storage %s: the notice lies at %s" % (nome, caixa))
    e2e.registrar("a storage %s: the page says %r" % (nome, texto.strip()))
    tocar(n, "nao-guardado-ok")
    n.nav.esperar("document.getElementById('nao-guardado').hidden", "the notice closed")
    n.retangulo = None


# ---------------------------------------------------------------- the status text


NOMES_DOS_NIVEIS = {NIVEL_DIFICIL: "Difícil (4 naipes)", NIVEL_MEDIO: "Médio (2 naipes)",
                    NIVEL_FACIL: "Fácil (1 naipe)"}


def conferir_situacao(s, j, onde, tempo, nivel, jogadas, mensagem, lugar):
    """The status text says the level, the game's own counters after
    `jogadas` (compor_mesa's) and `mensagem`; at 14 CSS pixels or more, in a
    polite live region, in the window, off the table and beside it (`lugar`
    "lado") or under it ("baixo")."""
    jogo = s.estado(tempo, nivel, *jogadas)
    linhas = ["Nível: " + NOMES_DOS_NIVEIS[nivel],
              "Cumulativa: %d\nEfetuadas: %d" % (jogo["cumulativa"], jogo["efetuadas"]), mensagem]
    d = j.nav.esperar("(function (d) { return JSON.stringify(d.linhas.map(function (l) { return l.texto; })) === %r "
                      "&& d; })(%s)" % (json.dumps(linhas, ensure_ascii=False, separators=(",", ":")),
                                        chamada("situacao")),
                      "the status text %r %s" % (linhas, onde))
    w, h = d["janela"]
    x, y, cw, ch = d["caixa"]
    tx, ty, tw, th = d["tela"]
    # Within half a CSS pixel: the engines place a box at fractions of one.
    sobre = x < tx + tw - 0.5 and tx < x + cw - 0.5 and y < ty + th - 0.5 and ty < y + ch - 0.5
    fora = x < 0 or y < 0 or x + cw > w + 0.5 or y + ch > h + 0.5
    ao_lado = x + cw <= tx + 0.5 if lugar == "lado" else y >= ty + th - 0.5
    if not d["mostrada"] or sobre or fora or not ao_lado:
        raise e2e.Falha("%s the status text lies at %s in a %d x %d window, the table at %s (shown: %s)"
                        % (onde, d["caixa"], w, h, d["tela"], d["mostrada"]))
    pequenas = [l for l in d["linhas"] if l["texto"] and l["tamanho"] < 14]
    if pequenas:
        raise e2e.Falha("%s the status text is too small to read: %s" % (onde, pequenas))
    if d["papel"] != "status" or d["vivo"] != "polite":
        raise e2e.Falha("%s the status text is not a polite live region (role %r, aria-live %r)"
                        % (onde, d["papel"], d["vivo"]))
    e2e.registrar(onde, "the status text says", linhas, "at", sorted({l["tamanho"] for l in d["linhas"]}),
                  "CSS px, at", [round(v) for v in d["caixa"]], "the table at", [round(v) for v in d["tela"]])
    return d


@caso
def telefone_situacao(s):
    """The status text beside the table (sideways) and under it (upright, the
    table at the top): the game's level, counters and message after the deal, a
    move and a deal, at 14 CSS pixels or more, in a polite live region, on the
    felt and in the window.

    The status text after the deal and a move sideways (beside the table), then
    upright (under it, the table at the top at the full width on a touch
    screen) after the move and a deal, and sideways again: the level and the
    game's own counters (`compor_mesa --estado`) and message, at 14 CSS pixels
    or more, a polite live region, in the window and off the table; none on the
    title menu."""
    t, aceita = mesa_com_jogada(s, NIVEL_DIFICIL)
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)
    opcoes = ["mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL]
    j = telefone(s)
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    conferir_ponteiro(j)
    if j.nav.avaliar(chamada("situacao"))["mostrada"]:
        raise e2e.Falha("the status text is shown on the title menu")
    ate_a_mesa(s, j, NIVEL_DIFICIL, t)
    j.esperar_quadro(s.compor(*opcoes), "the deal")
    conferir_situacao(s, j, "sideways, after the deal:", t, NIVEL_DIFICIL, [], "", "lado")
    jogada = arrastar_dedo(s, j, *[int(v) for v in aceita.split(",")], opcoes, "the move")
    j.esperar_quadro(s.compor(*opcoes, jogada), "the move made")
    conferir_situacao(s, j, "sideways, after the move:", t, NIVEL_DIFICIL, [jogada], "Jogada efetuada.", "lado")

    # Upright: the table at the top, the status under it.
    em_pe = next((m for m in TELEFONES if m[0] < m[1] and metricas(j, m)), None)
    j.nav.avaliar(chamada("renderizado"))
    j.retangulo = None
    d = conferir_situacao(s, j, "upright %s, after the move:" % (em_pe,), t, NIVEL_DIFICIL, [jogada],
                          "Jogada efetuada.", "baixo")
    tx, ty, tw, _ = d["tela"]
    if j.nav.avaliar("matchMedia('(pointer: coarse)').matches"):
        if abs(tw - d["janela"][0]) > 1 or abs(ty - (d["girar"] or 0)) > 1:
            raise e2e.Falha("upright the table lies at %s, not at the top under the line to turn the phone (%s)"
                            % (d["tela"], d["girar"]))
    tocar_jogo(j, *ESTOQUE)
    j.esperar_quadro(s.compor(*opcoes, jogada, estoque), "ten cards dealt, upright")
    conferir_situacao(s, j, "upright, after the deal:", t, NIVEL_DIFICIL, [jogada, estoque], "Cartas dadas.",
                      "baixo")
    metricas(j, TELEFONES[0])
    j.nav.avaliar(chamada("renderizado"))
    conferir_situacao(s, j, "sideways again:", t, NIVEL_DIFICIL, [jogada, estoque], "Cartas dadas.", "lado")
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    if j.nav.avaliar(chamada("situacao"))["mostrada"]:
        raise e2e.Falha("the status text is still shown on the title menu")


# ---------------------------------------------------------------- a tap

TXT_SEM_DESTINO = "Esta carta não tem para onde ir."


def topos_do_estado(j):
    """The top card of each column in the page's state, with the column's
    drop point: (column, card, state)."""
    e = j.nav.esperar("window.__velmora_estado && __velmora_estado.tela === 'jogo' && "
                      "__velmora_estado.mao.n === 0 && __velmora_estado", "the game's state on the page")
    return [(k, c["cartas"][-1], e) for k, c in enumerate(e["colunas"]) if c["cartas"]]


@caso
def telefone_tapa(s):
    """A tap on a card that can go nowhere changes nothing and the status says
    why; a tap on one that can moves it as the drag there would (touch only:
    the mouse is unchanged, so not in WebKit).

    In a deal with a top card the chooser sends somewhere and one it sends
    nowhere (read from the page's state), a tap on the second leaves the frame
    and the counters as they were and the status says why; a tap on the first
    gives the frame of the drag from that card to the target's drop point.
    Touch only: skipped in WebKit (77), whose mouse is unchanged."""
    j = telefone(s)
    if not j.toque:
        raise Pular("a tap is a touch's; the mouse in %s is unchanged" % s.args.motor)
    site = s.servir(s.site("site", extra=script("espiar_estado"))).endereco
    j.abrir(site)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    conferir_ponteiro(j)
    # A deal with a top card that can go somewhere and one that can go nowhere.
    for t in range(partida.TEMPO, partida.TEMPO + 40, 2):
        ate_a_mesa(s, j, NIVEL_DIFICIL, t)
        opcoes = ["mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL]
        j.esperar_quadro(s.compor(*opcoes), "the deal of clock %d" % t)
        topos = topos_do_estado(j)
        vai = [x for x in topos if x[1]["leva"] > 0 and x[1]["destino"] >= 0]
        fica = [x for x in topos if x[1]["leva"] > 0 and x[1]["destino"] < 0]
        if vai and fica:
            break
        j.tecla()
        j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    else:
        raise e2e.Falha("no deal with a card to tap that goes and one that stays")

    k, carta, _ = fica[0]
    x, y = j.alcancado(*carta["ponto"])
    j.dedos({0: (x, y)})
    j.dedos({})
    j.nav.esperar("document.getElementById('situacao-mensagem').textContent === %r" % TXT_SEM_DESTINO,
                  "the status saying why the tap on column %d moved nothing" % k)
    j.esperar_repouso("the tap that moves nothing")
    j.esperar_quadro(s.compor(*opcoes), "the deal unchanged by the tap on column %d" % k)
    conferir_situacao(s, j, "after the tap that moves nothing:", t, NIVEL_DIFICIL, [], TXT_SEM_DESTINO, "lado")
    if j.nav.avaliar("__velmora_estado.efetuadas") != 0:
        raise e2e.Falha("a tap that moves nothing counted a move")

    k, carta, e = vai[0]
    x, y = j.alcancado(*carta["ponto"])
    sx, sy = e["colunas"][carta["destino"]]["soltar"]
    jogada = e2e.texto_jogada(x, y, sx, sy)
    j.dedos({0: (x, y)})
    j.dedos({})
    j.esperar_quadro(s.compor(*opcoes, jogada), "the card of column %d tapped, moved to column %d as a drag %s"
                     % (k, carta["destino"], jogada))
    conferir_situacao(s, j, "after the tap that moves:", t, NIVEL_DIFICIL, [jogada], "Jogada efetuada.", "lado")


if __name__ == "__main__":
    sessao_web.principal(900)
