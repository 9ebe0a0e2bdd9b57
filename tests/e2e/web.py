"""The web version in a browser, played as a player would, in each of the
three engines (--motor); the harness, sessao_web.py, says what is compared
and how.  `web.py --help` lists the cases."""

import hashlib
import json
import os
import re
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import datafile_plano  # noqa: E402
import derrota  # noqa: E402
import imagens_trocadas  # noqa: E402
import lista_de_imagens as lista  # noqa: E402
import mensagens  # noqa: E402
import navegador as nv  # noqa: E402
import partida  # noqa: E402
import sessao_web  # noqa: E402
import vitoria  # noqa: E402
from sessao_web import (CONTADORES, DIFICIL, ESTOQUE, FACIL, IMG_LOGO, IMG_TITULO_NIVEL, JOGAR,  # noqa: E402
                        JOGAR_PERDEU, LISTA, MEDIO, MONTE, NIVEL_DIFICIL, NIVEL_FACIL, NIVEL_MEDIO, PERMITIDAS,
                        SAIR, SAIR_GANHOU, STATUS, Pular, ate_a_mesa, caso, chamada, clicar_na_pagina,
                        conferir_fim_da_pagina, mesa_com_jogada, pedacos_da_escala, script, segurar_e_soltar)


@caso(dobro=True)
def quadros(s):
    """The title menu, Jogar held, the level choice, Dificil held, the deal, a
    drag with "Movimento Possivel.", the accepted drop, a refused drop, ESC;
    then a column emptied by play and the stock warning; on the title menu and
    in the deal, every picture come, the program at rest (a heartbeat's few
    timers, not one a tick).

    The title menu, Jogar held, the level choice, Difícil held, the deal, a
    drag with "Movimento Possivel.", the accepted and the refused drop, ESC; a
    column emptied by play and the stock warning; Sair. On the title menu and
    in the deal, once every picture of the scale has come, the program rests:
    over 2 s it sets the few timers of its heartbeat (some 8, counted by the
    test's script where they come from `velmora.js`), not one at every tick
    (some 120). At scale 2 (2x_quadros: device pixel ratio 2) the 2x pieces are
    made of the pixel-doubled img.dat by `pedacos_web --rapido`, once for the
    tree in `build-test/tests/tmp/`."""
    t, inicial, (origem, destino) = partida.escolher_mesa(s)
    aceita = e2e.texto_jogada(*e2e.ponto_do_topo(inicial, origem), *e2e.ponto_do_topo(inicial, destino))
    depois = s.estado(t, NIVEL_DIFICIL, aceita)
    o2, d2 = partida.jogada_recusada(depois)
    recusada = e2e.texto_jogada(*e2e.ponto_do_topo(depois, o2), *e2e.ponto_do_topo(depois, d2))
    if s.estado(t, NIVEL_DIFICIL, aceita, recusada)["mensagem"] != 2:
        raise e2e.Falha("the refused move is accepted by the rules")

    def mesa(tempo, *jogadas, arrasto=None):
        opcoes = ["--tempo", tempo, "--nivel", NIVEL_DIFICIL] + list(jogadas)
        return s.compor("mesa", *(opcoes + (["--arrasto", arrasto] if arrasto else [])))

    j = s.jogo()
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    # The page's own title, not the window's (which names an address).
    if j.nav.avaliar("document.title") != "Velmora":
        raise e2e.Falha("the page's title is %r" % j.nav.avaliar("document.title"))
    j.conferir_repouso("on the title menu")
    j.tempo(t)
    j.apontar(*JOGAR)
    j.apertar()
    j.esperar_quadro(s.compor("menu", "--opcao", 1), "Jogar held")
    j.soltar()
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    j.apontar(*DIFICIL)
    j.apertar()
    j.esperar_quadro(s.compor("nivel", "--pressionado", 0), "Dificil held")
    j.soltar()
    j.esperar_quadro(mesa(t), "the deal of clock %d, as musl's rand() draws it" % t)
    j.conferir_repouso("in a game")
    segurar_e_soltar(j, *[int(v) for v in aceita.split(",")], mesa(t, arrasto=aceita),
                     "the accepted move (Movimento Possivel.)", mesa(t, aceita))
    segurar_e_soltar(j, *[int(v) for v in recusada.split(",")], mesa(t, aceita, arrasto=recusada),
                     "the refused drop (Jogada nao efetuada.)", mesa(t, aceita, recusada))
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")

    # A column emptied by play, then the stock clicked.
    t2, movimentos = mensagens.escolher_mesa(s)
    jogadas, estado = [], s.estado(t2, NIVEL_DIFICIL)
    ate_a_mesa(s, j, NIVEL_DIFICIL, t2)
    j.esperar_quadro(mesa(t2), "the deal of clock %d" % t2)
    for origem, n, destino in movimentos:
        x1, y1 = mensagens.ponto_da_carta(estado, origem, n)
        x2, y2 = e2e.ponto_do_topo(estado, destino)
        jogada = e2e.texto_jogada(x1, y1, x2, y2)
        segurar_e_soltar(j, x1, y1, x2, y2, mesa(t2, *jogadas, arrasto=jogada), "move %d" % (len(jogadas) + 1),
                         mesa(t2, *jogadas, jogada))
        jogadas.append(jogada)
        estado = s.estado(t2, NIVEL_DIFICIL, *jogadas)
    j.clicar(*ESTOQUE)
    j.esperar_quadro(mesa(t2, *jogadas, e2e.texto_jogada(*ESTOQUE, *ESTOQUE)),
                     "the stock refused while a column is empty (ATENCAO ...)")
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.clicar(*SAIR)
    j.esperar_fim(0)


