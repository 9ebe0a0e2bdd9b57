"""The web version in a phone's hand: the page's metrics and touch events
only (a phone's 915 x 412 and 412 x 915 at 2.625 device pixels each, a
tablet's 1180 x 820 and 820 x 1180 at 2; the page chooses the 2x pictures
itself, and every frame is compared with the pixel-doubled frame compor_mesa
composes), over web.py's sessions and players.

  telefone_controles  Sair do jogo, shown only in a game, beside or under the
                      table in every orientation (on the felt, in the screen,
                      a thumb's reach, a finger's size), leaves the game for
                      the title menu; the table keeps its frame through the
                      turns and within a notch's safe area; Tela cheia fills
                      the screen and gives it back; a game is an entry in the
                      history, and history.back() in it gives the title menu,
                      on which back leaves the page; nothing pulls to refresh;
                      the manifest asks for full screen
  telefone_guardado   a reload after a move, and after a deal, gives the same
                      table and counters as its first frame, with no input;
                      the page keeps the game's own record of it; back leaves
                      the game taken up again; a game left, lost or won, then
                      a reload, gives the title menu
  telefone_estragados damaged, cut, longer, foreign, impossible and
                      undecodable stored games give the title menu, and are
                      forgotten; a storage that refuses, or is full, keeps
                      nothing and the game plays on

The engines: touch needs one that sends touch events; this harness drives
Chromium (each case says so in its log).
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
import vitoria  # noqa: E402
import web  # noqa: E402

TELEFONE = (915, 412, 2.625)
TELEFONES = [TELEFONE, (412, 915, 2.625), (1180, 820, 2), (820, 1180, 2)]
CHAVE = "velmora-jogo"   # where the page keeps the game (pagina/guarda.js)
# The record's bytes as src/registro.h lays them out: the version, Efetuadas,
# and the CRC-32 (zlib's, little-endian) of all before it in the last four.
POS_VERSAO, POS_EFETUADAS = 2, 4

# The first frame the program sends a document, kept as the canvas holds it
# once that frame is all there (at the next animation frame, before the
# program's own wait): what the page showed first, whatever came after.
PRIMEIRO_QUADRO = """
(function () {
  var pintar = CanvasRenderingContext2D.prototype.putImageData;
  var pedido = false;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    pintar.apply(this, arguments);
    var contexto = this;
    if (pedido || contexto.canvas.id !== 'tela')
      return;
    pedido = true;
    requestAnimationFrame(function () {
      var t = contexto.canvas;
      window.__velmora_primeiro = {w: t.width, h: t.height, d: contexto.getImageData(0, 0, t.width, t.height).data};
    });
  };
})();
"""

# Pixels where the first frame kept differs from the expected frame k (kept in
# the page by Jogo.esperar_quadro), -1 while there is none.
PRIMEIRO_DIFERE = """
(function (k, w, h) {
  var p = window.__velmora_primeiro, e = __vt.esperadas[k];
  if (!p || !e) return -1;
  if (p.w !== w || p.h !== h) return -2;
  var n = 0;
  for (var i = 0, j = 0; i < p.d.length; i += 4, j += 3)
    if (p.d[i] !== e[j] || p.d[i + 1] !== e[j + 1] || p.d[i + 2] !== e[j + 2]) n++;
  return n;
})(%r, %d, %d)
"""

# The page's layout: the window, the canvas, the controls and each button,
# and whether each is shown.
DISPOSICAO = """
(function () {
  function caixa(id) {
    var e = document.getElementById(id), r = e.getBoundingClientRect();
    return {mostrado: getComputedStyle(e).display !== 'none' && r.width > 0, x: r.left, y: r.top,
            w: r.width, h: r.height, texto: e.textContent};
  }
  return {janela: [innerWidth, innerHeight], tela: caixa('tela'), controles: caixa('controles'),
          sair: caixa('sair-do-jogo'), cheia: caixa('tela-cheia'),
          podeTelaCheia: document.fullscreenEnabled === true, lugar: document.documentElement.dataset.controles};
})()
"""


def telefone(s, metricas=TELEFONE):
    """A phone's page, touch alone.  Its metrics choose the 2x pictures, so the
    case's frames are the pixel-doubled ones."""
    s.escala = 2
    largura, altura, densidade = metricas
    j = s.jogo(largura, altura, toque=True)
    j.nav.metricas(largura, altura, densidade, toque=True)
    e2e.registrar("touch in Chromium only: this harness drives no other engine that sends touch events")
    return j


