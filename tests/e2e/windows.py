"""The Windows build under Wine, used as a player would: the zip that
tools/scripts/windows.sh makes (given as --jogo) and the installer beside it, each case
in a fresh Wine prefix of its own, the game on the private 1024x768 Xvfb (the
library's windowed driver refuses a screen no larger than its window).

  windows_partida       the zip unpacked, the game started in its folder: the
                        window's icon is the program's own; title menu -> held
                        click on Jogar -> the level choice -> held click on
                        Facil -> the table: its panel and status lines, then
                        the whole table as the Windows C library's rand() deals
                        it from one of the seconds around the click -> ESC ->
                        the title menu -> Sair: status 0
  windows_fechar        a close request on the title menu: status 0
  windows_memoria_alta  tests/windows/texto_alto.c, built here against the
                        Windows library beside the zip, draws into bitmaps above
                        4 GiB as it does below
  windows_instalar      msiexec /i ... /qn puts the zip's files under Program
                        Files\\Velmora, a Start-menu shortcut (to the program,
                        starting in its folder, with its icon) and an uninstall
                        entry (name, version, publisher, icon); the installed
                        program started from another working directory plays
                        windows_partida's game; a later version's installer
                        replaces this one; msiexec /x ... /qn leaves no file, no
                        shortcut and no uninstall entry behind
  windows_pasta_do_programa
                        the zip unpacked under C:\\users\\João\\Jogos, the game
                        started from another working directory: without img.dat
                        its message box (read by tests/windows/ler_mensagem.c)
                        names both places looked in, and it ends with status 255;
                        with img.dat beside it, it opens on the title menu
  windows_2x            the system at 200 % (LogPixels 192) on a 2048x1536 X
                        screen, the zip's img2x.dat replaced by the pixel-doubled
                        img.dat: the window is 1600x1200 and shows the
                        pixel-doubled title menu and level choice, driven at
                        doubled positions; Sair ends with status 0
  windows_150           at 150 % (LogPixels 144) the game draws at 1x in an
                        800x600 window, leaving any stretching to the system

Every button and key is held 150 ms: the game polls the library's state, and
under Wine a press and a release that arrive together are lost.  Every process
of a prefix is ended with `wineserver -k`, and the test fails if any is left.
Wine's server and services leave their parents; the test takes them as its own
children, so that it also reaps them once they end.

For other cases: `com_wine(tela=(w, h), registro=[(key, name, type, value)])`
gives a case its X screen and registry values set before it starts (for example
("HKCU\\Control Panel\\Desktop", "LogPixels", "REG_DWORD", 192) for 200 %), and
`Wine.registro` sets one at any time.
"""

import ctypes
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import dobrar_imagens  # noqa: E402

SEGURAR = 0.15
JOGAR, SAIR, FACIL, VOLTAR = (320, 420), (320, 470), (400, 315), (400, 430)
NIVEL_FACIL = 3
# Parts of the table that no deal changes: the panel with the counters and the
# level, and the line that tells how to leave (x, y, w, h).
PAINEL = (15, 500, 225, 80)
LINHA_SAIR = (490, 580, 310, 20)
AQUI = os.path.dirname(os.path.abspath(__file__))
FONTE_TEXTO_ALTO = os.path.join(AQUI, "..", "windows", "texto_alto.c")
FONTE_LER_MENSAGEM = os.path.join(AQUI, "..", "windows", "ler_mensagem.c")
WXS = os.path.join(AQUI, "..", "..", "dist", "windows", "velmora.wxs")

TOPO = "velmora-1.0"  # the zip's top folder
ARQUIVOS = ("velmora.exe", "img.dat", "img2x.dat", "LEIA-ME.txt", "LICENCA-VELMORA.txt", "LICENCA-ALLEGRO.txt")
INSTALADO = r"C:\Program Files\Velmora"
DESINSTALAR = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUTOS = r"HKLM\Software\Classes\Installer\Products"
CHAVE_DO_JOGO = r"HKLM\Software\Equipe Velmora"
# Windows Installer tells versions apart by their first three numbers only.
VERSAO, VERSAO_SEGUINTE = "1.0.0.0", "1.1.0.0"

