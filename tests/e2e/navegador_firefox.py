"""Firefox ESR, headless, spoken to over WebDriver BiDi: the browser's own
server (--remote-debugging-port), no geckodriver (the interface is
navegador.Navegador's)."""

import json
import os
import subprocess
import time

import websocket

import apoio_e2e as e2e
import navegador as nv

FIREFOX = "/usr/bin/firefox-esr"

# The profile's preferences: nothing fetched from outside or shown the first
# time (updates, telemetry, studies, remote settings, safe browsing, captive
# portal and connectivity checks, first-run and what's-new pages).
PREFERENCIAS = {
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.discovery.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.ping-centre.telemetry": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.safebrowsing.downloads.remote.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.search.update": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.tabs.warnOnClose": False,
    "browser.topsites.contile.enabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "extensions.getAddons.cache.enabled": False,
    "extensions.update.enabled": False,
    "extensions.blocklist.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "services.settings.server": "http://127.0.0.1:9/",
    "startup.homepage_welcome_url": "",
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.server": "",
    "toolkit.telemetry.unified": False,
    "toolkit.startup.max_resumed_crashes": -1,
    "trailhead.firstrun.didSeeAboutWelcome": True,
}
# A phone's page: the primary pointer coarse (the capabilities' bits: 1
# coarse, 2 fine, 4 hover), and touch events on.
PREFERENCIAS_DE_TOQUE = {
    "ui.primaryPointerCapabilities": 1,
    "ui.allPointerCapabilities": 1,
    "dom.w3c_touch_events.enabled": 1,
}

def valor(remoto):
    """A BiDi RemoteValue as plain Python (as JSON would carry it)."""
    tipo = remoto.get("type")
    v = remoto.get("value")
    if tipo in ("undefined", "null"):
        return None
    if tipo == "number":
        return None if isinstance(v, str) else v
    if tipo in ("string", "boolean", "bigint", "date", "regexp"):
        return v
    if tipo in ("array", "set"):
        return [valor(x) for x in v or []]
    if tipo in ("object", "map"):
        return {(k if isinstance(k, str) else valor(k)): valor(x) for k, x in v or []}
    return None