def tocar(j, elemento):
    """A tap of one finger in the middle of the page's element."""
    x, y = j.nav.avaliar("(function () { var r = document.getElementById(%r).getBoundingClientRect(); "
                         "return [r.left + r.width / 2, r.top + r.height / 2]; })()" % elemento)
    j.nav.toque("touchStart", [(0, (x, y))])
    j.nav.toque("touchEnd", [])


def tocar_jogo(j, x, y):
    j.dedos("touchStart", {0: (x, y)})
    j.dedos("touchEnd", {})


def arrastar_dedo(j, x1, y1, x2, y2, segurada, nome, passos=4):
    """A finger down at (x1, y1) slid to (x2, y2), held there until the page
    shows `segurada`, then lifted."""
    j.dedos("touchStart", {0: (x1, y1)})
    for i in range(1, passos + 1):
        j.dedos("touchMove", {0: (x1 + (x2 - x1) * i // passos, y1 + (y2 - y1) * i // passos)})
    j.esperar_quadro(segurada, nome + ", held")
    j.dedos("touchEnd", {})


def ate_a_mesa(s, j, nivel, tempo):
    j.tempo(tempo)
    tocar_jogo(j, *web.JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    tocar_jogo(j, *{web.NIVEL_DIFICIL: web.DIFICIL, web.NIVEL_MEDIO: web.MEDIO, web.NIVEL_FACIL: web.FACIL}[nivel])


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


def recarregar_e_ver(j, esperada, nome):
    """A reload, then `esperada` as the page's first frame and as what it shows,
    with no input."""
    j.nav.recarregar()
    j.retangulo = None
    j.esperar_quadro(esperada, nome + " after the reload")
    n = j.olhar(PRIMEIRO_DIFERE % (str(id(esperada)), esperada.w, esperada.h))
    if n != 0:
        raise e2e.Falha("after the reload the first frame is not %s (%s pixels differ)" % (nome, n))
    e2e.registrar("the first frame after the reload is", nome)


# ---------------------------------------------------------------- the controls

def conferir_controles(j, onde, em_jogo):
    """Sair do jogo shown in a game only, Tela cheia where the browser has full
    screen; each on the felt (not over the table), in the window, in its lower
    right quarter (a thumb's reach) and at least 44 CSS pixels a side."""
    d = j.nav.avaliar(DISPOSICAO)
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


def telefone_controles(s):
    t = partida.TEMPO
    j = telefone(s)
    mesa = s.compor("mesa", "--tempo", t, "--nivel", web.NIVEL_MEDIO)
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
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

    ate_a_mesa(s, j, web.NIVEL_MEDIO, t)
    j.esperar_quadro(mesa, "the medium deal")
    # Turned each way, the game goes on and the controls follow.
    for m in TELEFONES[1:] + [TELEFONE]:
        j.nav.metricas(*m, toque=True)
        j.nav.esperar("innerWidth === %d && innerHeight === %d" % m[:2], "the page at %d x %d" % m[:2])
        j.retangulo = None
        j.esperar_quadro(mesa, "the deal at %d x %d" % m[:2])
        conferir_controles(j, "in a game at %d x %d:" % m[:2], True)

    # A notch on the left and rounded corners: the table and the controls within the safe area.
    margens = {"top": 0, "left": 48, "right": 48, "bottom": 21}
    try:
        j.nav.pagina("Emulation.setSafeAreaInsetsOverride", {"insets": margens})
    except e2e.Falha as e:
        e2e.registrar("SKIPPED the safe area: this Chromium cannot emulate one (%s)" % e)
    else:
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
        j.nav.pagina("Emulation.setSafeAreaInsetsOverride", {"insets": {}})

    if j.nav.avaliar("history.state && history.state.velmora") != CHAVE:
        raise e2e.Falha("the game is not an entry of the page's history: %s" % j.nav.avaliar("history.state"))
    tocar(j, "sair-do-jogo")
    j.esperar_quadro(s.compor("menu"), "the title menu after Sair do jogo")
    j.nav.esperar("history.state === null", "the game's history entry taken off")
    conferir_controles(j, "on the title menu after Sair do jogo:", False)
    if guardado(j) is not None:
        raise e2e.Falha("a game left is still kept")

    if j.nav.avaliar("document.fullscreenEnabled === true"):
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
        e2e.registrar("SKIPPED full screen: this browser has none for pages")

    # Back in a game is ESC; on the title menu it leaves the page.
    j.retangulo = None
    ate_a_mesa(s, j, web.NIVEL_MEDIO, t)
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


# ---------------------------------------------------------------- the kept game

def telefone_guardado(s):
    t, aceita = web.mesa_com_jogada(s, web.NIVEL_DIFICIL)
    estoque = e2e.texto_jogada(*web.ESTOQUE, *web.ESTOQUE)

    def mesa(*jogadas):
        return s.compor("mesa", "--tempo", t, "--nivel", web.NIVEL_DIFICIL, *jogadas)

    j = telefone(s)
    j.nav.antes_de_cada_pagina(PRIMEIRO_QUADRO)
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    if guardado(j) is not None:
        raise e2e.Falha("a game kept before any was played")
    ate_a_mesa(s, j, web.NIVEL_DIFICIL, t)
    j.esperar_quadro(mesa(), "the deal")
    entradas = j.nav.avaliar("history.length")
    arrastar_dedo(j, *[int(v) for v in aceita.split(",")], mesa("--arrasto", aceita), "the move")
    j.esperar_quadro(mesa(aceita), "the move made")
    bytes_guardados = guardado(j)
    if bytes_guardados != registro(s, t, web.NIVEL_DIFICIL, aceita):
        raise e2e.Falha("the page keeps %r, not the game's record after the move" % bytes_guardados)
    e2e.registrar("the page keeps the game's %d bytes, %d characters of base64"
                  % (len(bytes_guardados), len(base64.b64encode(bytes_guardados))))

    recarregar_e_ver(j, mesa(aceita), "the table after the move, its counters")
    if j.nav.avaliar("history.length") != entradas or j.nav.avaliar("history.state && history.state.velmora") != CHAVE:
        raise e2e.Falha("taken up again, the game is not its one entry of the history")
    conferir_controles(j, "taken up again:", True)
    tocar_jogo(j, *web.ESTOQUE)
    j.esperar_quadro(mesa(aceita, estoque), "ten cards dealt")
    recarregar_e_ver(j, mesa(aceita, estoque), "the table after the deal")
    j.nav.avaliar("history.back()")
    j.esperar_quadro(s.compor("menu"), "the title menu after back in the game taken up again")
    recarregar_e_ver(j, s.compor("menu"), "the title menu, the game left")

    # Lost: a game kept one drop short of it, taken up, dropped once more.
    t2, k, estado = derrota.escolher_mesa(s)
    topo = estado["colunas"][k][-1]
    x, y = topo["x"] + 30, topo["y"] + 10
    volta = "%d*%s" % (web.PERMITIDAS, e2e.texto_jogada(x, y, x, y))
    guardar(j, registro(s, t2, web.NIVEL_DIFICIL, volta))
    perto = ["mesa", "--tempo", t2, "--nivel", web.NIVEL_DIFICIL, volta]
    recarregar_e_ver(j, s.compor(*perto), "a kept game after %d drops" % web.PERMITIDAS)
    arrastar_dedo(j, x, y, x, y, s.compor(*perto, "--arrasto", e2e.texto_jogada(x, y, x, y)), "the last drop", 1)
    j.esperar_quadro(s.compor("perdeu"), "the lost screen")
    recarregar_e_ver(j, s.compor("menu"), "the title menu, the game lost")

    # Won: an easy game kept one move short of it.
    t3, movimentos = vitoria.escolher_mesa(s)
    textos = [e2e.texto_jogada(*m) for m in movimentos]
    guardar(j, registro(s, t3, web.NIVEL_FACIL, *textos[:-1]))
    perto = ["mesa", "--tempo", t3, "--nivel", web.NIVEL_FACIL] + textos[:-1]
    recarregar_e_ver(j, s.compor(*perto), "a kept game one move short of won")
    arrastar_dedo(j, *movimentos[-1], s.compor(*perto, "--arrasto", textos[-1]), "the last move")
    j.esperar_quadro(s.compor("ganhou"), "the won screen")
    recarregar_e_ver(j, s.compor("menu"), "the title menu, the game won")
    if guardado(j) is not None:
        raise e2e.Falha("a game over is still kept")


# ---------------------------------------------------------------- stored states that are no game

def telefone_estragados(s):
    t = partida.TEMPO
    certo = registro(s, t, web.NIVEL_FACIL)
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
        ("not base64", "%%% não é um jogo %%%"),
        ("a megabyte", "A" * (1 << 20)),
    ]
    j = telefone(s)
    j.nav.antes_de_cada_pagina(PRIMEIRO_QUADRO)
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    guardar(j, certo)
    recarregar_e_ver(j, s.compor("mesa", "--tempo", t, "--nivel", web.NIVEL_FACIL), "the kept easy deal, as written")
    for nome, dados in estragos:
        guardar(j, dados)
        recarregar_e_ver(j, s.compor("menu"), "the title menu, the game kept %s" % nome)
        if j.nav.avaliar("localStorage.getItem(%r)" % CHAVE) is not None:
            raise e2e.Falha("a kept game %s is not forgotten" % nome)
        conferir_controles(j, "kept %s:" % nome, False)

    # A storage that refuses everything, and one that is full: nothing kept, the game plays.
    for nome, recusa in (("that refuses", "Object.defineProperty(window, 'localStorage', {get: function () { "
                                          "throw new DOMException('recusado', 'SecurityError'); }});"),
                         ("that is full", "Storage.prototype.setItem = function () { "
                                          "throw new DOMException('cheio', 'QuotaExceededError'); };")):
        n = s.jogo(*TELEFONE[:2], toque=True)
        n.nav.metricas(*TELEFONE, toque=True)
        n.nav.antes_de_cada_pagina(recusa)
        n.nav.antes_de_cada_pagina(PRIMEIRO_QUADRO)
        n.abrir(s.servir(s.site("site-" + nome.split()[-1])).endereco)
        n.esperar_quadro(s.compor("menu"), "the title menu, a storage %s" % nome)
        ate_a_mesa(s, n, web.NIVEL_FACIL, t)
        n.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", web.NIVEL_FACIL), "the easy deal, a storage %s" % nome)
        conferir_controles(n, "a storage %s:" % nome, True)
        tocar_jogo(n, *web.ESTOQUE)
        n.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", web.NIVEL_FACIL,
                                  e2e.texto_jogada(*web.ESTOQUE, *web.ESTOQUE)), "a deal, a storage %s" % nome)
        avisos = [c for c in n.nav.console if "não pode ser guardado" in c]
        if len(avisos) != 1:
            raise e2e.Falha("a storage %s: the page said %s" % (nome, avisos))
        recarregar_e_ver(n, s.compor("menu"), "the title menu, a storage %s" % nome)
        e2e.registrar("a storage %s: the game played, nothing kept" % nome)


CASOS = {"telefone_controles": telefone_controles, "telefone_guardado": telefone_guardado,
         "telefone_estragados": telefone_estragados}

if __name__ == "__main__":
    web.executar(CASOS)