# What the game says on Windows when img.dat is in neither place.
NAO_ENCONTRADO = "img.dat: arquivo de imagens não encontrado."
PROCURADO_EM = "Procurado em:"
REINSTALAR = "Reinstale o Velmora ou extraia de novo o zip, com todos os arquivos na mesma pasta."


class Wine:
    """A fresh Wine prefix in the test's scratch folder, the programs run in it,
    and the end of every process that runs in it."""

    def __init__(self, s):
        self.s = s
        self.prefixo = os.path.join(s.pasta, "prefixo")
        # No prompts to install Mono or Gecko, no desktop entries written into the
        # home folder for Start-menu shortcuts, no debug chatter.
        self.extra = {"WINEPREFIX": self.prefixo, "WINEDEBUG": "-all",
                      "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe="}
        self.env = s.x.ambiente()
        self.env.update(self.extra)

    def criar(self):
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_CHILD_SUBREAPER = 36
        if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise e2e.Falha("prctl(PR_SET_CHILD_SUBREAPER): errno %d" % ctypes.get_errno())
        inicio = time.monotonic()
        # Now and then Wine fails to make a prefix at once ("could not load
        # kernel32.dll"), before anything of the game has run: that prefix is
        # thrown away and made again, once.
        for tentativa in (1, 2):
            r = subprocess.run(["wineboot", "-i"], env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=180)
            if r.returncode == 0:
                break
            erro = "wineboot -i failed (%d): %s" % (r.returncode, r.stderr.decode(errors="replace"))
            if tentativa == 2:
                raise e2e.Falha(erro)
            e2e.registrar(erro.strip() + "; making the prefix again")
            subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=60)
            shutil.rmtree(self.prefixo, ignore_errors=True)
        # wineboot returns while the prefix's services still write it out; a
        # program started then is sometimes not found ("Application could not
        # be started").  The prefix is ready once its wineserver has ended.
        self.esperar_servidor()
        e2e.registrar("Wine prefix made in %.1f s" % (time.monotonic() - inicio))

    # ------------------------------------------------------------ programs and paths

    def executar(self, *cmd, cwd=None, timeout=120, conferir=True):
        """Runs a command with this prefix to its end (`wine msiexec ...`, `wine reg ...`)."""
        r = subprocess.run([str(c) for c in cmd], cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=timeout)
        if conferir and r.returncode != 0:
            raise e2e.Falha("%s failed (%d): %s%s" % (" ".join(str(c) for c in cmd), r.returncode,
                                                      r.stdout.decode(errors="replace"),
                                                      r.stderr.decode(errors="replace")))
        return r

    def esperar_servidor(self):
        """Waits until the prefix's wineserver has ended, and so has written the registry out."""
        self.executar("wineserver", "-w", timeout=60)

    def registro(self, chave, nome, tipo, valor):
        """Sets one value in the prefix's registry, then waits for wineserver, so that
        the next program started sees it from its first instruction."""
        cmd = ("wine", "reg", "add", chave, "/v", nome, "/t", tipo, "/d", valor, "/f")
        # `reg add /f` may be run again: now and then Wine cannot start reg.exe
        # at all on a busy machine, before it has touched the registry.
        r = self.executar(*cmd, conferir=False)
        if r.returncode != 0:
            e2e.registrar("%s failed (%d), once: %s" % (" ".join(cmd), r.returncode,
                                                        r.stderr.decode(errors="replace").strip()))
            self.esperar_servidor()
            self.executar(*cmd)
        self.esperar_servidor()
        e2e.registrar("registry: %s\\%s = %s" % (chave, nome, valor))

    def consultar(self, chave):
        """Every key under `chave` (itself included) with its values, as `reg query /s`
        lists them: {key: {name: data}}; {} when there is no such key."""
        r = self.executar("wine", "reg", "query", chave, "/s", conferir=False)
        if r.returncode != 0:
            return {}
        chaves, atual = {}, None
        for linha in r.stdout.decode("utf-8", errors="replace").splitlines():
            if linha.startswith("HKEY_"):
                atual = chaves.setdefault(linha.strip(), {})
                continue
            m = re.match(r"^    (.*?)    (REG_\w+)    ?(.*)$", linha)
            if m and atual is not None:
                atual[m.group(1)] = m.group(3).strip()
        return chaves

    def unix(self, caminho):
        """The file of this prefix behind a path of its drive C:."""
        unidade, resto = caminho.split(":", 1)
        if unidade.upper() != "C":
            raise e2e.Falha("not on drive C: %s" % caminho)
        return os.path.join(self.prefixo, "drive_c", *[p for p in resto.split("\\") if p])

    def windows(self, caminho):
        """How a program in the prefix names a Unix path."""
        return self.executar("winepath", "-w", caminho).stdout.decode("utf-8").strip()

    def compilar(self, fonte, exe, *opcoes):
        """Builds a helper of the test with mingw-w64, statically; `opcoes` (defines,
        folders, libraries) follow the source."""
        cmd = ["x86_64-w64-mingw32-gcc-posix", "-std=gnu11", "-O2", "-Wall", fonte, "-o", exe, "-static"] + \
            list(opcoes)
        r = subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if r.returncode != 0:
            raise e2e.Falha("%s did not build: %s" % (os.path.basename(fonte), r.stderr.decode(errors="replace")))
        return exe

    # ------------------------------------------------------------ the end

    def processos(self):
        """Process ids running with this prefix."""
        marca = ("WINEPREFIX=" + self.prefixo).encode()
        r = []
        for nome in os.listdir("/proc"):
            if not nome.isdigit() or int(nome) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % nome, "rb") as f:
                    if marca in f.read().split(b"\0"):
                        r.append(int(nome))
            except OSError:
                pass
        return r

    def encerrar(self):
        """`wineserver -k` for this prefix, then waits until none of its processes
        is left; any still there is ended by its pid and the test fails."""
        subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=30)
        fim = time.monotonic() + 15
        while self.processos() and time.monotonic() < fim:
            time.sleep(0.1)
        restantes = self.processos()
        for pid in restantes:
            e2e.encerrar_pid(pid, "Wine process %s" % " ".join(e2e.linha_de_comando(pid)[:1]))
        self.colher()
        if restantes:
            raise e2e.Falha("processes of the Wine prefix left after wineserver -k: %s" % restantes)
        e2e.registrar("no process of the Wine prefix is left")

    def colher(self):
        """Reaps the ended processes of the prefix that came to this one as orphans;
        those started here through subprocess are left to it."""
        nossos = {j.proc.pid for j in self.s.jogos} | {self.s.x.proc.pid}
        for pid in e2e.filhos(os.getpid()):
            if pid in nossos:
                continue
            try:
                with open("/proc/%d/stat" % pid) as f:
                    morto = f.read().rsplit(")", 1)[1].split()[0] == "Z"
                if morto:
                    os.waitpid(pid, 0)
            except (OSError, IndexError):
                pass


