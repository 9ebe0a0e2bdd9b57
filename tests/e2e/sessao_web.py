"""The harness of the browser's cases (web.py, web_telefone.py, web_abas.py,
web_teclado.py, lighthouse.py): the site tools/scripts/web.sh builds (--site),
served by tests/e2e/servir_web.py, each case in a browser of the engine named
(--motor: chromium, firefox or webkit, the drivers of navegador.py), a server
and a scratch folder of its own.  What is compared is what the page shows:
the canvas's pixels (getImageData), equal to the frames compor_mesa composes
(with musl's rand(), --rand-musl, the page's clock fixed so the deal is
known), the page's text and the program's exit status as the page records
it; and, at the end of every case, in every engine, that no page threw an
error the page did not catch, left a promise's rejection unhandled or broke
its own Content-Security-Policy (the test's script in the page records them,
navegador.ESPIAO).  Where an engine cannot do a part of a case here, that
part is skipped and the log says why; a case whose whole point it cannot do
ends with status 77 (ctest's SKIP_RETURN_CODE) and the reason.

A case is a function of a case file marked @caso, its docstring its
description; the file ends with sessao_web.principal(), which gives it

    FILE.py --help            every case and what it checks
    FILE.py --casos           for CMake: a line for each test, "NAME ENGINE TIMEOUT"
    FILE.py CASE --dir DIR    one case (DIR: the native tree whose img.dat the site holds)

The page-side scripts of the tests are in js/, read by name: script()
gives one to run as it is, chamada() one that is a function, called with
arguments passed as JSON.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import textwrap
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import dobrar_imagens  # noqa: E402
import lista_de_imagens as lista  # noqa: E402
import navegador as nv  # noqa: E402
import partida  # noqa: E402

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


# The timers the program sets at rest (js/relogios.js counts them), over 2 s
# of the page's clock: some 8 (two a heartbeat).
RELOGIOS_EM_REPOUSO = 30

# A case's whole point that its engine cannot do.
PULAR = 77


class Pular(Exception):
    pass


# The tree this file is in.
RAIZ = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The page-side scripts of the tests.
PASTA_JS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "js")


def script(nome):
    """js/NOME.js, to run in the page as it is."""
    with open(os.path.join(PASTA_JS, nome + ".js"), encoding="utf-8") as f:
        return f.read()


def chamada(nome, *argumentos):
    """The expression that calls the function js/NOME.js holds with
    `argumentos`, each passed as JSON."""
    return "(%s)(%s)" % (script(nome).strip(), ", ".join(json.dumps(a) for a in argumentos))


PEDACO = 3 << 18   # bytes of a frame sent at a time: 1 MiB of base64

# The pictures of the site: their pieces, named after the scale and the screen
# (img-1x-menu.bin...), and the list the page reads them by.
LISTA = lista.LISTA
lista_de_imagens = lista.ler


def eh_das_imagens(nome):
    return nome == LISTA or re.fullmatch(r"img-[12]x-[a-z]+\.bin", nome) is not None


pedacos_da_escala = lista.pedacos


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
            nv.escrever_script_de_teste(pasta, f.read(), script("relogio") + script("relogios") + script("olhos") + extra,
                                        primeiro)
        return pasta

    def imagens_dobradas(self):
        """{name: bytes} of the pieces and their list made (quickly, by
        pedacos_web --rapido) of img.dat and of the pixel-doubled img.dat as
        img2x.dat: the pictures of a game whose every 2x frame is the 1x frame
        doubled.  Made once for the tree, shared by its cases, and again
        when img.dat or pedacos_web changes (a newer packer writes a list
        the page reads otherwise)."""
        with open(self.img, "rb") as f:
            dados = f.read()
        resumo = hashlib.sha256(dados)
        with open(self.args.pedacos, "rb") as f:
            resumo.update(hashlib.sha256(f.read()).digest())
        pronta = os.path.join(self.args.dir, "tests", "tmp", "web-dobradas-%s" % resumo.hexdigest()[:16])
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


def conferir_fim_da_pagina(j):
    """Sair: status 0 and the end page in the canvas's place."""
    j.esperar_fim(0)
    texto = j.nav.esperar("(function () { var e = document.getElementById('fim'); "
                          "return !e.hidden && e.innerText; })()", "the end page")
    if "Velmora terminou." not in texto or "Jogar de novo" not in texto:
        raise e2e.Falha("the end page says %r" % texto)
    if j.nav.avaliar("getComputedStyle(document.getElementById('tela')).visibility") != "hidden":
        raise e2e.Falha("the canvas is still shown after the end")


def clicar_na_pagina(j, elemento):
    """The middle of the page's element clicked with the mouse."""
    x, y, w, h = j.nav.avaliar("(function () { var r = document.getElementById(%r).getBoundingClientRect(); "
                               "return [r.left, r.top, r.width, r.height]; })()" % elemento)
    x, y = j.nav.posicao(x + w / 2), j.nav.posicao(y + h / 2)
    j.nav.mouse("move", x, y)
    j.nav.mouse("desce", x, y)
    j.nav.mouse("sobe", x, y)


