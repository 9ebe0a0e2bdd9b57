"""The web version in a browser, played as a player would: the site
tools/scripts/web.sh builds (--site), served by tests/e2e/servir_web.py, each case in a
browser of the engine named (--motor: chromium, firefox or webkit, the drivers
of navegador.py), a server and a scratch folder of its own.  What is compared
is what the page shows: the canvas's pixels (getImageData), equal to the frames
compor_mesa composes (with musl's rand(), --rand-musl, the page's clock fixed
so the deal is known), the page's text and the program's exit status as the
page records it; and, at the end of every case, in every engine, that no page
threw an error the page did not catch, left a promise's rejection unhandled or
broke its own Content-Security-Policy (the test's script in the page records
them, navegador.ESPIAO).  Where an engine cannot do a part of a case here, that
part is skipped and the log says why; a case whose whole point it cannot do
ends with status 77 (ctest's SKIP_RETURN_CODE) and the reason.

  quadros     the title menu, Jogar held, the level choice, Dificil held, the
              deal, a drag with "Movimento Possivel.", the accepted drop, a
              refused drop, ESC; then a column emptied by play and the stock
              warning; on the title menu and in the deal, every picture come,
              the program at rest (a heartbeat's few timers, not one a tick)
  fins        251 drops of a card back on its own column: the lost screen; its
              Jogar, an easy deal the search wins, played to the won screen;
              Sair: the end page, status 0
  2x_<caso>   <caso> at scale 2: device pixel ratio 2, the 2x pictures made
              of the pixel-doubled img.dat, every frame the pixel-doubled frame
  toque       by touch alone, the page as a phone's: Jogar tapped, a finger
              slid from Dificil onto Medio, a run dragged and dropped while a
              second finger lies on the stock (ignored), a stock tap; upright,
              the line to turn it (skipped where the engine sends no touch)
  ajuste      a 1280 x 720 window: the canvas 960 x 720 and centred; the page
              asks for its own files only, under a policy that says so, and has
              nothing to scroll, select or open a menu on; a press at
              the page position of a card (1.2 page pixels to a game pixel)
              picks that card; a resize and a turn to portrait are followed
  offline     after the first visit the service worker holds the program and
              every piece of the scale used, and none of the other; with the
              server stopped a reload plays, and a page asking for the 2x
              pictures, not kept, plays with the 1x ones; a newer worker
              deletes the older caches; the installability check reports no
              error (where the engine has one)
  falhas      the title menu's piece missing from the site, a picture of it
              that does not decode, a picture of the level choice's that does
              not: the check's message for that entry on the page, status -1;
              ESC leaves a game; Sair gives the end page, Jogar de novo the
              title menu; a browser without WebAssembly gets a message
  rede        a network that misbehaves (tests/e2e/servidor_com_falhas.py): a
              piece cut off once is fetched again and the game plays; cut off
              twice, a message and Tentar de novo, which goes on; a piece that
              stalls shows its progress over the last frame while the screen
              waits for it, then after 15 s a message, and Tentar de novo goes
              on to that screen
  imagens_iguais every one of the 73 pictures, as the page decodes it for the
              program, equals the picture the desktop loads from img.dat, and
              from img2x.dat at scale 2; each decoded in the page's worker,
              none on the page's thread; with no worker, on the page's
              thread one a task
  recusadas   a bomb picture (a few bytes declaring 16383 x 16383), as the
              list says it or not, and inside a canvas of the logo's size, a
              picture placed past its piece's end, a list with no pieces, a
              piece longer than listed: the check's message, Tentar de novo,
              and no decode begun for what is refused
  escala_1024 fresh browsers (a new profile each) at a 1024 x 768 page,
              device pixel ratio 1, choose the 2x pictures every time: the
              canvas, 1024 CSS pixels wide, covers 1.28 device pixels a pixel
              of the game
  uma_busca   on a first visit the page fetches velmora.wasm once (the server's
              log, the service worker's own fetches told apart by their
              Referer), and once on a second visit (its Resource Timing)
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import derrota  # noqa: E402
import datafile_plano  # noqa: E402
import dobrar_imagens  # noqa: E402
import imagens_trocadas  # noqa: E402
import lista_de_imagens as lista  # noqa: E402
import mensagens  # noqa: E402
import navegador as nv  # noqa: E402
import partida  # noqa: E402
import vitoria  # noqa: E402

JOGAR, SAIR = (320, 420), (320, 470)
DIFICIL, MEDIO, FACIL = (400, 130), (400, 225), (400, 315)
ESTOQUE = (700, 530)
JOGAR_PERDEU, JOGAR_GANHOU, SAIR_GANHOU = (390, 342), (190, 170), (190, 255)
STATUS = (20, 505, 200, 40)          # message, points and moves on the panel
CONTADORES = (20, 520, 200, 24)      # points and moves
MONTE = (620, 490, 140, 85)          # the stock piles
PERMITIDAS = 250
NIVEL_DIFICIL, NIVEL_MEDIO, NIVEL_FACIL = 1, 2, 3
IMG_LOGO, IMG_TITULO_NIVEL = 62, 69  # datafile entries (constantes.h)

# In every document of a case's site, in the test's script: Date.now, which
# the program's time() reads, answers the clock the test sets
# (window.__velmora_tempo, in seconds).
RELOGIO = """
(function () {
  var real = Date.now.bind(Date);
  Date.now = function () {
    return typeof window.__velmora_tempo === 'number' ? window.__velmora_tempo * 1000 : real();
  };
})();
"""
# The timers the program sets (from velmora.js, where its sleeps are), counted:
# at rest it sleeps until the page's next event or its heartbeat, twice a
# second, while one woken at every tick of its 60 Hz clock sets a timer at each.
# A driver's own (WebKit's sets one for every script it runs) are not counted.
RELOGIOS = """
(function () {
  var original = window.setTimeout;
  window.__velmora_relogios = 0;
  window.setTimeout = function () {
    if (/velmora\\.js/.test(new Error().stack || ''))
      window.__velmora_relogios++;
    return original.apply(window, arguments);
  };
})();
"""
# At rest, over 2 s of the page's clock: some 8 timers (two a heartbeat).
RELOGIOS_EM_REPOUSO = 30
# And in a site standing for a browser without WebAssembly.
SEM_WEBASSEMBLY = "delete window.WebAssembly;\n"

# A case's whole point that its engine cannot do.
PULAR = 77


class Pular(Exception):
    pass

# The test's eyes in the page, in the test's script: expected frames kept there
# and compared with the canvas there, so that each look costs no transfer of the
# whole canvas.  The test's script keeps a copy of what the program puts on
# the canvas, made as it puts it: the waits for a change or for rest (firma)
# look at it, and so does a wait for a frame until the copy shows it, when the
# canvas's own pixels are read and compared.  Reading the canvas back costs
# Firefox here about 30 ms at 800 x 600 and 100 ms at 1600 x 1200, whatever
# the rectangle read, and a game's end waits for rest some thousand times.
OLHOS = """
window.__vt = {
  esperadas: {},
  sombra: null,
  copiar: function (t, imagem, x, y) {
    var s = this.sombra;
    if (!s || s.w !== t.width || s.h !== t.height) {
      // Begun from what the canvas holds, whatever was put on it before.
      s = this.sombra = {w: t.width, h: t.height, px: this.pixels(0, 0, t.width, t.height)};
      return;
    }
    var x0 = Math.max(0, x), x1 = Math.min(s.w, x + imagem.width);
    for (var j = Math.max(0, y); j < Math.min(s.h, y + imagem.height) && x0 < x1; j++)
      s.px.set(imagem.data.subarray(4 * ((j - y) * imagem.width + x0 - x), 4 * ((j - y) * imagem.width + x1 - x)),
               4 * (j * s.w + x0));
  },
  // A frame comes in pieces, not in one script of megabytes (WebKit's web
  // process once crashed on a game's end sent whole 2x frames); the page
  // keeps the last few.
  reservar: function (k, n) {
    var chaves = Object.keys(this.esperadas);
    for (var i = 0; i < chaves.length - 6; i++) delete this.esperadas[chaves[i]];
    this.esperadas[k] = new Uint8Array(n);
    return true;
  },
  guardar: function (k, pos, b64) {
    var s = atob(b64), a = this.esperadas[k];
    for (var i = 0; i < s.length; i++) a[pos + i] = s.charCodeAt(i);
    return true;
  },
  pixels: function (x, y, w, h) {
    var t = document.getElementById('tela');
    return t.getContext('2d').getImageData(x, y, w, h).data;
  },
  // The canvas's own pixels against frame k, read back only once the copy
  // of what was put on it shows the frame.
  comparar: function (k, w, h) {
    var t = document.getElementById('tela'), s = this.sombra;
    if (document.documentElement.dataset.parte !== 'jogo' || t.width !== w || t.height !== h)
      return {n: -1, w: t.width, h: t.height, parte: document.documentElement.dataset.parte};
    if (s && s.w === w && s.h === h) {
      var r = this.diferencas(s.px, k, w);
      if (r.n !== 0)
        return r;
    }
    return this.diferencas(this.pixels(0, 0, w, h), k, w);
  },
  diferencas: function (d, k, w) {
    var e = this.esperadas[k], n = 0, ex = [];
    for (var i = 0, j = 0; i < d.length; i += 4, j += 3)
      if (d[i] !== e[j] || d[i + 1] !== e[j + 1] || d[i + 2] !== e[j + 2]) {
        if (ex.length < 5) ex.push([(i / 4) % w, Math.floor(i / 4 / w), [d[i], d[i + 1], d[i + 2]], [e[j], e[j + 1], e[j + 2]]]);
        n++;
      }
    return {n: n, ex: ex};
  },
  firma: function (x, y, w, h) {
    var t = document.getElementById('tela'), s = this.sombra, f = 2166136261;
    if (!s || s.w !== t.width || s.h !== t.height)
      s = {w: w, px: this.pixels(x, y, w, h)}, x = y = 0;
    for (var j = y; j < y + h; j++)
      for (var i = 4 * (j * s.w + x), fim = i + 4 * w; i < fim; i++) f = Math.imul(f ^ s.px[i], 16777619);
    return f >>> 0;
  },
  foto: function () {
    var t = document.getElementById('tela'), d = this.pixels(0, 0, t.width, t.height), s = '';
    for (var i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
    return [t.width, t.height, btoa(s)];
  },
  tela: function () {
    var r = document.getElementById('tela').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  },
};
(function () {
  var por = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (imagem, x, y) {
    var r = por.apply(this, arguments);
    if (arguments.length === 3)
      window.__vt.copiar(this.canvas, imagem, x, y);
    return r;
  };
})();
"""


# The tree this file is in.
RAIZ = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

PEDACO = 3 << 18   # bytes of a frame sent at a time: 1 MiB of base64

# The pictures of the site: their pieces, named after the scale and the screen
# (img-1x-menu.bin...), and the list the page reads them by.
LISTA = lista.LISTA
lista_de_imagens = lista.ler


def eh_das_imagens(nome):
    return nome == LISTA or re.fullmatch(r"img-[12]x-[a-z]+\.bin", nome) is not None


pedacos_da_escala = lista.pedacos


def argumentos():
    p = argparse.ArgumentParser()
    p.add_argument("caso")
    p.add_argument("--site", default=os.path.join(RAIZ, "build-web", "site"),
                   help="the folder tools/scripts/web.sh built (build-web/site of this tree)")
    p.add_argument("--dir", required=True, help="the native tree whose img.dat the site holds")
    p.add_argument("--compor", help="compor_mesa executable (DIR/tests/compor_mesa)")
    p.add_argument("--servir", default=nv.SERVIR, help="the web server (tests/e2e/servir_web.py)")
    p.add_argument("--selar", default=os.path.join(RAIZ, "tools", "build", "selar_site.py"),
                   help="the site's sealer (tools/build/selar_site.py)")
    p.add_argument("--pedacos", help="pedacos_web executable, which packs the browser's pictures (DIR/pedacos_web)")
    p.add_argument("--motor", default="chromium", choices=nv.MOTORES, help="the browser engine")
    a = p.parse_args()
    # What the native tree builds, where it builds it.
    a.compor = a.compor or os.path.join(a.dir, "tests", "compor_mesa")
    a.pedacos = a.pedacos or os.path.join(a.dir, "pedacos_web")
    for nome in ("site", "dir", "compor", "servir", "selar", "pedacos"):
        setattr(a, nome, os.path.abspath(getattr(a, nome)))
    return a


class Sessao:
    """One case: its servers, browsers and scratch folder, all ended whatever
    happens; the frames it expects, composed at the case's scale."""

    def __init__(self, args):
        self.args = args
        self.escala = args.escala
        self.img = os.path.join(args.dir, "img.dat")
        self.pasta = tempfile.mkdtemp(prefix="velmora-web-%s-" % args.caso)
        self.servidores, self.navegadores = [], []
        self.conferidos = set()
        self.abertos = 0
        self.compostas = {}
        self.ok = False

    def __enter__(self):
        if not os.path.isfile(os.path.join(self.args.site, "velmora.wasm")):
            raise e2e.Falha("no velmora.wasm in %s: run tools/scripts/web.sh first" % self.args.site)
        feita = os.path.join(self.args.dir, "web", LISTA)
        with open(feita, "rb") as f, open(os.path.join(self.args.site, LISTA), "rb") as g:
            if f.read() != g.read():
                raise e2e.Falha("the site's pictures are not those made of %s: build it with tools/scripts/web.sh --imagens %s"
                                % (self.img, self.img))
        self.lista = lista_de_imagens(self.args.site)
        return self

    def __exit__(self, tipo, valor, tb):
        for n in self.navegadores:
            if tipo is not None and tipo is not Pular:
                self.mostrar_anotado(n)
            n.parar()
        for s in self.servidores:
            s.parar()
        if (tipo is None and self.ok) or tipo is Pular:
            shutil.rmtree(self.pasta, ignore_errors=True)
        else:
            e2e.registrar("kept pictures and logs in", self.pasta)
        return False

    def conferir_anotado(self, n=None):
        """No page of the case (of browser `n`, or of every browser still open)
        threw an error it did not catch, left a rejection unhandled or broke its
        policy, as the test's script in it recorded."""
        for nav in [n] if n else self.navegadores:
            if nav.pasta in self.conferidos:
                continue
            faltas = [a for a in nav.anotado() if a[0] in nv.FALTAS]
            if faltas:
                raise e2e.Falha("in %s the page had %s" % (nav.motor, faltas))
            self.conferidos.add(nav.pasta)
        e2e.registrar("no page error, unhandled rejection or policy violation in", self.args.motor)

    def mostrar_anotado(self, n):
        try:
            anotado = ["%s: %s (%s)" % tuple(a) for a in n.anotado()]
        except Exception as e:   # the page may be gone with what failed
            anotado = ["(not read: %s)" % e]
        e2e.registrar("what the test's script in the page recorded:\n  " + "\n  ".join(anotado[-30:]))
        if n.console:
            e2e.registrar("the browser's console:\n  " + "\n  ".join(n.console[-30:]))

    # ------------------------------------------------------------ sites, servers, browsers

    def site(self, nome, trocar=None, extra="", primeiro=True):
        """A folder of its own holding the site's files (linked), but for those
        in `trocar`: {name: bytes, or None for none}; the compressed copy of a
        file changed goes with it.  Its index.html runs the test's script
        (the recorder, the clock, the eyes, then `extra`) first, or last.  At scale 2
        the pictures are made of the pixel-doubled img.dat, but where `trocar`
        names a picture piece or the list."""
        trocar = dict(trocar or {})
        trocar.setdefault("index.html", None)
        if self.escala == 2 and not any(eh_das_imagens(n) for n in trocar):
            trocar.update(self.imagens_dobradas())
        pasta = os.path.join(self.pasta, nome)
        os.mkdir(pasta)
        for arquivo in sorted(os.listdir(self.args.site)):
            base = arquivo[:-3] if arquivo.endswith(".gz") else arquivo
            if base in trocar:
                continue
            os.symlink(os.path.join(self.args.site, arquivo), os.path.join(pasta, arquivo))
        for arquivo, dados in trocar.items():
            if dados is not None:
                with open(os.path.join(pasta, arquivo), "wb") as f:
                    f.write(dados)
        with open(os.path.join(self.args.site, "index.html"), "rb") as f:
            nv.escrever_script_de_teste(pasta, f.read(), RELOGIO + RELOGIOS + OLHOS + extra, primeiro)
        return pasta

    def imagens_dobradas(self):
        """{name: bytes} of the pieces and their list made (quickly, by
        pedacos_web --rapido) of img.dat and of the pixel-doubled img.dat as
        img2x.dat: the pictures of a game whose every 2x frame is the 1x frame
        doubled.  Made once for the tree, shared by its cases."""
        with open(self.img, "rb") as f:
            dados = f.read()
        pronta = os.path.join(self.args.dir, "tests", "tmp", "web-dobradas-%s" % hashlib.sha256(dados).hexdigest()[:16])
        if not os.path.isdir(pronta):
            feita = tempfile.mkdtemp(prefix="web-dobradas-", dir=os.path.dirname(pronta))
            with open(os.path.join(feita, "img2x.dat"), "wb") as f:
                f.write(dobrar_imagens.dobrar(dados))
            subprocess.run([self.args.pedacos, "--rapido", self.img, os.path.join(feita, "img2x.dat"), feita],
                           check=True, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            os.remove(os.path.join(feita, "img2x.dat"))
            try:
                os.rename(feita, pronta)
            except OSError:   # another case made them meanwhile
                shutil.rmtree(feita, ignore_errors=True)
        r = {}
        for nome in os.listdir(pronta):
            with open(os.path.join(pronta, nome), "rb") as f:
                r[nome] = f.read()
        return r

    def servir(self, pasta, porta=0, falhas=()):
        """A server of `pasta`; with `falhas`, the options of a network that
        misbehaves (servidor_com_falhas.py: --cortar NAME:N, --travar NAME:N)."""
        servir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "servidor_com_falhas.py") if falhas \
            else self.args.servir
        s = nv.Servidor(servir, pasta, os.path.join(self.pasta, "servidor-%d.log" % len(self.servidores)), porta,
                        falhas)
        self.servidores.append(s)
        return s

    def navegador(self, largura=960, altura=720, densidade=None, toque=False):
        """A browser of its own, of the case's engine, in a folder of its own."""
        self.abertos += 1
        pasta = os.path.join(self.pasta, "navegador-%d" % self.abertos)
        os.mkdir(pasta)
        n = nv.abrir_navegador(self.args.motor, pasta, largura, altura,
                               self.escala if densidade is None else densidade, toque)
        self.navegadores.append(n)
        return n

    def jogo(self, largura=960, altura=720, toque=False):
        """A browser of its own, its device pixel ratio the case's scale: in the
        960 x 720 window it chooses that scale itself (1.2 or 2.4 device pixels
        to a pixel of the game)."""
        return Jogo(self, self.navegador(largura, altura, toque=toque))

    def fechar(self, n):
        """A browser ended before the case ends, once its pages are checked."""
        self.conferir_anotado(n)
        n.parar()
        self.navegadores.remove(n)

    # ------------------------------------------------------------ composed frames

    def executar_compor(self, tela, *opcoes):
        extra = ("--rand-musl",) if tela == "mesa" else ()
        return e2e.Sessao.executar_compor(self, tela, *(extra + opcoes))

    def compor(self, tela, *opcoes):
        chave = (self.escala, tela) + tuple(str(o) for o in opcoes)
        if chave not in self.compostas:
            saida = os.path.join(self.pasta, "esperada-%d.ppm" % len(self.compostas))
            dobro = ("--dobro",) if self.escala == 2 else ()
            self.executar_compor(tela, "--saida", saida, *(dobro + opcoes))
            self.compostas[chave] = e2e.ler_ppm_arquivo(saida, self.escala)
        return self.compostas[chave]

    def estado(self, tempo, nivel, *jogadas):
        return json.loads(self.executar_compor("mesa", "--tempo", tempo, "--nivel", nivel, "--estado", *jogadas))


class Jogo:
    """The program in one browser's page, and a player's hands on it, in the
    game's 800 x 600 space."""

    def __init__(self, s, nav):
        self.s, self.nav = s, nav
        self.retangulo = None
        self.ultimo = (0, 0)

    def tempo(self, t):
        """The clock the program's next deal reads."""
        self.nav.avaliar("window.__velmora_tempo = %d" % t)

    def abrir(self, endereco):
        self.retangulo = None
        self.nav.navegar(endereco)

    def olhar(self, expressao):
        """The expression's value, with the test's eyes in the page."""
        return self.nav.avaliar(expressao)

    def parte(self):
        return self.nav.avaliar("document.documentElement.dataset.parte || ''")

    # ------------------------------------------------------------ what the page shows

    def esperar_quadro(self, esperada, nome, timeout=nv.ESPERA):
        """Polls the canvas until it shows `esperada`, pixel for pixel; on timeout
        keeps both pictures."""
        k = "q%d" % id(esperada)
        # Kept in the page once for each document.
        if not self.olhar("'%s' in __vt.esperadas" % k):
            self.nav.avaliar("__vt.reservar('%s', %d)" % (k, len(esperada.px)))
            for pos in range(0, len(esperada.px), PEDACO):
                self.nav.avaliar("__vt.guardar('%s', %d, '%s')" % (k, pos, nv.b64(esperada.px[pos:pos + PEDACO])))
        fim = time.monotonic() + timeout
        while True:
            r = self.olhar("__vt.comparar('%s', %d, %d)" % (k, esperada.w, esperada.h))
            if r["n"] == 0:
                e2e.registrar("the page shows", nome)
                return
            if time.monotonic() >= fim:
                break
            time.sleep(0.03)
        base = os.path.join(self.s.pasta, re.sub(r"\W+", "_", nome)[:60])
        esperada.salvar(base + "-esperada.ppm")
        if r["n"] >= 0:
            self.foto().salvar(base + "-pagina.ppm")
        raise e2e.Falha("the page does not show %s: %s (pictures in %s-*.ppm)" % (nome, r, base))

    def foto(self):
        w, h, b64 = self.olhar("__vt.foto()")
        return e2e.Imagem(w, h, nv.rgb_de_rgba(nv.base64.b64decode(b64)), self.s.escala)

    def firma(self, x, y, w, h):
        e = self.s.escala
        return self.olhar("__vt.firma(%d, %d, %d, %d)" % (x * e, y * e, w * e, h * e))

    def esperar_mudanca(self, antes, regiao, nome, timeout=nv.ESPERA):
        """Polls until the region (x, y, w, h) differs from its signature `antes`."""
        fim = time.monotonic() + timeout
        while time.monotonic() < fim:
            agora = self.firma(*regiao)
            if agora != antes:
                return agora
            time.sleep(0.01)
        caminho = os.path.join(self.s.pasta, re.sub(r"\W+", "_", nome)[:60] + "-pagina.ppm")
        self.foto().salvar(caminho)
        raise e2e.Falha("the canvas did not change for %s (the page in %s)" % (nome, caminho))

    def esperar_repouso(self, nome, regiao=(0, 0, 800, 600)):
        """The region once it has stayed the same for two frames: the frame
        that ends a drag is followed by one composed afresh."""
        antes, iguais = self.firma(*regiao), 0
        fim = time.monotonic() + nv.ESPERA
        while time.monotonic() < fim:
            time.sleep(0.017)
            agora = self.firma(*regiao)
            iguais = iguais + 1 if agora == antes else 0
            if iguais >= 2:
                return agora
            antes = agora
        raise e2e.Falha("the canvas did not come to rest after %s" % nome)

    def conferir_repouso(self, nome):
        """Once every picture of its scale has come and the frame is still, the
        program at rest sets no more timers over 2 s than its heartbeat does."""
        self.nav.esperar(nv.cache_com(pedacos_da_escala(self.s.lista, self.s.escala)),
                         "every picture come, " + nome)
        self.esperar_repouso(nome)
        inicio, antes = self.nav.avaliar("[performance.now(), window.__velmora_relogios]")
        n = self.nav.esperar("performance.now() >= %f && [window.__velmora_relogios]" % (inicio + 2000),
                             "2 s at rest, " + nome)[0] - antes
        if n > RELOGIOS_EM_REPOUSO:
            raise e2e.Falha("at rest, %s, the program set %d timers in 2 s: it does not rest" % (nome, n))
        e2e.registrar("at rest, %s: the program set %d timers in 2 s" % (nome, n))

    def esperar_fim(self, status, timeout=nv.ESPERA):
        saida = self.nav.esperar("document.documentElement.dataset.saida", "the program's end", timeout)
        if saida != str(status):
            raise e2e.Falha("the program ended with status %s, expected %s" % (saida, status))
        e2e.registrar("the program ended with status", saida)

    def texto(self, seletor):
        return self.nav.avaliar("(function () { var e = document.querySelector(%r); "
                                "return e && !e.hidden ? e.innerText : null; })()" % seletor)

    # ------------------------------------------------------------ hands

    def ponto(self, x, y):
        """The page position of the middle of game pixel (x, y); in whole CSS
        pixels where the engine takes no fractions, the nearest."""
        if self.retangulo is None:
            self.retangulo = self.olhar("__vt.tela()")
        esquerda, topo, w, h = self.retangulo
        return self.nav.posicao(esquerda + (x + 0.5) * w / 800), self.nav.posicao(topo + (y + 0.5) * h / 600)

    def alcancado(self, x, y):
        """The game pixel the page makes of ponto(x, y), as the page's script
        maps it: (x, y) itself but where a CSS pixel spans more than one pixel
        of the game and the engine takes whole CSS pixels only."""
        px, py = self.ponto(x, y)
        esquerda, topo, w, h = self.retangulo
        return int((px - esquerda) * 800 / w + 1e-6), int((py - topo) * 600 / h + 1e-6)

    def apontar(self, x, y):
        self.ultimo = self.ponto(x, y)
        self.nav.mouse("move", *self.ultimo)

    def apertar(self):
        self.nav.mouse("desce", *self.ultimo)

    def soltar(self):
        self.nav.mouse("sobe", *self.ultimo)

    def clicar(self, x, y):
        """A press and its release sent together, the quickest a click comes."""
        self.apontar(x, y)
        self.apertar()
        self.soltar()

    def arrastar(self, x1, y1, x2, y2, passos=4):
        self.apontar(x1, y1)
        self.apertar()
        for i in range(1, passos + 1):
            self.apontar(x1 + (x2 - x1) * i // passos, y1 + (y2 - y1) * i // passos)

    def dedos(self, dedos):
        """A touch event with the fingers {id: (x, y)} that are on the glass after
        it: a new one touches, a missing one lifts, the others move."""
        self.nav.dedos({i: self.ponto(*p) for i, p in dedos.items()})

    def tecla(self, nome="Escape"):
        self.nav.tecla("desce", nome)
        self.nav.tecla("sobe", nome)


# ---------------------------------------------------------------- reaching the screens

def ate_a_mesa(s, j, nivel, tempo, botao=None):
    """From the title menu, a game of `nivel` dealt from the clock `tempo`."""
    j.tempo(tempo)
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    j.clicar(*(botao or {NIVEL_DIFICIL: DIFICIL, NIVEL_MEDIO: MEDIO, NIVEL_FACIL: FACIL}[nivel]))


def segurar_e_soltar(j, x1, y1, x2, y2, segurada, nome, depois=None):
    """A drag held over its target until the page shows `segurada`, then dropped."""
    j.arrastar(x1, y1, x2, y2)
    j.esperar_quadro(segurada, nome + " held over its target")
    j.soltar()
    if depois is not None:
        j.esperar_quadro(depois, nome)


# ---------------------------------------------------------------- cases

def quadros(s):
    t, inicial, (origem, destino) = partida.escolher_mesa(s)
    aceita = e2e.texto_jogada(*e2e.ponto_do_topo(inicial, origem), *e2e.ponto_do_topo(inicial, destino))
    depois = s.estado(t, NIVEL_DIFICIL, aceita)
    o2, d2 = partida.jogada_recusada(depois)
    recusada = e2e.texto_jogada(*e2e.ponto_do_topo(depois, o2), *e2e.ponto_do_topo(depois, d2))
    if s.estado(t, NIVEL_DIFICIL, aceita, recusada)["mensagem"] != 2:
        raise e2e.Falha("the refused move is accepted by the rules")

    def mesa(tempo, *jogadas, arrasto=None):
        opcoes = ["--tempo", tempo, "--nivel", NIVEL_DIFICIL] + list(jogadas)
        return s.compor("mesa", *(opcoes + (["--arrasto", arrasto] if arrasto else [])))

    j = s.jogo()
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    # The page's own title, not the window's (which names an address).
    if j.nav.avaliar("document.title") != "Velmora":
        raise e2e.Falha("the page's title is %r" % j.nav.avaliar("document.title"))
    j.conferir_repouso("on the title menu")
    j.tempo(t)
    j.apontar(*JOGAR)
    j.apertar()
    j.esperar_quadro(s.compor("menu", "--opcao", 1), "Jogar held")
    j.soltar()
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    j.apontar(*DIFICIL)
    j.apertar()
    j.esperar_quadro(s.compor("nivel", "--pressionado", 0), "Dificil held")
    j.soltar()
    j.esperar_quadro(mesa(t), "the deal of clock %d, as musl's rand() draws it" % t)
    j.conferir_repouso("in a game")
    segurar_e_soltar(j, *[int(v) for v in aceita.split(",")], mesa(t, arrasto=aceita),
                     "the accepted move (Movimento Possivel.)", mesa(t, aceita))
    segurar_e_soltar(j, *[int(v) for v in recusada.split(",")], mesa(t, aceita, arrasto=recusada),
                     "the refused drop (Jogada nao efetuada.)", mesa(t, aceita, recusada))
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")

    # A column emptied by play, then the stock clicked.
    t2, movimentos = mensagens.escolher_mesa(s)
    jogadas, estado = [], s.estado(t2, NIVEL_DIFICIL)
    ate_a_mesa(s, j, NIVEL_DIFICIL, t2)
    j.esperar_quadro(mesa(t2), "the deal of clock %d" % t2)
    for origem, n, destino in movimentos:
        x1, y1 = mensagens.ponto_da_carta(estado, origem, n)
        x2, y2 = e2e.ponto_do_topo(estado, destino)
        jogada = e2e.texto_jogada(x1, y1, x2, y2)
        segurar_e_soltar(j, x1, y1, x2, y2, mesa(t2, *jogadas, arrasto=jogada), "move %d" % (len(jogadas) + 1),
                         mesa(t2, *jogadas, jogada))
        jogadas.append(jogada)
        estado = s.estado(t2, NIVEL_DIFICIL, *jogadas)
    j.clicar(*ESTOQUE)
    j.esperar_quadro(mesa(t2, *jogadas, e2e.texto_jogada(*ESTOQUE, *ESTOQUE)),
                     "the stock refused while a column is empty (ATENCAO ...)")
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.clicar(*SAIR)
    j.esperar_fim(0)


def fins(s):
    t, k, estado = derrota.escolher_mesa(s)
    topo = estado["colunas"][k][-1]
    x, y = topo["x"] + 30, topo["y"] + 10
    jogada = e2e.texto_jogada(x, y, x, y)
    t_facil, movimentos = vitoria.escolher_mesa(s)
    textos = [e2e.texto_jogada(*m) for m in movimentos]
    if s.estado(t_facil, NIVEL_FACIL, *textos)["resultado"] != 1:
        raise e2e.Falha("the moves found do not win the easy deal of clock %d" % t_facil)
    e2e.registrar("lost on the deal of clock", t, "column", k, "; won on the easy deal of clock", t_facil,
                  "in", len(movimentos), "moves")

    def mesa(tempo, nivel, *jogadas):
        return s.compor("mesa", "--tempo", tempo, "--nivel", nivel, *jogadas)

    j = s.jogo()
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    ate_a_mesa(s, j, NIVEL_DIFICIL, t)
    j.esperar_quadro(mesa(t, NIVEL_DIFICIL), "the deal of clock %d" % t)
    # Each drop back: the card held until the panel says the drop is possible,
    # then let go until the counters move.
    j.apontar(x, y)
    antes = j.firma(*STATUS)
    for n in range(1, PERMITIDAS + 2):
        j.apertar()
        segurada = j.esperar_mudanca(antes, STATUS, "drop %d held" % n)
        j.soltar()
        if n <= PERMITIDAS:
            j.esperar_mudanca(segurada, STATUS, "drop %d" % n)
            antes = j.esperar_repouso("drop %d" % n, STATUS)
        if n in (1, PERMITIDAS):
            j.esperar_quadro(mesa(t, NIVEL_DIFICIL, "%d*%s" % (n, jogada)), "the table after %d drops" % n)
    j.esperar_quadro(s.compor("perdeu"), "the lost screen")

    j.tempo(t_facil)
    j.clicar(*JOGAR_PERDEU)
    j.esperar_quadro(s.compor("nivel"), "the level choice after the lost screen")
    j.clicar(*FACIL)
    j.esperar_quadro(mesa(t_facil, NIVEL_FACIL), "the easy deal of clock %d" % t_facil)
    for n, (x1, y1, x2, y2) in enumerate(movimentos, 1):
        if (x1, y1) == ESTOQUE:
            antes = j.firma(*MONTE)
            j.clicar(*ESTOQUE)
            j.esperar_mudanca(antes, MONTE, "stock click %d" % n)
        else:
            mao = vitoria.sob_a_mao(x2, y2)
            antes, sob = j.firma(*CONTADORES), j.firma(*mao)
            # Straight onto the target: the hand is seen there only once it is there.
            j.arrastar(x1, y1, x2, y2, passos=1)
            j.esperar_mudanca(sob, mao, "move %d held over its target" % n)
            j.soltar()
            if n == len(movimentos):
                break
            j.esperar_mudanca(antes, CONTADORES, "move %d" % n)
        if n % vitoria.CONFERIR_A_CADA == 0:
            j.esperar_quadro(mesa(t_facil, NIVEL_FACIL, *textos[:n]), "the table after %d moves" % n)
        else:
            j.esperar_repouso("move %d" % n)
    j.esperar_quadro(s.compor("ganhou"), "the won screen")
    j.clicar(*SAIR_GANHOU)
    conferir_fim_da_pagina(j)


def conferir_fim_da_pagina(j):
    """Sair: status 0 and the end page in the canvas's place."""
    j.esperar_fim(0)
    texto = j.nav.esperar("(function () { var e = document.getElementById('fim'); "
                          "return !e.hidden && e.innerText; })()", "the end page")
    if "Velmora terminou." not in texto or "Jogar de novo" not in texto:
        raise e2e.Falha("the end page says %r" % texto)
    if j.nav.avaliar("getComputedStyle(document.getElementById('tela')).visibility") != "hidden":
        raise e2e.Falha("the canvas is still shown after the end")


def mesa_com_jogada(s, nivel):
    """The first deal from partida.TEMPO on, at `nivel`, with a legal move: its
    clock and that move, as text."""
    for t in range(partida.TEMPO, partida.TEMPO + 400, 2):
        estado = s.estado(t, nivel)
        legais = e2e.jogadas_legais(estado)
        if legais:
            origem, destino = legais[0]
            return t, e2e.texto_jogada(*e2e.ponto_do_topo(estado, origem), *e2e.ponto_do_topo(estado, destino))
    raise e2e.Falha("no deal with a legal move at level %d" % nivel)


def toque(s):
    t, aceita = mesa_com_jogada(s, NIVEL_MEDIO)
    estoque = e2e.texto_jogada(*ESTOQUE, *ESTOQUE)

    def mesa(*jogadas, arrasto=None):
        opcoes = ["--tempo", t, "--nivel", NIVEL_MEDIO] + list(jogadas)
        return s.compor("mesa", *(opcoes + (["--arrasto", arrasto] if arrasto else [])))

    # A phone on its side: 640 x 360 at 2 device pixels each, so the canvas,
    # 480 x 360, covers 1.2 device pixels for each pixel of the game.
    if not nv.pode(s.args.motor, nv.TOQUE, "the whole case, which plays by touch alone"):
        raise Pular("%s cannot send touch events here" % s.args.motor)
    j = s.jogo(640, 360, toque=True)
    j.abrir(s.servir(s.site("site")).endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    j.tempo(t)
    j.dedos({0: JOGAR})
    j.dedos({})
    j.esperar_quadro(s.compor("nivel"), "the level choice after a tap on Jogar")
    j.dedos({0: DIFICIL})
    j.esperar_quadro(s.compor("nivel", "--pressionado", 0), "Dificil under the finger")
    j.dedos({0: MEDIO})
    j.esperar_quadro(s.compor("nivel", "--pressionado", 1), "Medio under the finger slid onto it")
    j.dedos({})
    j.esperar_quadro(mesa(), "the medium deal of clock %d" % t)

    # Here a CSS pixel is 1.67 pixels of the game: in whole CSS pixels the
    # finger reaches a pixel next to the one aimed at, and the frames are
    # those of the pixels reached.
    x1, y1, x2, y2 = (int(v) for v in aceita.split(","))
    (x1, y1), (x2, y2) = j.alcancado(x1, y1), j.alcancado(x2, y2)
    if aceita != e2e.texto_jogada(x1, y1, x2, y2):
        aceita = e2e.texto_jogada(x1, y1, x2, y2)
        e2e.registrar("in whole CSS pixels the finger reaches the move", aceita)
    j.dedos({0: (x1, y1)})
    for i in range(1, 5):
        j.dedos({0: (x1 + (x2 - x1) * i // 4, y1 + (y2 - y1) * i // 4)})
    segurada = mesa(arrasto=aceita)
    j.esperar_quadro(segurada, "the run held by the finger over its target")
    # A second finger, on the stock, changes nothing.
    j.dedos({0: (x2, y2), 1: ESTOQUE})
    j.dedos({0: (x2, y2)})
    j.esperar_repouso("a second finger")
    j.esperar_quadro(segurada, "the run still held after a second finger")
    j.dedos({})
    j.esperar_quadro(mesa(aceita), "the run dropped by lifting the finger")
    j.dedos({0: ESTOQUE})
    j.dedos({})
    j.esperar_quadro(mesa(aceita, estoque), "ten cards dealt by a tap on the stock")

    # Upright, the page says to turn the phone, above the table, which still plays.
    j.nav.metricas(360, 640, 2, toque=True)
    j.nav.esperar("getComputedStyle(document.getElementById('girar')).display !== 'none' && "
                  "document.getElementById('tela').getBoundingClientRect().width === 360",
                  "the line to turn the phone, and the canvas refitted")
    j.retangulo = None
    esquerda, topo, largura, altura = j.olhar("__vt.tela()")
    linha = j.nav.avaliar("document.getElementById('girar').getBoundingClientRect().bottom")
    if (esquerda, largura, altura) != (0, 360, 270) or topo < linha:
        raise e2e.Falha("upright, the canvas lies at %s under a line ending at %s" % ((esquerda, topo, largura, altura), linha))
    j.dedos({0: ESTOQUE})
    j.dedos({})
    j.esperar_quadro(mesa(aceita, estoque, estoque), "ten more cards dealt with the phone upright")


# What the page is, beyond the canvas: its own files only, and a policy that
# says so; nothing to scroll, select or open a menu on; the canvas takes touches.
PAGINA = """
(function () {
  var politica = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
  var menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
  var tela = document.getElementById('tela');
  tela.dispatchEvent(menu);
  return {
    politica: politica ? politica.content : null,
    lang: document.documentElement.lang,
    rola: document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight,
    transbordo: getComputedStyle(document.body).overflow,
    selecao: getComputedStyle(document.body).userSelect || getComputedStyle(document.body).webkitUserSelect,
    toque: getComputedStyle(tela).touchAction,
    menu: menu.defaultPrevented,
  };
})()
"""


# Every address the page has asked for, its own document's included, as its
# Resource Timing lists them.
ENDERECOS = """
[location.href].concat(performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
  .map(function (e) { return e.name; }))
"""


def conferir_pagina(j, srv):
    p = j.nav.avaliar(PAGINA)
    politica = p["politica"] or ""
    for parte in ("default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "connect-src 'self'"):
        if parte not in politica:
            raise e2e.Falha("the page's Content-Security-Policy %r lacks %r" % (politica, parte))
    esperado = {"lang": "pt", "rola": False, "transbordo": "hidden", "selecao": "none", "toque": "none", "menu": True}
    errado = {k: p[k] for k in esperado if p[k] != esperado[k]}
    if errado:
        raise e2e.Falha("the page is not as it should be: %s (expected %s)" % (errado, esperado))
    enderecos = j.nav.avaliar(ENDERECOS)
    alheios = [u for u in enderecos if not u.startswith(srv.endereco)]
    if alheios:
        raise e2e.Falha("the page asked for what is not its own: %s" % alheios)
    # Only the pictures of the scale chosen, as the page and the server saw it.
    pedidos = srv.pedidos()
    imagens = sorted({u.split("?")[0].rsplit("/", 1)[1] for u in enderecos if u.split("?")[0].endswith(".bin")} |
                     {p["arquivo"] for p in pedidos if p["arquivo"].endswith(".bin")})
    if not imagens or any(not i.startswith("img-1x-") for i in imagens):
        raise e2e.Falha("at scale 1 the page fetched %s" % imagens)
    e2e.registrar("the page asked for its own %d files only (%d requests served), under %r"
                  % (len(set(enderecos)), len(pedidos), politica))


def ajuste(s):
    t, inicial, _ = partida.escolher_mesa(s)
    x, y = e2e.ponto_do_topo(inicial, 3)
    j = s.jogo(1280, 720)
    srv = s.servir(s.site("site"))
    j.abrir(srv.endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu")

    def conferir_retangulo(esperado, onde):
        r = j.olhar("__vt.tela()")
        if [round(v, 3) for v in r] != list(esperado):
            raise e2e.Falha("%s the canvas lies at %s (left, top, width, height), not at %s" % (onde, r, esperado))
        e2e.registrar(onde, "the canvas lies at", r)
    conferir_retangulo((160, 0, 960, 720), "in 1280 x 720")
    conferir_pagina(j, srv)
    ate_a_mesa(s, j, NIVEL_DIFICIL, t)
    j.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL), "the deal of clock %d" % t)
    # The page position of that card's middle pixel, worked out here: 1.2 page
    # pixels to one of the game, from the canvas's corner at (160, 0).
    px, py = j.nav.posicao(160 + (x + 0.5) * 1.2), j.nav.posicao((y + 0.5) * 1.2)
    j.nav.mouse("move", px, py)
    j.nav.mouse("desce", px, py)
    j.esperar_quadro(s.compor("mesa", "--tempo", t, "--nivel", NIVEL_DIFICIL, "--arrasto", e2e.texto_jogada(x, y, x, y)),
                     "the card at page (%.1f, %.1f) picked up" % (px, py))
    j.nav.mouse("sobe", px, py)
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    # A resize and a turn: the canvas follows, still 4:3 and centred.
    j.nav.metricas(1000, 1000, 1)
    j.nav.esperar("document.getElementById('tela').getBoundingClientRect().top === 125", "the canvas refitted")
    conferir_retangulo((0, 125, 1000, 750), "in 1000 x 1000")
    j.nav.metricas(720, 1280, 1)
    j.nav.esperar("document.getElementById('tela').getBoundingClientRect().width === 720", "the canvas refitted")
    conferir_retangulo((0, 370, 720, 540), "turned to 720 x 1280")
    j.esperar_quadro(s.compor("menu"), "the title menu, refitted")


# The program's files, as the page's script has the service worker keep them.
PROGRAMA = ["", LISTA, "pagina.js", "decodificador.js", "estilo.css", "velmora.js", "velmora.wasm",
            "velmora.webmanifest", "velmora-32.png", "velmora-180.png", "velmora-192.png", "velmora-512.png",
            "velmora-mascaravel-512.png"]


def offline(s):
    with open(os.path.join(s.args.site, "sw.js"), "rb") as f:
        trabalhador = f.read()
    # The worker a file of its own, so that a newer one can be put in its place.
    pasta = s.site("site", {"sw.js": trabalhador})
    srv = s.servir(pasta)
    endereco = srv.endereco
    j = s.jogo()
    j.abrir(endereco + "?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu on the first visit")
    cache = j.nav.esperar(nv.cache_com(PROGRAMA + pedacos_da_escala(s.lista, 1)), "the offline copy kept")
    if not re.fullmatch(r"velmora-1\.0-[0-9a-f]{16}", cache):
        raise e2e.Falha("the offline copy is kept in %r, not named after the version and the site's contents" % cache)
    if "img-2x-" in str(j.nav.avaliar("caches.open(%r).then(c => c.keys()).then(k => k.map(p => p.url))" % cache)):
        raise e2e.Falha("the 2x pictures were kept without being used")
    e2e.registrar("the service worker keeps the program and every 1x piece in", cache)
    if j.nav.pode(nv.INSTALAVEL, "the installability check"):
        erros = j.nav.instalabilidade()
        if erros:
            raise e2e.Falha("the installability check reports %s" % erros)
        e2e.registrar("the installability check reports no error")
    # The test's own script kept with the page that runs it, so that the
    # pages played offline are watched too.
    j.nav.avaliar("caches.open(%r).then(c => c.add(%r)).then(() => true)" % (cache, nv.SCRIPT_DE_TESTE))

    srv.parar()
    j.nav.recarregar()
    j.esperar_quadro(s.compor("menu"), "the title menu with the server stopped")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice with the server stopped")
    j.abrir(endereco + "?escala=2")
    j.esperar_quadro(s.compor("menu"), "the title menu at 1x where the 2x pictures were asked for, offline")

    # A newer page's worker: the caches of older ones go.
    j.nav.avaliar("caches.open('velmora-0.9-antigo').then(() => true)")
    with open(os.path.join(pasta, "sw.js"), "wb") as f:
        f.write(trabalhador.replace(b"var CACHE = 'velmora-", b"var CACHE = 'velmora-novo-"))
    s.servir(pasta, srv.porta)
    j.abrir(endereco + "?escala=1")
    novo = cache.replace("velmora-", "velmora-novo-", 1)
    # Chromium here mostly leaves the newer worker waiting some 34 s before it
    # takes over, though it skips waiting (the older one, it seems, holds an
    # event that long): the wait is longer than for what the page shows.
    t0 = time.monotonic()
    try:
        j.nav.esperar("caches.keys().then(n => JSON.stringify(n) === %r)" % json.dumps([novo], separators=(",", ":")),
                      "only the newer worker's cache left", 60)
        e2e.registrar("the newer worker took over in %.1f s" % (time.monotonic() - t0))
    except e2e.Falha:
        raise e2e.Falha("the caches are %s, not only %r; the workers: %s"
                        % (j.nav.avaliar("caches.keys()"), novo, j.nav.avaliar(TRABALHADORES)))
    j.esperar_quadro(s.compor("menu"), "the title menu with the newer worker")
    e2e.registrar("the newer worker left only", novo)


# The page's service workers and their states.
TRABALHADORES = """
navigator.serviceWorker.getRegistration().then(function (r) {
  if (!r) return null;
  return ['installing', 'waiting', 'active'].map(function (k) {
    return r[k] ? k + ': ' + r[k].scriptURL + ' ' + r[k].state : k + ': none';
  }).concat(['controller: ' + (navigator.serviceWorker.controller ? 'yes' : 'none')]);
})
"""


VERSAO_DA_PAGINA = "document.querySelector('meta[name=\"velmora-versao\"]').content"


def versao_nova(s):
    """The site changed by one line of its script and sealed again: the visit
    after the change still runs the old version whole (its page, its script),
    the one after it runs the new one, and only the new copy is kept."""
    arquivos = {}
    for nome in ("index.html", "sw.js", "pagina.js"):
        with open(os.path.join(s.args.site, nome), "rb") as f:
            arquivos[nome] = f.read()
    pasta = s.site("site", arquivos)
    endereco = s.servir(pasta).endereco
    j = s.jogo()

    def visita(nome):
        j.abrir(endereco)
        j.esperar_quadro(s.compor("menu"), "the title menu, " + nome)
        return j.nav.avaliar("[%s, window.__velmora_nova === true]" % VERSAO_DA_PAGINA)

    antiga, _ = visita("first visit")
    j.nav.esperar(nv.cache_com(PROGRAMA), "the offline copy kept")
    with open(os.path.join(pasta, "pagina.js"), "ab") as f:
        f.write(b"\nwindow.__velmora_nova = true;\n")
    nova = subprocess.run(["/usr/bin/python3", s.args.selar, pasta], check=True, capture_output=True,
                          text=True).stdout.strip()
    if nova == antiga:
        raise e2e.Falha("the site changed but its version stayed %s" % nova)
    e2e.registrar("the site's version went from", antiga, "to", nova)
    if visita("the visit after the change") != [antiga, False]:
        raise e2e.Falha("the visit after the change does not run the old version whole")
    j.nav.esperar("caches.keys().then(n => JSON.stringify(n) === %r)" % json.dumps(["velmora-1.0-" + nova], separators=(",", ":")),
                  "only the new version's copy kept")
    if visita("the second visit after the change") != [nova, True]:
        raise e2e.Falha("the second visit after the change does not run the new version whole")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice in the new version")


def estragar_imagem(s, pasta, escala, entrada):
    """The piece of `entrada` with that picture's bytes zeroed: no picture any
    decoder takes, of the size the list says."""
    for p in s.lista[escala]:
        for e, inicio, n, _, _ in p["imagens"]:
            if e == entrada:
                with open(os.path.join(pasta, p["arquivo"]), "rb") as f:
                    dados = bytearray(f.read())
                dados[inicio:inicio + n] = bytes(n)
                return {p["arquivo"]: bytes(dados)}
    raise e2e.Falha("no piece holds entry %d" % entrada)


def falhas(s):
    menu = s.lista[1][0]
    primeira = menu["imagens"][0][0]
    raiz = os.path.join(s.pasta, "sites")
    os.mkdir(raiz)
    sites = {
        "sem": {menu["arquivo"]: None},
        "danificada": estragar_imagem(s, s.args.site, 1, IMG_LOGO),
        "nivel": estragar_imagem(s, s.args.site, 1, IMG_TITULO_NIVEL),
        "jogo": {},
    }
    for nome, trocar in sites.items():
        os.rename(s.site(nome, trocar), os.path.join(raiz, nome))
    os.rename(s.site("sem-webassembly", extra=SEM_WEBASSEMBLY), os.path.join(raiz, "sem-webassembly"))
    srv = s.servir(raiz)
    j = s.jogo()

    def mensagem(nome, esperado):
        texto = j.nav.esperar("document.documentElement.dataset.parte === 'aviso' && "
                              "document.getElementById('aviso-texto').textContent", "the message, " + nome)
        if texto.strip().split("\n")[0] != esperado:
            raise e2e.Falha("%s: the page says %r, expected %r" % (nome, texto, esperado))
        j.esperar_fim(-1)
        e2e.registrar("%s: the page says:" % nome, texto.strip().replace("\n", " / "))

    for nome, esperado in (("sem", "img.dat: arquivo truncado na entrada %d." % primeira),
                           ("danificada", "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO)):
        j.abrir(srv.endereco + nome + "/?escala=1")
        mensagem("the title menu's piece " + {"sem": "missing", "danificada": "with a picture damaged"}[nome],
                 esperado)
    # A later screen's picture damaged: the game plays up to that screen.
    j.abrir(srv.endereco + "nivel/?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu, the level choice's piece damaged")
    j.clicar(*JOGAR)
    mensagem("the level choice's piece with a picture damaged",
             "img.dat: a entrada %d e uma imagem danificada." % IMG_TITULO_NIVEL)

    j.abrir(srv.endereco + "jogo/")
    j.esperar_quadro(s.compor("menu"), "the title menu")
    ate_a_mesa(s, j, NIVEL_FACIL, partida.TEMPO)
    j.esperar_quadro(s.compor("mesa", "--tempo", partida.TEMPO, "--nivel", NIVEL_FACIL), "the easy deal")
    j.tecla()
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.clicar(*SAIR)
    conferir_fim_da_pagina(j)
    x, y, w, h = j.nav.avaliar("(function () { var r = document.getElementById('de-novo').getBoundingClientRect(); "
                               "return [r.left, r.top, r.width, r.height]; })()")
    x, y = j.nav.posicao(x + w / 2), j.nav.posicao(y + h / 2)
    j.nav.mouse("move", x, y)
    j.nav.mouse("desce", x, y)
    j.nav.mouse("sobe", x, y)
    j.esperar_quadro(s.compor("menu"), "the title menu after Jogar de novo")

    j.abrir(srv.endereco + "sem-webassembly/")
    texto = j.nav.esperar("document.documentElement.dataset.parte === 'aviso' && "
                          "document.getElementById('aviso-texto').textContent", "the message for no WebAssembly")
    if "WebAssembly" not in texto:
        raise e2e.Falha("without WebAssembly the page says %r" % texto)
    e2e.registrar("without WebAssembly the page says:", texto)


# ---------------------------------------------------------------- the pictures in pieces

def clicar_na_pagina(j, elemento):
    """The middle of the page's element clicked with the mouse."""
    x, y, w, h = j.nav.avaliar("(function () { var r = document.getElementById(%r).getBoundingClientRect(); "
                               "return [r.left, r.top, r.width, r.height]; })()" % elemento)
    x, y = j.nav.posicao(x + w / 2), j.nav.posicao(y + h / 2)
    j.nav.mouse("move", x, y)
    j.nav.mouse("desce", x, y)
    j.nav.mouse("sobe", x, y)


AVISO = ("document.documentElement.dataset.parte === 'aviso' && !document.getElementById('tentar').hidden && "
         "document.getElementById('aviso-texto').textContent")
PROGRESSO = ("(function () { var e = document.getElementById('estado'); "
             "return !e.hidden && document.getElementById('progresso-barra').value; })()")


def rede(s):
    mesa = s.lista[1][2]["arquivo"]
    nivel = s.lista[1][1]["arquivo"]
    j = s.jogo()

    # Cut off once: fetched again, and the game plays.
    srv = s.servir(s.site("cortado"), falhas=["--cortar", mesa + ":1"])
    j.abrir(srv.endereco + "?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu, the table's piece to be cut off once")
    ate_a_mesa(s, j, NIVEL_FACIL, partida.TEMPO)
    j.esperar_quadro(s.compor("mesa", "--tempo", partida.TEMPO, "--nivel", NIVEL_FACIL),
                     "the easy deal, its piece cut off once")
    vezes = [p["status"] for p in srv.pedidos() if p["arquivo"] == mesa and p["origem"] != "sw.js"]
    if len(vezes) != 2:
        raise e2e.Falha("the table's piece, cut off once, was asked for %s" % vezes)
    e2e.registrar("the table's piece, cut off once, was fetched again and the table shows")

    # Cut off twice: a message, and Tentar de novo goes on.
    srv = s.servir(s.site("cortado-duas"), falhas=["--cortar", nivel + ":2"])
    j.abrir(srv.endereco + "?escala=1")
    texto = j.nav.esperar(AVISO, "the message for a piece cut off twice")
    if "interrompido" not in texto:
        raise e2e.Falha("a piece cut off twice: the page says %r" % texto)
    e2e.registrar("a piece cut off twice: the page says", texto)
    clicar_na_pagina(j, "tentar")
    j.esperar_quadro(s.compor("menu"), "the title menu after Tentar de novo")
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice after Tentar de novo")

    # Stalled: the level choice waits for it, its progress shown, then a
    # message after 15 s with nothing, and Tentar de novo goes on.
    srv = s.servir(s.site("parado"), falhas=["--travar", nivel + ":1"])
    j.abrir(srv.endereco + "?escala=1")
    j.esperar_quadro(s.compor("menu"), "the title menu, the level choice's piece to stall")
    j.clicar(*JOGAR)
    parte = j.nav.esperar(PROGRESSO, "the progress of the level choice's piece")
    if not 0 < parte < 1:
        raise e2e.Falha("the stalled piece's progress shows %r" % parte)
    e2e.registrar("waiting for a stalled piece, the page shows %.0f %% of it come" % (100 * parte))
    texto = j.nav.esperar(AVISO, "the message for a stalled piece", 30)
    if "parou de responder" not in texto:
        raise e2e.Falha("a stalled piece: the page says %r" % texto)
    e2e.registrar("a stalled piece: the page says", texto)
    clicar_na_pagina(j, "tentar")
    j.esperar_quadro(s.compor("nivel"), "the level choice after Tentar de novo")


# In the test's script: what every picture the page decodes for the program
# hands it, and where it was decoded.  The page's worker (decodificador.js) is
# watched as the page speaks to it: each picture it is asked for (its size
# and its bytes' length) and each it answers with its pixels, and how it
# decoded them; the page's own thread by its decoders (ImageDecoder,
# createImageBitmap: the bytes' length each was given) and by every picture
# read back off a canvas that is not the game's.  Of each picture decoded: its
# size, whether it is opaque, a digest of its red, green and blue bytes; and
# the workers the page starts (one, even when it does not serve).  A
# picture read back on the page's thread must be in a task of its own: a
# message to the page sent at each is received before the next (the page
# gives the browser its turn between two, which delivers it).
DECODIFICADAS = """
window.__velmora_decodificadas = [];
window.__velmora_decodificacao = {trabalhadores: 0, pedidas: [], respondidas: 0, caminhos: {}, iniciadas: [], lidas: 0,
                                   juntas: 0};
(function () {
  var d = window.__velmora_decodificacao;
  function resumir(rgba, largura, altura) {
    var rgb = new Uint8Array(rgba.length / 4 * 3), opaca = true;
    for (var i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2];
      if (rgba[i + 3] !== 255) opaca = false;
    }
    window.__velmora_decodificadas.push(crypto.subtle.digest('SHA-256', rgb).then(function (resumo) {
      return [largura, altura, opaca, Array.prototype.map.call(new Uint8Array(resumo), function (b) {
        return (b < 16 ? '0' : '') + b.toString(16); }).join('')];
    }));
  }
  var Trabalhador = window.Worker;
  if (Trabalhador) {
    window.Worker = function (url, opcoes) {
      var t = new Trabalhador(url, opcoes), pedidos = {}, postar = t.postMessage;
      d.trabalhadores++;
      t.postMessage = function (m) {
        if (m && typeof m.n === 'number') {
          pedidos[m.n] = [m.largura, m.altura];
          d.pedidas.push([m.largura, m.altura, m.bytes.byteLength]);
        }
        return postar.apply(t, arguments);
      };
      t.addEventListener('message', function (e) {
        var r = e.data, p = pedidos[r.n];
        if (!p || !r.rgba)
          return;
        d.respondidas++;
        d.caminhos[r.caminho] = (d.caminhos[r.caminho] || 0) + 1;
        resumir(new Uint8Array(r.rgba), p[0], p[1]);
      });
      return t;
    };
    window.Worker.prototype = Trabalhador.prototype;
  }
  if (window.ImageDecoder) {
    var Decoder = window.ImageDecoder;
    window.ImageDecoder = function (opcoes) {
      d.iniciadas.push(opcoes.data.byteLength);
      return new Decoder(opcoes);
    };
    window.ImageDecoder.prototype = Decoder.prototype;
    window.ImageDecoder.isTypeSupported = Decoder.isTypeSupported;
  }
  var bitmap = window.createImageBitmap;
  window.createImageBitmap = function (origem) {
    d.iniciadas.push(origem && origem.size);
    return bitmap.apply(window, arguments);
  };
  var canal = new MessageChannel(), avisada = true;
  canal.port1.onmessage = function () { avisada = true; };
  var ler = CanvasRenderingContext2D.prototype.getImageData;
  CanvasRenderingContext2D.prototype.getImageData = function () {
    var dados = ler.apply(this, arguments);
    if (this.canvas.id !== 'tela') {
      d.lidas++;
      if (!avisada) d.juntas++;
      avisada = false;
      canal.port2.postMessage(0);
      resumir(dados.data, dados.width, dados.height);
    }
    return dados;
  };
})();
"""
# What the page decoded where, as DECODIFICADAS counted it.
DECODIFICACAO = "window.__velmora_decodificacao"


def imagens_do_desktop(caminho):
    """[(w, h, sha-256 of the RGB bytes)] of the 73 pictures of a datafile of the
    game's own kind, as the desktop loads them (three bytes a pixel, red first)."""
    with open(caminho, "rb") as f:
        dados = f.read()
    r = []
    for _, _, cabeca in datafile_plano.partes(dados)[:73]:
        bits, w, h = struct.unpack(">hHH", dados[cabeca + 12:cabeca + 18])
        if bits != 32:
            raise e2e.Falha("%s: a picture of %d bits, not the game's own kind" % (caminho, bits))
        r.append((w, h, hashlib.sha256(dados[cabeca + 18:cabeca + 18 + w * h * 3]).hexdigest()))
    return r


def imagens_iguais(s):
    """And where: in the page's worker, none on the page's thread, where the
    engine can decode there; with no worker (a site without
    decodificador.js), on the page's thread, one picture a task."""
    raiz = os.path.join(s.pasta, "sites")
    os.mkdir(raiz)
    for nome, trocar in (("site", None), ("sem-trabalhador", {"decodificador.js": None})):
        os.rename(s.site(nome, trocar, extra=DECODIFICADAS), os.path.join(raiz, nome))
    srv = s.servir(raiz)
    j = s.jogo()
    for escala, arquivo, site in ((1, "img.dat", "site"), (2, "img2x.dat", "site"), (1, "img.dat", "sem-trabalhador")):
        desktop = imagens_do_desktop(os.path.join(s.args.dir, arquivo))
        ordem = [im[0] for p in s.lista[escala] for im in p["imagens"]]
        if sorted(ordem) != list(range(73)):
            raise e2e.Falha("the %dx pieces hold the entries %s" % (escala, ordem))
        j.abrir(srv.endereco + site + "/?escala=%d" % escala)
        j.nav.esperar("window.__velmora_decodificadas.length >= 73", "every %dx picture decoded" % escala, 60)
        pagina = j.nav.avaliar("Promise.all(window.__velmora_decodificadas)")
        if len(pagina) != 73:
            raise e2e.Falha("the page decoded %d pictures at %dx" % (len(pagina), escala))
        diferentes = [(e, pagina[k], desktop[e]) for k, e in enumerate(ordem)
                      if pagina[k] != [desktop[e][0], desktop[e][1], True, desktop[e][2]]]
        if diferentes:
            raise e2e.Falha("at %dx %d pictures differ from the desktop's %s: %s"
                            % (escala, len(diferentes), arquivo, diferentes[:3]))
        e2e.registrar("at %dx the 73 pictures the page hands the program equal the desktop's from %s (%s)"
                      % (escala, arquivo, site))
        d = j.nav.avaliar(DECODIFICACAO)
        if d["trabalhadores"] != 1:
            raise e2e.Falha("at %dx (%s) the page started %d workers" % (escala, site, d["trabalhadores"]))
        if site == "site":
            if d["respondidas"] != 73 or d["iniciadas"] or d["lidas"]:
                raise e2e.Falha("at %dx the worker decoded %d pictures (%s), the page's thread began %d decodes "
                                "and read %d back" % (escala, d["respondidas"], d["caminhos"], len(d["iniciadas"]),
                                                     d["lidas"]))
            e2e.registrar("at %dx every picture was decoded in the page's worker (%s), none on the page's thread"
                          % (escala, d["caminhos"]))
        else:
            if d["respondidas"] or d["lidas"] != 73 or d["juntas"]:
                raise e2e.Falha("with no worker the worker decoded %d pictures, the page's thread read %d back, "
                                "%d of them in the task of the one before" % (d["respondidas"], d["lidas"],
                                                                             d["juntas"]))
            e2e.registrar("with no worker the page's thread decoded the 73 pictures, one a task")


# ---------------------------------------------------------------- pictures refused before they cost

# A WebP of a few bytes that declares this size; decoded, a gigabyte.
LADO_DA_BOMBA = 16383


def recusadas(s):
    """Pictures refused before anything decodes them, with the check's message
    and Tentar de novo; and a list with no pieces."""
    menu = s.lista[1][0]
    primeira = menu["imagens"][0][0]
    bomba = imagens_trocadas.bomba(LADO_DA_BOMBA, LADO_DA_BOMBA)
    texto, inteira = lista.ler_inteira(s.args.site)
    # A picture's record that points past its piece's end.
    torta = json.loads(json.dumps(inteira))
    logo = [im for im in torta["1"][0]["imagens"] if im[0] == IMG_LOGO][0]
    logo_certo = logo[3:5]
    logo[1] = torta["1"][0]["bytes"]
    vazia = dict(inteira, **{"1": [], "2": []})
    # The bytes' lengths of the bombs (no picture of the site's is as short).
    bombas = (len(bomba), len(imagens_trocadas.com_tela(bomba, *logo_certo)))
    casos = [
        ("a bomb, the list claiming its size", "bomba",
         imagens_trocadas.trocar_imagem(s.args.site, 1, IMG_LOGO, bomba, (LADO_DA_BOMBA, LADO_DA_BOMBA)),
         "img.dat: a entrada %d e uma imagem grande demais." % IMG_LOGO),
        ("a bomb, the list keeping the logo's size", "bomba-escondida",
         imagens_trocadas.trocar_imagem(s.args.site, 1, IMG_LOGO, bomba),
         "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO),
        ("a bomb, its canvas the logo's size", "bomba-com-tela",
         imagens_trocadas.trocar_imagem(s.args.site, 1, IMG_LOGO, imagens_trocadas.com_tela(bomba, *logo_certo)),
         "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO),
        ("a picture the list places past its piece's end", "torta",
         {LISTA: lista.com_lista(texto, torta)},
         "img.dat: a entrada %d e uma imagem danificada." % IMG_LOGO),
        ("a list with no pieces", "vazia", {LISTA: lista.com_lista(texto, vazia)},
         "img.dat: arquivo truncado na entrada %d." % primeira),
    ]
    raiz = os.path.join(s.pasta, "sites")
    os.mkdir(raiz)
    for _, nome, trocar, _ in casos:
        os.rename(s.site(nome, trocar, extra=DECODIFICADAS), os.path.join(raiz, nome))
    # Twice as long again as the list says, and held after half its bytes:
    # read to its end, it would stall.
    with open(os.path.join(s.args.site, menu["arquivo"]), "rb") as f:
        longo = f.read()
    longo += bytes(2 * len(longo) + 2)
    os.rename(s.site("longo", {menu["arquivo"]: longo}, extra=DECODIFICADAS), os.path.join(raiz, "longo"))
    srv = s.servir(raiz)
    travado = s.servir(raiz, falhas=["--travar", menu["arquivo"] + ":1"])
    j = s.jogo()

    def mensagem(nome, endereco, esperado):
        j.abrir(endereco + "?escala=1")
        texto = j.nav.esperar(AVISO, "the message, " + nome)
        if texto.strip() != esperado:
            raise e2e.Falha("%s: the page says %r, expected %r" % (nome, texto, esperado))
        j.esperar_fim(-1)
        e2e.registrar("%s: the page says %r, with Tentar de novo" % (nome, texto.strip()))
        return j.nav.avaliar(DECODIFICACAO)

    for nome, pasta, _, esperado in casos:
        d = mensagem(nome, srv.endereco + pasta + "/", esperado)
        comecadas = [p for p in d["pedidas"] if p[2] in bombas or LADO_DA_BOMBA in p[:2]] + \
            [n for n in d["iniciadas"] if n in bombas]
        if comecadas:
            raise e2e.Falha("%s: decodes were begun for it: %s" % (nome, comecadas))
    d = mensagem("the title menu's piece longer than the list says", travado.endereco + "longo/",
                 "img.dat: a entrada %d e uma imagem danificada." % primeira)
    if d["pedidas"] or d["iniciadas"]:
        raise e2e.Falha("a piece longer than the list says: %d of its pictures were given to be decoded"
                        % (len(d["pedidas"]) + len(d["iniciadas"])))
    e2e.registrar("no decode was begun for a refused picture, nor for the pictures of a piece too long")


# Fresh browsers the scale's choice is tried in: it raced the stylesheet in
# WebKit, so that most first visits chose 1x (tests/medidas/medir_web.py tries 12).
VISITAS_FRESCAS = 3

# What the page chose, and what from: the canvas's backing store and CSS
# width, the stage, the viewport.
ESCOLHA = """
(function () {
  var t = document.getElementById('tela'), p = document.getElementById('palco');
  return {canvas: t.width, css: t.getBoundingClientRect().width, palco: [p.clientWidth, p.clientHeight],
          pagina: [innerWidth, innerHeight], densidade: devicePixelRatio};
})()
"""


def visita_fresca(s, srv, largura=1024, altura=768):
    """A first visit in a browser of its own, at device pixel ratio 1: what
    the page chose, once it shows its first frame, and the files it fetched."""
    antes = len(srv.pedidos())
    n = s.navegador(largura, altura, densidade=1)
    n.navegar(srv.endereco)
    n.esperar("document.documentElement.dataset.parte === 'jogo'", "the first frame")
    escolha = n.avaliar(ESCOLHA)
    escolha["imagens"] = sorted({p["arquivo"][:7] for p in srv.pedidos()[antes:] if p["arquivo"].endswith(".bin")})
    s.fechar(n)
    return escolha


def escala_1024(s):
    # The page starts as it does alone: the test's script comes last.
    srv = s.servir(s.site("site", primeiro=False))
    escolhas = [visita_fresca(s, srv) for _ in range(VISITAS_FRESCAS)]
    for i, e in enumerate(escolhas, 1):
        e2e.registrar("fresh visit %d: canvas %d wide (%s CSS pixels, stage %s, page %s, ratio %s), fetched %s"
                      % (i, e["canvas"], e["css"], e["palco"], e["pagina"], e["densidade"], e["imagens"]))
    a_2x = sum(1 for e in escolhas if e["canvas"] == 1600 and e["imagens"] == ["img-2x-"])
    e2e.registrar("%d of %d fresh visits at 1024 x 768 chose the 2x pictures" % (a_2x, len(escolhas)))
    if a_2x != len(escolhas):
        raise e2e.Falha("%d of %d fresh visits at 1024 x 768, device pixel ratio 1, chose 1x: %s"
                        % (len(escolhas) - a_2x, len(escolhas), escolhas))


# The page's own fetches of a file, as its Resource Timing lists them.
BUSCAS = """
performance.getEntriesByType('resource').filter(function (e) {
  return new URL(e.name).pathname.split('/').pop() === %r;
}).map(function (e) { return e.initiatorType; })
"""


def uma_busca(s):
    srv = s.servir(s.site("site", primeiro=False))
    j = s.jogo()
    j.abrir(srv.endereco)
    j.esperar_quadro(s.compor("menu"), "the title menu on the first visit")
    j.nav.esperar(nv.cache_com(PROGRAMA + pedacos_da_escala(s.lista, s.escala)), "the offline copy kept")
    pedidos = [p for p in srv.pedidos() if p["arquivo"] == "velmora.wasm"]
    da_pagina = [p for p in pedidos if p["origem"] != "sw.js"]
    do_trabalhador = [p for p in pedidos if p["origem"] == "sw.js"]
    primeira = j.nav.avaliar(BUSCAS % "velmora.wasm")
    e2e.registrar("first visit: the server sent velmora.wasm to the page %d times (status %s), to the service "
                  "worker %d times (status %s); the page's Resource Timing lists %s"
                  % (len(da_pagina), [p["status"] for p in da_pagina], len(do_trabalhador),
                     [p["status"] for p in do_trabalhador], primeira))
    j.nav.recarregar()
    j.esperar_quadro(s.compor("menu"), "the title menu on the second visit")
    segunda = j.nav.avaliar(BUSCAS % "velmora.wasm")
    e2e.registrar("second visit: the page's Resource Timing lists %s" % segunda)
    if len(da_pagina) != 1 or len(segunda) != 1:
        raise e2e.Falha("velmora.wasm fetched %d times on the first visit (the server's log, %s), %d times on the "
                        "second (the page's Resource Timing)" % (len(da_pagina), da_pagina, len(segunda)))


CASOS = {"quadros": quadros, "fins": fins, "toque": toque, "ajuste": ajuste, "offline": offline, "falhas": falhas,
         "escala_1024": escala_1024, "uma_busca": uma_busca, "versao_nova": versao_nova, "rede": rede,
         "imagens_iguais": imagens_iguais, "recusadas": recusadas}


def executar(casos):
    args = argumentos()
    caso, args.escala = args.caso, 1
    if caso not in casos and caso.startswith(e2e.PREFIXO_2X):
        caso, args.escala = caso[len(e2e.PREFIXO_2X):], 2
    if caso not in casos:
        e2e.registrar("unknown case", args.caso, "; known:", " ".join(sorted(casos)))
        sys.exit(2)
    inicio = time.monotonic()

    def interrompido(numero, _quadro):
        raise e2e.Falha("interrupted by signal %d" % numero)
    signal.signal(signal.SIGTERM, interrompido)
    signal.signal(signal.SIGINT, interrompido)
    e2e.registrar("case", caso, "at scale", args.escala, "in", args.motor)
    try:
        with Sessao(args) as s:
            casos[caso](s)
            s.conferir_anotado()
            s.ok = True
    except Pular as e:
        e2e.registrar("SKIPPED:", e)
        sys.exit(PULAR)
    except e2e.Falha as e:
        e2e.registrar("FAILED:", e)
        sys.exit(1)
    e2e.registrar("passed in %.1f s" % (time.monotonic() - inicio))


if __name__ == "__main__":
    executar(CASOS)