class JogoWine(e2e.Jogo):
    """The game started by `wine`, with every click and key held 150 ms."""

    def clicar(self, x, y):
        self.clicar_segurando(x, y, SEGURAR)

    def tecla(self, nome):
        self.tecla_segurando(nome, SEGURAR)


def com_wine(caso=None, tela=e2e.TELA, registro=()):
    """Runs `caso(s, wine)` with a fresh prefix, on an X screen of `tela`, after
    setting the `registro` values (key, name, type, value) in the prefix; ends
    every process of the prefix afterwards.  Used bare (@com_wine) or with
    arguments (@com_wine(tela=(2048, 1536), registro=[...]))."""
    def envolver(c):
        def rodar(s):
            wine = Wine(s)
            try:
                wine.criar()
                for valor in registro:
                    wine.registro(*valor)
                c(s, wine)
            finally:
                wine.encerrar()
        rodar.tela = tela
        return rodar
    return envolver(caso) if caso is not None else envolver


# ---------------------------------------------------------------- the game

def desempacotar(s, destino):
    """The zip unpacked into `destino`; returns the folder of the program."""
    with zipfile.ZipFile(s.args.jogo) as z:
        z.extractall(destino)
    return os.path.join(destino, TOPO)


def iniciar(s, wine, programa, cwd):
    """The game `programa` (a path for `wine`) started in `cwd`, on its title menu."""
    j = JogoWine(s, cwd, None, True, ["wine", programa], wine.extra)
    s.jogos.append(j)
    # The first start in a fresh prefix is the slow one.
    j.esperar_janela(timeout=60)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    return j


