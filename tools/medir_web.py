#!/usr/bin/python3
"""What the web version costs, measured in Debian's headless Chromium (run by
tools/medir_web.sh, not part of CI):

- the bytes the server sends on a first visit at scale 1 and at scale 2, as
  it sends them (gzip), counted from its log, the service worker's own fetches
  included, until the page plays and the offline copy is complete;
- the time from navigation to the first frame, beside a bare page whose
  WebAssembly fetches the same picture file and draws one 800 x 600 frame:
  medians of 9, on a first visit (a fresh browser) and on a second one (the
  same browser again); the first frame is the first animation frame after the
  first putImageData, in both pages;
- the CPU of all the browser's processes at rest, 5 s on the title menu and 5 s
  in a game, beside the same browser on a static page showing one picture
  (and the pointer going round over that page, for the moves' own cost);
- the CPU while the pointer goes round in a game with no button held, and
  while a run is dragged in circles, at scale 1 and 2;
- a phone's page (915 x 412 at 2.625 device pixels, touch): the time from a
  reload to the first frame with a game kept (its table) beside the same with
  none (the title menu), medians of 9 at both scales, in one browser whose
  offline copy is made; the bytes kept for a game; the CPU at rest in a game,
  with the page's controls shown and then taken off, beside a static page at
  the same metrics.

    medir_web.py SITE NUA PASTA_DE_TRABALHO
"""

import base64
import math
import os
import re
import shutil
import statistics
import sys
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "tests", "e2e"))
import navegador as nv  # noqa: E402

SERVIR = os.path.join(AQUI, "servir_web.py")
VEZES = 9
JOGAR, FACIL = (320, 420), (400, 315)

# In every document: the time of the first animation frame after the first
# frame put on a canvas, in milliseconds from the navigation.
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


