"""A browser with one page, in any of three engines, and the game's web server
beside it: what the browser tests (web.py) and the measurements
(tests/medidas/medir_web.sh) need.  Only the standard library and python3-websocket.

Each engine has a small driver of its own, all behind the one interface of
Navegador below, so that each test is written once:

  chromium   Debian's headless Chromium over the DevTools protocol
             (navegador_chromium.py)
  firefox    Firefox ESR, headless, over WebDriver BiDi: the browser's own
             server, no geckodriver (navegador_firefox.py)
  webkit     WebKitGTK's MiniBrowser driven by WebKitWebDriver over classic
             WebDriver, in a private Xvfb (navegador_webkit.py)

abrir_navegador(motor, pasta, ...) opens one.  Each is a browser of its own
(its own profile, made afresh in `pasta`, its own port), each Servidor a
server of its own (a port picked by the system).  Every process is ended by its
process id, the browser's helpers by theirs too, also when a test fails.
"""

import base64
import importlib
import json
import os
import re
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

ESPERA = 15.0  # seconds for any one thing the page should show
MOTORES = ("chromium", "firefox", "webkit")

# What an engine's driver may be unable to do here; a case asks with pode()
# and skips that part, saying why.
TOQUE = "touch events"
DENSIDADE = "any device pixel ratio, changed at any time"
CELULAR = "a phone's page (coarse pointer)"
INSTALAVEL = "the installability check"
FRACAO = "page positions in fractions of a CSS pixel"

# What the service worker keeps, as the page's script asks: the name of the
# game's cache once it holds every file named (the last part of its path; ""
# for the site's root), or null.
CACHE_COMPLETO = """
caches.keys().then(function (nomes) {
  var nome = nomes.filter(function (n) { return n.indexOf('velmora-') === 0; })[0];
  if (!nome) return null;
  return caches.open(nome).then(function (c) { return c.keys(); }).then(function (pedidos) {
    var guardados = pedidos.map(function (p) { return new URL(p.url).pathname.split('/').pop(); });
    var todos = %s.every(function (f) { return guardados.indexOf(f) >= 0; });
    return todos ? nome : null;
  });
})
"""


def cache_com(arquivos):
    """The expression that waits for the cache holding all of `arquivos`."""
    return CACHE_COMPLETO % json.dumps(list(arquivos))


# ---------------------------------------------------------------- the test's own script in the page

# The test's script in the page (inserted in a copy of its index.html, from its
# own origin, so the page's policy lets it run): whatever the engine, it
# records the page's uncaught errors, unhandled rejections and policy
# violations, in the tab's sessionStorage so that a reload or another page of
# the site keeps them, and what the page warns of on its console.  It runs
# first, before the page's own scripts; or, for what is about the page's own
# start, last among them (deferred after them): a script of the test's first
# delays the page's enough to hide a race in WebKit (with it first, 8 of 8
# fresh WebKit visits chose the 2x pictures at 1024 x 768; with it last or
# none, 8 of 8 and 7 of 8 chose 1x).
SCRIPT_DE_TESTE = "velmora-teste.js"
ANOTACOES = "velmora-teste"
ESPIAO = """
(function () {
  function anotar(tipo, texto) {
    try {
      var r = JSON.parse(sessionStorage.getItem('%(chave)s') || '[]');
      r.push([tipo, String(texto).slice(0, 500), location.pathname + location.search]);
      sessionStorage.setItem('%(chave)s', JSON.stringify(r.slice(-200)));
    } catch (e) {}
  }
  window.addEventListener('error', function (e) {
    anotar('error', e.message + ' (' + e.filename + ':' + e.lineno + ')');
  });
  window.addEventListener('unhandledrejection', function (e) {
    anotar('rejection', e.reason && e.reason.stack || e.reason);
  });
  document.addEventListener('securitypolicyviolation', function (e) {
    anotar('policy', e.violatedDirective + ' ' + e.blockedURI);
  });
  ['error', 'warn'].forEach(function (n) {
    var original = console[n];
    console[n] = function () {
      anotar('console.' + n, Array.prototype.join.call(arguments, ' '));
      return original.apply(console, arguments);
    };
  });
})();
"""
# What counts against the page.
FALTAS = ("error", "rejection", "policy")


def escrever_espiao(pasta, extra=""):
    """The test's script alone, with `extra` after the recorder, into `pasta`."""
    with open(os.path.join(pasta, SCRIPT_DE_TESTE), "w") as f:
        f.write(ESPIAO % {"chave": ANOTACOES} + extra)


