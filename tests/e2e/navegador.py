"""Debian's headless Chromium driven over the DevTools protocol, and the game's
web server beside it: what the browser tests (web.py) and the measurements
(tools/medir_web.sh) need.  Only the standard library and python3-websocket.

Each Navegador is a browser of its own (its own profile folder, its own
DevTools port picked by the browser), each Servidor a server of its own (a
port picked by the system).  Both are ended by their process ids, the
browser's helpers by theirs too, also when a test fails.
"""

import base64
import json
import os
import re
import select
import signal
import subprocess
import sys
import time

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
ESPERA = 15.0  # seconds for any one thing the page should show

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


class Servidor:
    """tools/servir_web.py serving `pasta` on 127.0.0.1, on `porta` (0: a port of its own)."""

    def __init__(self, servir, pasta, registro, porta=0):
        self.pasta = pasta
        self.log = open(registro, "wb")
        self.proc = subprocess.Popen(["/usr/bin/python3", servir, "--porta", str(porta), pasta], stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=self.log)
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

    def parar(self):
        e2e.encerrar(self.proc, "the web server")
        self.proc.stdout.close()
        self.log.close()


class Navegador:
    """A headless Chromium with one page, whose window is `largura` x `altura`
    CSS pixels at `densidade` device pixels each."""

    def __init__(self, pasta, largura=1024, altura=768, densidade=1, toque=False):
        self.pasta = pasta
        self.proximo_id = 0
        self.eventos = []
        self.console = []
        self.pedidos = []   # every address the page asked for
        self.ultimo_ponto = (0, 0)
        perfil = os.path.join(pasta, "perfil")
        os.makedirs(perfil, exist_ok=True)
        # A profile used before keeps the port of its last browser.
        if os.path.exists(os.path.join(perfil, "DevToolsActivePort")):
            os.remove(os.path.join(perfil, "DevToolsActivePort"))
        self.log = open(os.path.join(pasta, "chromium.log"), "wb")
        # Root needs --no-sandbox; nothing is fetched from outside (no updates,
        # no field trials), and nothing waits for a display.
        self.proc = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--remote-debugging-port=0", "--user-data-dir=" + perfil,
             "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--metrics-recording-only", "--mute-audio",
             "--disable-features=Translate,MediaRouter,OptimizationHints", "--window-size=%d,%d" % (largura, altura),
             "--enable-logging=stderr", "--v=0", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        self.ws = None
        try:
            self._ligar(perfil, largura, altura, densidade, toque)
        except BaseException:
            self.parar()
            raise
        self.largura, self.altura, self.densidade = largura, altura, densidade

    def _ligar(self, perfil, largura, altura, densidade, toque):
        endereco = self._endereco_devtools(perfil)
        e2e.registrar("Chromium pid", self.proc.pid, "DevTools", endereco)
        self.ws = websocket.create_connection(endereco, timeout=60, suppress_origin=True)
        alvos = self.enviar("Target.getTargets")["targetInfos"]
        pagina = [a for a in alvos if a["type"] == "page"][0]
        self.sessao = self.enviar("Target.attachToTarget", {"targetId": pagina["targetId"], "flatten": True})[
            "sessionId"]
        for dominio in ("Page", "Runtime", "Network"):
            self.pagina(dominio + ".enable")
        self.metricas(largura, altura, densidade, toque)
        if toque:
            self.pagina("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})

    def metricas(self, largura, altura, densidade, toque=False):
        """The window's size in CSS pixels, device pixels to each, and whether
        it is a phone's; turned upright when higher than wide."""
        orientacao = {"type": "portraitPrimary", "angle": 0} if altura > largura else \
            {"type": "landscapePrimary", "angle": 90 if toque else 0}
        self.pagina("Emulation.setDeviceMetricsOverride",
                    {"width": largura, "height": altura, "deviceScaleFactor": densidade, "mobile": toque,
                     "screenWidth": largura, "screenHeight": altura, "screenOrientation": orientacao})

    def _endereco_devtools(self, perfil):
        """The port the browser picked, and its path, as it writes them in its profile."""
        arquivo = os.path.join(perfil, "DevToolsActivePort")
        fim = time.monotonic() + 30
        while time.monotonic() < fim and self.proc.poll() is None:
            try:
                with open(arquivo) as f:
                    linhas = f.read().split()
                if len(linhas) >= 2:
                    return "ws://127.0.0.1:%s%s" % (linhas[0], linhas[1])
            except OSError:
                pass
            time.sleep(0.05)
        self.parar()
        raise e2e.Falha("Chromium did not open its DevTools (see %s)" % self.log.name)

    # ------------------------------------------------------------ the protocol

    def enviar(self, metodo, parametros=None, sessao=None, timeout=60):
        self.proximo_id += 1
        pedido = {"id": self.proximo_id, "method": metodo, "params": parametros or {}}
        if sessao:
            pedido["sessionId"] = sessao
        self.ws.send(json.dumps(pedido))
        fim = time.monotonic() + timeout
        while True:
            resposta = self._receber(fim)
            if resposta.get("id") == self.proximo_id:
                if "error" in resposta:
                    raise e2e.Falha("%s: %s" % (metodo, resposta["error"]))
                return resposta.get("result", {})

    def _receber(self, fim):
        resta = fim - time.monotonic()
        if resta <= 0:
            raise e2e.Falha("no answer from the browser in time")
        self.ws.settimeout(resta)
        m = json.loads(self.ws.recv())
        if "method" in m:
            self._evento(m)
        return m

    def _evento(self, m):
        metodo, p = m["method"], m.get("params", {})
        if metodo == "Runtime.consoleAPICalled":
            texto = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
            self.console.append("%s: %s" % (p.get("type"), texto))
        elif metodo == "Network.requestWillBeSent":
            self.pedidos.append(p["request"]["url"])
        elif metodo == "Runtime.exceptionThrown":
            d = p.get("exceptionDetails", {})
            self.console.append("exception: %s %s" % (d.get("text"), d.get("exception", {}).get("description", "")))
        else:
            self.eventos.append(m)

    def pagina(self, metodo, parametros=None, timeout=60):
        return self.enviar(metodo, parametros, self.sessao, timeout)

    def avaliar(self, expressao, timeout=60):
        """The value of a JavaScript expression in the page (promises awaited)."""
        r = self.pagina("Runtime.evaluate", {"expression": expressao, "returnByValue": True, "awaitPromise": True},
                        timeout)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            raise e2e.Falha("in the page: %s %s" % (d.get("text"), d.get("exception", {}).get("description", "")))
        return r["result"].get("value")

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

    def antes_de_cada_pagina(self, fonte):
        """Script run in every document before its own."""
        self.pagina("Page.addScriptToEvaluateOnNewDocument", {"source": fonte})

    def navegar(self, endereco):
        self.eventos = []
        self.pagina("Page.navigate", {"url": endereco})
        self.esperar_evento("Page.loadEventFired")

    def recarregar(self):
        self.eventos = []
        self.pagina("Page.reload", {"ignoreCache": False})
        self.esperar_evento("Page.loadEventFired")

    def esperar_evento(self, metodo, timeout=ESPERA):
        fim = time.monotonic() + timeout
        while True:
            for i, m in enumerate(self.eventos):
                if m["method"] == metodo:
                    del self.eventos[:i + 1]
                    return m.get("params", {})
            self.eventos = []
            self._receber(fim)

    # ------------------------------------------------------------ hands

    def mouse(self, tipo, x, y, botoes=0):
        self.ultimo_ponto = (x, y)
        p = {"type": tipo, "x": x, "y": y, "buttons": botoes}
        if tipo in ("mousePressed", "mouseReleased"):
            p.update(button="left", clickCount=1)
        self.pagina("Input.dispatchMouseEvent", p)

    def toque(self, tipo, pontos):
        """touchStart, touchMove or touchEnd with the fingers (x, y) still down."""
        self.pagina("Input.dispatchTouchEvent",
                    {"type": tipo, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in pontos]})

    def tecla(self, tipo, nome, codigo):
        self.pagina("Input.dispatchKeyEvent", {"type": tipo, "key": nome, "code": nome,
                                               "windowsVirtualKeyCode": codigo, "nativeVirtualKeyCode": codigo})

    # ------------------------------------------------------------ the end

    def parar(self):
        if self.ws is not None:
            try:
                self.ws.close()
            except OSError:
                pass
        encerrar_arvore(self.proc, "Chromium")
        self.log.close()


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