def ticks(pid):
    """User and system clock ticks of a process, 0 when it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            campos = f.read().rsplit(")", 1)[1].split()
        return int(campos[11]) + int(campos[12])
    except (OSError, IndexError, ValueError):
        return 0


def cpu_do_navegador(nav, segundos):
    """% of one core used by the browser and all its processes over `segundos`."""
    hz = os.sysconf("SC_CLK_TCK")
    pids = [nav.proc.pid] + nv.descendentes(nav.proc.pid)
    antes = {p: ticks(p) for p in pids}
    time.sleep(segundos)
    depois = {p: ticks(p) for p in pids + nv.descendentes(nav.proc.pid)}
    usados = sum(max(0, depois[p] - antes.get(p, 0)) for p in depois)
    return 100.0 * usados / (hz * segundos)


class Medida:
    def __init__(self, site, nua, pasta):
        self.site, self.nua, self.pasta = site, nua, pasta
        self.n = 0

    def pasta_nova(self, nome):
        self.n += 1
        p = os.path.join(self.pasta, "%02d-%s" % (self.n, nome))
        os.makedirs(p)
        return p

    def servidor(self, raiz, nome):
        return nv.Servidor(SERVIR, raiz, os.path.join(self.pasta_nova(nome), "servidor.log"))

    def navegador(self, nome, densidade=1):
        n = nv.Navegador(self.pasta_nova(nome), 960, 720, densidade)
        n.antes_de_cada_pagina(PRIMEIRO_QUADRO)
        return n

    # ------------------------------------------------------------ bytes

    def bytes_da_primeira_visita(self, escala):
        srv = self.servidor(self.site, "bytes")
        nav = self.navegador("bytes", escala)
        try:
            nav.navegar(srv.endereco)
            nav.esperar("window.__primeiro", "the first frame", 60)
            nav.esperar(nv.cache_com(["velmora.wasm", "img2x.dat" if escala == 2 else "img.dat"]), "the offline copy", 60)
            time.sleep(1)
        finally:
            nav.parar()
            srv.parar()
        total, por_arquivo = 0, {}
        with open(srv.log.name) as f:
            for linha in f:
                m = re.search(r'"GET (\S+) [^"]*" (\d+) (\d+)$', linha.strip())
                if m:
                    nome = m.group(1).split("?")[0].lstrip("/") or "index.html"
                    por_arquivo[nome] = por_arquivo.get(nome, 0) + int(m.group(3))
                    total += int(m.group(3))
        return total, por_arquivo

    # ------------------------------------------------------------ first frame

    def primeiro_quadro(self, nav, endereco):
        nav.navegar(endereco)
        return nav.esperar("window.__primeiro", "the first frame", 60)

    def tempos(self):
        """{(page, visit): [ms]} for the game and the bare page, first and second visit."""
        r = {}
        srv = self.servidor(self.site, "tempo")
        nua = self.servidor(self.nua, "tempo-nua")
        try:
            for i in range(VEZES):
                for nome, endereco in (("jogo", srv.endereco + "?escala=1"), ("nua", nua.endereco)):
                    nav = self.navegador("tempo-%s-%d" % (nome, i))
                    try:
                        r.setdefault((nome, 1), []).append(self.primeiro_quadro(nav, endereco))
                        if nome == "jogo":
                            nav.esperar(nv.cache_com(["velmora.wasm", "img.dat"]), "the offline copy", 60)
                        time.sleep(0.5)
                        r.setdefault((nome, 2), []).append(self.primeiro_quadro(nav, endereco))
                    finally:
                        nav.parar()
        finally:
            srv.parar()
            nua.parar()
        return r

    # ------------------------------------------------------------ CPU

    def ponto(self, nav, x, y):
        e, t, w, h = nav.avaliar("(function () { var r = document.getElementById('tela').getBoundingClientRect(); "
                                 "return [r.left, r.top, r.width, r.height]; })()")
        return e + (x + 0.5) * w / 800, t + (y + 0.5) * h / 600

    def clicar(self, nav, x, y):
        px, py = self.ponto(nav, x, y)
        nav.mouse("mouseMoved", px, py)
        nav.mouse("mousePressed", px, py, botoes=1)
        nav.mouse("mouseReleased", px, py)
        time.sleep(0.5)

    def cpu(self):
        r = {}
        srv = self.servidor(self.site, "cpu")
        try:
            nav = self.navegador("cpu-estatica")
            try:
                nav.navegar(srv.endereco + "estatica.html")
                time.sleep(2)
                r["estatica"] = cpu_do_navegador(nav, 5)
                r["estatica_ponteiro"] = self.arrastar_em_circulos(nav, segurar=False)
            finally:
                nav.parar()
            for escala in (1, 2):
                nav = self.navegador("cpu-%d" % escala)
                try:
                    nav.navegar(srv.endereco + "?escala=%d" % escala)
                    nav.esperar("window.__primeiro", "the first frame", 60)
                    # The service worker's copy for offline play is made
                    # just after the first visit's first frame: not at rest yet.
                    nav.esperar(nv.cache_com(["velmora.wasm", "img2x.dat" if escala == 2 else "img.dat"]), "the offline copy", 60)
                    time.sleep(2)
                    r[("menu", escala)] = cpu_do_navegador(nav, 5)
                    self.clicar(nav, *JOGAR)
                    self.clicar(nav, *FACIL)
                    nav.mouse("mouseMoved", *self.ponto(nav, 400, 300))
                    time.sleep(2)
                    r[("jogo", escala)] = cpu_do_navegador(nav, 5)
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
        botoes = 1 if segurar else 0
        nav.mouse("mouseMoved", px, py)
        if segurar:
            nav.mouse("mousePressed", px, py, botoes=1)
        resultado = {}

        def circular(segundos):
            fim, k = time.monotonic() + segundos, 0
            while time.monotonic() < fim:
                a = k * 2 * math.pi / 60
                nav.mouse("mouseMoved", *self.ponto(nav, 400 + 150 * math.cos(a), 300 + 150 * math.sin(a)), botoes=botoes)
                k += 1
                time.sleep(1 / 60)
        circular(1)
        hz = os.sysconf("SC_CLK_TCK")
        pids = [nav.proc.pid] + nv.descendentes(nav.proc.pid)
        antes = {p: ticks(p) for p in pids}
        t0 = time.monotonic()
        circular(5)
        passou = time.monotonic() - t0
        depois = {p: ticks(p) for p in pids + nv.descendentes(nav.proc.pid)}
        resultado = 100.0 * sum(max(0, depois[p] - antes.get(p, 0)) for p in depois) / (hz * passou)
        if segurar:
            nav.mouse("mouseReleased", px, py)
        return resultado


# ---------------------------------------------------------------- a phone's page

TELEFONE = (915, 412, 2.625)
CHAVE_DO_JOGO = "velmora-jogo"   # where the page keeps the game (pagina/guarda.js)


class Telefone(Medida):
    def navegador_de_telefone(self, nome):
        n = nv.Navegador(self.pasta_nova(nome), TELEFONE[0], TELEFONE[1], TELEFONE[2], toque=True)
        n.antes_de_cada_pagina(PRIMEIRO_QUADRO)
        return n

    def tocar(self, nav, x, y):
        ponto = self.ponto(nav, x, y)
        nav.toque("touchStart", [(0, ponto)])
        nav.toque("touchEnd", [])
        time.sleep(0.5)

    def recarregar(self, nav):
        nav.recarregar()
        return nav.esperar("window.__primeiro", "the first frame", 60)

    def retomada(self):
        """{(scale, 'jogo' or 'menu'): [ms]} from a reload to its first frame, a
        game kept and none; and the bytes kept for a game."""
        r = {}
        srv = self.servidor(self.site, "retomada")
        try:
            for escala in (1, 2):
                nav = self.navegador_de_telefone("retomada-%d" % escala)
                try:
                    nav.navegar(srv.endereco + "?escala=%d" % escala)
                    nav.esperar("window.__primeiro", "the first frame", 60)
                    nav.esperar(nv.cache_com(["velmora.wasm", "img2x.dat" if escala == 2 else "img.dat"]),
                                "the offline copy", 60)
                    self.tocar(nav, *JOGAR)
                    self.tocar(nav, *FACIL)
                    guardado = nav.esperar("localStorage.getItem(%r)" % CHAVE_DO_JOGO, "the game kept")
                    r["bytes"] = (len(base64.b64decode(guardado)), len(guardado))
                    time.sleep(1)
                    for _ in range(VEZES):
                        for nome in ("jogo", "menu"):
                            if nome == "jogo":
                                nav.avaliar("localStorage.setItem(%r, %r)" % (CHAVE_DO_JOGO, guardado))
                            else:
                                nav.avaliar("localStorage.removeItem(%r)" % CHAVE_DO_JOGO)
                            r.setdefault((escala, nome), []).append(self.recarregar(nav))
                            if nome == "jogo" and not nav.avaliar("'jogo' in document.documentElement.dataset"):
                                raise RuntimeError("the reload did not take the game up")
                            time.sleep(0.5)
                finally:
                    nav.parar()
        finally:
            srv.parar()
        return r

    def cpu_com_controles(self):
        """Medians of three 5 s of % of one core at rest, at the phone's
        metrics: the static page, and a game with the page's controls shown
        and taken off, in turns."""
        r = {"estatica": [], "jogo": [], "sem_controles": []}
        srv = self.servidor(self.site, "cpu-telefone")
        try:
            nav = self.navegador_de_telefone("cpu-telefone-estatica")
            try:
                nav.navegar(srv.endereco + "estatica.html")
                time.sleep(2)
                for _ in range(3):
                    r["estatica"].append(cpu_do_navegador(nav, 5))
            finally:
                nav.parar()
            nav = self.navegador_de_telefone("cpu-telefone-jogo")
            try:
                nav.navegar(srv.endereco)
                nav.esperar("window.__primeiro", "the first frame", 60)
                nav.esperar(nv.cache_com(["velmora.wasm", "img2x.dat"]), "the offline copy", 60)
                self.tocar(nav, *JOGAR)
                self.tocar(nav, *FACIL)
                nav.esperar("getComputedStyle(document.getElementById('sair-do-jogo')).display !== 'none'",
                            "Sair do jogo shown")
                time.sleep(3)
                for _ in range(3):
                    for nome, mostrar in (("jogo", ""), ("sem_controles", "none")):
                        nav.avaliar("document.getElementById('controles').style.display = %r" % mostrar)
                        time.sleep(1)
                        r[nome].append(cpu_do_navegador(nav, 5))
            finally:
                nav.parar()
        finally:
            srv.parar()
        return {k: statistics.median(v) for k, v in r.items()}


def main():
    site, nua, pasta = sys.argv[1:4]
    m = Medida(site, nua, pasta)
    print("bytes sent on a first visit, gzip as tools/servir_web.py sends it, the service worker's fetches included:")
    for escala in (1, 2):
        total, por_arquivo = m.bytes_da_primeira_visita(escala)
        detalhe = ", ".join("%s %d" % (k, v) for k, v in sorted(por_arquivo.items(), key=lambda kv: -kv[1]))
        print("  scale %d: %d bytes (%.2f MB): %s" % (escala, total, total / 1e6, detalhe))
    print("time from navigation to the first frame, medians of %d (ms):" % VEZES)
    t = m.tempos()
    for visita in (1, 2):
        jogo, bare = statistics.median(t[("jogo", visita)]), statistics.median(t[("nua", visita)])
        print("  %s visit: game %.0f, bare page %.0f: ratio %.2f   (game %s; bare %s)"
              % ("first" if visita == 1 else "second", jogo, bare, jogo / bare,
                 " ".join("%.0f" % v for v in sorted(t[("jogo", visita)])),
                 " ".join("%.0f" % v for v in sorted(t[("nua", visita)]))))
    print("CPU of all the browser's processes, % of one core:")
    c = m.cpu()
    print("  static page showing one picture, 5 s: %.1f %%; the pointer going round over it: %.1f %%"
          % (c["estatica"], c["estatica_ponteiro"]))
    for escala in (1, 2):
        print("  scale %d: title menu at rest %.1f %% (%+.1f), in a game at rest %.1f %% (%+.1f), "
              "the pointer going round in a game, no button %.1f %%, dragging a run in circles %.1f %%"
              % (escala, c[("menu", escala)], c[("menu", escala)] - c["estatica"], c[("jogo", escala)],
                 c[("jogo", escala)] - c["estatica"], c[("ponteiro", escala)], c[("arrasto", escala)]))
    t = Telefone(site, nua, pasta)
    print("a phone's page, %d x %d at %g device pixels, touch:" % TELEFONE)
    r = t.retomada()
    print("  a game kept: %d bytes, %d characters of base64 in the page's storage" % r["bytes"])
    for escala in (1, 2):
        jogo, menu = statistics.median(r[(escala, "jogo")]), statistics.median(r[(escala, "menu")])
        print("  scale %d, from a reload to the first frame, medians of %d: the kept game's table %.0f ms, "
              "the title menu %.0f ms: %+.1f %%   (table %s; menu %s)"
              % (escala, VEZES, jogo, menu, 100 * (jogo / menu - 1),
                 " ".join("%.0f" % v for v in sorted(r[(escala, "jogo")])),
                 " ".join("%.0f" % v for v in sorted(r[(escala, "menu")]))))
    c = t.cpu_com_controles()
    print("  CPU at rest, medians of three 5 s: static page %.1f %%, a game with the page's controls %.1f %% (%+.1f), "
          "the same game with them taken off %.1f %% (%+.1f)"
          % (c["estatica"], c["jogo"], c["jogo"] - c["estatica"], c["sem_controles"],
             c["sem_controles"] - c["estatica"]))
    shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