# ---------------------------------------------------------------- the cases of a file

# The cases of each case file, by its module's name: {name: its record}.
CASOS = {}
PREFIXO_2X = e2e.PREFIXO_2X


def caso(funcao=None, motores=nv.MOTORES, dobro=False, tempo=None):
    """Marks a case of the file it is written in: its name the function's,
    its description the function's docstring.  ctest runs it in `motores`;
    with `dobro`, at scale 2 too (2x_NAME); `tempo`, its timeout in seconds
    where it is not its file's."""
    def registrar(f):
        CASOS.setdefault(f.__module__, {})[f.__name__] = {
            "funcao": f, "motores": tuple(motores), "dobro": dobro, "tempo": tempo}
        return f
    return registrar(funcao) if funcao is not None else registrar


def descricao(registro):
    """The first paragraph of the case's docstring, on one line."""
    texto = (registro["funcao"].__doc__ or "").strip()
    return " ".join(texto.split("\n\n")[0].split())


def ajuda(casos):
    linhas = []
    for nome, r in casos.items():
        texto = descricao(r)
        if r["dobro"]:
            texto += " (and %s%s, the same at scale 2)" % (PREFIXO_2X, nome)
        if r["motores"] != nv.MOTORES:
            texto += " [%s only]" % ", ".join(r["motores"])
        linhas += ["  " + nome, textwrap.fill(texto, 79, initial_indent="      ", subsequent_indent="      ")]
    linhas.append("")
    linhas.append(textwrap.fill(
        "%sCASE: the case at scale 2: device pixel ratio 2, the 2x pictures made of the pixel-doubled img.dat, "
        "every frame the pixel-doubled frame." % PREFIXO_2X, 79))
    return "cases:\n" + "\n".join(linhas)


def listar_para_cmake(casos, tempo):
    """A line for each test ctest runs: the case's name, the engine, the timeout."""
    for nome, r in casos.items():
        for motor in r["motores"]:
            for n in [nome] + ([PREFIXO_2X + nome] if r["dobro"] else []):
                print(n, motor, r["tempo"] or tempo)


def argumentos(modulo, casos):
    p = argparse.ArgumentParser(description=(modulo.__doc__ or "").strip().split("\n\n")[0],
                                epilog=ajuda(casos), formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("caso", nargs="?", help="the case to run")
    p.add_argument("--casos", action="store_true", help="print the tests for CMake: NAME ENGINE TIMEOUT a line")
    p.add_argument("--site", default=os.path.join(RAIZ, "build-web", "site"),
                   help="the folder tools/scripts/web.sh built (build-web/site of this tree)")
    p.add_argument("--dir", help="the native tree whose img.dat the site holds (build-test, say)")
    p.add_argument("--compor", help="compor_mesa executable (DIR/tests/compor_mesa)")
    p.add_argument("--servir", default=nv.SERVIR, help="the web server (tests/e2e/servir_web.py)")
    p.add_argument("--selar", default=os.path.join(RAIZ, "tools", "build", "selar_site.py"),
                   help="the site's sealer (tools/build/selar_site.py)")
    p.add_argument("--pedacos", help="pedacos_web executable, which packs the browser's pictures (DIR/pedacos_web)")
    p.add_argument("--lighthouse", help="where tools/scripts/instalar_lighthouse.sh installed Lighthouse (DIR/lighthouse)")
    p.add_argument("--motor", default="chromium", choices=nv.MOTORES, help="the browser engine")
    a = p.parse_args()
    if a.casos:
        return a
    if a.caso is None or a.dir is None:
        p.error("a case and --dir are needed to run one")
    # What the native tree builds, where it builds it.
    a.compor = a.compor or os.path.join(a.dir, "tests", "compor_mesa")
    a.pedacos = a.pedacos or os.path.join(a.dir, "pedacos_web")
    a.lighthouse = a.lighthouse or os.path.join(a.dir, "lighthouse")
    for nome in ("site", "dir", "compor", "servir", "selar", "pedacos", "lighthouse"):
        setattr(a, nome, os.path.abspath(getattr(a, nome)))
    return a


def principal(tempo=600):
    """The case file's command: its cases listed, described or run.  `tempo`
    is its cases' timeout in seconds, for ctest."""
    modulo = sys.modules["__main__"]
    casos = CASOS.get(modulo.__name__, {})
    args = argumentos(modulo, casos)
    if args.casos:
        listar_para_cmake(casos, tempo)
        return
    caso, args.escala = args.caso, 1
    if caso not in casos and caso.startswith(PREFIXO_2X):
        caso, args.escala = caso[len(PREFIXO_2X):], 2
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
            casos[caso]["funcao"](s)
            s.conferir_anotado()
            s.ok = True
    except Pular as e:
        e2e.registrar("SKIPPED:", e)
        sys.exit(PULAR)
    except e2e.Falha as e:
        e2e.registrar("FAILED:", e)
        sys.exit(1)
    e2e.registrar("passed in %.1f s" % (time.monotonic() - inicio))
