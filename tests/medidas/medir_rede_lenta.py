#!/usr/bin/python3
"""A first visit over a phone's network, measured in Debian's headless
Chromium (run by tests/medidas/medir_web.sh, not part of CI): Lighthouse's mobile
throttling (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, through the
DevTools protocol's Network.emulateNetworkConditions), each visit in a fresh
browser, medians of 3:

- the time from navigation to the first frame (the first animation frame
  after the first frame put on the canvas), beside a bare page that fetches
  one file, the title menu's piece of the same scale, and draws one frame
  from it;
- the bytes that came before the first frame (the page's Resource Timing:
  every response ended by then);
- from a tap on Jogar, made as soon as the menu shows, to the level choice's
  first frame, and from a tap on Facil to the table's (the first frame put on
  the canvas after each tap over the place of the level choice's title, and
  of the table's panel: what only that screen draws there);
- and, unthrottled, with the service worker, the bytes of a whole first
  visit: the server's log until the offline copy holds every piece of the
  scale.

The throttled visits run with no service worker (its own fetches are not the
page's, and would not be throttled): every picture comes through the page.

    medir_rede_lenta.py SITE PASTA_DE_TRABALHO
"""

import json
import os
import shutil
import statistics
import sys
import time

# The browser harness, tests/e2e, is on the path medir_web.sh gives.
import lista_de_imagens  # noqa: E402
import navegador as nv  # noqa: E402

SERVIR = nv.SERVIR
VEZES = 3
JOGAR, FACIL = (320, 420), (400, 315)
# Where only the level choice (its title) and only the table (its panel) draw, in the game's pixels.
TITULO_DO_NIVEL, PAINEL = (200, 20, 400, 60), (20, 505, 180, 60)
REDE = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}
VISITANTES = [
    # name, CSS size, device pixels to each, a phone's touch, the scale it chooses
    ("a laptop at device pixel ratio 1", 900, 675, 1, False, 1),
    ("a phone held sideways", 915, 412, 2.625, True, 2),
]

# In every document: the time and the rectangle of everything put on the
# canvas, the first frame's time as the animation frame after it, in
# milliseconds from the navigation; no service worker.
QUADROS = """
(function () {
  window.__quadros = [];
  var original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (d, x, y) {
    var r = original.apply(this, arguments);
    if (this.canvas.id === 'tela')
      window.__quadros.push([performance.now(), x, y, d.width, d.height, this.canvas.width / 800]);
    if (window.__primeiro === undefined && this.canvas.id === 'tela') {
      window.__primeiro = null;
      requestAnimationFrame(function () { window.__primeiro = performance.now(); });
    }
    return r;
  };
  if (window.__sem_copia && navigator.serviceWorker)
    navigator.serviceWorker.register = function () { return new Promise(function () {}); };
})();
"""

# The bytes of every response the page had whole by the first frame.
BYTES_ATE_O_PRIMEIRO = """
(function () {
  var t = window.__primeiro, n = 0;
  performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource')).forEach(function (e) {
    if (e.responseEnd <= t) n += e.transferSize;
  });
  return n;
})()
"""

NUA_HTML = """<!DOCTYPE html>
<html lang="pt"><head><meta charset="utf-8"><title>nua</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<script src="nua.js" defer></script></head>
<body style="margin:0;background:#000"><canvas id="tela" width="800" height="600"></canvas></body></html>
"""
NUA_JS = """
fetch('%s').then(function (r) { return r.arrayBuffer(); }).then(function (b) {
  var d = new Uint8Array(b), q = new Uint8ClampedArray(800 * 600 * 4);
  for (var i = 0; i < 800 * 600; i++) {
    q[4 * i] = d[(3 * i) %% d.length]; q[4 * i + 1] = d[(3 * i + 1) %% d.length];
    q[4 * i + 2] = d[(3 * i + 2) %% d.length]; q[4 * i + 3] = 255;
  }
  document.getElementById('tela').getContext('2d').putImageData(new ImageData(q, 800, 600), 0, 0);
});
"""


