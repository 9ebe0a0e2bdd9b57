"""The page as the web's own yardsticks see it, on the site tools/scripts/web.sh
builds, served by tests/e2e/servir_web.py as it is, in Debian's headless Chromium:

- Lighthouse (farol.py) on the mobile and the desktop presets: accessibility,
  best practices and SEO at 100, with every audit that costs points named
  otherwise (performance hangs on the machine's load: tests/medidas/medir_lighthouse.py
  measures it);
- installable: Chromium's own check reports no error, the manifest parses
  with none, and its icons are what an install takes (a 512 pixel one, a
  maskable one, opaque); the page's apple-touch-icon is opaque and 180 pixels;
- zoom: on a phone's page two fingers spread on the felt zoom the page, and
  on the table do not (the canvas takes every touch for the game);
- axe-core, every rule of it (best practices too, which Lighthouse leaves
  out: a heading, every part of the page in a landmark), on the title menu
  in a desktop's window and on a phone held upright and sideways.

    lighthouse.py --site build-web/site --servir tests/e2e/servir_web.py --lighthouse build-test/lighthouse
"""

import argparse
import json
import os
import shutil
import signal
import struct
import sys
import tempfile
import time
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import farol  # noqa: E402
import navegador as nv  # noqa: E402

EXIGIDAS = ("accessibility", "best-practices", "seo")
# The pages axe looks at: a desktop's window, a phone sideways and upright.
PAGINAS = (("a 1280 x 720 window", 1280, 720, 1, False),
           ("a phone sideways", 915, 412, 2.625, True),
           ("a phone upright", 412, 915, 2.625, True))
# What Chromium says when it has installed nothing yet to check: waited out.
ESPERA_INSTALAVEL = 90
# Seconds for a page to load, and for axe to look at it, on a busy machine.
ESPERA_PAGINA = 120
ESPERA_AXE = 300


def abrir(n, endereco):
    """The page opened and at its title menu, waited for as long as a busy
    machine may take (the driver's own waits are shorter)."""
    n.eventos = []
    n.pagina("Page.navigate", {"url": endereco}, ESPERA_PAGINA)
    n.esperar_evento("Page.loadEventFired", ESPERA_PAGINA)
    n.esperar("document.documentElement.dataset.parte === 'jogo'", "the title menu", ESPERA_PAGINA)


def conferir_notas(pasta_lighthouse, endereco, pasta):
    for preset in farol.PRESETS:
        relatorio = farol.rodar(pasta_lighthouse, endereco, preset, EXIGIDAS,
                                os.path.join(pasta, "lighthouse-%s.json" % preset))
        notas = farol.notas(relatorio)
        e2e.registrar("Lighthouse %s (%s):" % (relatorio["lighthouseVersion"], preset), notas)
        baixas = [c for c in EXIGIDAS if notas.get(c) != 100]
        if baixas:
            raise e2e.Falha("Lighthouse's %s preset scores %s; what costs points:\n  %s"
                            % (preset, notas, "\n  ".join(f for c in baixas for f in farol.faltas(relatorio, c))))


def png(endereco):
    """(width, height, opaque) of the PNG the server sends at `endereco`."""
    with urllib.request.urlopen(endereco, timeout=30) as r:
        dados = r.read()
    if dados[:8] != b"\x89PNG\r\n\x1a\n" or dados[12:16] != b"IHDR":
        raise e2e.Falha("%s is not a PNG" % endereco)
    largura, altura, _, tipo = struct.unpack(">IIBB", dados[16:26])
    # Colour types 0 and 2 (grey, RGB) have no alpha; a tRNS chunk would give them one.
    return largura, altura, tipo in (0, 2) and b"tRNS" not in dados


def conferir_instalavel(n, endereco):
    abrir(n, endereco)
    # The page links its manifest once it has shown its first frame and rests.
    n.esperar("document.querySelector('link[rel=\"manifest\"]') !== null", "the manifest linked", ESPERA_PAGINA)
    fim = time.monotonic() + ESPERA_INSTALAVEL
    while True:
        erros = n.instalabilidade()
        if not erros:
            break
        if time.monotonic() >= fim:
            raise e2e.Falha("the installability check reports %s" % erros)
        time.sleep(0.5)
    manifesto = n.pagina("Page.getAppManifest")
    if manifesto.get("errors"):
        raise e2e.Falha("the manifest %s has errors: %s" % (manifesto.get("url"), manifesto["errors"]))
    icones = json.loads(manifesto["data"])["icons"]
    base = manifesto["url"]
    vistos = []
    for i in icones:
        largura, altura, opaco = png(urllib.parse.urljoin(base, i["src"]))
        if i["sizes"] != "%dx%d" % (largura, altura):
            raise e2e.Falha("the manifest's icon %s says %s, but is %d x %d" % (i["src"], i["sizes"], largura, altura))
        if "maskable" in i.get("purpose", "any").split() and not opaco:
            raise e2e.Falha("the maskable icon %s is not opaque: a mask would show through it" % i["src"])
        vistos.append((i["src"], i["sizes"], i.get("purpose", "any"), "opaque" if opaco else "with alpha"))
    if not any("maskable" in i.get("purpose", "").split() and i["sizes"] == "512x512" for i in icones) or \
            not any("any" in i.get("purpose", "any").split() and i["sizes"] == "512x512" for i in icones):
        raise e2e.Falha("the manifest names no 512 pixel icon for any use and maskable: %s" % vistos)
    toque = n.avaliar("(function () { var l = document.querySelector('link[rel=\"apple-touch-icon\"]');"
                      " return l ? [l.href, l.sizes.value] : null; })()")
    if toque is None or png(toque[0]) != (180, 180, True) or toque[1] != "180x180":
        raise e2e.Falha("the apple-touch-icon is %s, not an opaque 180 x 180 picture" % (toque and (toque, png(toque[0]))))
    e2e.registrar("installable, with the icons", vistos, "and the apple-touch-icon", toque)


