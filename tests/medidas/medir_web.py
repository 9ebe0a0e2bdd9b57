#!/usr/bin/python3
"""What the web version costs, measured in the three engines the browser tests
drive (tests/e2e/navegador.py: Chromium, Firefox ESR, WebKitGTK); run by
tests/medidas/medir_web.sh, not part of CI.  In every engine:

- the time from navigation to the first frame, beside a bare page whose
  WebAssembly fetches the desktop's picture file (img.dat, as the page itself
  did before its pictures came in pieces) and draws one 800 x 600 frame:
  medians of 9 (5 in Firefox and WebKit), on a first visit (a fresh browser)
  and on a second one (the same browser again); the first frame is the first
  animation frame after the first putImageData, in both pages (timed by the
  test's script, put last in the page so that the page starts as alone);
- the CPU of all the browser's processes (its content, web, network and GPU
  processes; WebKit's X server beside it) over 5 s at rest on the title menu
  at scale 1 and 2, once the offline copy is made and the browser has settled
  (ASSENTAR), beside the same browser on a static page showing one picture;
- fresh visits (a new profile each) at a 1024 x 768 page, device pixel ratio
  1, that choose the 2x pictures, of 12: the canvas then covers 1.28 device
  pixels a pixel of the game, over the 1.25 that choose 2x;
- the fetches of velmora.wasm on a first visit, from the server's log (the
  page's, and the service worker's own, told by their Referer) and the page's
  Resource Timing, and on a second visit (Resource Timing).

And in Chromium alone, as before: the bytes the server sends on a first
visit at scale 1 and at scale 2 (gzip, the service worker's fetches
included, until the page plays and the offline copy is complete); the CPU in a
game at rest, while the pointer goes round in a game with no button held and
while a run is dragged in circles (beside the pointer going round over the
static page), at scale 1 and 2.

    medir_web.py SITE NUA PASTA_DE_TRABALHO [MOTOR...]
"""

import math
import os
import shutil
import statistics
import sys
import time

# The browser harness, tests/e2e, is on the path medir_web.sh gives.
import lista_de_imagens  # noqa: E402
import navegador as nv  # noqa: E402

SERVIR = nv.SERVIR
VEZES = {"chromium": 9, "firefox": 5, "webkit": 5}
VISITAS_FRESCAS = 12
# A browser just started works for a while on its own (Firefox some 15 s,
# its CPU falling from about 20 % to 4 %): the CPU at rest is read after this.
ASSENTAR = 20
JOGAR, FACIL = (320, 420), (400, 315)

# The time of the first animation frame after the first frame put on a
# canvas, in milliseconds from the navigation.
PRIMEIRO_QUADRO = """
(function () {
  var original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    var r = original.apply(this, arguments);
    if (window.__primeiro === undefined) {
      window.__primeiro = null;
      requestAnimationFrame(function () { window.__primeiro = performance.now(); });
    }
    return r;
  };
})();
"""
TELA = ("(function () { var r = document.getElementById('tela').getBoundingClientRect(); "
        "return [r.left, r.top, r.width, r.height]; })()")
BUSCAS_DO_PROGRAMA = ("performance.getEntriesByType('resource').filter(function (e) { "
                      "return new URL(e.name).pathname.split('/').pop() === 'velmora.wasm'; }).length")


