"""WebKitGTK's MiniBrowser, driven by WebKitWebDriver over classic WebDriver
(plain HTTP), in a private Xvfb (the interface is navegador.Navegador's).

WebKitGTK has no command for the device pixel ratio: the browser's GTK is
started at GDK_SCALE=densidade, whole numbers only, and the window is sized so
that the page's viewport is what is asked, whatever the browser's own chrome
takes.  Each driver is a new MiniBrowser, whose automation session keeps its
data in memory only: a fresh profile every time.
"""

import json
import os
import subprocess
import time
import urllib.error
import urllib.request

import apoio_e2e as e2e
import navegador as nv

DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# Room for any window a case asks for, at either scale.
TELA = (2560, 2560)

# The body of an asynchronous script: the expression's value, promises
# awaited.  The expression is put in the body itself: the page's policy
# forbids eval, and WebDriver's own scripts are exempt from it.
CORPO = """
var fim = arguments[arguments.length - 1];
Promise.resolve().then(function () { return (%s
); }).then(function (v) { fim({valor: v === undefined ? null : v}); },
           function (e) { fim({erro: String(e && e.stack || e)}); });
"""


class Driver(nv.AcoesDeWebDriver, nv.Navegador):
    motor = "webkit"
    capacidades = frozenset()
    sem = {nv.TOQUE: "WebKitWebDriver turns touch actions into mouse events on Linux",
           nv.DENSIDADE: "WebKitGTK takes its device pixel ratio from GDK_SCALE, a whole number, at start",
           nv.CELULAR: "MiniBrowser has no mobile emulation",
           nv.INSTALAVEL: "WebKitGTK has no web app installability check",
           nv.FRACAO: "its pointer events carry whole CSS pixels"}

    def __init__(self, pasta, largura=1024, altura=768, densidade=1, toque=False):
        super().__init__(pasta, largura, altura, densidade, toque)
        if densidade not in (1, 2, 3):
            raise e2e.Falha("WebKitGTK takes a whole device pixel ratio, not %s" % densidade)
        self.driver = self.x = self.sessao = None
        self.log = open(os.path.join(pasta, "webkit.log"), "wb")
        try:
            self.x = e2e.Xvfb(pasta, TELA)
            casa = os.path.join(pasta, "casa")
            env = self.x.ambiente()
            # Its files in the case's folder; no session bus, nor an
            # accessibility bus, to start or leave running.
            env.update(HOME=casa, XDG_CONFIG_HOME=os.path.join(casa, "config"),
                       XDG_CACHE_HOME=os.path.join(casa, "cache"), XDG_DATA_HOME=os.path.join(casa, "dados"),
                       XDG_RUNTIME_DIR=os.path.join(casa, "run"), GDK_SCALE=str(densidade),
                       GDK_BACKEND="x11", NO_AT_BRIDGE="1", DBUS_SESSION_BUS_ADDRESS="disabled:")
            for chave in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
                os.makedirs(env[chave], mode=0o700, exist_ok=True)
            self._ligar(env)
            self.metricas(largura, altura, densidade)
        except BaseException:
            self.parar()
            raise

    def _ligar(self, env):
        # The driver is told its port: one free a moment ago, another if it
        # was taken meanwhile.
        for _ in range(5):
            porta = nv.porta_livre()
            self.driver = subprocess.Popen([DRIVER, "--port=%d" % porta], stdin=subprocess.DEVNULL,
                                           stdout=self.log, stderr=self.log, env=env)
            self.base = "http://127.0.0.1:%d" % porta
            fim = time.monotonic() + 20
            while self.driver.poll() is None and time.monotonic() < fim:
                try:
                    self.pedir("GET", "/status", prefixo="")
                    break
                except (OSError, e2e.Falha):
                    time.sleep(0.05)
            else:
                nv.encerrar_arvore(self.driver, "WebKitWebDriver")
                self.driver = None
                continue
            break
        if self.driver is None:
            raise e2e.Falha("WebKitWebDriver did not start (see %s)" % self.log.name)
        e2e.registrar("WebKitWebDriver pid", self.driver.pid, "on", self.base, "display", self.x.display)
        r = self.pedir("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "MiniBrowser",
            "webkitgtk:browserOptions": {"binary": MINIBROWSER,
                                         "args": ["--automation", "--enable-write-console-messages-to-stdout=true"]},
        }}}, prefixo="")
        self.sessao = r["sessionId"]
        self.pedir("POST", "/timeouts", {"script": 60000, "pageLoad": 60000})

    # ------------------------------------------------------------ the protocol

    def pedir(self, metodo, caminho, corpo=None, prefixo=None, timeout=90, janela=True):
        if prefixo is None:
            if janela:
                self._na_janela()
            prefixo = "/session/" + self.sessao
        dados = json.dumps(corpo if corpo is not None else {}).encode() if metodo == "POST" else None
        pedido = urllib.request.Request(self.base + prefixo + caminho, data=dados, method=metodo,
                                        headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            with urllib.request.urlopen(pedido, timeout=timeout) as f:
                resposta = json.loads(f.read())
        except urllib.error.HTTPError as e:
            resposta = json.loads(e.read() or b"{}")
            v = resposta.get("value") or {}
            raise e2e.Falha("WebDriver %s %s: %s: %s" % (metodo, caminho, v.get("error"), v.get("message")))
        return resposta.get("value")

    def avaliar(self, expressao, timeout=60):
        r = self.pedir("POST", "/execute/async", {"script": CORPO % expressao, "args": []}, timeout=timeout + 30)
        if "erro" in r:
            raise e2e.Falha("in the page: %s" % r["erro"])
        return r["valor"]

    def metricas(self, largura, altura, densidade, toque=False):
        """The window sized for a viewport of `largura` x `altura`: the
        browser's chrome is what the window has beyond the viewport."""
        if densidade != self.densidade:
            raise e2e.Falha("WebKitGTK keeps the device pixel ratio it started with (%s), not %s"
                            % (self.densidade, densidade))
        for _ in range(3):
            janela = self.pedir("GET", "/window/rect")
            dentro = self.avaliar("[innerWidth, innerHeight]")
            if dentro == [largura, altura]:
                break
            self.pedir("POST", "/window/rect", {"width": janela["width"] + largura - dentro[0],
                                                "height": janela["height"] + altura - dentro[1]})
            try:
                self.esperar("innerWidth === %d && innerHeight === %d" % (largura, altura), "the viewport resized", 5)
                break
            except e2e.Falha:
                continue
        dentro = self.avaliar("[innerWidth, innerHeight, devicePixelRatio]")
        if dentro != [largura, altura, densidade]:
            raise e2e.Falha("MiniBrowser's viewport is %s, not %s" % (dentro, [largura, altura, densidade]))
        self.largura, self.altura = largura, altura

    # A tab is a window of its own (MiniBrowser's windows are all shown), the
    # one the session's commands go to switched to when another's was last.
    janela = janela_atual = None

    def usar_aba(self, chave):
        if self.janela is None:
            self.janela = self.janela_atual = self.pedir("GET", "/window", janela=False)
        antes = self.janela
        self.janela = chave
        return antes

    def _na_janela(self):
        if self.janela is not None and self.janela != self.janela_atual:
            self.janela_atual = self.janela
            self.pedir("POST", "/window", {"handle": self.janela}, janela=False)

    def abrir_aba(self):
        nova = self.pedir("POST", "/window/new", {"type": "window"})["handle"]
        antes = self.usar_aba(nova)
        try:
            self.metricas(self.largura, self.altura, self.densidade)
        finally:
            self.usar_aba(antes)
        return nova

    def fechar_aba_atual(self):
        self.pedir("DELETE", "/window")
        self.janela_atual = None

    def navegar(self, endereco):
        self.pedir("POST", "/url", {"url": endereco})

    def recarregar(self):
        self.pedir("POST", "/refresh")

    def voltar(self):
        self.pedir("POST", "/back")

    # ------------------------------------------------------------ hands

    def acoes(self, fontes):
        self.pedir("POST", "/actions", {"actions": fontes})

    def dedos(self, pontos):
        raise e2e.Falha("WebKit cannot send touch events here: %s" % self.sem[nv.TOQUE])

    # ------------------------------------------------------------ the end

    def processos(self):
        """MiniBrowser and its web and network processes (the driver rests)."""
        return nv.descendentes(self.driver.pid) if self.driver else []

    def parar(self):
        if self.sessao is not None:
            try:
                self.pedir("DELETE", "", timeout=10)
            except (OSError, e2e.Falha) as e:
                e2e.registrar("the WebDriver session did not end by itself:", e)
            self.sessao = None
        nv.encerrar_arvore(self.driver, "WebKitWebDriver")
        if self.x is not None:
            self.x.parar()
        self.log.close()
