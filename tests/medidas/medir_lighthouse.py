#!/usr/bin/python3
"""Measures the page with Lighthouse (not a test: its performance hangs on the
machine's load), as a browser's first visit to the site served by
tests/e2e/servir_web.py: on the mobile preset (a phone, its CPU slowed 4x and a
slow 4G network simulated) and on the desktop one, each run in a fresh
Chromium, the medians of three runs of the four scores (performance,
accessibility, best practices, SEO), the total blocking time, the largest
contentful paint, the first contentful paint and the speed index.  The
performance score to reach on the mobile preset is 95.

    tests/medidas/medir_lighthouse.py [--rodadas N] [--lighthouse PASTA] [SITE]

SITE: build-web/site by default (tools/scripts/web.sh builds it); PASTA: where
tools/scripts/instalar_lighthouse.sh installs Lighthouse (build-test/lighthouse, which
this script installs when it is not there).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(os.path.dirname(AQUI))
E2E = os.path.join(RAIZ, "tests", "e2e")
sys.path.insert(0, E2E)
import apoio_e2e as e2e  # noqa: E402
import farol  # noqa: E402
import navegador as nv  # noqa: E402

# The timings reported beside the scores: Lighthouse's audit, its unit.
TEMPOS = (("total-blocking-time", "total blocking time"), ("largest-contentful-paint", "largest contentful paint"),
          ("first-contentful-paint", "first contentful paint"), ("speed-index", "speed index"))
META_DESEMPENHO_CELULAR = 95


def mediana(valores):
    v = [x for x in valores if x is not None]
    return statistics.median(v) if len(v) == len(valores) else None


def main():
    p = argparse.ArgumentParser(description="Mede a pagina com o Lighthouse (medianas de tres rodadas).")
    p.add_argument("site", nargs="?", default=os.path.join(RAIZ, "build-web", "site"))
    p.add_argument("--rodadas", type=int, default=3)
    p.add_argument("--lighthouse", default=os.path.join(RAIZ, "build-test", "lighthouse"))
    a = p.parse_args()
    a.lighthouse = os.path.abspath(a.lighthouse)
    if not os.path.isfile(os.path.join(a.site, "velmora.wasm")):
        print("no velmora.wasm in %s: run tools/scripts/web.sh first" % a.site, file=sys.stderr)
        return 1
    subprocess.run([os.path.join(RAIZ, "tools", "scripts", "instalar_lighthouse.sh"), a.lighthouse], check=True)
    pasta = tempfile.mkdtemp(prefix="velmora-medir-lighthouse-")
    srv = nv.Servidor(os.path.join(E2E, "servir_web.py"), os.path.abspath(a.site), os.path.join(pasta, "servidor.log"))
    linhas = []
    try:
        for preset in farol.PRESETS:
            rodadas = []
            for k in range(a.rodadas):
                r = farol.rodar(a.lighthouse, srv.endereco, preset, farol.CATEGORIAS,
                                os.path.join(pasta, "%s-%d.json" % (preset, k)))
                notas = farol.notas(r)
                tempos = {t: r["audits"][t].get("numericValue") for t, _ in TEMPOS}
                rodadas.append((notas, tempos))
                e2e.registrar(preset, "run", k + 1, notas, {t: round(v) for t, v in tempos.items() if v is not None},
                              r.get("runWarnings") or "")
            linha = ["%s (medians of %d)" % (preset, a.rodadas)]
            for c in farol.CATEGORIAS:
                m = mediana([n[c] for n, _ in rodadas])
                linha.append("%s %s" % (c, "none" if m is None else "%g" % m))
            for t, nome in TEMPOS:
                m = mediana([tp[t] for _, tp in rodadas])
                linha.append("%s %s" % (nome, "none" if m is None else "%.0f ms" % m))
            if preset == "mobile":
                m = mediana([n["performance"] for n, _ in rodadas])
                linha.append("performance target %d: %s" % (META_DESEMPENHO_CELULAR,
                                                             "met" if m is not None and m >= META_DESEMPENHO_CELULAR
                                                             else "not met"))
            linhas.append(linha)
    finally:
        srv.parar()
        shutil.rmtree(pasta, ignore_errors=True)
    print()
    for linha in linhas:
        print(linha[0] + ":\n  " + "\n  ".join(linha[1:]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