class Medida:
    def __init__(self, site, nua, pasta):
        self.site, self.nua, self.pasta = site, nua, pasta
        self.n = 0
        # The game's site again, its index.html running the test's script last.
        self.medido = os.path.join(pasta, "medido")
        nv.site_com_script(site, self.medido, PRIMEIRO_QUADRO, primeiro=False)
        nv.escrever_espiao(nua, PRIMEIRO_QUADRO)

    def pedacos(self, escala):
        """The site's picture pieces of a scale (lista_de_imagens.js)."""
        return lista_de_imagens.pedacos(lista_de_imagens.ler(self.site), escala)

    def pasta_nova(self, nome):
        self.n += 1
        p = os.path.join(self.pasta, "%03d-%s" % (self.n, nome))
        os.makedirs(p)
        return p

    def servidor(self, raiz, nome):
        return nv.Servidor(SERVIR, raiz, os.path.join(self.pasta_nova(nome), "servidor.log"))

    def navegador(self, motor, nome, densidade=1, largura=960, altura=720):
        return nv.abrir_navegador(motor, self.pasta_nova("%s-%s" % (motor, nome)), largura, altura, densidade)

    # ------------------------------------------------------------ bytes

    def bytes_da_primeira_visita(self, escala):
        srv = self.servidor(self.site, "bytes")
        nav = self.navegador("chromium", "bytes", escala)
        try:
            nav.navegar(srv.endereco)
            nav.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame", 60)
            nav.esperar(nv.cache_com(["velmora.wasm"] + self.pedacos(escala)), "the offline copy", 60)
            time.sleep(1)
            pedidos = srv.pedidos()
        finally:
            nav.parar()
            srv.parar()
        total, por_arquivo = 0, {}
        for p in pedidos:
            nome = p["arquivo"] or "index.html"
            por_arquivo[nome] = por_arquivo.get(nome, 0) + p["bytes"]
            total += p["bytes"]
        return total, por_arquivo

    # ------------------------------------------------------------ first frame

    def primeiro_quadro(self, nav, endereco):
        nav.navegar(endereco)
        return nav.esperar("window.__primeiro", "the first frame", 60)

    def tempos(self, motor):
        """{(page, visit): [ms]} for the game and the bare page, first and second visit."""
        r = {}
        srv = self.servidor(self.medido, "tempo")
        nua = self.servidor(self.nua, "tempo-nua")
        try:
            for i in range(VEZES[motor]):
                for nome, endereco in (("jogo", srv.endereco + "?escala=1"), ("nua", nua.endereco)):
                    nav = self.navegador(motor, "tempo-%s-%d" % (nome, i))
                    try:
                        r.setdefault((nome, 1), []).append(self.primeiro_quadro(nav, endereco))
                        if nome == "jogo":
                            nav.esperar(nv.cache_com(["velmora.wasm"] + self.pedacos(1)), "the offline copy", 60)
                        time.sleep(0.5)
                        r.setdefault((nome, 2), []).append(self.primeiro_quadro(nav, endereco))
                    finally:
                        nav.parar()
        finally:
            srv.parar()
            nua.parar()
        return r

    # ------------------------------------------------------------ the scale and the program's fetches

    def visitas_frescas(self, motor):
        """Of VISITAS_FRESCAS fresh visits at 1024 x 768, device pixel ratio 1:
        the scales chosen, and velmora.wasm's fetches on each first visit
        [(the page's, the worker's, Resource Timing's)] and on a second visit
        of the last (Resource Timing's)."""
        srv = self.servidor(self.site, "frescas")
        escalas, buscas, segunda = [], [], None
        try:
            for i in range(VISITAS_FRESCAS):
                antes = len(srv.pedidos())
                nav = self.navegador(motor, "fresca-%d" % i, 1, 1024, 768)
                try:
                    nav.navegar(srv.endereco)
                    nav.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame", 60)
                    escalas.append(nav.avaliar("document.getElementById('tela').width") // 800)
                    nav.esperar(nv.cache_com(["velmora.wasm"]), "the offline copy", 60)
                    time.sleep(0.5)
                    programa = [p for p in srv.pedidos()[antes:] if p["arquivo"] == "velmora.wasm"]
                    buscas.append((sum(1 for p in programa if p["origem"] != "sw.js"),
                                   sum(1 for p in programa if p["origem"] == "sw.js"),
                                   nav.avaliar(BUSCAS_DO_PROGRAMA)))
                    if i == VISITAS_FRESCAS - 1:
                        nav.recarregar()
                        nav.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame", 60)
                        segunda = nav.avaliar(BUSCAS_DO_PROGRAMA)
                finally:
                    nav.parar()
        finally:
            srv.parar()
        return escalas, buscas, segunda

    # ------------------------------------------------------------ CPU

    def ponto(self, nav, x, y):
        e, t, w, h = nav.avaliar(TELA)
        return nav.posicao(e + (x + 0.5) * w / 800), nav.posicao(t + (y + 0.5) * h / 600)

    def clicar(self, nav, x, y):
        px, py = self.ponto(nav, x, y)
        nav.mouse("move", px, py)
        nav.mouse("desce", px, py)
        nav.mouse("sobe", px, py)
        time.sleep(0.5)

    def cpu_x(self, nav, segundos):
        """The CPU of the browser's own X server (WebKit's), beside its own."""
        x = getattr(nav, "x", None)
        if x is None:
            return None
        antes = nv.ticks(x.proc.pid)
        cpu = nav.cpu(segundos)
        return cpu, 100.0 * (nv.ticks(x.proc.pid) - antes) / (os.sysconf("SC_CLK_TCK") * segundos)

    def cpu_em_repouso(self, nav, segundos=5):
        """(browser, its X server or None)"""
        r = self.cpu_x(nav, segundos)
        return r if r is not None else (nav.cpu(segundos), None)

    def cpu(self, motor):
        r = {}
        srv = self.servidor(self.site, "cpu")
        chromium = motor == "chromium"
        try:
            nav = self.navegador(motor, "cpu-estatica")
            try:
                nav.navegar(srv.endereco + "estatica.html")
                time.sleep(ASSENTAR)
                r["estatica"] = self.cpu_em_repouso(nav)
                if chromium:
                    r["estatica_ponteiro"] = self.arrastar_em_circulos(nav, segurar=False)
            finally:
                nav.parar()
            for escala in (1, 2):
                nav = self.navegador(motor, "cpu-%d" % escala, escala)
                try:
                    nav.navegar(srv.endereco + "?escala=%d" % escala)
                    nav.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame", 60)
                    # The service worker's copy for offline play is made
                    # just after the first visit's first frame: not at rest yet.
                    nav.esperar(nv.cache_com(["velmora.wasm"] + self.pedacos(escala)), "the offline copy", 60)
                    time.sleep(ASSENTAR)
                    r[("menu", escala)] = self.cpu_em_repouso(nav)
                    if not chromium:
                        continue
                    self.clicar(nav, *JOGAR)
                    self.clicar(nav, *FACIL)
                    nav.mouse("move", *self.ponto(nav, 400, 300))
                    # Settled again: Chromium's own interface (a renderer of
                    # its own, not the page's) works a few seconds some half
                    # a minute after the browser starts, when a game just
                    # begun was measured.
                    time.sleep(ASSENTAR)
                    r[("jogo", escala)] = nav.cpu(5)
                    r[("ponteiro", escala)] = self.arrastar_em_circulos(nav, segurar=False)
                    r[("arrasto", escala)] = self.arrastar_em_circulos(nav)
                finally:
                    nav.parar()
        finally:
            srv.parar()
        return r

    def arrastar_em_circulos(self, nav, segurar=True):
        """The top card of the first column held and carried round a circle at
        60 moves a second for 6 s (or, not `segurar`, the pointer alone going
        round); the CPU of the last 5 s."""
        px, py = self.ponto(nav, 38, 110)
        nav.mouse("move", px, py)
        if segurar:
            nav.mouse("desce", px, py)

        def circular(segundos):
            fim, k = time.monotonic() + segundos, 0
            while time.monotonic() < fim:
                a = k * 2 * math.pi / 60
                nav.mouse("move", *self.ponto(nav, 400 + 150 * math.cos(a), 300 + 150 * math.sin(a)))
                k += 1
                time.sleep(1 / 60)
        circular(1)
        hz = os.sysconf("SC_CLK_TCK")
        pids = nav.processos()
        antes = {p: nv.ticks(p) for p in pids}
        t0 = time.monotonic()
        circular(5)
        passou = time.monotonic() - t0
        depois = {p: nv.ticks(p) for p in set(pids) | set(nav.processos())}
        resultado = 100.0 * sum(max(0, depois[p] - antes.get(p, 0)) for p in depois) / (hz * passou)
        if segurar:
            nav.mouse("sobe", px, py)
        return resultado


def com_x(par):
    cpu, x = par
    return "%.1f %%" % cpu + ("" if x is None else " (its X server %.1f %%)" % x)


def main():
    site, nua, pasta = sys.argv[1:4]
    motores = sys.argv[4:] or list(nv.MOTORES)
    m = Medida(site, nua, pasta)
    if "chromium" in motores:
        print("Chromium: bytes sent on a first visit, gzip as tests/e2e/servir_web.py sends it, "
              "the service worker's fetches included:")
        for escala in (1, 2):
            total, por_arquivo = m.bytes_da_primeira_visita(escala)
            detalhe = ", ".join("%s %d" % (k, v) for k, v in sorted(por_arquivo.items(), key=lambda kv: -kv[1]))
            print("  scale %d: %d bytes (%.2f MB): %s" % (escala, total, total / 1e6, detalhe), flush=True)
    for motor in motores:
        print("%s:" % motor, flush=True)
        t = m.tempos(motor)
        print("  time from navigation to the first frame, medians of %d (ms):" % VEZES[motor])
        for visita in (1, 2):
            jogo, bare = statistics.median(t[("jogo", visita)]), statistics.median(t[("nua", visita)])
            print("    %s visit: game %.0f, bare page %.0f: ratio %.2f   (game %s; bare %s)"
                  % ("first" if visita == 1 else "second", jogo, bare, jogo / bare,
                     " ".join("%.0f" % v for v in sorted(t[("jogo", visita)])),
                     " ".join("%.0f" % v for v in sorted(t[("nua", visita)]))), flush=True)
        escalas, buscas, segunda = m.visitas_frescas(motor)
        print("  fresh visits at 1024 x 768, device pixel ratio 1, that chose 2x: %d of %d (scales %s)"
              % (escalas.count(2), len(escalas), " ".join(str(e) for e in escalas)))
        print("  velmora.wasm on each first visit, the page's fetches (the server's log): %s; the service "
              "worker's: %s; the page's Resource Timing: %s; on a second visit (Resource Timing): %s"
              % (" ".join(str(b[0]) for b in buscas), " ".join(str(b[1]) for b in buscas),
                 " ".join(str(b[2]) for b in buscas), segunda), flush=True)
        c = m.cpu(motor)
        print("  CPU of all the browser's processes, % of one core, over 5 s:")
        print("    static page showing one picture: %s" % com_x(c["estatica"]))
        for escala in (1, 2):
            if ("menu", escala) in c:
                print("    scale %d: title menu at rest %s (%+.1f beside the static page)"
                      % (escala, com_x(c[("menu", escala)]), c[("menu", escala)][0] - c["estatica"][0]))
        if motor == "chromium":
            print("    the pointer going round over the static page: %.1f %%" % c["estatica_ponteiro"])
            for escala in (1, 2):
                print("    scale %d: in a game at rest %.1f %% (%+.1f), the pointer going round in a game, "
                      "no button %.1f %%, dragging a run in circles %.1f %%"
                      % (escala, c[("jogo", escala)], c[("jogo", escala)] - c["estatica"][0],
                         c[("ponteiro", escala)], c[("arrasto", escala)]), flush=True)
    shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
