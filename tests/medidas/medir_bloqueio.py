#!/usr/bin/python3
"""How long the page's thread is held once the first frame is out, and what a
hostile picture costs the renderer; by hand, not part of CI (run by
tests/medidas/medir_web.sh, or alone on a site tools/scripts/web.sh built,
with tests/e2e on PYTHONPATH):

- the blocked time: the long tasks (over 50 ms) in the 10 s after the first
  frame is shown (once the task that rendered it, at the first animation
  frame after the first frame put on the canvas, is over), their sum and the
  longest; and beside them the first frame's own task, which they leave out;
  for a phone held sideways (915 x 412 CSS pixels
  at 2.625 device pixels each: the 2x pictures; in WebKit, which takes a
  device pixel ratio of 2 only and no page that narrow, 1180 x 820 at 2),
  medians of 3 fresh visits.  Chromium reports long tasks itself
  (PerformanceObserver 'longtask'), at full speed and with the CPU slowed 4x
  as Lighthouse slows it for a phone (Emulation.setCPUThrottlingRate); in the
  other engines, which do not, a timer every 10 ms stands for them: a tick
  late by more than 50 ms is a task that held the thread that long (and the
  first frame's own task, from the last tick before it to its end);
- in Chromium, the renderer's peak memory (VmHWM of its processes) for a bomb
  picture: the title menu's logo replaced by a lossless WebP of a few bytes
  that declares 16383 x 16383, with the list claiming that size too, and with
  the list keeping the logo's, until the page gives its message; beside the
  site as it is.

    medir_bloqueio.py SITE PASTA_DE_TRABALHO [MOTOR...]
"""

import os
import shutil
import statistics
import sys
import time

# The browser harness, tests/e2e, is on the path medir_web.sh gives.
import imagens_trocadas  # noqa: E402
import navegador as nv  # noqa: E402

SERVIR = nv.SERVIR
VEZES = 3
JANELA = 10000        # ms after the first frame
LONGA = 50            # ms: a long task
SONDA = 10            # ms between the ticks that stand for long tasks
IMG_LOGO = 62         # the title menu's logo (constantes.h)
LADO_DA_BOMBA = 16383
# name, CSS size, device pixels to each, touch
TELEFONE = {"chromium": (915, 412, 2.625, True), "firefox": (915, 412, 2.625, True),
            "webkit": (1180, 820, 2, False)}

# In every document, first: the first frame's times, and the long tasks (or
# the ticks that stand for them), in milliseconds of the page's clock.  The
# first frame is put on the canvas, painted at the next animation frame
# (`primeiro`), in the task that renders it, and shown once that task is
# over (`mostrado`): in Chromium when a message posted from that animation
# frame comes, at which moment no task runs but the message's own; where
# ticks stand for the long tasks, at the first tick after it.  What is
# counted is the later tasks'; the first frame's own task, the one that
# rendered it, is told apart (`proprio`).
OBSERVAR = """
window.__bloqueio = {primeiro: null, mostrado: null, proprio: 0, longas: [], sonda: false};
(function () {
  var b = window.__bloqueio;
  var por = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    var r = por.apply(this, arguments);
    if (b.primeiro === null && this.canvas.id === 'tela') {
      b.primeiro = -1;
      requestAnimationFrame(function () {
        b.primeiro = performance.now();
        if (b.sonda)
          return;
        var canal = new MessageChannel();
        canal.port1.onmessage = function () {
          b.mostrado = performance.now();
        };
        canal.port2.postMessage(0);
      });
    }
    return r;
  };
  var tipos = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes || [];
  if (tipos.indexOf('longtask') >= 0) {
    new PerformanceObserver(function (l) {
      l.getEntries().forEach(function (e) {
        if (b.primeiro > 0 && e.startTime <= b.primeiro && b.primeiro <= e.startTime + e.duration)
          b.proprio = e.duration;
        b.longas.push([e.startTime, e.duration]);
      });
    }).observe({type: 'longtask', buffered: true});
    return;
  }
  b.sonda = true;
  var antes = performance.now();
  // The tick late over the first frame's animation frame stands for the
  // first frame's own task; the count starts after it.
  (function tique() {
    var agora = performance.now();
    if (b.primeiro > 0 && b.sonda === true) {
      b.sonda = 'depois';
      b.proprio = Math.max(0, agora - antes - %(sonda)d);
      b.mostrado = agora;
    } else if (agora - antes - %(sonda)d > %(longa)d) {
      b.longas.push([antes, agora - antes - %(sonda)d]);
    }
    antes = agora;
    setTimeout(tique, %(sonda)d);
  })();
})();
""" % {"sonda": SONDA, "longa": LONGA}

# The long tasks' share of the window after the first frame is shown:
# [sum, longest, how many, whether ticks stood for them, the first frame's own task].
BLOQUEIO = """
(function (janela) {
  var b = window.__bloqueio, ini = b.mostrado, fim = ini + janela, soma = 0, maior = 0, n = 0;
  b.longas.forEach(function (l) {
    var d = Math.min(fim, l[0] + l[1]) - Math.max(ini, l[0]);
    if (l[1] > %d && d > 0) {
      soma += d;
      maior = Math.max(maior, l[1]);
      n++;
    }
  });
  return [soma, maior, n, !!b.sonda, b.proprio];
})(%d)
""" % (LONGA, JANELA)


