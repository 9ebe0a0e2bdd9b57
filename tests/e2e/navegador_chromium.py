"""Debian's headless Chromium, driven over the DevTools protocol (the interface
is navegador.Navegador's)."""

import json
import os
import subprocess
import time

import websocket

import apoio_e2e as e2e
import navegador as nv

CHROMIUM = "/usr/bin/chromium"


class Driver(nv.NavegadorDeSoquete):
    motor = "chromium"
    NOME = "Chromium"
    capacidades = frozenset([nv.TOQUE, nv.DENSIDADE, nv.CELULAR, nv.INSTALAVEL, nv.FRACAO])

    def __init__(self, pasta, largura=1024, altura=768, densidade=1, toque=False):
        super().__init__(pasta, largura, altura, densidade, toque)
        self.proximo_id = 0
        self.eventos = []
        self.dedos_na_tela = {}
        perfil = os.path.join(pasta, "perfil")
        os.makedirs(perfil, exist_ok=True)
        # A profile used before keeps the port of its last browser.
        if os.path.exists(os.path.join(perfil, "DevToolsActivePort")):
            os.remove(os.path.join(perfil, "DevToolsActivePort"))
        self.log = open(os.path.join(pasta, "chromium.log"), "wb")
        # Root needs --no-sandbox; nothing is fetched from outside (no updates,
        # no field trials), and nothing waits for a display.
        raiz = ["--no-sandbox"] if os.geteuid() == 0 else []
        self.proc = subprocess.Popen(
            [CHROMIUM, "--headless=new"] + raiz +
            ["--remote-debugging-port=0", "--user-data-dir=" + perfil,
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

    def _ligar(self, perfil, largura, altura, densidade, toque):
        endereco = self._endereco_devtools(perfil)
        e2e.registrar("Chromium pid", self.proc.pid, "DevTools", endereco)
        self.ws = websocket.create_connection(endereco, timeout=60, suppress_origin=True)
        alvos = self.enviar("Target.getTargets")["targetInfos"]
        pagina = [a for a in alvos if a["type"] == "page"][0]
        self.alvo = pagina["targetId"]
        self._preparar(largura, altura, densidade, toque)

    def _preparar(self, largura, altura, densidade, toque):
        """The page of target `alvo` attached as the session commands go to."""
        self.sessao = self.enviar("Target.attachToTarget", {"targetId": self.alvo, "flatten": True})["sessionId"]
        for dominio in ("Page", "Runtime"):
            self.pagina(dominio + ".enable")
        self.metricas(largura, altura, densidade, toque)
        self.toque = toque
        if toque:
            self.pagina("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})

    # A tab is its target and its session.
    def usar_aba(self, chave):
        antes = (self.alvo, self.sessao)
        self.alvo, self.sessao = chave
        return antes

    def abrir_aba(self):
        """A window of its own, so that both pages are shown (a tab behind
        another is hidden, and has no animation frames)."""
        antes = (self.alvo, self.sessao)
        self.alvo = self.enviar("Target.createTarget", {"url": "about:blank", "newWindow": True})["targetId"]
        try:
            self._preparar(self.largura, self.altura, self.densidade, self.toque)
            return (self.alvo, self.sessao)
        finally:
            self.alvo, self.sessao = antes

    def fechar_aba_atual(self):
        self.enviar("Target.closeTarget", {"targetId": self.alvo})

    def metricas(self, largura, altura, densidade, toque=False):
        """Turned upright when higher than wide."""
        orientacao = {"type": "portraitPrimary", "angle": 0} if altura > largura else \
            {"type": "landscapePrimary", "angle": 90 if toque else 0}
        self.pagina("Emulation.setDeviceMetricsOverride",
                    {"width": largura, "height": altura, "deviceScaleFactor": densidade, "mobile": toque,
                     "screenWidth": largura, "screenHeight": altura, "screenOrientation": orientacao})
        self.largura, self.altura, self.densidade = largura, altura, densidade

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
        try:
            m = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            raise e2e.Falha("no answer from the browser in time")
        if "method" in m:
            self._evento(m)
        return m

    def _evento(self, m):
        metodo, p = m["method"], m.get("params", {})
        if metodo == "Runtime.consoleAPICalled":
            texto = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
            self.console.append("%s: %s" % (p.get("type"), texto))
        elif metodo == "Runtime.exceptionThrown":
            d = p.get("exceptionDetails", {})
            self.console.append("exception: %s %s" % (d.get("text"), d.get("exception", {}).get("description", "")))
        else:
            self.eventos.append(m)

    def pagina(self, metodo, parametros=None, timeout=60):
        return self.enviar(metodo, parametros, self.sessao, timeout)

    def avaliar(self, expressao, timeout=60):
        r = self.pagina("Runtime.evaluate", {"expression": expressao, "returnByValue": True, "awaitPromise": True},
                        timeout)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            raise e2e.Falha("in the page: %s %s" % (d.get("text"), d.get("exception", {}).get("description", "")))
        return r["result"].get("value")

    def navegar(self, endereco):
        self.eventos = []
        self.pagina("Page.navigate", {"url": endereco})
        self.esperar_evento("Page.loadEventFired")

    def recarregar(self):
        self.eventos = []
        self.pagina("Page.reload", {"ignoreCache": False})
        self.esperar_evento("Page.loadEventFired")

    def voltar(self):
        """A page brought back from the back-forward cache fires no load
        event: the wait is for the page before, loaded."""
        historia = self.pagina("Page.getNavigationHistory")
        anterior = historia["entries"][historia["currentIndex"] - 1]
        self.pagina("Page.navigateToHistoryEntry", {"entryId": anterior["id"]})
        self.esperar("location.href === %s && document.readyState === 'complete'" % json.dumps(anterior["url"]),
                     "the page before")

    def esperar_evento(self, metodo, timeout=nv.ESPERA):
        fim = time.monotonic() + timeout
        while True:
            for i, m in enumerate(self.eventos):
                if m["method"] == metodo and m.get("sessionId") in (None, self.sessao):
                    del self.eventos[:i + 1]
                    return m.get("params", {})
            self.eventos = []
            self._receber(fim)

    def instalabilidade(self):
        return self.pagina("Page.getInstallabilityErrors")["installabilityErrors"]

    # ------------------------------------------------------------ hands

    def mouse(self, tipo, x, y):
        p = {"type": {"move": "mouseMoved", "desce": "mousePressed", "sobe": "mouseReleased"}[tipo], "x": x, "y": y,
             "buttons": 1 if tipo == "desce" or (tipo == "move" and self._botao) else 0}
        if tipo != "move":
            p.update(button="left", clickCount=1)
            self._botao = tipo == "desce"
        self.pagina("Input.dispatchMouseEvent", p)

    _botao = False

    def dedos(self, pontos):
        novos = set(pontos) - set(self.dedos_na_tela)
        tipo = "touchStart" if novos else "touchEnd" if not pontos else "touchMove"
        self.pagina("Input.dispatchTouchEvent",
                    {"type": tipo, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in sorted(pontos.items())]})
        self.dedos_na_tela = dict(pontos)

    def tecla(self, tipo, nome):
        codigo = {"Escape": 27}[nome]
        self.pagina("Input.dispatchKeyEvent", {"type": {"desce": "keyDown", "sobe": "keyUp"}[tipo], "key": nome,
                                               "code": nome, "windowsVirtualKeyCode": codigo,
                                               "nativeVirtualKeyCode": codigo})
