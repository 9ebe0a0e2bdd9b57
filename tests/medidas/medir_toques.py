#!/usr/bin/python3
"""The time from a finger's lift to the frame of the move it makes, for a tap
on a card (the page then moves the pointer to the target and waits for the
program's frame of the hand there before it releases) beside a drag from the
same kind of card to the same kind of target, lifted over it, in Debian's
headless Chromium on a phone's page (915 x 412 at 2.625 device pixels,
touch).  Not part of CI.

The end of each is the game's state with one move more (src/estado.h, handed
just before the frame is sent), then the animation frame that paints it; the
start, the page's own pointerup.  Medians of VEZES each, alternated, from
hard deals of known clocks.

    medir_toques.py SITE PASTA_DE_TRABALHO      (SITE: build-web/site)
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import navegador as nv  # noqa: E402

TELEFONE = (915, 412, 2.625)
VEZES = 15
JOGAR, DIFICIL = (320, 420), (400, 130)
SERVIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "servir_web.py")

# The page's states as they come, and the time from the lift to the painted
# frame of the move that follows it.
ESPIAO = """
(function () {
  window.__estado = null;
  window.__medida = null;
  var subiu = 0, antes = -1;
  window.addEventListener('pointerup', function () { subiu = performance.now(); }, true);
  window.addEventListener('velmora-estado', function (e) {
    var d = e.detail;
    window.__estado = d;
    if (d.tela === 'jogo' && d.mao.n === 0 && antes >= 0 && d.efetuadas > antes && subiu) {
      var inicio = subiu;
      antes = -1;
      requestAnimationFrame(function () { window.__medida = performance.now() - inicio; });
    }
  });
  window.__medir = function () { window.__medida = null; antes = window.__estado.efetuadas; subiu = 0; };
  return true;
})()
"""


def ponto(nav, x, y):
    r = nav.avaliar("(function () { var r = document.getElementById('tela').getBoundingClientRect(); "
                    "return [r.left, r.top, r.width, r.height]; })()")
    return r[0] + (x + 0.5) * r[2] / 800, r[1] + (y + 0.5) * r[3] / 600


def tocar(nav, x, y):
    nav.dedos({0: ponto(nav, x, y)})
    nav.dedos({})


def carta_que_vai(nav):
    """A top card the chooser sends somewhere, and its target's drop point."""
    e = nav.esperar("window.__estado && __estado.tela === 'jogo' && __estado.mao.n === 0 && __estado",
                    "the game's state")
    for c in e["colunas"]:
        if c["cartas"]:
            k = c["cartas"][-1]
            if k["leva"] > 0 and k["destino"] >= 0 and "ponto" in k:
                return k["ponto"], e["colunas"][k["destino"]]["soltar"]
    return None


def medir(nav, como, de, para):
    nav.avaliar("__medir()")
    if como == "toque":
        tocar(nav, *de)
    else:
        nav.dedos({0: ponto(nav, *de)})
        for i in range(1, 5):
            nav.dedos({0: ponto(nav, de[0] + (para[0] - de[0]) * i // 4, de[1] + (para[1] - de[1]) * i // 4)})
        nav.esperar("window.__estado.dica === 1", "the hint over the target")
        nav.dedos({})
    return nav.esperar("window.__medida", "the moved frame")


def main():
    site, pasta = sys.argv[1], sys.argv[2]
    os.makedirs(pasta, exist_ok=True)
    srv = nv.Servidor(SERVIR, site, os.path.join(pasta, "servidor.log"))
    nav = nv.abrir_navegador("chromium", os.path.join(pasta, "chromium"), *TELEFONE, toque=True)
    tempos = {"toque": [], "arrasto": []}
    try:
        nav.navegar(srv.endereco)
        nav.esperar("document.documentElement.dataset.parte === 'jogo'", "the title menu", 60)
        nav.avaliar(ESPIAO)
        # Every picture of the scale in, so that no screen waits for its own.
        time.sleep(3)
        relogio = 1700000000
        while min(len(v) for v in tempos.values()) < VEZES:
            nav.avaliar("Date.now = function () { return %d000; }" % relogio)
            relogio += 2
            tocar(nav, *JOGAR)
            nav.esperar("window.__estado && __estado.tela === 'nivel'", "the level choice", 60)
            tocar(nav, *DIFICIL)
            # A few moves of each deal: a card sent back and forth would lose it.
            for _ in range(4):
                alvo = carta_que_vai(nav)
                if alvo is None:
                    break
                como = "toque" if len(tempos["toque"]) <= len(tempos["arrasto"]) else "arrasto"
                tempos[como].append(medir(nav, como, *alvo))
                time.sleep(0.3)
            nav.tecla("desce", "Escape")
            nav.tecla("sobe", "Escape")
            nav.esperar("window.__estado && __estado.tela === 'menu'", "the title menu after ESC")
    finally:
        nav.parar()
        srv.parar()
    for como, v in tempos.items():
        print("%-8s lift to the moved frame: median %.1f ms (min %.1f, max %.1f, n %d)"
              % (como, statistics.median(v), min(v), max(v), len(v)))


if __name__ == "__main__":
    main()
