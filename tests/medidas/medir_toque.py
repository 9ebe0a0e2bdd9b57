#!/usr/bin/python3
"""How soon the page answers a tap, measured in Debian's headless Chromium (run
by tests/medidas/medir_web.sh, not part of CI) as a phone held sideways (915 x 412 CSS
pixels at 2.625 device pixels, touch: the 2x pictures), at full speed and with
the CPU slowed 4x (Emulation.setCPUThrottlingRate, as Lighthouse slows a
phone), each visit in a fresh browser, medians of 3:

- from the release of a tap on Jogar to the next paint of the level choice,
  tapped as soon as the title menu shows (the first frame) and again once the
  page is at rest (every piece in, the offline copy made);
- from the release of a tap on Facil to the next paint of the table, and of a
  drop (a card lifted and let go where it was) to the next paint of its answer;
- beside a bare page that composes a new full 1600 x 1200 frame in answer to
  a press and to a release, tapped likewise.

The release is the pointerup's own time (when the browser took the touch, so
a page thread busy then counts); the answer is the first frame put on the
canvas after it, and its paint the animation frame after that.  Each figure is
also split: until the page's handler ran, until the frame was put, until the
animation frame.

    PYTHONPATH=tests/e2e medir_toque.py SITE PASTA_DE_TRABALHO
"""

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
TELEFONE = (915, 412, 2.625)
LENTIDOES = (1, 4)
JOGAR, FACIL, VOLTAR = (320, 420), (400, 315), (400, 425)
# The top card of column 0 at a deal (five face down and one up, or four and
# two): this point lies on it either way.
CARTA = (38, 150)
# The page is at rest this long after its last piece is in (s).
ASSENTAR = 3

# In the page, first: every release and the frame that answers it, timed.
MEDIDOR = """
(function () {
  window.__toques = [];
  window.__postos = 0;
  var atual = null;
  window.addEventListener('pointerup', function (e) {
    atual = {soltou: e.timeStamp, tratou: performance.now(), posto: null, pintou: null};
    window.__toques.push(atual);
  }, true);
  var original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    var r = original.apply(this, arguments);
    window.__postos++;
    if (window.__primeiro === undefined) {
      window.__primeiro = null;
      requestAnimationFrame(function () { window.__primeiro = performance.now(); });
    }
    var a = atual;
    if (a !== null && a.posto === null) {
      a.posto = performance.now();
      requestAnimationFrame(function () { a.pintou = performance.now(); });
    }
    return r;
  };
})();
"""
ULTIMO = "(function () { var t = window.__toques; return t.length ? t[t.length - 1] : null; })()"
UM_QUADRO = "new Promise(function (f) { requestAnimationFrame(function () { setTimeout(f, 0); }); })"

# The bare page: a canvas of the game's size at 2x, fitted to the page as the
# game's is, which composes and puts a new full frame at every press and release.
NUA = """<!DOCTYPE html>
<html lang="pt"><head><meta charset="utf-8"><title>nua</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<script src="velmora-teste.js"></script></head>
<body style="margin:0;background:#000;overflow:hidden">
<canvas id="tela" width="1600" height="1200" style="display:block;margin:auto;height:100vh;touch-action:none"></canvas>
<script src="nua.js"></script></body></html>
"""
NUA_JS = """
var tela = document.getElementById('tela'), ctx = tela.getContext('2d', {alpha: false});
var imagem = new ImageData(1600, 1200), px = new Uint32Array(imagem.data.buffer), vez = 0;
function compor() {
  vez++;
  for (var y = 0; y < 1200; y++)
    for (var x = 0; x < 1600; x++)
      px[y * 1600 + x] = 0xFF000000 | ((x + vez * 7) & 255) << 8 | ((y * 3 + vez) & 255);
  ctx.putImageData(imagem, 0, 0);
}
compor();
['pointerdown', 'pointerup'].forEach(function (t) { tela.addEventListener(t, compor); });
"""