class Medida:
    def __init__(self, site, pasta):
        self.site, self.pasta, self.n = site, pasta, 0
        self.lista = lista_de_imagens.ler(site)

    def pasta_nova(self, nome):
        self.n += 1
        p = os.path.join(self.pasta, "%02d-%s" % (self.n, nome))
        os.makedirs(p)
        return p

    def servidor(self, raiz, nome):
        return nv.Servidor(SERVIR, raiz, os.path.join(self.pasta_nova(nome), "servidor.log"))

    def navegador(self, nome, visitante, lenta=True, sem_copia=True):
        _, w, h, dpr, toque, _ = visitante
        n = nv.abrir_navegador("chromium", self.pasta_nova(nome), w, h, dpr, toque)
        n.pagina("Page.addScriptToEvaluateOnNewDocument",
                 {"source": ("window.__sem_copia = true;" if sem_copia else "") + QUADROS})
        if lenta:
            n.pagina("Network.enable")
            n.pagina("Network.emulateNetworkConditions", REDE)
        return n

    def nua(self, escala):
        """A bare page fetching the title menu's piece of `escala`."""
        pasta = self.pasta_nova("nua-%d" % escala)
        menu = self.lista[escala][0]["arquivo"]
        shutil.copy(os.path.join(self.site, menu), pasta)
        with open(os.path.join(pasta, "index.html"), "w") as f:
            f.write(NUA_HTML)
        with open(os.path.join(pasta, "nua.js"), "w") as f:
            f.write(NUA_JS % menu)
        return pasta, os.path.getsize(os.path.join(pasta, menu))

    def tocar(self, nav, visitante, x, y):
        r = nav.avaliar("(function () { var r = document.getElementById('tela').getBoundingClientRect(); "
                        "return [r.left, r.top, r.width, r.height]; })()")
        px, py = r[0] + (x + 0.5) * r[2] / 800, r[1] + (y + 0.5) * r[3] / 600
        if visitante[4]:
            nav.dedos({0: (px, py)})
            nav.dedos({})
        else:
            nav.mouse("move", px, py)
            nav.mouse("desce", px, py)
            nav.mouse("sobe", px, py)
        return nav.avaliar("performance.now()")

    def depois_do_toque(self, nav, antes, regiao, nome):
        """From the time `antes` (the page's clock) to the first frame put on
        the canvas over `regiao` after it."""
        return nav.esperar("""(function (antes, r) {
          var q = window.__quadros.filter(function (q) {
            var e = q[5];
            return q[0] > antes && q[1] < (r[0] + r[2]) * e && r[0] * e < q[1] + q[3] &&
                   q[2] < (r[1] + r[3]) * e && r[1] * e < q[2] + q[4];
          })[0];
          return q === undefined ? null : q[0];
        })(%f, %s)""" % (antes, json.dumps(regiao)), nome, 120) - antes

    def visita_lenta(self, visitante, srv):
        nav = self.navegador("lenta", visitante)
        try:
            nav.navegar(srv.endereco)
            primeiro = nav.esperar("window.__primeiro", "the first frame", 120)
            bytes_antes = nav.avaliar(BYTES_ATE_O_PRIMEIRO)
            t = self.tocar(nav, visitante, *JOGAR)
            nivel = self.depois_do_toque(nav, t, TITULO_DO_NIVEL, "the level choice")
            t = self.tocar(nav, visitante, *FACIL)
            mesa = self.depois_do_toque(nav, t, PAINEL, "the table")
            return primeiro, bytes_antes, nivel, mesa
        finally:
            nav.parar()

    def visita_nua(self, visitante, srv):
        nav = self.navegador("nua", visitante)
        try:
            nav.navegar(srv.endereco)
            return nav.esperar("window.__primeiro", "the bare page's frame", 120)
        finally:
            nav.parar()

    def visita_inteira(self, visitante):
        """The bytes the server sends on a whole first visit, the service worker's fetches included."""
        srv = self.servidor(self.site, "inteira")
        nav = self.navegador("inteira", visitante, lenta=False, sem_copia=False)
        escala = visitante[5]
        try:
            nav.navegar(srv.endereco)
            nav.esperar("window.__primeiro", "the first frame", 60)
            pedacos = lista_de_imagens.pedacos(self.lista, escala)
            nav.esperar(nv.cache_com(["velmora.wasm"] + pedacos), "the offline copy", 120)
            time.sleep(1)
            pedidos = srv.pedidos()
        finally:
            nav.parar()
            srv.parar()
        por_arquivo = {}
        for p in pedidos:
            por_arquivo[p["arquivo"] or "index.html"] = por_arquivo.get(p["arquivo"] or "index.html", 0) + p["bytes"]
        return sum(por_arquivo.values()), por_arquivo


def main():
    site, pasta = sys.argv[1:3]
    m = Medida(site, pasta)
    print("a first visit over Lighthouse's mobile throttling (150 ms, 1.6 Mbit/s down, 750 kbit/s up), "
          "medians of %d fresh visits, no service worker:" % VEZES)
    for v in VISITANTES:
        nome, w, h, dpr, _, escala = v
        raiz, menu = m.nua(escala)
        srv, nua = m.servidor(site, "jogo"), m.servidor(raiz, "nua")
        try:
            jogo = [m.visita_lenta(v, srv) for _ in range(VEZES)]
            nuas = [m.visita_nua(v, nua) for _ in range(VEZES)]
        finally:
            srv.parar()
            nua.parar()
        primeiro = statistics.median(j[0] for j in jogo)
        base = statistics.median(nuas)
        antes = statistics.median(j[1] for j in jogo)
        print("  %s (page %d x %d, %sx pictures):" % (nome, w, h, escala))
        print("    first frame %.0f ms, bare page fetching the menu's piece (%d bytes) %.0f ms: ratio %.2f"
              "   (game %s; bare %s)" % (primeiro, menu, base, primeiro / base,
                                         " ".join("%.0f" % j[0] for j in jogo), " ".join("%.0f" % b for b in nuas)))
        print("    bytes before the first frame %d (%.0f KB; target <= 1.3 x %d + 100 KB = %.0f KB)"
              % (antes, antes / 1000, menu, (1.3 * menu + 100e3) / 1000))
        print("    tap on Jogar as the menu shows -> level choice: %.0f ms (%s); tap on Facil -> table: %.0f ms (%s)"
              % (statistics.median(j[2] for j in jogo), " ".join("%.0f" % j[2] for j in jogo),
                 statistics.median(j[3] for j in jogo), " ".join("%.0f" % j[3] for j in jogo)))
    print("bytes of a whole first visit (unthrottled, the service worker's fetches included):")
    for v in VISITANTES:
        total, por_arquivo = m.visita_inteira(v)
        detalhe = ", ".join("%s %d" % (k, b) for k, b in sorted(por_arquivo.items(), key=lambda kv: -kv[1]))
        print("  %s: %d bytes (%.2f MB): %s" % (v[0], total, total / 1e6, detalhe))
    shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