@caso(dobro=True)
def fins(s):
    """251 drops of a card back on its own column: the lost screen; its Jogar, an
    easy deal the search wins, played to the won screen; Sair: the end page,
    status 0."""
    t, k, estado = derrota.escolher_mesa(s)
    topo = estado["colunas"][k][-1]
    x, y = topo["x"] + 30, topo["y"] + 10
    jogada = e2e.texto_jogada(x, y, x, y)
    t_facil, movimentos = vitoria.escolher_mesa(s)
    textos = [e2e.texto_jogada(*m) for m in movimentos]
    if s.estado(t_facil, NIVEL_FACIL, *textos)["resultado"] != 1:
        raise e2e.Falha("the moves found do not win the easy deal of clock %d" % t_facil)
    e2e.registrar("lost on the deal of clock", t, "column", k, "; won on the easy deal of clock", t_facil,
                  "in", len(movimentos), "moves")

    def mesa(tempo, nivel, *jogadas):
        return s.compor("mesa", "--tempo", tempo, "--nivel", nivel, *jogadas)

    j = s.jogo()
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    ate_a_mesa(s, j, NIVEL_DIFICIL, t)
    j.esperar_quadro(mesa(t, NIVEL_DIFICIL), "the deal of clock %d" % t)
    # Each drop back: the card held until the panel says the drop is possible,
    # then let go until the counters move.
    j.apontar(x, y)
    antes = j.firma(*STATUS)
    for n in range(1, PERMITIDAS + 2):
        j.apertar()
        segurada = j.esperar_mudanca(antes, STATUS, "drop %d held" % n)
        j.soltar()
        if n <= PERMITIDAS:
            j.esperar_mudanca(segurada, STATUS, "drop %d" % n)
            antes = j.esperar_repouso("drop %d" % n, STATUS)
        if n in (1, PERMITIDAS):
            j.esperar_quadro(mesa(t, NIVEL_DIFICIL, "%d*%s" % (n, jogada)), "the table after %d drops" % n)
    j.esperar_quadro(s.compor("perdeu"), "the lost screen")

    j.tempo(t_facil)
    j.clicar(*JOGAR_PERDEU)
    j.esperar_quadro(s.compor("nivel"), "the level choice after the lost screen")
    j.clicar(*FACIL)
    j.esperar_quadro(mesa(t_facil, NIVEL_FACIL), "the easy deal of clock %d" % t_facil)
    for n, (x1, y1, x2, y2) in enumerate(movimentos, 1):
        if (x1, y1) == ESTOQUE:
            antes = j.firma(*MONTE)
            j.clicar(*ESTOQUE)
            j.esperar_mudanca(antes, MONTE, "stock click %d" % n)
        else:
            mao = vitoria.sob_a_mao(x2, y2)
            antes, sob = j.firma(*CONTADORES), j.firma(*mao)
            # Straight onto the target: the hand is seen there only once it is there.
            j.arrastar(x1, y1, x2, y2, passos=1)
            j.esperar_mudanca(sob, mao, "move %d held over its target" % n)
            j.soltar()
            if n == len(movimentos):
                break
            j.esperar_mudanca(antes, CONTADORES, "move %d" % n)
        if n % vitoria.CONFERIR_A_CADA == 0:
            j.esperar_quadro(mesa(t_facil, NIVEL_FACIL, *textos[:n]), "the table after %d moves" % n)
        else:
            j.esperar_repouso("move %d" % n)
    j.esperar_quadro(s.compor("ganhou"), "the won screen")
    j.clicar(*SAIR_GANHOU)
    conferir_fim_da_pagina(j)