class Toques:
    def __init__(self, site, pasta):
        self.pasta = pasta
        self.n = 0
        # The game's site with the measurer first in its page.
        self.medido = os.path.join(pasta, "medido")
        nv.site_com_script(site, self.medido, MEDIDOR, primeiro=True)
        self.pedacos = lista_de_imagens.pedacos(lista_de_imagens.ler(site), 2)
        self.nua = os.path.join(pasta, "nua")
        os.makedirs(self.nua)
        nv.escrever_espiao(self.nua, MEDIDOR)
        with open(os.path.join(self.nua, "index.html"), "w") as f:
            f.write(NUA)
        with open(os.path.join(self.nua, "nua.js"), "w") as f:
            f.write(NUA_JS)

    def pasta_nova(self, nome):
        self.n += 1
        p = os.path.join(self.pasta, "%03d-%s" % (self.n, nome))
        os.makedirs(p)
        return p

    def navegador(self, nome, lentidao):
        nav = nv.abrir_navegador("chromium", self.pasta_nova(nome), TELEFONE[0], TELEFONE[1], TELEFONE[2],
                                 toque=True)
        if lentidao != 1:
            nav.pagina("Emulation.setCPUThrottlingRate", {"rate": lentidao})
        return nav

    def navegar(self, nav, endereco):
        # Slowed 4x on a busy machine, a load takes longer than a test's wait.
        nav.pagina("Page.navigate", {"url": endereco})
        nav.esperar("window.__primeiro", "the first frame", 120)

    def ponto(self, nav, x, y):
        e, t, w, h = nav.avaliar("(function () { var r = document.getElementById('tela').getBoundingClientRect(); "
                                 "return [r.left, r.top, r.width, r.height]; })()")
        return nav.posicao(e + (x + 0.5) * w / 800), nav.posicao(t + (y + 0.5) * h / 600)

    def tocar(self, nav, x, y, arrasto=False):
        """A tap (or a card lifted, moved and let go where it was) once the
        press's frame is painted: the release's times, in ms from it."""
        p = self.ponto(nav, x, y)
        postos = nav.avaliar("window.__postos")
        nav.dedos({0: p})
        if arrasto:
            for d in (6, 12, 6, 0):
                nav.dedos({0: (p[0] + d, p[1] + d)})
        nav.esperar("window.__postos > %d" % postos, "the press's frame", 120)
        nav.avaliar(UM_QUADRO)
        n = nav.avaliar("window.__toques.length")
        nav.dedos({})
        t = nav.esperar("window.__toques.length > %d && %s.pintou !== null && %s" % (n, ULTIMO, ULTIMO),
                        "the release's answer", 120)
        return {"tratou": t["tratou"] - t["soltou"], "posto": t["posto"] - t["soltou"],
                "pintou": t["pintou"] - t["soltou"]}

    def em_repouso(self, nav):
        nav.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame", 120)
        nav.esperar(nv.cache_com(["velmora.wasm"] + self.pedacos), "the offline copy", 120)
        time.sleep(ASSENTAR)

    def visita_ao_jogo(self, lentidao, r):
        srv = nv.Servidor(SERVIR, self.medido, os.path.join(self.pasta_nova("servidor"), "servidor.log"))
        nav = self.navegador("jogo", lentidao)
        try:
            self.navegar(nav, srv.endereco)
            r.setdefault("jogar_primeiro", []).append(self.tocar(nav, *JOGAR))
            self.em_repouso(nav)
            self.tocar(nav, *VOLTAR)
            time.sleep(ASSENTAR)
            r.setdefault("jogar_repouso", []).append(self.tocar(nav, *JOGAR))
            time.sleep(1)
            r.setdefault("facil", []).append(self.tocar(nav, *FACIL))
            time.sleep(ASSENTAR)
            r.setdefault("soltar", []).append(self.tocar(nav, *CARTA, arrasto=True))
        finally:
            nav.parar()
            srv.parar()

    def visita_nua(self, lentidao, r):
        srv = nv.Servidor(SERVIR, self.nua, os.path.join(self.pasta_nova("servidor"), "servidor.log"))
        nav = self.navegador("nua", lentidao)
        try:
            self.navegar(nav, srv.endereco)
            r.setdefault("nua_primeiro", []).append(self.tocar(nav, *JOGAR))
            time.sleep(ASSENTAR)
            r.setdefault("nua_repouso", []).append(self.tocar(nav, *JOGAR))
        finally:
            nav.parar()
            srv.parar()


NOMES = [
    ("jogar_primeiro", "Jogar at the first frame -> the level choice"),
    ("jogar_repouso", "Jogar at rest -> the level choice"),
    ("facil", "Facil -> the table"),
    ("soltar", "a drop -> its answer"),
    ("nua_primeiro", "bare page, at its first frame"),
    ("nua_repouso", "bare page, at rest"),
]


def main():
    site, pasta = sys.argv[1:3]
    t = Toques(site, pasta)
    print("from the release of a tap to the next paint, a phone held sideways (%d x %d at %g, touch), "
          "Chromium, medians of %d fresh visits (ms: until the handler / the frame put / the paint):"
          % (TELEFONE + (VEZES,)))
    for lentidao in LENTIDOES:
        r = {}
        for _ in range(VEZES):
            for visita in (t.visita_ao_jogo, t.visita_nua):
                # A visit the busy machine stalled is made again, once.
                v = {}
                try:
                    visita(lentidao, v)
                except nv.e2e.Falha as e:
                    print("  (a visit failed, made again: %s)" % str(e).splitlines()[0], flush=True)
                    v = {}
                    visita(lentidao, v)
                for k, x in v.items():
                    r.setdefault(k, []).extend(x)
        print("  CPU %s:" % ("at full speed" if lentidao == 1 else "slowed %dx" % lentidao))
        for chave, nome in NOMES:
            v = r[chave]
            print("    %-46s %6.0f   (%.0f / %.0f / %.0f; paints %s)"
                  % (nome, statistics.median(x["pintou"] for x in v), statistics.median(x["tratou"] for x in v),
                     statistics.median(x["posto"] for x in v), statistics.median(x["pintou"] for x in v),
                     " ".join("%.0f" % x["pintou"] for x in sorted(v, key=lambda x: x["pintou"]))), flush=True)
    shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
