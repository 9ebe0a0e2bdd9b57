#!/usr/bin/python3
"""A phone's page, measured in Debian's headless Chromium (run by
tests/medidas/medir_web.sh, not part of CI), 915 x 412 at 2.625 device pixels, touch:

- the time from a reload to the first frame with a game kept (its table)
  beside the same with none (the title menu), medians of 9 at both scales, in
  one browser whose offline copy is made;
- the bytes kept for a game;
- the CPU at rest in a game, with the page's controls shown and then taken
  off, beside a static page at the same metrics (medians of three 5 s).

    medir_telefone.py SITE PASTA_DE_TRABALHO     (SITE with estatica.html, as medir_web.sh makes it)
"""

import base64
import os
import shutil
import statistics
import sys
import time

# medir_web beside this; the browser harness, tests/e2e, on the path medir_web.sh gives.
import medir_web as mw  # noqa: E402
import navegador as nv  # noqa: E402

TELEFONE = (915, 412, 2.625)
VEZES = 9
CHAVE_DO_JOGO = "velmora-jogo"   # where the page keeps the game (pagina/guarda.js)


class Telefone(mw.Medida):
    def __init__(self, site, pasta):
        os.makedirs(pasta)
        nua = os.path.join(pasta, "nua")
        os.makedirs(nua)
        super().__init__(site, nua, pasta)

    def navegador_de_telefone(self, nome):
        return nv.abrir_navegador("chromium", self.pasta_nova(nome), TELEFONE[0], TELEFONE[1], TELEFONE[2], toque=True)

    def tocar(self, nav, x, y):
        nav.dedos({0: self.ponto(nav, x, y)})
        nav.dedos({})
        time.sleep(0.5)

    def recarregar(self, nav):
        nav.recarregar()
        return nav.esperar("window.__primeiro", "the first frame", 60)

    def retomada(self):
        """{(scale, 'jogo' or 'menu'): [ms]} from a reload to its first frame, a
        game kept and none; and the bytes kept for a game."""
        r = {}
        srv = self.servidor(self.medido, "retomada")
        try:
            for escala in (1, 2):
                nav = self.navegador_de_telefone("retomada-%d" % escala)
                try:
                    nav.navegar(srv.endereco + "?escala=%d" % escala)
                    nav.esperar("window.__primeiro", "the first frame", 60)
                    nav.esperar(nv.cache_com(["velmora.wasm"] + self.pedacos(escala)), "the offline copy", 60)
                    self.tocar(nav, *mw.JOGAR)
                    self.tocar(nav, *mw.FACIL)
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
                time.sleep(mw.ASSENTAR)
                for _ in range(3):
                    r["estatica"].append(nav.cpu(5))
            finally:
                nav.parar()
            nav = self.navegador_de_telefone("cpu-telefone-jogo")
            try:
                nav.navegar(srv.endereco)
                nav.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame", 60)
                nav.esperar(nv.cache_com(["velmora.wasm"] + self.pedacos(2)), "the offline copy", 60)
                self.tocar(nav, *mw.JOGAR)
                self.tocar(nav, *mw.FACIL)
                nav.esperar("getComputedStyle(document.getElementById('sair-do-jogo')).display !== 'none'",
                            "Sair do jogo shown")
                time.sleep(mw.ASSENTAR)
                for _ in range(3):
                    for nome, mostrar in (("jogo", ""), ("sem_controles", "none")):
                        nav.avaliar("document.getElementById('controles').style.display = %r" % mostrar)
                        time.sleep(1)
                        r[nome].append(nav.cpu(5))
            finally:
                nav.parar()
        finally:
            srv.parar()
        return {k: statistics.median(v) for k, v in r.items()}


def main():
    site, pasta = sys.argv[1:3]
    t = Telefone(site, pasta)
    print("a phone's page, %d x %d at %g device pixels, touch (Chromium):" % TELEFONE)
    r = t.retomada()
    print("  a game kept: %d bytes, %d characters of base64 in the page's storage" % r["bytes"])
    for escala in (1, 2):
        jogo, menu = statistics.median(r[(escala, "jogo")]), statistics.median(r[(escala, "menu")])
        print("  scale %d, from a reload to the first frame, medians of %d: the kept game's table %.0f ms, "
              "the title menu %.0f ms: %+.1f %%   (table %s; menu %s)"
              % (escala, VEZES, jogo, menu, 100 * (jogo / menu - 1),
                 " ".join("%.0f" % v for v in sorted(r[(escala, "jogo")])),
                 " ".join("%.0f" % v for v in sorted(r[(escala, "menu")]))), flush=True)
    c = t.cpu_com_controles()
    print("  CPU at rest, medians of three 5 s: static page %.1f %%, a game with the page's controls %.1f %% (%+.1f), "
          "the same game with them taken off %.1f %% (%+.1f)"
          % (c["estatica"], c["jogo"], c["jogo"] - c["estatica"], c["sem_controles"],
             c["sem_controles"] - c["estatica"]))
    shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    main()