class Medida:
    def __init__(self, site, pasta):
        self.site, self.pasta, self.n = site, pasta, 0

    def pasta_nova(self, nome):
        self.n += 1
        p = os.path.join(self.pasta, "%02d-%s" % (self.n, nome))
        os.makedirs(p)
        return p

    def copia(self, nome, trocar=None):
        """The site linked into a folder of its own, but for `trocar` ({name: bytes}),
        its index.html running OBSERVAR first."""
        trocar = trocar or {}
        pasta = self.pasta_nova(nome)
        for f in os.listdir(self.site):
            base = f[:-3] if f.endswith(".gz") else f
            if base not in trocar and base != "index.html":
                os.symlink(os.path.join(self.site, f), os.path.join(pasta, f))
        for f, dados in trocar.items():
            with open(os.path.join(pasta, f), "wb") as g:
                g.write(dados)
        with open(os.path.join(self.site, "index.html"), "rb") as f:
            nv.escrever_script_de_teste(pasta, f.read(), OBSERVAR)
        return pasta

    def visita(self, motor, srv, lentidao=1):
        w, h, dpr, toque = TELEFONE[motor]
        nav = nv.abrir_navegador(motor, self.pasta_nova("%s-%dx" % (motor, lentidao)), w, h, dpr, toque)
        try:
            if lentidao != 1:
                nav.pagina("Emulation.setCPUThrottlingRate", {"rate": lentidao})
            navegar(nav, srv.endereco)
            primeiro = nav.esperar("window.__bloqueio && window.__bloqueio.mostrado", "the first frame", 180)
            nav.esperar("performance.now() > %f" % (primeiro + JANELA + 200), "10 s after the first frame", 60)
            return nav.avaliar(BLOQUEIO)
        finally:
            nav.parar()

    def bloqueio(self, motores):
        srv = nv.Servidor(SERVIR, self.copia("site"), os.path.join(self.pasta, "servidor.log"))
        try:
            for motor in motores:
                for lentidao in ((1, 4) if motor == "chromium" else (1,)):
                    r = [self.visita(motor, srv, lentidao) for _ in range(VEZES)]
                    como = "the ticks of a timer" if r[0][3] else "PerformanceObserver 'longtask'"
                    print("%-8s CPU %dx, %s: blocked %.0f ms in the 10 s after the first frame is shown "
                          "(median of %d: %s), longest task %.0f ms, %s long tasks (%s); the first frame's "
                          "own task %.0f ms (%s)"
                          % (motor, lentidao, "x".join(str(v) for v in TELEFONE[motor][:3]),
                             statistics.median(x[0] for x in r), VEZES, ", ".join("%.0f" % x[0] for x in r),
                             statistics.median(x[1] for x in r), statistics.median(x[2] for x in r), como,
                             statistics.median(x[4] for x in r), ", ".join("%.0f" % x[4] for x in r)),
                          flush=True)
        finally:
            srv.parar()

    # ------------------------------------------------------------ the bomb

    def sites_da_bomba(self):
        b = imagens_trocadas.bomba(LADO_DA_BOMBA, LADO_DA_BOMBA)
        return {"the list keeping the logo's size": imagens_trocadas.trocar_imagem(self.site, 1, IMG_LOGO, b),
                "the list claiming it": imagens_trocadas.trocar_imagem(self.site, 1, IMG_LOGO, b,
                                                                       (LADO_DA_BOMBA, LADO_DA_BOMBA)),
                "no bomb": {}}

    def memoria(self):
        for nome, trocar in self.sites_da_bomba().items():
            srv = nv.Servidor(SERVIR, self.copia("bomba", trocar), os.path.join(self.pasta_nova("servidor"), "log"))
            nav = nv.abrir_navegador("chromium", self.pasta_nova("bomba"), 800, 600, 1)
            try:
                navegar(nav, srv.endereco + "?escala=1")
                inicio = time.monotonic()
                pico, fim = 0, time.monotonic() + 120
                while time.monotonic() < fim:
                    pico = max([pico] + [hwm(p) for p in renderizadores(nav)])
                    try:
                        parte = nav.avaliar("[document.documentElement.dataset.parte, "
                                            "document.getElementById('aviso-texto').textContent]", 5)
                    except Exception:   # busy decoding: it does not answer
                        continue
                    if parte[0] in ("aviso", "jogo"):
                        break
                    time.sleep(0.05)
                time.sleep(1)
                pico = max([pico] + [hwm(p) for p in renderizadores(nav)])
                print("bomb picture, %s: the renderer's peak %.0f MB; after %.1f s the page shows %s"
                      % (nome, pico / 1024.0, time.monotonic() - inicio,
                         repr(parte[1]) if parte[0] == "aviso" else parte[0]), flush=True)
            finally:
                nav.parar()
                srv.parar()


def navegar(nav, endereco):
    """To the address, not waiting for its load, which a slowed or stuck
    renderer may take longer to fire than the driver waits."""
    if nav.motor == "chromium":
        nav.pagina("Page.navigate", {"url": endereco})
    else:
        nav.navegar(endereco)


def renderizadores(nav):
    r = []
    for p in nav.processos():
        try:
            with open("/proc/%d/cmdline" % p, "rb") as f:
                if b"--type=renderer" in f.read():
                    r.append(p)
        except OSError:
            pass
    return r


def hwm(pid):
    """The process's peak resident memory, in kB."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for linha in f:
                if linha.startswith("VmHWM:"):
                    return int(linha.split()[1])
    except OSError:
        pass
    return 0


def main():
    if len(sys.argv) < 3:
        raise SystemExit("uso: medir_bloqueio.py SITE PASTA_DE_TRABALHO [MOTOR...]")
    site, pasta = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    motores = sys.argv[3:] or list(nv.MOTORES)
    os.makedirs(pasta, exist_ok=True)
    m = Medida(site, pasta)
    try:
        m.bloqueio(motores)
        if "chromium" in motores:
            m.memoria()
    finally:
        shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