@caso
def toque(s):
    """By touch alone, the page as a phone's: Jogar tapped, a finger slid from
    Dificil onto Medio, a run dragged and dropped while a second finger lies on
    the stock (ignored), a stock tap; upright, the line to turn it (skipped
    where the engine sends no touch)."""
    t, aceita = mesa_com_jogada(s, NIVEL_MEDIO)
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)

    def mesa(*jogadas, arrasto=None):
        opcoes = ["--tempo", t, "--nivel", NIVEL_MEDIO] + list(jogadas)
        return s.compor("mesa", *(opcoes + (["--arrasto", arrasto] if arrasto else [])))

    # A phone on its side: 640 x 360 at 2 device pixels each, so the canvas,
    # 480 x 360, covers 1.2 device pixels for each pixel of the game.
    if not nv.pode(s.args.motor, nv.TOQUE, "the whole case, which plays by touch alone"):
        raise Pular("%s cannot send touch events here" % s.args.motor)
    j = s.jogo(640, 360, toque=True)
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    j.tempo(t)
    j.dedos({0: JOGAR})
    j.dedos({})
    j.esperar_quadro(s.compor("nivel"), "the level choice after a tap on Jogar")
    j.dedos({0: DIFICIL})
    j.esperar_quadro(s.compor("nivel", "--pressionado", 0), "Dificil under the finger")
    j.dedos({0: MEDIO})
    j.esperar_quadro(s.compor("nivel", "--pressionado", 1), "Medio under the finger slid onto it")
    j.dedos({})
    j.esperar_quadro(mesa(), "the medium deal of clock %d" % t)

    # Here a CSS pixel is 1.67 pixels of the game: in whole CSS pixels the
    # finger reaches a pixel next to the one aimed at, and the frames are
    # those of the pixels reached.
    x1, y1, x2, y2 = (int(v) for v in aceita.split(","))
    (x1, y1), (x2, y2) = j.alcancado(x1, y1), j.alcancado(x2, y2)
    if aceita != e2e.texto_jogada(x1, y1, x2, y2):
        aceita = e2e.texto_jogada(x1, y1, x2, y2)
        e2e.registrar("in whole CSS pixels the finger reaches the move", aceita)
    j.dedos({0: (x1, y1)})
    for i in range(1, 5):
        j.dedos({0: (x1 + (x2 - x1) * i // 4, y1 + (y2 - y1) * i // 4)})
    segurada = mesa(arrasto=aceita)
    j.esperar_quadro(segurada, "the run held by the finger over its target")
    # A second finger, on the stock, changes nothing.
    j.dedos({0: (x2, y2), 1: ESTOQUE})
    j.dedos({0: (x2, y2)})
    j.esperar_repouso("a second finger")
    j.esperar_quadro(segurada, "the run still held after a second finger")
    j.dedos({})
    j.esperar_quadro(mesa(aceita), "the run dropped by lifting the finger")
    j.dedos({0: ESTOQUE})
    j.dedos({})
    j.esperar_quadro(mesa(aceita, estoque), "ten cards dealt by a tap on the stock")

    # Upright, the page says to turn the phone, above the table, which still plays.
    j.nav.metricas(360, 640, 2, toque=True)
    j.nav.esperar("getComputedStyle(document.getElementById('girar')).display !== 'none' && "
                  "document.getElementById('tela').getBoundingClientRect().width === 360",
                  "the line to turn the phone, and the canvas refitted")
    j.retangulo = None
    esquerda, topo, largura, altura = j.olhar("__vt.tela()")
    linha = j.nav.avaliar("document.getElementById('girar').getBoundingClientRect().bottom")
    if (esquerda, largura, altura) != (0, 360, 270) or topo < linha:
        raise e2e.Falha("upright, the canvas lies at %s under a line ending at %s" % ((esquerda, topo, largura, altura), linha))
    j.dedos({0: ESTOQUE})
    j.dedos({})
    j.esperar_quadro(mesa(aceita, estoque, estoque), "ten more cards dealt with the phone upright")


def conferir_pagina(j, srv):
    p = j.nav.avaliar(chamada("a_pagina"))
    politica = p["politica"] or ""
    for parte in ("default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "connect-src 'self'"):
        if parte not in politica:
            raise e2e.Falha("the page's Content-Security-Policy %r lacks %r" % (politica, parte))
    esperado = {"lang": "pt", "rola": False, "transbordo": "hidden", "selecao": "none", "toque": "none", "menu": True}
    errado = {k: p[k] for k in esperado if p[k] != esperado[k]}
    if errado:
        raise e2e.Falha("the page is not as it should be: %s (expected %s)" % (errado, esperado))
    enderecos = j.nav.avaliar(chamada("enderecos"))
    alheios = [u for u in enderecos if not u.startswith(srv.endereco)]
    if alheios:
        raise e2e.Falha("the page asked for what is not its own: %s" % alheios)
    # Only the pictures of the scale chosen, as the page and the server saw it.
    pedidos = srv.pedidos()
    imagens = sorted({u.split("?")[0].rsplit("/", 1)[1] for u in enderecos if u.split("?")[0].endswith(".bin")} |
                     {p["arquivo"] for p in pedidos if p["arquivo"].endswith(".bin")})
    if not imagens or any(not i.startswith("img-1x-") for i in imagens):
        raise e2e.Falha("at scale 1 the page fetched %s" % imagens)
    e2e.registrar("the page asked for its own %d files only (%d requests served), under %r"
                  % (len(set(enderecos)), len(pedidos), politica))


@caso
def ajuste(s):
    """A 1280 x 720 window: the canvas 960 x 720 and centred; the page asks for
    its own files only, under a policy that says so, and has nothing to scroll,
    select or open a menu on; a press at the page position of a card (1.2 page
    pixels to a game pixel) picks that card; a resize and a turn to portrait
    are followed.

    In a 1280 by 720 window the canvas is 960 by 720 at (160, 0); a press at
    the page position of a card (1.2 page pixels to a game pixel) picks that
    card; a resize and a turn are followed."""
    t, inicial, _ = partida.escolher_mesa(s)
    x, y = e2e.ponto_do_topo(inicial, 3)
    j = s.jogo(1280, 720)
    srv = s.servir(s.site("site"))
    j.abrir(srv.endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")

    def conferir_retangulo(esperado, onde):
        r = j.olhar("__vt.tela()")
        if [round(v, 3) for v in r] != list(esperado):
            raise e2e.Falha("%s the canvas lies at %s (left, top, width, height), not at %s" % (onde, r, esperado))
        e2e.registrar(onde, "the canvas lies at", r)
    conferir_retangulo((160, 0, 960, 720), "in 1280 x 720")
    conferir_pagina(j, srv)
    ate_a_mesa(s, j, NIVEL_DIFICIL, t)
    j.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL), "the deal of clock %d" % t)
    # The page position of that card's middle pixel, worked out here: 1.2 page
    # pixels to one of the game, from the canvas's corner at (160, 0).
    px, py = j.nav.posicao(160 + (x + 0.5) * 1.2), j.nav.posicao((y + 0.5) * 1.2)
    j.nav.mouse("move", px, py)
    j.nav.mouse("desce", px, py)
    j.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL, "--arrasto", e2e.texto_jogada(x, y, x, y)),
                     "the card at page (%.1f, %.1f) picked up" % (px, py))
    j.nav.mouse("sobe", px, py)
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    # A resize and a turn: the canvas follows, still 4:3 and centred.
    j.nav.metricas(1000, 1000, 1)
    j.nav.esperar("document.getElementById('tela').getBoundingClientRect().top === 125", "the canvas refitted")
    conferir_retangulo((0, 125, 1000, 750), "in 1000 x 1000")
    j.nav.metricas(720, 1280, 1)
    j.nav.esperar("document.getElementById('tela').getBoundingClientRect().width === 720", "the canvas refitted")
    conferir_retangulo((0, 370, 720, 540), "turned to 720 x 1280")
    j.esperar_quadro(s.compor("menu"), "the title menu, refitted")


# The program's files, as the page's script has the service worker keep them.
PROGRAMA = ["", LISTA, "pagina.js", "decodificador.js", "estilo.css", "velmora.js", "velmora.wasm",
            "velmora.webmanifest", "velmora-32.png", "velmora-180.png", "velmora-192.png", "velmora-512.png",
            "velmora-mascaravel-512.png"]


@caso
def offline(s):
    """After the first visit the service worker holds the program and every piece
    of the scale used, and none of the other; with the server stopped a reload
    plays, and a page asking for the 2x pictures, not kept, plays with the 1x
    ones; a newer worker deletes the older caches; the installability check
    reports no error (where the engine has one).

    After the first visit the cache, named after the site's contents, holds the
    program and every 1x piece, and no 2x one; the installability check reports
    no error (Chromium); with the server stopped a reload plays, and
    `?escala=2` plays with the 1x pictures; a newer worker leaves only its own
    cache."""
    with open(os.path.join(s.args.site, "sw.js"), "rb") as f:
        trabalhador = f.read()
    # The worker a file of its own, so that a newer one can be put in its place.
    pasta = s.site("site", {"sw.js": trabalhador})
    srv = s.servir(pasta)
    endereco = srv.endereco
    j = s.jogo()
    j.abrir(endereco + "?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu on the first visit")
    cache = j.nav.esperar(nv.cache_com(PROGRAMA + pedacos_da_escala(s.lista, 1)), "the offline copy kept")
    if not re.fullmatch(r"velmora-1\.0-[0-9a-f]{16}", cache):
        raise e2e.Falha("the offline copy is kept in %r, not named after the version and the site's contents" % cache)
    if "img-2x-" in str(j.nav.avaliar("caches.open(%r).then(c => c.keys()).then(k => k.map(p => p.url))" % cache)):
        raise e2e.Falha("the 2x pictures were kept without being used")
    e2e.registrar("the service worker keeps the program and every 1x piece in", cache)
    if j.nav.pode(nv.INSTALAVEL, "the installability check"):
        erros = j.nav.instalabilidade()
        if erros:
            raise e2e.Falha("the installability check reports %s" % erros)
        e2e.registrar("the installability check reports no error")
    # The test's own script kept with the page that runs it, so that the
    # pages played offline are watched too.
    j.nav.avaliar("caches.open(%r).then(c => c.add(%r)).then(() => true)" % (cache, nv.SCRIPT_DE_TESTE))

    srv.parar()
    j.nav.recarregar()
    j.esperar_quadro(s.compor("menu"), "the title menu with the server stopped")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice with the server stopped")
    j.abrir(endereco + "?escala=2")
    j.esperar_quadro(s.compor("menu"), "the title menu at 1x where the 2x pictures were asked for, offline")

    # A newer page's worker: the caches of older ones go.
    j.nav.avaliar("caches.open('velmora-0.9-antigo').then(() => true)")
    with open(os.path.join(pasta, "sw.js"), "wb") as f:
        f.write(trabalhador.replace(b"var CACHE = 'velmora-", b"var CACHE = 'velmora-novo-"))
    s.servir(pasta, srv.porta)
    j.abrir(endereco + "?escala=1")
    novo = cache.replace("velmora-", "velmora-novo-", 1)
    # Chromium here mostly leaves the newer worker waiting some 34 s before it
    # takes over, though it skips waiting (the older one, it seems, holds an
    # event that long): the wait is longer than for what the page shows.
    t0 = time.monotonic()
    try:
        j.nav.esperar("caches.keys().then(n => JSON.stringify(n) === %r)" % json.dumps([novo], separators=(",", ":")),
                      "only the newer worker's cache left", 60)
        e2e.registrar("the newer worker took over in %.1f s" % (time.monotonic() - t0))
    except e2e.Falha:
        raise e2e.Falha("the caches are %s, not only %r; the workers: %s"
                        % (j.nav.avaliar("caches.keys()"), novo, j.nav.avaliar(chamada("trabalhadores"))))
    j.esperar_quadro(s.compor("menu"), "the title menu with the newer worker")
    e2e.registrar("the newer worker left only", novo)


@caso
def longo_na_copia(s):
    """A piece longer than the list says, fetched through the service worker:
    the page takes it as damaged, and the offline copy keeps it not, while it
    keeps the pieces that are whole.

    The level choice's piece twice as long as listed, fetched through the
    service worker (a reload once it has taken the page): Jogar gives the
    check's message for it ("danificada"), and the offline copy keeps the title
    menu's piece and not that one (kept, it would be given back for good,
    whatever the server sent after)."""
    nivel = [p for p in s.lista[1] if p["tela"] == "nivel"][0]
    with open(os.path.join(s.args.site, nivel["arquivo"]), "rb") as f:
        longo = f.read()
    srv = s.servir(s.site("site", {nivel["arquivo"]: longo + bytes(len(longo))}))
    j = s.jogo()
    j.abrir(srv.endereco + "?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu on the first visit")
    j.nav.esperar("!!navigator.serviceWorker.controller", "the service worker in charge of the page", 60)
    j.nav.recarregar()
    j.esperar_quadro(s.compor("menu"), "the title menu with the service worker")
    j.clicar(*JOGAR)
    texto = j.nav.esperar(chamada("aviso_com_tentar"), "the message for the level choice's piece")
    esperado = "img.dat: a entrada %d e uma imagem danificada." % nivel["imagens"][0][0]
    if texto.strip() != esperado:
        raise e2e.Falha("the page says %r, expected %r" % (texto, esperado))
    j.esperar_fim(-1)
    menu = s.lista[1][0]["arquivo"]
    guardados = j.nav.esperar("%s.then(function (g) { return g.indexOf(%s) >= 0 && g; })"
                              % (chamada("guardados"), json.dumps(menu)), "the title menu's piece kept", 60)
    if nivel["arquivo"] in guardados:
        raise e2e.Falha("the offline copy keeps %s, longer than the list says: %s" % (nivel["arquivo"], guardados))
    e2e.registrar("the page says %r; the offline copy keeps %s and not %s" % (esperado, menu, nivel["arquivo"]))


VERSAO_DA_PAGINA = "document.querySelector('meta[name=\"velmora-versao\"]').content"


@caso
def versao_nova(s):
    """The site changed by one line of its script and sealed again: the visit
    after the change still runs the old version whole (its page, its script),
    the one after it runs the new one, and only the new copy is kept."""
    arquivos = {}
    for nome in ("index.html", "sw.js", "pagina.js"):
        with open(os.path.join(s.args.site, nome), "rb") as f:
            arquivos[nome] = f.read()
    pasta = s.site("site", arquivos)
    endereco = s.servir(pasta).endereco
    j = s.jogo()

    def visita(nome):
        j.abrir(endereco)
        j.esperar_quadro(s.compor("menu"), "the title menu, " + nome)
        return j.nav.avaliar("[%s, window.__velmora_nova === true]" % VERSAO_DA_PAGINA)

    antiga, _ = visita("first visit")
    j.nav.esperar(nv.cache_com(PROGRAMA), "the offline copy kept")
    with open(os.path.join(pasta, "pagina.js"), "ab") as f:
        f.write(b"\nwindow.__velmora_nova = true;\n")
    nova = subprocess.run(["/usr/bin/python3", s.args.selar, pasta], check=True, capture_output=True,
                          text=True).stdout.strip()
    if nova == antiga:
        raise e2e.Falha("the site changed but its version stayed %s" % nova)
    e2e.registrar("the site's version went from", antiga, "to", nova)
    if visita("the visit after the change") != [antiga, False]:
        raise e2e.Falha("the visit after the change does not run the old version whole")
    j.nav.esperar("caches.keys().then(n => JSON.stringify(n) === %r)" % json.dumps(["velmora-1.0-" + nova], separators=(",", ":")),
                  "only the new version's copy kept")
    if visita("the second visit after the change") != [nova, True]:
        raise e2e.Falha("the second visit after the change does not run the new version whole")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice in the new version")


def estragar_imagem(s, pasta, escala, entrada):
    """The piece of `entrada` with that picture's bytes zeroed: no picture any
    decoder takes, of the size the list says."""
    for p in s.lista[escala]:
        for e, inicio, n, _, _ in p["imagens"]:
            if e == entrada:
                with open(os.path.join(pasta, p["arquivo"]), "rb") as f:
                    dados = bytearray(f.read())
                dados[inicio:inicio + n] = bytes(n)
                return {p["arquivo"]: bytes(dados)}
    raise e2e.Falha("no piece holds entry %d" % entrada)


@caso
def falhas(s):
    """The title menu's piece missing from the site, a picture of it that does not
    decode, a picture of the level choice's that does not: the check's message
    for that entry on the page, status -1; ESC leaves a game; Sair gives the
    end page, Jogar de novo the title menu; a browser without WebAssembly gets
    a message.

    The title menu's piece missing from the site, a picture of it that does not
    decode, and a picture of the level choice's that does not (the game plays
    up to that screen): the check's message for that entry on the page and
    status -1; ESC leaves a game; Sair gives the end page and Jogar de novo the
    title menu; a browser without WebAssembly gets a message."""
    menu = s.lista[1][0]
    primeira = menu["imagens"][0][0]
    raiz = os.path.join(s.pasta, "sites")
    os.mkdir(raiz)
    sites = {
        "sem": {menu["arquivo"]: None},
        "danificada": estragar_imagem(s, s.args.site, 1, IMG_LOGO),
        "nivel": estragar_imagem(s, s.args.site, 1, IMG_TITULO_NIVEL),
        "jogo": {},
    }
    for nome, trocar in sites.items():
        os.rename(s.site(nome, trocar), os.path.join(raiz, nome))
    os.rename(s.site("sem-webassembly", extra=script("sem_webassembly")), os.path.join(raiz, "sem-webassembly"))
    srv = s.servir(raiz)
    j = s.jogo()

    def mensagem(nome, esperado):
        texto = j.nav.esperar("document.documentElement.dataset.parte === 'aviso' && "
                              "document.getElementById('aviso-texto').textContent", "the message, " + nome)
        if texto.strip().split("\n")[0] != esperado:
            raise e2e.Falha("%s: the page says %r, expected %r" % (nome, texto, esperado))
        j.esperar_fim(-1)
        e2e.registrar("%s: the page says:" % nome, texto.strip().replace("\n", " / "))

    for nome, esperado in (("sem", "img.dat: arquivo truncado na entrada %d." % primeira),
                           ("danificada", "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO)):
        j.abrir(srv.endereco + nome + "/?escala=1")
        mensagem("the title menu's piece " + {"sem": "missing", "danificada": "with a picture damaged"}[nome],
                 esperado)
    # A later screen's picture damaged: the game plays up to that screen.
    j.abrir(srv.endereco + "nivel/?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu, the level choice's piece damaged")
    j.clicar(*JOGAR)
    mensagem("the level choice's piece with a picture damaged",
             "img.dat: a entrada %d e uma imagem danificada." % IMG_TITULO_NIVEL)

    j.abrir(srv.endereco + "jogo/")
    j.esperar_quadro(s.compor("menu"), "the title menu")
    ate_a_mesa(s, j, NIVEL_FACIL, partida.TEMPO)
    j.esperar_quadro(s.compor("mesa", "--tempo", partida.TEMPO, "--nivel", NIVEL_FACIL), "the easy deal")
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.clicar(*SAIR)
    conferir_fim_da_pagina(j)
    x, y, w, h = j.nav.avaliar("(function () { var r = document.getElementById('de-novo').getBoundingClientRect(); "
                               "return [r.left, r.top, r.width, r.height]; })()")
    x, y = j.nav.posicao(x + w / 2), j.nav.posicao(y + h / 2)
    j.nav.mouse("move", x, y)
    j.nav.mouse("desce", x, y)
    j.nav.mouse("sobe", x, y)
    j.esperar_quadro(s.compor("menu"), "the title menu after Jogar de novo")

    j.abrir(srv.endereco + "sem-webassembly/")
    texto = j.nav.esperar("document.documentElement.dataset.parte === 'aviso' && "
                          "document.getElementById('aviso-texto').textContent", "the message for no WebAssembly")
    if "WebAssembly" not in texto:
        raise e2e.Falha("without WebAssembly the page says %r" % texto)
    e2e.registrar("without WebAssembly the page says:", texto)


# ---------------------------------------------------------------- the pictures in pieces



@caso
def rede(s):
    """A network that misbehaves (tests/e2e/servidor_com_falhas.py): a piece cut
    off once is fetched again and the game plays; cut off twice, a message and
    Tentar de novo, which goes on; a piece that stalls shows its progress over
    the last frame while the screen waits for it, then after 15 s a message,
    and Tentar de novo goes on to that screen.

    Over `tests/e2e/servidor_com_falhas.py`, which sends half a file and then
    cuts the connection or stalls: the table's piece cut off once is fetched
    again and the table shows; the level choice's cut off twice gives a
    message, and Tentar de novo goes on; stalled while the level choice waits
    for it, its progress shows over the last frame, then after 15 s a message,
    and Tentar de novo shows the level choice."""
    mesa = s.lista[1][2]["arquivo"]
    nivel = s.lista[1][1]["arquivo"]
    j = s.jogo()

    # Cut off once: fetched again, and the game plays.
    srv = s.servir(s.site("cortado"), falhas=["--cortar", mesa + ":1"])
    j.abrir(srv.endereco + "?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu, the table's piece to be cut off once")
    ate_a_mesa(s, j, NIVEL_FACIL, partida.TEMPO)
    j.esperar_quadro(s.compor("mesa", "--tempo", partida.TEMPO, "--nivel", NIVEL_FACIL),
                     "the easy deal, its piece cut off once")
    vezes = [p["status"] for p in srv.pedidos() if p["arquivo"] == mesa and p["origem"] != "sw.js"]
    if len(vezes) != 2:
        raise e2e.Falha("the table's piece, cut off once, was asked for %s" % vezes)
    e2e.registrar("the table's piece, cut off once, was fetched again and the table shows")

    # Cut off twice: a message, and Tentar de novo goes on.
    srv = s.servir(s.site("cortado-duas"), falhas=["--cortar", nivel + ":2"])
    j.abrir(srv.endereco + "?escala=1")
    texto = j.nav.esperar(chamada("aviso_com_tentar"), "the message for a piece cut off twice")
    if "interrompido" not in texto:
        raise e2e.Falha("a piece cut off twice: the page says %r" % texto)
    e2e.registrar("a piece cut off twice: the page says", texto)
    clicar_na_pagina(j, "tentar")
    j.esperar_quadro(s.compor("menu"), "the title menu after Tentar de novo")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice after Tentar de novo")

    # Stalled: the level choice waits for it, its progress shown, then a
    # message after 15 s with nothing, and Tentar de novo goes on.
    srv = s.servir(s.site("parado"), falhas=["--travar", nivel + ":1"])
    j.abrir(srv.endereco + "?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu, the level choice's piece to stall")
    j.clicar(*JOGAR)
    parte = j.nav.esperar(chamada("progresso"), "the progress of the level choice's piece")
    if not 0 < parte < 1:
        raise e2e.Falha("the stalled piece's progress shows %r" % parte)
    e2e.registrar("waiting for a stalled piece, the page shows %.0f %% of it come" % (100 * parte))
    texto = j.nav.esperar(chamada("aviso_com_tentar"), "the message for a stalled piece", 30)
    if "parou de responder" not in texto:
        raise e2e.Falha("a stalled piece: the page says %r" % texto)
    e2e.registrar("a stalled piece: the page says", texto)
    clicar_na_pagina(j, "tentar")
    j.esperar_quadro(s.compor("nivel"), "the level choice after Tentar de novo")


# What the page decoded where, as js/decodificadas.js counted it.
DECODIFICACAO = "window.__velmora_decodificacao"


def imagens_do_desktop(caminho):
    """[(w, h, sha-256 of the RGB bytes)] of the 73 pictures of a datafile of the
    game's own kind, as the desktop loads them (three bytes a pixel, red first)."""
    with open(caminho, "rb") as f:
        dados = f.read()
    r = []
    for _, _, cabeca in datafile_plano.partes(dados)[:73]:
        bits, w, h = struct.unpack(">hHH", dados[cabeca + 12:cabeca + 18])
        if bits != 32:
            raise e2e.Falha("%s: a picture of %d bits, not the game's own kind" % (caminho, bits))
        r.append((w, h, hashlib.sha256(dados[cabeca + 18:cabeca + 18 + w * h * 3]).hexdigest()))
    return r


@caso
def imagens_iguais(s):
    """Every one of the 73 pictures, as the page decodes it for the program,
    equals the picture the desktop loads from img.dat, and from img2x.dat at
    scale 2; each decoded in the page's worker, none on the page's thread; with
    no worker, on the page's thread one a task.

    Each of the 73 pictures the page decodes and hands the program (as the
    worker answers it, or read off the canvas it is decoded on: its size, that
    it is opaque, a digest of its red, green and blue bytes) equals the picture
    the desktop loads from `img.dat`, and at scale 2 from `img2x.dat`; every
    one decoded in the page's one worker, none on the page's thread (the test's
    script watches the worker's messages, the page's decoders and its canvases
    read back); with the site's worker missing, every one on the page's thread,
    each read back in a task of its own."""
    raiz = os.path.join(s.pasta, "sites")
    os.mkdir(raiz)
    for nome, trocar in (("site", None), ("sem-trabalhador", {"decodificador.js": None})):
        os.rename(s.site(nome, trocar, extra=script("decodificadas")), os.path.join(raiz, nome))
    srv = s.servir(raiz)
    j = s.jogo()
    for escala, arquivo, site in ((1, "img.dat", "site"), (2, "img2x.dat", "site"), (1, "img.dat", "sem-trabalhador")):
        desktop = imagens_do_desktop(os.path.join(s.args.dir, arquivo))
        ordem = [im[0] for p in s.lista[escala] for im in p["imagens"]]
        if sorted(ordem) != list(range(73)):
            raise e2e.Falha("the %dx pieces hold the entries %s" % (escala, ordem))
        j.abrir(srv.endereco + site + "/?escala=%d" % escala)
        j.nav.esperar("window.__velmora_decodificadas.length >= 73", "every %dx picture decoded" % escala, 60)
        pagina = j.nav.avaliar("Promise.all(window.__velmora_decodificadas)")
        if len(pagina) != 73:
            raise e2e.Falha("the page decoded %d pictures at %dx" % (len(pagina), escala))
        diferentes = [(e, pagina[k], desktop[e]) for k, e in enumerate(ordem)
                      if pagina[k] != [desktop[e][0], desktop[e][1], True, desktop[e][2]]]
        if diferentes:
            raise e2e.Falha("at %dx %d pictures differ from the desktop's %s: %s"
                            % (escala, len(diferentes), arquivo, diferentes[:3]))
        e2e.registrar("at %dx the 73 pictures the page hands the program equal the desktop's from %s (%s)"
                      % (escala, arquivo, site))
        d = j.nav.avaliar(DECODIFICACAO)
        if d["trabalhadores"] != 1:
            raise e2e.Falha("at %dx (%s) the page started %d workers" % (escala, site, d["trabalhadores"]))
        if site == "site":
            if d["respondidas"] != 73 or d["iniciadas"] or d["lidas"]:
                raise e2e.Falha("at %dx the worker decoded %d pictures (%s), the page's thread began %d decodes "
                                "and read %d back" % (escala, d["respondidas"], d["caminhos"], len(d["iniciadas"]),
                                                     d["lidas"]))
            e2e.registrar("at %dx every picture was decoded in the page's worker (%s), none on the page's thread"
                          % (escala, d["caminhos"]))
        else:
            if d["respondidas"] or d["lidas"] != 73 or d["juntas"]:
                raise e2e.Falha("with no worker the worker decoded %d pictures, the page's thread read %d back, "
                                "%d of them in the task of the one before" % (d["respondidas"], d["lidas"],
                                                                             d["juntas"]))
            e2e.registrar("with no worker the page's thread decoded the 73 pictures, one a task")


# ---------------------------------------------------------------- pictures refused before they cost

# A WebP of a few bytes that declares this size; decoded, a gigabyte.
LADO_DA_BOMBA = 16383


@caso
def recusadas(s):
    """A bomb picture (a few bytes declaring 16383 x 16383), as the list says it
    or not, and inside a canvas of the logo's size, a picture placed past its
    piece's end, a list with no pieces, a piece longer than listed: the check's
    message, Tentar de novo, and no decode begun for what is refused.

    A bomb picture (a lossless WebP of 32 bytes that declares 16383 by 16383,
    `tests/e2e/imagens_trocadas.py`) in place of the logo, the list claiming
    that size too ("grande demais") or keeping the logo's ("danificada"), the
    bomb in an extended header whose canvas is the logo's size, a picture the
    list places past its piece's end, a list with no pieces ("arquivo truncado
    na entrada 54.") and the title menu's piece three times as long as listed
    and held after half its bytes (read to its end, it would stall): the
    check's message with Tentar de novo, status -1, and no decode begun for the
    picture refused, nor for any picture of the piece too long."""
    menu = s.lista[1][0]
    primeira = menu["imagens"][0][0]
    bomba = imagens_trocadas.bomba(LADO_DA_BOMBA, LADO_DA_BOMBA)
    texto, inteira = lista.ler_inteira(s.args.site)
    # A picture's record that points past its piece's end.
    torta = json.loads(json.dumps(inteira))
    logo = [im for im in torta["1"][0]["imagens"] if im[0] == IMG_LOGO][0]
    logo_certo = logo[3:5]
    logo[1] = torta["1"][0]["bytes"]
    vazia = dict(inteira, **{"1": [], "2": []})
    # The bytes' lengths of the bombs (no picture of the site's is as short).
    bombas = (len(bomba), len(imagens_trocadas.com_tela(bomba, *logo_certo)))
    casos = [
        ("a bomb, the list claiming its size", "bomba",
         imagens_trocadas.trocar_imagem(s.args.site, 1, IMG_LOGO, bomba, (LADO_DA_BOMBA, LADO_DA_BOMBA)),
         "img.dat: a entrada %d e uma imagem grande demais." % IMG_LOGO),
        ("a bomb, the list keeping the logo's size", "bomba-escondida",
         imagens_trocadas.trocar_imagem(s.args.site, 1, IMG_LOGO, bomba),
         "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO),
        ("a bomb, its canvas the logo's size", "bomba-com-tela",
         imagens_trocadas.trocar_imagem(s.args.site, 1, IMG_LOGO, imagens_trocadas.com_tela(bomba, *logo_certo)),
         "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO),
        ("a picture the list places past its piece's end", "torta",
         {LISTA: lista.com_lista(texto, torta)},
         "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO),
        ("a list with no pieces", "vazia", {LISTA: lista.com_lista(texto, vazia)},
         "img.dat: arquivo truncado na entrada %d." % primeira),
    ]
    raiz = os.path.join(s.pasta, "sites")
    os.mkdir(raiz)
    for _, nome, trocar, _ in casos:
        os.rename(s.site(nome, trocar, extra=script("decodificadas")), os.path.join(raiz, nome))
    # Twice as long again as the list says, and held after half its bytes:
    # read to its end, it would stall.
    with open(os.path.join(s.args.site, menu["arquivo"]), "rb") as f:
        longo = f.read()
    longo += bytes(2 * len(longo) + 2)
    os.rename(s.site("longo", {menu["arquivo"]: longo}, extra=script("decodificadas")), os.path.join(raiz, "longo"))
    srv = s.servir(raiz)
    travado = s.servir(raiz, falhas=["--travar", menu["arquivo"] + ":1"])
    j = s.jogo()

    def mensagem(nome, endereco, esperado):
        j.abrir(endereco + "?escala=1")
        texto = j.nav.esperar(chamada("aviso_com_tentar"), "the message, " + nome)
        if texto.strip() != esperado:
            raise e2e.Falha("%s: the page says %r, expected %r" % (nome, texto, esperado))
        j.esperar_fim(-1)
        e2e.registrar("%s: the page says %r, with Tentar de novo" % (nome, texto.strip()))
        return j.nav.avaliar(DECODIFICACAO)

    for nome, pasta, _, esperado in casos:
        d = mensagem(nome, srv.endereco + pasta + "/", esperado)
        comecadas = [p for p in d["pedidas"] if p[2] in bombas or LADO_DA_BOMBA in p[:2]] + \
            [n for n in d["iniciadas"] if n in bombas]
        if comecadas:
            raise e2e.Falha("%s: decodes were begun for it: %s" % (nome, comecadas))
    d = mensagem("the title menu's piece longer than the list says", travado.endereco + "longo/",
                 "img.dat: a entrada %d e uma imagem danificada." % primeira)
    if d["pedidas"] or d["iniciadas"]:
        raise e2e.Falha("a piece longer than the list says: %d of its pictures were given to be decoded"
                        % (len(d["pedidas"]) + len(d["iniciadas"])))
    e2e.registrar("no decode was begun for a refused picture, nor for the pictures of a piece too long")


# Fresh browsers the scale's choice is tried in: it raced the stylesheet in
# WebKit, so that most first visits chose 1x (tests/medidas/medir_web.py tries 12).
VISITAS_FRESCAS = 3

def visita_fresca(s, srv, largura=1024, altura=768):
    """A first visit in a browser of its own, at device pixel ratio 1: what
    the page chose, once it shows its first frame, and the files it fetched."""
    antes = len(srv.pedidos())
    n = s.navegador(largura, altura, densidade=1)
    n.navegar(srv.endereco)
    n.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame")
    escolha = n.avaliar(chamada("escolha"))
    escolha["imagens"] = sorted({p["arquivo"][:7] for p in srv.pedidos()[antes:] if p["arquivo"].endswith(".bin")})
    s.fechar(n)
    return escolha


@caso
def escala_1024(s):
    """Fresh browsers (a new profile each) at a 1024 x 768 page, device pixel
    ratio 1, choose the 2x pictures every time: the canvas, 1024 CSS pixels
    wide, covers 1.28 device pixels a pixel of the game.

    Three fresh browsers at a 1024 by 768 page, device pixel ratio 1, each
    choose the 2x pictures (the canvas, 1024 CSS pixels wide, covers 1.28
    device pixels a pixel of the game): the canvas is 1600 wide and the server
    sent 2x pieces alone."""
    # The page starts as it does alone: the test's script comes last.
    srv = s.servir(s.site("site", primeiro=False))
    escolhas = [visita_fresca(s, srv) for _ in range(VISITAS_FRESCAS)]
    for i, e in enumerate(escolhas, 1):
        e2e.registrar("fresh visit %d: canvas %d wide (%s CSS pixels, stage %s, page %s, ratio %s), fetched %s"
                      % (i, e["canvas"], e["css"], e["palco"], e["pagina"], e["densidade"], e["imagens"]))
    a_2x = sum(1 for e in escolhas if e["canvas"] == 1600 and e["imagens"] == ["img-2x-"])
    e2e.registrar("%d of %d fresh visits at 1024 x 768 chose the 2x pictures" % (a_2x, len(escolhas)))
    if a_2x != len(escolhas):
        raise e2e.Falha("%d of %d fresh visits at 1024 x 768, device pixel ratio 1, chose 1x: %s"
                        % (len(escolhas) - a_2x, len(escolhas), escolhas))


@caso
def uma_busca(s):
    """On a first visit the page fetches velmora.wasm once (the server's log, the
    service worker's own fetches told apart by their Referer), and once on a
    second visit (its Resource Timing)."""
    srv = s.servir(s.site("site", primeiro=False))
    j = s.jogo()
    j.abrir(srv.endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu on the first visit")
    j.nav.esperar(nv.cache_com(PROGRAMA + pedacos_da_escala(s.lista, s.escala)), "the offline copy kept")
    pedidos = [p for p in srv.pedidos() if p["arquivo"] == "velmora.wasm"]
    da_pagina = [p for p in pedidos if p["origem"] != "sw.js"]
    do_trabalhador = [p for p in pedidos if p["origem"] == "sw.js"]
    primeira = j.nav.avaliar(chamada("buscas", "velmora.wasm"))
    e2e.registrar("first visit: the server sent velmora.wasm to the page %d times (status %s), to the service "
                  "worker %d times (status %s); the page's Resource Timing lists %s"
                  % (len(da_pagina), [p["status"] for p in da_pagina], len(do_trabalhador),
                     [p["status"] for p in do_trabalhador], primeira))
    j.nav.recarregar()
    j.esperar_quadro(s.compor("menu"), "the title menu on the second visit")
    segunda = j.nav.avaliar(chamada("buscas", "velmora.wasm"))
    e2e.registrar("second visit: the page's Resource Timing lists %s" % segunda)
    if len(da_pagina) != 1 or len(segunda) != 1:
        raise e2e.Falha("velmora.wasm fetched %d times on the first visit (the server's log, %s), %d times on the "
                        "second (the page's Resource Timing)" % (len(da_pagina), da_pagina, len(segunda)))


if __name__ == "__main__":
    sessao_web.principal()