# After the browser has painted twice more: what input came before it is applied.
PINTADO = "new Promise(function (f) { requestAnimationFrame(function () { requestAnimationFrame(function () { f(true); }); }); })"


def pinca(n, x, y):
    """Two fingers put at (x, y), spread apart and lifted, as a zoom is made."""
    for k in range(21):
        n.dedos({0: (x, y - 10 - 3 * k), 1: (x, y + 10 + 3 * k)})
    n.dedos({})


def conferir_zoom(pasta, endereco):
    n = nv.abrir_navegador("chromium", pasta, 915, 412, 2.625, True)
    try:
        abrir(n, endereco)
        x, y, w, h = n.avaliar("(function () { var r = document.getElementById('tela').getBoundingClientRect();"
                               " return [r.left, r.top, r.width, r.height]; })()")
        pinca(n, x + w / 2, y + h / 2)
        n.avaliar(PINTADO)
        escala = n.avaliar("visualViewport.scale")
        if escala != 1:
            raise e2e.Falha("two fingers spread on the table zoomed the page to %s" % escala)
        # The felt beside the table, left of it.
        pinca(n, x / 2, y + h / 2)
        escala = n.esperar("visualViewport.scale > 1 && visualViewport.scale", "the page zoomed from the felt", ESPERA_PAGINA)
        e2e.registrar("a pinch on the table leaves the page at scale 1; on the felt it zooms to %.2f" % escala)
    finally:
        n.parar()


# Every rule of axe, on the page as it is.
AXE = """
axe.run(document, {resultTypes: ['violations']}).then(function (r) {
  return r.violations.map(function (v) {
    return [v.id, v.impact, v.help, v.nodes.map(function (n) { return n.html.slice(0, 120); })];
  });
})
"""


def conferir_axe(pasta, pasta_lighthouse, endereco):
    with open(os.path.join(pasta_lighthouse, "node_modules", "axe-core", "axe.min.js")) as f:
        axe = f.read()
    for k, (nome, largura, altura, densidade, toque) in enumerate(PAGINAS):
        perfil = os.path.join(pasta, "chromium-axe-%d" % k)
        os.mkdir(perfil)
        n = nv.abrir_navegador("chromium", perfil, largura, altura, densidade, toque)
        try:
            abrir(n, endereco)
            n.avaliar(axe + "\n;true", ESPERA_AXE)
            violacoes = n.avaliar(AXE, ESPERA_AXE)
            if violacoes:
                raise e2e.Falha("axe finds in %s:\n  %s" % (nome, "\n  ".join(str(v) for v in violacoes)))
            e2e.registrar("axe finds nothing in", nome)
        finally:
            n.parar()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--site", required=True, help="the folder tools/scripts/web.sh built, build-web/site")
    p.add_argument("--servir", required=True, help="tests/e2e/servir_web.py")
    p.add_argument("--lighthouse", required=True, help="where tools/scripts/instalar_lighthouse.sh installed Lighthouse")
    a = p.parse_args()
    if not os.path.isfile(os.path.join(a.site, "velmora.wasm")):
        e2e.registrar("FAILED: no velmora.wasm in %s: run tools/scripts/web.sh first" % a.site)
        return 1

    def interrompido(numero, _quadro):
        raise e2e.Falha("interrupted by signal %d" % numero)
    signal.signal(signal.SIGTERM, interrompido)
    signal.signal(signal.SIGINT, interrompido)
    inicio = time.monotonic()
    pasta = tempfile.mkdtemp(prefix="velmora-lighthouse-")
    srv, n, ok = None, None, False
    try:
        farol.programa(os.path.abspath(a.lighthouse))
        srv = nv.Servidor(os.path.abspath(a.servir), os.path.abspath(a.site), os.path.join(pasta, "servidor.log"))
        conferir_notas(os.path.abspath(a.lighthouse), srv.endereco, pasta)
        perfil = os.path.join(pasta, "chromium")
        os.mkdir(perfil)
        n = nv.abrir_navegador("chromium", perfil, 1280, 720)
        conferir_instalavel(n, srv.endereco)
        n.parar()
        n = None
        perfil = os.path.join(pasta, "chromium-zoom")
        os.mkdir(perfil)
        conferir_zoom(perfil, srv.endereco)
        conferir_axe(pasta, os.path.abspath(a.lighthouse), srv.endereco)
        ok = True
    except e2e.Falha as e:
        e2e.registrar("FAILED:", e)
    finally:
        if n is not None:
            n.parar()
        if srv is not None:
            srv.parar()
        if ok:
            shutil.rmtree(pasta, ignore_errors=True)
        else:
            e2e.registrar("kept the reports and logs in", pasta)
    if not ok:
        return 1
    e2e.registrar("passed in %.1f s" % (time.monotonic() - inicio))
    return 0


if __name__ == "__main__":
    sys.exit(main())