def iniciar_do_zip(s, wine):
    """The game unpacked from the zip, started in its own folder, as Explorer does."""
    pasta = desempacotar(s, os.path.join(s.pasta, "velmora"))
    return iniciar(s, wine, "velmora.exe", pasta)


def iguais_em(foto, esperada, regioes):
    for r in regioes:
        n, _ = e2e.diferencas(foto.recorte(*r), esperada.recorte(*r))
        if n > 0:
            return False
    return True


def esperar_mesa(s, j, antes, depois_do_clique):
    """Waits for the easy table: first its panel and status lines, which every
    deal shares; then the whole table, dealt from a clock second between the
    press and now.  Returns the clock value whose deal is shown."""
    qualquer = s.compor("mesa", "--tempo", int(antes), "--nivel", NIVEL_FACIL, "--rand-windows")
    fim = time.monotonic() + e2e.ESPERA
    while True:
        if not j.vivo():
            raise e2e.Falha("the game ended while waiting for the table:\n" + j.erro())
        foto = j.foto()
        if iguais_em(foto, qualquer, (PAINEL, LINHA_SAIR)):
            break
        if time.monotonic() >= fim:
            base = os.path.join(s.pasta, "painel")
            foto.salvar(base + "-tela.ppm")
            qualquer.salvar(base + "-esperada.ppm")
            raise e2e.Falha("the window does not show the easy table's panel and status lines (pictures in %s-*.ppm)"
                            % base)
        time.sleep(0.05)
    e2e.registrar("window shows the panel and status lines of an easy game")
    # The game seeds with time() / 2 at the release: two seconds share a seed.
    tempos = sorted({2 * (t // 2) for t in range(int(antes) - 2, int(depois_do_clique) + 3)})
    melhor = None
    while True:
        for t in tempos:
            n, _ = e2e.diferencas(foto, s.compor("mesa", "--tempo", t, "--nivel", NIVEL_FACIL, "--rand-windows"))
            if n <= 40:
                e2e.registrar("window shows the easy table dealt from time", t, "(%d pixels differ)" % n)
                s.guardar(foto, "the easy table")
                return t
            melhor = n if melhor is None else min(melhor, n)
        if time.monotonic() >= fim:
            foto.salvar(os.path.join(s.pasta, "mesa-tela.ppm"))
            raise e2e.Falha("the table matches no deal of the clock values %s (at best %d pixels differ)"
                            % (tempos, melhor))
        time.sleep(0.05)
        foto = j.foto()


def jogar_facil(s, j):
    """From the title menu: an easy game, left with ESC, then Sair; status 0."""
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    antes = time.time()
    j.clicar(*FACIL)
    esperar_mesa(s, j, antes, time.time())
    j.tecla("Escape")
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.clicar(*SAIR)
    j.conferir_fim(0)


# ---------------------------------------------------------------- icons

def imagens_do_ico(caminho):
    """{side: RGBA bytes} of every picture of an .ico, decoded by ImageMagick."""
    with open(caminho, "rb") as f:
        dados = f.read()
    reservado, tipo, n = struct.unpack_from("<HHH", dados, 0)
    if reservado != 0 or tipo != 1:
        raise e2e.Falha("%s is not an icon file" % caminho)
    r = {}
    for i in range(n):
        w, h = struct.unpack_from("<BB", dados, 6 + 16 * i)
        lado = w or 256
        px = subprocess.run(["convert", "%s[%d]" % (caminho, i), "-depth", "8", "rgba:-"], capture_output=True,
                            timeout=30, check=True).stdout
        r[lado] = px
    return r


def icones_da_janela(s, janela):
    """{side: RGBA bytes} of the pictures in a window's _NET_WM_ICON."""
    texto = s.x_cmd("xprop", "-id", str(janela), "-notype", "32c", "_NET_WM_ICON")
    if "=" not in texto:
        raise e2e.Falha("the window has no _NET_WM_ICON: %s" % texto.strip())
    numeros = [int(v) for v in re.findall(r"\d+", texto.split("=", 1)[1])]
    r, i = {}, 0
    while i + 2 <= len(numeros):
        w, h = numeros[i], numeros[i + 1]
        px = numeros[i + 2:i + 2 + w * h]
        r[w] = bytes(b for p in px for b in ((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255))
        i += 2 + w * h
    return r


def conferir_icone_da_janela(s, j):
    """The window shows the program's own icon: its 32-pixel picture, as compiled
    in from the build's velmora.ico, is the one Wine hands the X server."""
    na_janela = icones_da_janela(s, j.janela)
    no_ico = imagens_do_ico(os.path.join(s.dir, "velmora.ico"))
    if 32 not in na_janela:
        raise e2e.Falha("the window's icons are %s pixels, none of 32" % sorted(na_janela))
    if na_janela[32] != no_ico[32]:
        raise e2e.Falha("the window's 32-pixel icon is not the program's own")
    e2e.registrar("the window's icon is the program's own (%s pixels)" % sorted(na_janela))


# ---------------------------------------------------------------- cases

@com_wine
def windows_partida(s, wine):
    j = iniciar_do_zip(s, wine)
    conferir_icone_da_janela(s, j)
    jogar_facil(s, j)


@com_wine
def windows_fechar(s, wine):
    j = iniciar_do_zip(s, wine)
    j.fechar()
    j.conferir_fim(0)


@com_wine
def windows_memoria_alta(s, wine):
    allegro = os.path.join(os.path.dirname(os.path.abspath(s.args.jogo)), "allegro", "instalado")
    exe = os.path.join(s.pasta, "texto_alto.exe")
    wine.compilar(FONTE_TEXTO_ALTO, exe, "-DALLEGRO_STATICLINK", "-I" + os.path.join(allegro, "include"),
                  os.path.join(allegro, "lib", "liballeg.a"),
                  "-lddraw", "-ldinput", "-ldsound", "-ldxguid", "-lwinmm", "-lgdi32", "-lole32", "-lcomdlg32")
    with open(os.path.join(s.pasta, "texto_alto.out"), "wb") as saida:
        p = subprocess.Popen(["wine", exe], cwd=s.pasta, env=wine.env, stdin=subprocess.DEVNULL, stdout=saida,
                             stderr=subprocess.STDOUT)
        try:
            codigo = p.wait(timeout=60)
        except subprocess.TimeoutExpired:
            e2e.encerrar(p, "texto_alto.exe")
            raise e2e.Falha("texto_alto.exe did not end within 60 s")
    with open(os.path.join(s.pasta, "texto_alto.out"), "rb") as f:
        texto = f.read().decode(errors="replace")
    e2e.registrar("texto_alto.exe:\n" + texto.strip())
    if codigo != 0:
        raise e2e.Falha("texto_alto.exe ended with status %d:\n%s" % (codigo, texto))


# ---- the installer

def ler_atalho(caminho):
    """Target, working folder and icon of a Windows shortcut (.lnk), from its
    header, its link information and its strings."""
    with open(caminho, "rb") as f:
        d = f.read()
    if d[:4] != b"L\0\0\0":
        raise e2e.Falha("%s is not a shortcut" % caminho)
    bandeiras = struct.unpack_from("<I", d, 0x14)[0]
    pos, alvo = 0x4C, None
    if bandeiras & 0x1:  # the target as a shell item list
        pos += 2 + struct.unpack_from("<H", d, pos)[0]
    if bandeiras & 0x2:  # the target as a local path
        tamanho, _, _, _, caminho_local = struct.unpack_from("<IIIII", d, pos)
        alvo = d[pos + caminho_local:d.index(b"\0", pos + caminho_local)].decode("latin-1")
        pos += tamanho
    textos = {}
    unicode = bandeiras & 0x80
    for bit, nome in ((0x4, "nome"), (0x8, "relativo"), (0x10, "pasta"), (0x20, "argumentos"), (0x40, "icone")):
        if bandeiras & bit:
            n = struct.unpack_from("<H", d, pos)[0]
            pos += 2
            bruto = d[pos:pos + (2 * n if unicode else n)]
            pos += len(bruto)
            textos[nome] = bruto.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
    return alvo, textos.get("pasta"), textos.get("icone")


def mesmo_caminho(a, b):
    return a is not None and a.rstrip("\\").lower() == b.rstrip("\\").lower()


def arquivos_em(raiz):
    """Every file under `raiz`, by its path from there."""
    r = set()
    for pasta, _, nomes in os.walk(raiz):
        for n in nomes:
            r.add(os.path.relpath(os.path.join(pasta, n), raiz))
    return r


def entradas_do_jogo(wine):
    """The uninstall entries named Velmora: {key: values}."""
    return {k: v for k, v in wine.consultar(DESINSTALAR).items() if v.get("DisplayName") == "Velmora"}


def instalar(wine, msi, versao):
    wine.executar("wine", "msiexec", "/i", msi, "/qn", timeout=180)
    entradas = entradas_do_jogo(wine)
    if len(entradas) != 1:
        raise e2e.Falha("after installing %s, %d uninstall entries are named Velmora" % (versao, len(entradas)))
    (chave, valores), = entradas.items()
    esperado = {"DisplayVersion": versao, "Publisher": "Equipe Velmora"}
    for nome, valor in esperado.items():
        if valores.get(nome) != valor:
            raise e2e.Falha("the uninstall entry's %s is %r, expected %r" % (nome, valores.get(nome), valor))
    e2e.registrar("installed", versao, "; uninstall entry", chave.rsplit("\\", 1)[1])


def conferir_instalado(s, wine, zip_aberto):
    """The zip's files under Program Files\\Velmora, byte for byte; the shortcut and
    the uninstall entry, both with the program's icon."""
    pasta = wine.unix(INSTALADO)
    achados = set(os.listdir(pasta)) if os.path.isdir(pasta) else set()
    if achados != set(ARQUIVOS):
        raise e2e.Falha("%s holds %s, expected %s" % (INSTALADO, sorted(achados), sorted(ARQUIVOS)))
    for nome in ARQUIVOS:
        with open(os.path.join(pasta, nome), "rb") as f, open(os.path.join(zip_aberto, nome), "rb") as g:
            if f.read() != g.read():
                raise e2e.Falha("the installed %s differs from the zip's" % nome)
    with open(os.path.join(s.dir, "velmora.ico"), "rb") as f:
        icone = f.read()

    # Per machine it belongs in the common Start menu; Wine's installer puts it in the user's.
    atalhos = [a for a in arquivos_em(os.path.join(wine.prefixo, "drive_c"))
               if os.path.basename(a).lower() == "velmora.lnk"]
    menus = [a for a in atalhos if os.path.dirname(a).replace(os.sep, "\\").lower().endswith(
        "microsoft\\windows\\start menu\\programs")]
    if len(atalhos) != 1 or len(menus) != 1:
        raise e2e.Falha("Velmora.lnk should be once in a Start menu's programs; found %s" % atalhos)
    alvo, pasta_inicial, icone_atalho = ler_atalho(os.path.join(wine.prefixo, "drive_c", menus[0]))
    if not mesmo_caminho(alvo, INSTALADO + "\\velmora.exe"):
        raise e2e.Falha("the shortcut starts %r" % alvo)
    if not mesmo_caminho(pasta_inicial, INSTALADO):
        raise e2e.Falha("the shortcut starts in %r, not in %s" % (pasta_inicial, INSTALADO))
    with open(wine.unix(icone_atalho), "rb") as f:
        if f.read() != icone:
            raise e2e.Falha("the shortcut's icon %s is not velmora.ico" % icone_atalho)
    e2e.registrar("shortcut", menus[0], "->", alvo, "in", pasta_inicial)

    # Programs and Features shows the product's icon, which Windows Installer
    # keeps with the product's registration.
    produtos = [v for v in wine.consultar(PRODUTOS).values() if v.get("ProductName") == "Velmora"]
    if len(produtos) != 1 or not produtos[0].get("ProductIcon"):
        raise e2e.Falha("the product is registered without an icon: %s" % produtos)
    with open(wine.unix(produtos[0]["ProductIcon"]), "rb") as f:
        if f.read() != icone:
            raise e2e.Falha("the uninstall entry's icon %s is not velmora.ico" % produtos[0]["ProductIcon"])


def msi_seguinte(s, zip_aberto):
    """The same installer at the next version, built here from the zip's files."""
    pasta = os.path.join(s.pasta, "seguinte")
    shutil.copytree(zip_aberto, os.path.join(pasta, TOPO))
    shutil.copy(os.path.join(s.dir, "velmora.ico"), os.path.join(pasta, "velmora.ico"))
    msi = os.path.join(s.pasta, "velmora-seguinte.msi")
    r = subprocess.run(["wixl", "-a", "x64", "-D", "Versao=" + VERSAO_SEGUINTE, "-D", "Pacote=" + TOPO,
                        "-D", "Icone=velmora.ico", "-o", msi, os.path.abspath(WXS)],
                       cwd=pasta, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if r.returncode != 0:
        raise e2e.Falha("wixl failed: %s" % r.stderr.decode(errors="replace"))
    return msi


@com_wine
def windows_instalar(s, wine):
    msi = os.path.join(os.path.dirname(os.path.abspath(s.args.jogo)), "velmora-1.0-win64.msi")
    zip_aberto = desempacotar(s, os.path.join(s.pasta, "zip"))
    drive_c = os.path.join(wine.prefixo, "drive_c")
    antes = arquivos_em(drive_c)

    instalar(wine, msi, VERSAO)
    conferir_instalado(s, wine, zip_aberto)

    # Started from elsewhere, as a shortcut with another "Start in" or a command prompt would.
    outra = os.path.join(s.pasta, "outra")
    os.mkdir(outra)
    j = iniciar(s, wine, INSTALADO + "\\velmora.exe", outra)
    jogar_facil(s, j)

    # A later version takes this one's place.
    seguinte = msi_seguinte(s, zip_aberto)
    instalar(wine, seguinte, VERSAO_SEGUINTE)
    conferir_instalado(s, wine, zip_aberto)

    wine.executar("wine", "msiexec", "/x", seguinte, "/qn", timeout=180)
    sobras = sorted(arquivos_em(drive_c) - antes)
    if sobras:
        raise e2e.Falha("files left after uninstalling: %s" % sobras[:10])
    if os.path.exists(wine.unix(INSTALADO)):
        raise e2e.Falha("%s is left after uninstalling" % INSTALADO)
    if entradas_do_jogo(wine):
        raise e2e.Falha("an uninstall entry is left: %s" % list(entradas_do_jogo(wine)))
    if wine.consultar(CHAVE_DO_JOGO):
        raise e2e.Falha("%s is left in the registry" % CHAVE_DO_JOGO)
    e2e.registrar("uninstalled: no file, shortcut, uninstall entry or key left")


# ---- the pictures beside the program

def ler_mensagem(s, wine, ajudante):
    """Title and text of the next message box, read and dismissed by ler_mensagem.exe."""
    r = wine.executar("wine", ajudante, "30", cwd=s.pasta, timeout=60, conferir=False)
    if r.returncode != 0:
        raise e2e.Falha("no message box was read (%d): %s" % (r.returncode, r.stderr.decode(errors="replace")))
    texto = r.stdout.decode("utf-8").replace("\r\n", "\n")
    titulo, _, mensagem = texto.partition("\n")
    # The game ends its message with a new line, as it does everywhere.
    return titulo, mensagem.rstrip("\n")


@com_wine
def windows_pasta_do_programa(s, wine):
    ajudante = wine.compilar(FONTE_LER_MENSAGEM, os.path.join(s.pasta, "ler_mensagem.exe"))
    # A user's folder whose name is not ASCII, as Windows names it and as the library opens it.
    jogos = r"C:\users\João\Jogos"
    programa = jogos + "\\" + TOPO + "\\velmora.exe"
    pasta = desempacotar(s, wine.unix(jogos))
    guardado = os.path.join(s.pasta, "img.dat")
    shutil.move(os.path.join(pasta, "img.dat"), guardado)
    outra = os.path.join(s.pasta, "outra")
    os.mkdir(outra)

    j = JogoWine(s, outra, None, True, ["wine", programa], wine.extra)
    s.jogos.append(j)
    titulo, mensagem = ler_mensagem(s, wine, ajudante)
    e2e.registrar("message box %r:\n%s" % (titulo, mensagem))
    esperada = "\n".join([NAO_ENCONTRADO, PROCURADO_EM, wine.windows(outra) + "\\img.dat",
                          jogos + "\\" + TOPO + "\\img.dat", REINSTALAR])
    if titulo != e2e.TITULO or mensagem != esperada:
        raise e2e.Falha("the message box is %r:\n%s\nexpected %r:\n%s" % (titulo, mensagem, e2e.TITULO, esperada))
    j.conferir_fim(255, timeout=30)

    shutil.move(guardado, os.path.join(pasta, "img.dat"))
    j = iniciar(s, wine, programa, outra)
    j.clicar(*SAIR)
    j.conferir_fim(0)


DPI = r"HKCU\Control Panel\Desktop"


@com_wine(tela=(2048, 1536), registro=[(DPI, "LogPixels", "REG_DWORD", 192)])
def windows_2x(s, wine):
    pasta = desempacotar(s, os.path.join(s.pasta, "velmora"))
    with open(s.img, "rb") as f:
        dobrado = dobrar_imagens.dobrar(f.read())
    with open(os.path.join(pasta, "img2x.dat"), "wb") as f:
        f.write(dobrado)
    # From here on the window is expected at 2x, and the pointer driven so.
    s.escala = 2
    j = iniciar(s, wine, "velmora.exe", pasta)
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    j.clicar(*VOLTAR)
    j.esperar_quadro(s.compor("menu"), "the title menu again")
    j.clicar(*SAIR)
    j.conferir_fim(0)


@com_wine(tela=(2048, 1536), registro=[(DPI, "LogPixels", "REG_DWORD", 144)])
def windows_150(s, wine):
    j = iniciar_do_zip(s, wine)
    j.clicar(*SAIR)
    j.conferir_fim(0)


CASOS = {"windows_partida": windows_partida, "windows_fechar": windows_fechar,
         "windows_memoria_alta": windows_memoria_alta, "windows_instalar": windows_instalar,
         "windows_pasta_do_programa": windows_pasta_do_programa, "windows_2x": windows_2x,
         "windows_150": windows_150}

if __name__ == "__main__":
    e2e.executar(CASOS)