def escrever_script_de_teste(pasta, indice, extra="", primeiro=True):
    """Into the site's copy in `pasta`: the test's script, with `extra` after
    the recorder, and index.html (`indice`, the site's own bytes) running it
    first (right after the policy, which so applies to it) or last."""
    escrever_espiao(pasta, extra)
    if primeiro:
        marca = b'<meta http-equiv="Content-Security-Policy"'
        etiqueta = b'\n<script src="%s"></script>' % SCRIPT_DE_TESTE.encode()
    else:
        marca = b"</head>"
        etiqueta = b'<script src="%s" defer></script>\n' % SCRIPT_DE_TESTE.encode()
    inicio = indice.find(marca)
    if inicio < 0 or b"Content-Security-Policy" not in indice:
        raise e2e.Falha("the site's index.html has no Content-Security-Policy, or no head")
    fim = indice.index(b">", inicio) + 1 if primeiro else inicio
    with open(os.path.join(pasta, "index.html"), "wb") as f:
        f.write(indice[:fim] + etiqueta + indice[fim:])


def site_com_script(site, pasta, extra="", primeiro=True):
    """A copy of `site` made in `pasta`, its files linked, whose index.html
    runs the test's script with `extra`, first or last (escrever_script_de_teste);
    without the compressed index.html, which would be the page's own."""
    os.makedirs(pasta)
    for arquivo in os.listdir(site):
        if not arquivo.startswith("index.html"):
            os.symlink(os.path.realpath(os.path.join(site, arquivo)), os.path.join(pasta, arquivo))
    with open(os.path.join(site, "index.html"), "rb") as f:
        escrever_script_de_teste(pasta, f.read(), extra, primeiro)


ANOTADO = "JSON.parse(sessionStorage.getItem('%s') || '[]')" % ANOTACOES


# ---------------------------------------------------------------- processes

def descendentes(pid):
    """Every process below `pid`, children first."""
    r, fila = [], [pid]
    while fila:
        for f in e2e.filhos(fila.pop()):
            r.append(f)
            fila.append(f)
    return r


def encerrar_arvore(proc, nome):
    """Ends a process we started and every process it started, each by its pid."""
    if proc is None:
        return
    abaixo = descendentes(proc.pid)
    e2e.encerrar(proc, nome)
    for pid in abaixo:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            continue
        e2e.encerrar_pid(pid, "a process of %s" % nome)


def ticks(pid):
    """User and system clock ticks of a process, 0 when it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            campos = f.read().rsplit(")", 1)[1].split()
        return int(campos[11]) + int(campos[12])
    except (OSError, IndexError, ValueError):
        return 0


# ---------------------------------------------------------------- the server

# The tree's own server of the site, beside this file.
SERVIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "servir_web.py")


class Servidor:
    """tests/e2e/servir_web.py (or another server taking its arguments, and
    `extra` before the folder) serving `pasta` on 127.0.0.1, on `porta` (0: a
    port of its own)."""

    def __init__(self, servir, pasta, registro, porta=0, extra=()):
        self.pasta = pasta
        self.log = open(registro, "wb")
        self.proc = subprocess.Popen(["/usr/bin/python3", servir, "--porta", str(porta)] + list(extra) + [pasta],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self.log)
        linha = self._linha(10)
        m = re.search(r"(http://127\.0\.0\.1:\d+/)", linha)
        if not m:
            self.parar()
            raise e2e.Falha("the web server did not say its address: %r" % linha)
        self.endereco = m.group(1)
        self.porta = int(self.endereco.rsplit(":", 1)[1].strip("/"))
        e2e.registrar("web server", self.endereco, "pid", self.proc.pid, "serving", pasta)

    def _linha(self, timeout):
        fim, texto = time.monotonic() + timeout, b""
        while not texto.endswith(b"\n") and time.monotonic() < fim:
            pronto, _, _ = select.select([self.proc.stdout], [], [], 0.1)
            if pronto:
                pedaco = os.read(self.proc.stdout.fileno(), 256)
                if not pedaco:
                    break
                texto += pedaco
        return texto.decode(errors="replace")

    def pedidos(self):
        """Every request served so far, in order, as its log line says:
        [{arquivo, status, bytes, origem}], `arquivo` the last part of the path
        without the query ("" for a folder), `origem` the Referer's."""
        self.log.flush()
        return ler_registro(self.log.name)

    def parar(self):
        e2e.encerrar(self.proc, "the web server")
        self.proc.stdout.close()
        self.log.close()


