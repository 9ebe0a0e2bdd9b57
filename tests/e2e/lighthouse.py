"""The page as the web's own yardsticks see it, on the site tools/scripts/web.sh
builds, served by tests/e2e/servir_web.py as it is, in Debian's headless
Chromium (Lighthouse drives no other engine), from where
tools/scripts/instalar_lighthouse.sh puts Lighthouse and axe-core
(--lighthouse, DIR/lighthouse); over the sessions of sessao_web.py.

    lighthouse.py lighthouse --dir build-test
"""

import json
import os
import struct
import sys
import time
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import farol  # noqa: E402
import sessao_web  # noqa: E402
from sessao_web import Pular, caso, chamada  # noqa: E402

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


def pinca(n, x, y):
    """Two fingers put at (x, y), spread apart and lifted, as a zoom is made."""
    for k in range(21):
        n.dedos({0: (x, y - 10 - 3 * k), 1: (x, y + 10 + 3 * k)})
    n.dedos({})


def conferir_zoom(s, endereco):
    n = s.navegador(915, 412, 2.625, True)
    abrir(n, endereco)
    x, y, w, h = n.avaliar("(function () { var r = document.getElementById('tela').getBoundingClientRect();"
                           " return [r.left, r.top, r.width, r.height]; })()")
    pinca(n, x + w / 2, y + h / 2)
    n.avaliar(chamada("pintado"))
    escala = n.avaliar("visualViewport.scale")
    if escala != 1:
        raise e2e.Falha("two fingers spread on the table zoomed the page to %s" % escala)
    # The felt beside the table, left of it.
    pinca(n, x / 2, y + h / 2)
    escala = n.esperar("visualViewport.scale > 1 && visualViewport.scale", "the page zoomed from the felt", ESPERA_PAGINA)
    e2e.registrar("a pinch on the table leaves the page at scale 1; on the felt it zooms to %.2f" % escala)
    s.fechar(n)


def conferir_axe(s, endereco):
    with open(os.path.join(s.args.lighthouse, "node_modules", "axe-core", "axe.min.js")) as f:
        axe = f.read()
    for nome, largura, altura, densidade, toque in PAGINAS:
        n = s.navegador(largura, altura, densidade, toque)
        abrir(n, endereco)
        n.avaliar(axe + "\n;true", ESPERA_AXE)
        violacoes = n.avaliar(chamada("axe"), ESPERA_AXE)
        if violacoes:
            raise e2e.Falha("axe finds in %s:\n  %s" % (nome, "\n  ".join(str(v) for v in violacoes)))
        e2e.registrar("axe finds nothing in", nome)
        s.fechar(n)


@caso(motores=("chromium",))
def lighthouse(s):
    """Lighthouse (farol.py) on the mobile and the desktop presets:
    accessibility, best practices and SEO at 100, every audit that costs
    points named otherwise; installable, by Chromium's own check, a manifest
    with no error and the icons an install takes; a pinch zooms the page on
    the felt and not on the table; axe-core, every rule of it, in a desktop's
    window and on a phone held upright and sideways.

    Lighthouse 12.2.3 (over `farol.py`) on the site as
    `tests/e2e/servir_web.py` serves it, on its mobile and desktop presets,
    each run in a fresh browser, scores accessibility, best practices and SEO
    at 100 (any audit that costs points is named); Chromium's installability
    check reports no error, the manifest parses with none, its icons are the
    sizes they say, one of 512 pixels for any use and one maskable and opaque,
    and the `apple-touch-icon` is an opaque 180 by 180 picture; on a phone's
    page two fingers spread on the felt zoom the page and on the table do not;
    and axe-core, every rule (its best practices too, which Lighthouse leaves
    out), finds nothing on the title menu in a 1280 by 720 window and on a
    phone held sideways and upright. `tools/scripts/instalar_lighthouse.sh`
    (which `test.sh` runs) installs Lighthouse first. Performance, which hangs
    on the machine's load, is measured instead
    (`tests/medidas/medir_lighthouse.py`)."""
    if s.args.motor != "chromium":
        raise Pular("Lighthouse drives Chromium only")
    farol.programa(s.args.lighthouse)
    srv = s.servir(s.args.site)
    conferir_notas(s.args.lighthouse, srv.endereco, s.pasta)
    n = s.navegador(1280, 720, densidade=1)
    conferir_instalavel(n, srv.endereco)
    s.fechar(n)
    conferir_zoom(s, srv.endereco)
    conferir_axe(s, srv.endereco)


if __name__ == "__main__":
    sessao_web.principal(1500)