class Driver(nv.AcoesDeWebDriver, nv.NavegadorDeSoquete):
    motor = "firefox"
    NOME = "Firefox"
    capacidades = frozenset([nv.TOQUE, nv.DENSIDADE, nv.CELULAR])
    sem = {nv.INSTALAVEL: "Firefox has no web app installability check",
           nv.FRACAO: "its pointer events carry whole CSS pixels"}

    def __init__(self, pasta, largura=1024, altura=768, densidade=1, toque=False):
        super().__init__(pasta, largura, altura, densidade, toque)
        self.proximo_id = 0
        self.dedos_na_tela = {}
        perfil = os.path.join(pasta, "perfil")
        os.makedirs(perfil, exist_ok=True)
        preferencias = dict(PREFERENCIAS, **(PREFERENCIAS_DE_TOQUE if toque else {}))
        with open(os.path.join(perfil, "user.js"), "w") as f:
            for nome, v in sorted(preferencias.items()):
                f.write("user_pref(%s, %s);\n" % (json.dumps(nome), json.dumps(v)))
        self.porta_arquivo = os.path.join(perfil, "WebDriverBiDiServer.json")
        if os.path.exists(self.porta_arquivo):
            os.remove(self.porta_arquivo)
        self.log = open(os.path.join(pasta, "firefox.log"), "wb")
        env = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1", MOZ_CRASHREPORTER_SHUTDOWN="1")
        self.proc = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--remote-debugging-port=0", "-profile", perfil,
             "--window-size=%d,%d" % (max(largura, 1280), max(altura, 1280)), "about:blank"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, env=env)
        self.ws = None
        try:
            self._ligar()
            self.metricas(largura, altura, densidade, toque)
        except BaseException:
            self.parar()
            raise

    def _ligar(self):
        fim = time.monotonic() + 60
        porta = None
        while porta is None:
            if time.monotonic() > fim or self.proc.poll() is not None:
                raise e2e.Falha("Firefox did not open its WebDriver BiDi server (see %s)" % self.log.name)
            try:
                with open(self.porta_arquivo) as f:
                    porta = json.load(f)["ws_port"]
            except (OSError, ValueError, KeyError):
                time.sleep(0.05)
        endereco = "ws://127.0.0.1:%d/session" % porta
        e2e.registrar("Firefox pid", self.proc.pid, "WebDriver BiDi", endereco)
        # The server refuses a connection that names an origin.
        self.ws = websocket.create_connection(endereco, timeout=60, suppress_origin=True)
        self.enviar("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": False}}})
        self.contexto = self.enviar("browsingContext.getTree", {"maxDepth": 0})["contexts"][0]["context"]
        self.enviar("session.subscribe", {"events": ["log.entryAdded"]})

    # ------------------------------------------------------------ the protocol

    def enviar(self, metodo, parametros=None, timeout=60):
        self.proximo_id += 1
        self.ws.send(json.dumps({"id": self.proximo_id, "method": metodo, "params": parametros or {}}))
        fim = time.monotonic() + timeout
        while True:
            resta = fim - time.monotonic()
            if resta <= 0:
                raise e2e.Falha("no answer from Firefox to %s in time" % metodo)
            self.ws.settimeout(resta)
            try:
                m = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                raise e2e.Falha("no answer from Firefox to %s in time" % metodo)
            if m.get("type") == "event":
                self._evento(m)
            elif m.get("id") == self.proximo_id:
                if m.get("type") == "error":
                    raise e2e.Falha("%s: %s: %s" % (metodo, m.get("error"), m.get("message")))
                return m.get("result", {})

    def _evento(self, m):
        if m["method"] == "log.entryAdded":
            p = m["params"]
            self.console.append("%s: %s" % (p.get("level"), p.get("text")))

    def avaliar(self, expressao, timeout=60):
        r = self.enviar("script.evaluate", {"expression": expressao, "target": {"context": self.contexto},
                                            "awaitPromise": True, "resultOwnership": "none"}, timeout)
        if r.get("type") == "exception":
            d = r["exceptionDetails"]
            raise e2e.Falha("in the page: %s" % d.get("text"))
        return valor(r["result"])

    # A tab is its browsing context.
    def usar_aba(self, chave):
        antes = self.contexto
        self.contexto = chave
        return antes

    def abrir_aba(self):
        """A window of its own, so that both pages are shown (a tab behind
        another is hidden, and has no animation frames)."""
        contexto = self.enviar("browsingContext.create", {"type": "window"})["context"]
        antes = self.usar_aba(contexto)
        try:
            self.metricas(self.largura, self.altura, self.densidade)
        finally:
            self.usar_aba(antes)
        return contexto

    def fechar_aba_atual(self):
        self.enviar("browsingContext.close", {"context": self.contexto})

    def metricas(self, largura, altura, densidade, toque=False):
        self.enviar("browsingContext.setViewport", {"context": self.contexto,
                                                    "viewport": {"width": largura, "height": altura},
                                                    "devicePixelRatio": densidade})
        self.largura, self.altura, self.densidade = largura, altura, densidade

    def navegar(self, endereco):
        self.enviar("browsingContext.navigate", {"context": self.contexto, "url": endereco, "wait": "complete"})

    def recarregar(self):
        self.enviar("browsingContext.reload", {"context": self.contexto, "wait": "complete"})

    def voltar(self):
        """A page brought back from the back-forward cache fires no load
        event: the wait is for another page, loaded."""
        agora = self.avaliar("location.href")
        self.enviar("browsingContext.traverseHistory", {"context": self.contexto, "delta": -1})
        self.esperar("location.href !== %s && document.readyState === 'complete'" % json.dumps(agora),
                     "the page before")

    # ------------------------------------------------------------ hands

    def acoes(self, fontes):
        self.enviar("input.performActions", {"context": self.contexto, "actions": fontes})

    def dedos(self, pontos):
        """One pointer source a finger, all in one tick: moves and touches,
        then lifts."""
        fontes = []
        for i in sorted(set(pontos) | set(self.dedos_na_tela)):
            passos = []
            if i in pontos:
                x, y = pontos[i]
                passos.append({"type": "pointerMove", "x": self.posicao(x), "y": self.posicao(y),
                               "origin": "viewport"})
                if i not in self.dedos_na_tela:
                    passos.append({"type": "pointerDown", "button": 0})
            else:
                passos.append({"type": "pointerUp", "button": 0})
            fontes.append({"type": "pointer", "id": "dedo%d" % i, "parameters": {"pointerType": "touch"},
                           "actions": passos})
        self.acoes(fontes)
        self.dedos_na_tela = dict(pontos)