def ler_registro(caminho):
    r = []
    with open(caminho, errors="replace") as f:
        for linha in f:
            m = re.search(r'"GET (\S+) [^"]*" (\d+) (\d+) "([^"]*)"$', linha.strip())
            if m:
                r.append({"arquivo": m.group(1).split("?")[0].rsplit("/", 1)[-1], "status": int(m.group(2)),
                          "bytes": int(m.group(3)), "origem": m.group(4).split("?")[0].rsplit("/", 1)[-1]})
    return r


# ---------------------------------------------------------------- the interface

class Navegador:
    """A browser showing one page whose viewport is `largura` x `altura` CSS
    pixels at `densidade` device pixels each; `toque`, a phone's page, where the
    engine can make one.  What every driver gives:

      avaliar(expressao)       the value of a JavaScript expression (an
                               expression, not statements) in the page,
                               promises awaited, as JSON would carry it
      esperar(expressao, nome) polls it until true; returns its value
      navegar(endereco), recarregar(), voltar()
                               and waits for the page's load event
      metricas(largura, altura, densidade, toque)
                               the viewport again
      mouse(tipo, x, y)        'move', 'desce' or 'sobe' (the left button) at
                               page position (x, y) in CSS pixels
      dedos({id: (x, y)})      the fingers on the glass after the event: a new
                               one touches, a missing one lifts, the rest move
      tecla(tipo, nome)        'desce' or 'sobe' of a key of TECLAS, by its
                               DOM key value ('Escape', 'Enter', ' ', '?'...)
      instalabilidade()        the installability check's errors
      nova_aba()               another tab (a window of its own, as shown as
                               this one) of the same browser, at the same
                               metrics: an Aba, with this interface
      fechar_aba(aba)          that tab closed, as a player closes it
      processos()              the pids of the browser and all its helpers
      parar()                  every process ended, by its pid

    `capacidades` holds what the engine can do of TOQUE, DENSIDADE, CELULAR,
    INSTALAVEL and FRACAO; `sem` says why it cannot do the rest.
    """

    motor = None
    capacidades = frozenset()
    sem = {}

    def __init__(self, pasta, largura, altura, densidade, toque):
        self.pasta = pasta
        self.largura, self.altura, self.densidade = largura, altura, densidade
        self.console = []   # what the browser says the page logged, where it says so

    def pode(self, capacidade, parte):
        return pode(self.motor, capacidade, parte)

    def esperar(self, expressao, nome, timeout=ESPERA):
        """Polls the expression until it is true; returns its value."""
        fim = time.monotonic() + timeout
        while True:
            v = self.avaliar(expressao)
            if v:
                return v
            if time.monotonic() >= fim:
                raise e2e.Falha("the page never showed %s (%s); console:\n%s"
                                % (nome, expressao, "\n".join(self.console[-20:])))
            time.sleep(0.03)

    def anotado(self):
        """What the test's script recorded in this tab: [[kind, text, page]]."""
        return self.avaliar(ANOTADO) or []

    def posicao(self, v):
        """A page position as the engine takes it."""
        return v if FRACAO in self.capacidades else int(round(v))

    def instalabilidade(self):
        raise e2e.Falha("%s has no installability check" % self.motor)

    # A driver's tabs: each has a key (what the driver's commands name it by),
    # the one its commands go to is usar_aba's, and abrir_aba makes one.
    def nova_aba(self):
        return Aba(self, self.abrir_aba())

    def fechar_aba(self, aba):
        antes = self.usar_aba(aba.chave)
        try:
            self.fechar_aba_atual()
        finally:
            self.usar_aba(antes)

    def cpu(self, segundos):
        """% of one core used by the browser and all its processes over `segundos`."""
        hz = os.sysconf("SC_CLK_TCK")
        antes = {p: ticks(p) for p in self.processos()}
        time.sleep(segundos)
        depois = {p: ticks(p) for p in set(self.processos()) | set(antes)}
        return 100.0 * sum(max(0, depois[p] - antes.get(p, 0)) for p in depois) / (hz * segundos)



class Aba:
    """Another tab of a driver's browser: the driver's interface, every call
    made in this tab."""

    def __init__(self, nav, chave):
        self.nav, self.chave = nav, chave

    def __getattr__(self, nome):
        v = getattr(self.nav, nome)
        if not callable(v):
            return v

        def na_aba(*args, **kwargs):
            antes = self.nav.usar_aba(self.chave)
            try:
                return v(*args, **kwargs)
            finally:
                self.nav.usar_aba(antes)
        return na_aba


