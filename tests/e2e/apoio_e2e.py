"""What every end-to-end test of Velmora needs: a private X server, the game
started in it, the pointer and the keyboard as a player uses them, screenshots
of the window and the pictures the window should show (composed by compor_mesa
from img.dat, never stored).

Only the standard library and the X command-line tools are used.  Every process
started here is ended by its own process id, also when a test fails.
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import dobrar_imagens

TITULO = "Velmora 1.0 - Equipe Velmora - velmora.example.org"
LARGURA, ALTURA = 800, 600
# The X screen of each scale: room for the window of that scale and more.
TELA_DA_ESCALA = {1: (1024, 768), 2: (1920, 1440)}
# A case named "2x_<case>" runs <case> at scale 2: the game started with
# --escala 2 beside a pixel-doubled img2x.dat, the pointer driven at doubled
# positions, and every frame it shows compared, pixel for pixel, with the
# pixel-doubled frame that compor_mesa composes at scale 1.
PREFIXO_2X = "2x_"

# The game is built with the sanitizers in the test tree.  The X libraries leak
# by design, so leak reports would only hide real faults; a preloaded library
# comes before the sanitizer runtime, which is harmless here.
ASAN = "detect_leaks=0:verify_asan_link_order=0:abort_on_error=0"
UBSAN = "halt_on_error=1:print_stacktrace=1"
RELATOS = ("ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer", "UndefinedBehaviorSanitizer")

ESPERA = 10.0  # seconds to wait for any one thing the window should show
TELA = TELA_DA_ESCALA[1]  # the private X server's screen, unless a case asks for another


class Falha(AssertionError):
    pass


def registrar(*partes):
    print("[e2e]", *partes, flush=True)


# ---------------------------------------------------------------- arguments

def argumentos():
    p = argparse.ArgumentParser()
    p.add_argument("caso")
    p.add_argument("--jogo", required=True, help="the game executable")
    p.add_argument("--dir", required=True, help="build dir holding img.dat")
    p.add_argument("--compor", required=True, help="compor_mesa executable")
    p.add_argument("--fechar", required=True, help="fechar_janela executable")
    p.add_argument("--tempo-fixo", required=True, help="the preload library fixing time()")
    p.add_argument("--cmake", default="cmake", help="cmake, for the install test")
    p.add_argument("--cpack", default="cpack", help="cpack, for the package test")
    p.add_argument("--fonte", help="the source tree, for the package test")
    p.add_argument("--icone", help="icone_janela executable, to read a window's icon")
    p.add_argument("--foto", help="foto_janela executable, to read what a window shows (else ImageMagick's import)")
    a = p.parse_args()
    for nome in ("jogo", "dir", "compor", "fechar", "tempo_fixo"):
        setattr(a, nome, os.path.abspath(getattr(a, nome)))
    return a


# ---------------------------------------------------------------- processes

def filhos(pid):
    """Process ids whose parent is `pid`."""
    r = []
    for nome in os.listdir("/proc"):
        if not nome.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % nome) as f:
                campos = f.read().rsplit(")", 1)[1].split()
            if int(campos[1]) == pid:
                r.append(int(nome))
        except (OSError, IndexError, ValueError):
            pass
    return r


def linha_de_comando(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return [a.decode(errors="replace") for a in f.read().split(b"\0") if a]
    except OSError:
        return []


def encerrar(proc, nome):
    """Ends one process we started, by its pid: politely, then firmly."""
    if proc is None or proc.poll() is not None:
        return
    registrar("ending", nome, "pid", proc.pid)
    try:
        os.kill(proc.pid, signal.SIGTERM)
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.kill(proc.pid, signal.SIGKILL)
        proc.wait(timeout=5)
    except ProcessLookupError:
        pass


def encerrar_pid(pid, nome):
    registrar("ending", nome, "pid", pid)
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    fim = time.monotonic() + 5
    while time.monotonic() < fim:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class Xvfb:
    """A private X server with a screen of `tela` (width, height) at 24 bits; the
    server itself picks a free display number."""

    def __init__(self, pasta, tela=TELA):
        leitura, escrita = os.pipe()
        self.log = open(os.path.join(pasta, "xvfb.log"), "wb")
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(escrita), "-screen", "0", "%dx%dx24" % tela, "-nolisten", "tcp", "-noreset"],
            pass_fds=(escrita,), stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        os.close(escrita)
        texto = b""
        fim = time.monotonic() + 20
        pronto_ok = False
        try:
            while not texto.endswith(b"\n"):
                resta = fim - time.monotonic()
                if resta <= 0 or self.proc.poll() is not None:
                    raise Falha("Xvfb did not start (see %s)" % self.log.name)
                pronto, _, _ = select.select([leitura], [], [], resta)
                if pronto:
                    pedaco = os.read(leitura, 64)
                    if not pedaco:
                        raise Falha("Xvfb closed its display pipe (see %s)" % self.log.name)
                    texto += pedaco
            pronto_ok = True
        finally:
            os.close(leitura)
            if not pronto_ok:
                encerrar(self.proc, "Xvfb")
                self.log.close()
        self.display = ":" + texto.decode().strip()
        registrar("Xvfb on", self.display, "pid", self.proc.pid)

    def ambiente(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("XAUTHORITY", None)
        return env

    def parar(self):
        encerrar(self.proc, "Xvfb")
        self.log.close()


# ---------------------------------------------------------------- pictures

class Imagem:
    """A picture of the window; `escala` window pixels to a pixel of the game's
    800 x 600 space, in which pixel() and recorte() take their coordinates."""

    def __init__(self, w, h, px, escala=1):
        self.w, self.h, self.px, self.escala = w, h, px, escala

    def pixel(self, x, y):
        i = 3 * (y * self.escala * self.w + x * self.escala)
        return tuple(self.px[i:i + 3])

    def recorte(self, x, y, w, h):
        e = self.escala
        x, y, w, h = x * e, y * e, w * e, h * e
        linhas = [self.px[3 * ((y + j) * self.w + x):3 * ((y + j) * self.w + x + w)] for j in range(h)]
        return Imagem(w, h, b"".join(linhas), e)

    def salvar(self, caminho):
        with open(caminho, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.w, self.h))
            f.write(self.px)


def ler_ppm(dados, escala=1):
    """A binary PPM (P6) as an Imagem; 16-bit samples are cut to 8."""
    campos, pos = [], 0
    while len(campos) < 4:
        while dados[pos:pos + 1].isspace():
            pos += 1
        if dados[pos:pos + 1] == b"#":
            pos = dados.index(b"\n", pos) + 1
            continue
        fim = pos
        while not dados[fim:fim + 1].isspace():
            fim += 1
        campos.append(dados[pos:fim])
        pos = fim
    pos += 1
    if campos[0] != b"P6":
        raise Falha("not a binary PPM")
    w, h, maximo = int(campos[1]), int(campos[2]), int(campos[3])
    px = dados[pos:]
    if maximo > 255:
        px = px[0:6 * w * h:2]
    return Imagem(w, h, bytes(px[:3 * w * h]), escala)


def ler_ppm_arquivo(caminho, escala=1):
    with open(caminho, "rb") as f:
        return ler_ppm(f.read(), escala)


def diferencas(a, b, tol=12):
    """Pixels of a and b whose colours differ in some component by more than tol,
    and the first few of them."""
    if (a.w, a.h) != (b.w, b.h):
        return a.w * a.h, [("size", (a.w, a.h), (b.w, b.h))]
    n, exemplos, passo = 0, [], 3 * a.w
    for y in range(a.h):
        ra, rb = a.px[y * passo:(y + 1) * passo], b.px[y * passo:(y + 1) * passo]
        if ra == rb:
            continue
        for x in range(a.w):
            i = 3 * x
            if (abs(ra[i] - rb[i]) > tol or abs(ra[i + 1] - rb[i + 1]) > tol or abs(ra[i + 2] - rb[i + 2]) > tol):
                n += 1
                if len(exemplos) < 5:
                    exemplos.append(((x, y), tuple(ra[i:i + 3]), tuple(rb[i:i + 3])))
    return n, exemplos


def cor_perto(c, alvo, tol=24):
    return all(abs(a - b) <= tol for a, b in zip(c, alvo))


def contar_cor(img, alvo, tol=24):
    n = 0
    for i in range(0, len(img.px), 3):
        if cor_perto(img.px[i:i + 3], alvo, tol):
            n += 1
    return n


AMARELO = (255, 255, 0)
CLASSE = "velmora"  # the window's WM_CLASS, named by the desktop entry


class IconeRGBA:
    """An icon: 4 bytes a pixel, alpha 0 or 255."""

    def __init__(self, w, h, px):
        self.w, self.h, self.px = w, h, px


def ler_xpm(caminho):
    """An XPM (or the C source that holds one) as an IconeRGBA; "None" is transparent."""
    with open(caminho, encoding="ascii") as f:
        linhas = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    w, h, n, cpp = (int(v) for v in linhas[0].split()[:4])
    cores = {}
    for linha in linhas[1:1 + n]:
        codigo, resto = linha[:cpp], linha[cpp:].split()
        valor = resto[resto.index("c") + 1]
        if valor.lower() == "none":
            cores[codigo] = b"\0\0\0\0"
        elif re.fullmatch(r"#[0-9a-fA-F]{6}", valor):
            cores[codigo] = bytes.fromhex(valor[1:]) + b"\xff"
        else:
            raise Falha("%s: colour %r not understood" % (caminho, valor))
    px = bytearray()
    for linha in linhas[1 + n:1 + n + h]:
        if len(linha) != w * cpp:
            raise Falha("%s: a row of %d characters, expected %d" % (caminho, len(linha), w * cpp))
        for i in range(0, len(linha), cpp):
            px += cores[linha[i:i + cpp]]
    return IconeRGBA(w, h, bytes(px))


# ---------------------------------------------------------------- one test

class Sessao:
    """One test: its X server, its processes and its scratch folder.  Use it in a
    with-block so that everything started is ended whatever happens.  `tela` is
    the X screen's size, by default the one of the scale the case runs at."""

    def __init__(self, args, tela=None):
        self.args = args
        self.escala = getattr(args, "escala", 1)
        self.tela = tela or TELA_DA_ESCALA[self.escala]
        self.dir = os.path.abspath(args.dir)
        self.img = os.path.join(self.dir, "img.dat")
        self.pasta = tempfile.mkdtemp(prefix="velmora-e2e-%s-" % args.caso)
        self.x = None
        self.jogos = []
        self.compostas = {}
        self.ok = False
        self.pasta_do_jogo = None

    def __enter__(self):
        if not os.path.isfile(self.img):
            raise Falha("no img.dat in %s: build the 'arte' target first" % self.dir)
        self.x = Xvfb(self.pasta, self.tela)
        return self

    def pasta_padrao(self):
        """Where the game starts by default: the build folder at scale 1; at
        scale 2 the folder of pasta_dobrada()."""
        return self.dir if self.escala == 1 else self.pasta_dobrada()

    def pasta_dobrada(self):
        """A folder of its own with img.dat and a pixel-doubled img2x.dat."""
        if self.pasta_do_jogo is None:
            pasta = os.path.join(self.pasta, "dobro")
            os.mkdir(pasta)
            os.symlink(self.img, os.path.join(pasta, "img.dat"))
            with open(self.img, "rb") as f:
                dobrado = dobrar_imagens.dobrar(f.read())
            with open(os.path.join(pasta, "img2x.dat"), "wb") as f:
                f.write(dobrado)
            self.pasta_do_jogo = pasta
        return self.pasta_do_jogo

    def __exit__(self, tipo, valor, tb):
        for j in self.jogos:
            j.parar()
        if self.x is not None:
            self.x.parar()
        if tipo is None and self.ok:
            shutil.rmtree(self.pasta, ignore_errors=True)
        else:
            registrar("kept screenshots and logs in", self.pasta)
        return False

    def pasta_com_imagens_cortadas(self, nome, fracao):
        """A folder of its own holding the first `fracao` of img.dat, as a damaged copy."""
        pasta = os.path.join(self.pasta, nome)
        os.mkdir(pasta)
        with open(self.img, "rb") as f:
            dados = f.read()
        with open(os.path.join(pasta, "img.dat"), "wb") as f:
            f.write(dados[:int(len(dados) * fracao)])
        return pasta

    def guardar(self, imagem, nome):
        """Keeps a matching screenshot when VELMORA_E2E_FOTOS names a folder, to look at."""
        pasta = os.environ.get("VELMORA_E2E_FOTOS")
        if pasta:
            os.makedirs(pasta, exist_ok=True)
            self.n_fotos = getattr(self, "n_fotos", 0) + 1
            imagem.salvar(os.path.join(pasta, "%s-%02d-%s.ppm" % (self.args.caso, self.n_fotos,
                                                                   re.sub(r"\W+", "_", nome)[:60])))

    # ------------------------------------------------------------ X tools

    def x_cmd(self, *cmd, timeout=20, binario=False):
        r = subprocess.run(list(cmd), env=self.x.ambiente(), stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=timeout)
        if r.returncode != 0:
            raise Falha("%s failed (%d): %s" % (" ".join(cmd), r.returncode, r.stderr.decode(errors="replace")))
        return r.stdout if binario else r.stdout.decode(errors="replace")

    def janelas(self, *criterio):
        r = subprocess.run(["xdotool", "search"] + list(criterio), env=self.x.ambiente(),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
        return [int(l) for l in r.stdout.decode().split()]

    def info(self, janela):
        """Map state and size of a window, from xwininfo."""
        texto = self.x_cmd("xwininfo", "-id", str(janela))
        estado = re.search(r"Map State:\s*(\w+)", texto).group(1)
        w = int(re.search(r"Width:\s*(\d+)", texto).group(1))
        h = int(re.search(r"Height:\s*(\d+)", texto).group(1))
        return estado, w, h

    def nome_da_janela(self, janela):
        texto = self.x_cmd("xprop", "-id", str(janela), "WM_NAME")
        m = re.search(r'=\s*"(.*)"\s*$', texto.strip())
        return m.group(1) if m else None

    def classe_da_janela(self, janela):
        """WM_CLASS of a window: (instance, class), or None."""
        texto = self.x_cmd("xprop", "-id", str(janela), "WM_CLASS")
        partes = re.findall(r'"((?:[^"\\]|\\.)*)"', texto)
        return tuple(partes) if len(partes) == 2 else None

    def icone_da_janela(self, janela):
        """The icon named in a window's WM_HINTS, as an IconeRGBA."""
        r = subprocess.run([self.args.icone, str(janela)], env=self.x.ambiente(), capture_output=True, timeout=20)
        if r.returncode != 0:
            raise Falha("the window's icon could not be read (%d): %s"
                        % (r.returncode, r.stderr.decode(errors="replace")))
        cabeca, dados = r.stdout.split(b"\n", 1)
        w, h = (int(v) for v in cabeca.split())
        return IconeRGBA(w, h, dados[:4 * w * h])

    def conferir_identidade(self, janela, xpm):
        """The window is known to the desktop: its class is velmora and its icon,
        named in WM_HINTS, is the XPM at `xpm`, the one the build compiled in."""
        classe = self.classe_da_janela(janela)
        if classe != (CLASSE, CLASSE):
            raise Falha("WM_CLASS of the window is %r, expected %r" % (classe, (CLASSE, CLASSE)))
        dicas = self.x_cmd("xprop", "-id", str(janela), "WM_HINTS")
        if "bitmap id # to use for icon" not in dicas:
            raise Falha("WM_HINTS of the window name no icon pixmap:\n%s" % dicas)
        icone = self.icone_da_janela(janela)
        esperado = ler_xpm(xpm)
        if (icone.w, icone.h) != (esperado.w, esperado.h):
            raise Falha("the window icon is %dx%d, the compiled-in XPM %dx%d"
                        % (icone.w, icone.h, esperado.w, esperado.h))
        if icone.px != esperado.px:
            n = sum(1 for i in range(0, len(icone.px), 4) if icone.px[i:i + 4] != esperado.px[i:i + 4])
            raise Falha("the window icon differs from the compiled-in XPM in %d pixels" % n)
        registrar("window class", classe, "icon %dx%d as compiled in" % (icone.w, icone.h))

    def foto(self, janela, regiao=None):
        """What the window shows; with `regiao` (x, y, w, h of the game's space),
        only that part of it."""
        if self.args.foto:
            cmd = [self.args.foto, str(janela)]
            if regiao is not None:
                cmd += [str(v * self.escala) for v in regiao]
            return ler_ppm(self.x_cmd(*cmd, binario=True), self.escala)
        foto = ler_ppm(self.x_cmd("import", "-window", str(janela), "-depth", "8", "ppm:-", binario=True), self.escala)
        return foto if regiao is None else foto.recorte(*regiao)

    def fechar(self, janela):
        """The close button: what a window manager sends."""
        r = subprocess.run([self.args.fechar, str(janela)], env=self.x.ambiente(), capture_output=True, timeout=20)
        if r.returncode != 0:
            raise Falha("WM_DELETE_WINDOW not delivered: %s" % r.stderr.decode(errors="replace"))

    # ------------------------------------------------------------ composed pictures

    def compor(self, tela, *opcoes):
        chave = (self.escala, tela) + tuple(str(o) for o in opcoes)
        if chave not in self.compostas:
            saida = os.path.join(self.pasta, "esperada-%d.ppm" % len(self.compostas))
            dobro = ("--dobro",) if self.escala == 2 else ()
            self.executar_compor(tela, "--saida", saida, *(dobro + opcoes))
            self.compostas[chave] = ler_ppm_arquivo(saida, self.escala)
        return self.compostas[chave]

    def estado(self, tempo, nivel, *jogadas):
        saida = self.executar_compor("mesa", "--tempo", tempo, "--nivel", nivel, "--estado", *jogadas)
        return json.loads(saida)

    def executar_compor(self, tela, *opcoes):
        cmd = [self.args.compor, self.img, tela] + [str(o) for o in opcoes]
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = "detect_leaks=0"
        env["UBSAN_OPTIONS"] = UBSAN
        r = subprocess.run(cmd, env=env, capture_output=True, timeout=60)
        if r.returncode != 0:
            raise Falha("compor_mesa failed: %s\n%s" % (" ".join(cmd), r.stderr.decode(errors="replace")))
        return r.stdout.decode()

    # ------------------------------------------------------------ the game

    def iniciar_partida_dificil(self, tempo, mesa):
        """The game started at `tempo`, taken from the title menu to a hard game
        whose dealt table is `mesa`."""
        j = self.iniciar(tempo=tempo)
        j.esperar_janela()
        j.esperar_quadro(self.compor("menu"), "the title menu")
        j.clicar(320, 420)
        j.esperar_quadro(self.compor("nivel"), "the level choice")
        j.clicar(400, 130)
        j.esperar_quadro(mesa, "the dealt table")
        return j

    def iniciar(self, cwd=None, tempo=None, com_display=True, comando=None, ambiente=None):
        """Starts the game (or `comando`, a launcher that execs it) in `cwd`."""
        j = Jogo(self, cwd or self.pasta_padrao(), tempo, com_display, comando, ambiente or {})
        self.jogos.append(j)
        return j


class Jogo:
    """The game process, its window and the player's hands on it."""

    def __init__(self, s, cwd, tempo, com_display, comando, extra):
        self.s = s
        self.janela = None
        n = len(s.jogos)
        env = s.x.ambiente() if com_display else dict(os.environ)
        if not com_display:
            env.pop("DISPLAY", None)
        env["ASAN_OPTIONS"] = ASAN
        env["UBSAN_OPTIONS"] = UBSAN
        env.update(extra)
        if tempo is not None:
            env["LD_PRELOAD"] = os.path.abspath(s.args.tempo_fixo)
            env["VELMORA_TEMPO"] = str(tempo)
        self.saida_caminho = os.path.join(s.pasta, "jogo-%d.stdout" % n)
        self.erro_caminho = os.path.join(s.pasta, "jogo-%d.stderr" % n)
        with open(self.saida_caminho, "wb") as o, open(self.erro_caminho, "wb") as e:
            padrao = [s.args.jogo] + (["--escala", str(s.escala)] if s.escala != 1 else [])
            self.proc = subprocess.Popen(comando or padrao, cwd=cwd, env=env,
                                         stdin=subprocess.DEVNULL, stdout=o, stderr=e)
        registrar("game started, pid", self.proc.pid, "cwd", cwd, "time", tempo)

    def parar(self):
        for pid in filhos(self.proc.pid):
            encerrar_pid(pid, "child %s of the game" % " ".join(linha_de_comando(pid)[:1]))
        encerrar(self.proc, "the game")

    def vivo(self):
        return self.proc.poll() is None

    def erro(self):
        with open(self.erro_caminho, "rb") as f:
            return f.read().decode(errors="replace")

    def esperar_fim(self, timeout=ESPERA):
        try:
            codigo = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Falha("the game did not end within %.0f s" % timeout)
        registrar("game ended with status", codigo)
        return codigo

    def conferir_sem_relatos(self):
        texto = self.erro()
        for r in RELATOS:
            if r in texto:
                raise Falha("sanitizer report from the game:\n" + texto)

    def conferir_fim(self, esperado, timeout=ESPERA):
        codigo = self.esperar_fim(timeout)
        self.conferir_sem_relatos()
        if codigo != esperado:
            raise Falha("exit status %d, expected %d; stderr:\n%s" % (codigo, esperado, self.erro()))

    # ------------------------------------------------------------ the window

    def esperar_janela(self, timeout=20.0, tamanho=None):
        """Waits for the game's window, shown at `tamanho` (width, height), by
        default the size of the scale the case runs at."""
        tamanho = tamanho or self.tamanho()
        fim = time.monotonic() + timeout
        while time.monotonic() < fim:
            if not self.vivo():
                raise Falha("the game ended (status %s) before its window showed:\n%s"
                            % (self.proc.returncode, self.erro()))
            for w in self.s.janelas("--name", "^" + re.escape(TITULO) + "$"):
                try:
                    estado, largura, altura = self.s.info(w)
                except Falha:
                    continue
                if estado == "IsViewable" and (largura, altura) == tuple(tamanho):
                    self.janela = w
                    registrar("window", hex(w))
                    return w
            time.sleep(0.1)
        raise Falha("no %dx%d window titled %r within %.0f s" % (tamanho[0], tamanho[1], TITULO, timeout))

    def tamanho(self):
        return LARGURA * self.s.escala, ALTURA * self.s.escala

    def foto(self, regiao=None):
        return self.s.foto(self.janela, regiao)

    def esperar_quadro(self, esperada, nome, timeout=ESPERA, max_dif=40, tol=12):
        """Polls the window until it shows `esperada` (a few pixels may differ).
        Returns the matching screenshot; on timeout keeps both pictures."""
        if self.s.escala != 1:
            # Doubled pictures drawn doubled: nothing may differ at all.
            max_dif, tol = 0, 0
        fim = time.monotonic() + timeout
        ultima, n, exemplos = None, None, None
        while True:
            if not self.vivo():
                raise Falha("the game ended (status %s) while waiting for %s:\n%s"
                            % (self.proc.returncode, nome, self.erro()))
            ultima = self.foto()
            n, exemplos = diferencas(ultima, esperada, tol)
            if n <= max_dif:
                registrar("window shows", nome, "(%d pixels differ)" % n)
                self.s.guardar(ultima, nome)
                return ultima
            if time.monotonic() >= fim:
                break
            time.sleep(0.05)
        base = os.path.join(self.s.pasta, re.sub(r"\W+", "_", nome))
        ultima.salvar(base + "-tela.ppm")
        esperada.salvar(base + "-esperada.ppm")
        raise Falha("window does not show %s: %d pixels differ, e.g. %s (pictures in %s-*.ppm)"
                    % (nome, n, exemplos, base))

    def esperar_mudanca(self, antes, x, y, w, h, nome, timeout=ESPERA):
        """Polls until the region (x, y, w, h) differs from `antes`; returns it."""
        fim = time.monotonic() + timeout
        while True:
            agora = self.foto((x, y, w, h))
            if agora.px != antes.px:
                return agora
            if not self.vivo():
                raise Falha("the game ended (status %s) while waiting for %s" % (self.proc.returncode, nome))
            if time.monotonic() >= fim:
                raise Falha("the window did not change for %s" % nome)
            time.sleep(0.02)

    def fechar(self):
        self.s.fechar(self.janela)

    # ------------------------------------------------------------ the player's hands

    def _xdotool(self, *args):
        self.s.x_cmd("xdotool", *[str(a) for a in args])

    def apontar(self, x, y):
        """The pointer at (x, y) of the game's 800 x 600 space."""
        self._xdotool("mousemove", "--window", self.janela, x * self.s.escala, y * self.s.escala)
        # The library reads the pointer from its own thread: give it a moment.
        time.sleep(0.04)

    def apertar(self):
        self._xdotool("mousedown", 1)
        time.sleep(0.04)

    def soltar(self):
        self._xdotool("mouseup", 1)
        time.sleep(0.02)

    def clicar(self, x, y):
        """A press held about 40 ms, long enough to be seen by a frame loop."""
        self.apontar(x, y)
        self.apertar()
        self.soltar()

    def clicar_instantaneo(self, x, y):
        """A press and its release sent back to back, as remote desktops and
        scripted input send them: both arrive between two frames."""
        self.apontar(x, y)
        self._xdotool("click", 1)

    def clicar_segurando(self, x, y, segundos):
        """A press held exactly `segundos`, timed by xdotool itself."""
        self.apontar(x, y)
        self._xdotool("mousedown", 1, "sleep", "%.3f" % segundos, "mouseup", 1)

    def tecla_segurando(self, nome, segundos):
        self._xdotool("keydown", nome, "sleep", "%.3f" % segundos, "keyup", nome)

    def arrastar(self, x1, y1, x2, y2):
        self.apontar(x1, y1)
        self.apertar()
        self.apontar(x2, y2)

    def tecla(self, nome):
        self._xdotool("keydown", nome)
        time.sleep(0.04)
        self._xdotool("keyup", nome)


def executar(casos):
    """Runs the case named on the command line: prints the outcome and sets the exit
    status.  A case may name the X screen it needs in its attribute `tela`."""
    args = argumentos()
    caso = args.caso
    args.escala = 1
    if caso not in casos and caso.startswith(PREFIXO_2X):
        caso, args.escala = caso[len(PREFIXO_2X):], 2
    if caso not in casos:
        registrar("unknown case", args.caso, "; known:", " ".join(sorted(casos)))
        sys.exit(2)
    inicio = time.monotonic()

    # A timeout of the test runner arrives as a signal: turn it into a failure so
    # that the with-block still ends every process started.
    def interrompido(numero, _quadro):
        raise Falha("interrupted by signal %d" % numero)
    signal.signal(signal.SIGTERM, interrompido)
    signal.signal(signal.SIGINT, interrompido)
    try:
        with Sessao(args, getattr(casos[caso], "tela", None)) as s:
            casos[caso](s)
            s.ok = True
    except Falha as e:
        registrar("FAILED:", e)
        sys.exit(1)
    registrar("passed in %.1f s" % (time.monotonic() - inicio))


# ---------------------------------------------------------------- reading a deal

def topo(estado, k):
    """The top card of column k in a state printed by compor_mesa, or None."""
    coluna = estado["colunas"][k]
    return coluna[-1] if coluna else None


def ponto_do_topo(estado, k):
    """Where the pointer takes the top card of column k: the middle of its face."""
    c = topo(estado, k)
    return c["x"] + 30, c["y"] + 40


def jogadas_legais(estado):
    """(source, target) pairs where the top card of the source is face up and one
    rank below the top card of the target."""
    r = []
    for i in range(10):
        a = topo(estado, i)
        if a is None or a["face"] != 1:
            continue
        for k in range(10):
            b = topo(estado, k)
            if k != i and b is not None and b["num"] == a["num"] + 1:
                r.append((i, k))
    return r


def texto_jogada(x1, y1, x2, y2):
    return "%d,%d,%d,%d" % (x1, y1, x2, y2)