class NavegadorDeSoquete(Navegador):
    """A browser process of the driver's own (`proc`, its output in `log`),
    spoken to over one WebSocket (`ws`): Chromium's DevTools, Firefox's BiDi.
    `NOME` names it in the log."""

    NOME = None

    def processos(self):
        return [self.proc.pid] + descendentes(self.proc.pid)

    def parar(self):
        if self.ws is not None:
            try:
                self.ws.close()
            except OSError:
                pass
        encerrar_arvore(self.proc, self.NOME)
        self.log.close()


# The keys a case presses, by their DOM key value: each one's code, Windows
# key code and text, as Chromium's DevTools take them, and its value in
# WebDriver's actions (classic WebDriver and BiDi take the same).
TECLAS = {
    "Escape": ("Escape", 27, "", "\ue00c"),
    "Enter": ("Enter", 13, "\r", "\ue007"),
    "Tab": ("Tab", 9, "", "\ue004"),
    "Shift+Tab": ("Tab", 9, "", "\ue004"),
    " ": ("Space", 32, " ", "\ue00d"),
    "ArrowLeft": ("ArrowLeft", 37, "", "\ue012"),
    "ArrowUp": ("ArrowUp", 38, "", "\ue013"),
    "ArrowRight": ("ArrowRight", 39, "", "\ue014"),
    "ArrowDown": ("ArrowDown", 40, "", "\ue015"),
    "d": ("KeyD", 68, "d", "d"),
    "m": ("KeyM", 77, "m", "m"),
    "?": ("Slash", 191, "?", "?"),
}


class AcoesDeWebDriver:
    """The mouse and the keys as WebDriver's input actions, which classic
    WebDriver and BiDi take alike, sent by the driver's acoes(fontes)."""

    def mouse(self, tipo, x, y):
        passos = [{"type": "pointerMove", "x": self.posicao(x), "y": self.posicao(y), "origin": "viewport"}]
        if tipo != "move":
            passos.append({"type": {"desce": "pointerDown", "sobe": "pointerUp"}[tipo], "button": 0})
        self.acoes([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": passos}])

    def tecla(self, tipo, nome):
        teclas = [TECLAS[nome][3]]
        if nome.startswith("Shift+"):
            teclas = ["\ue008"] + teclas if tipo == "desce" else teclas + ["\ue008"]
        self.acoes([{"type": "key", "id": "teclado", "actions": [
            {"type": {"desce": "keyDown", "sobe": "keyUp"}[tipo], "value": t} for t in teclas]}])


def driver(motor):
    """The driver's class of `motor`, one of MOTORES."""
    if motor not in MOTORES:
        raise e2e.Falha("no browser engine %r (known: %s)" % (motor, ", ".join(MOTORES)))
    return importlib.import_module("navegador_" + motor).Driver


def abrir_navegador(motor, pasta, largura=1024, altura=768, densidade=1, toque=False):
    """A browser of `motor` with its profile in `pasta`."""
    return driver(motor)(pasta, largura, altura, densidade, toque)


def pode(motor, capacidade, parte):
    """Whether the engine can do `capacidade`; if not, logs that `parte` is
    skipped, and why."""
    d = driver(motor)
    if capacidade in d.capacidades:
        return True
    e2e.registrar("SKIPPED in %s: %s, without %s (%s)" % (motor, parte, capacidade, d.sem[capacidade]))
    return False


def porta_livre():
    """A port free on 127.0.0.1 now, for a program that must be told one."""
    import socket
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    porta = s.getsockname()[1]
    s.close()
    return porta


# ---------------------------------------------------------------- pixels

def rgba_de_rgb(rgb):
    """RGB bytes as opaque RGBA bytes, as a canvas holds them."""
    n = len(rgb) // 3
    rgba = bytearray(4 * n)
    rgba[0::4], rgba[1::4], rgba[2::4] = rgb[0::3], rgb[1::3], rgb[2::3]
    rgba[3::4] = b"\xff" * n
    return bytes(rgba)


def rgb_de_rgba(rgba):
    n = len(rgba) // 4
    rgb = bytearray(3 * n)
    rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
    return bytes(rgb)


def b64(dados):
    return base64.b64encode(dados).decode()
