"""The Windows build under Wine, played as a player would: the zip that
tools/windows.sh makes (given as --jogo) unpacked in a scratch folder, a fresh
Wine prefix there, the game on the private 1024x768 Xvfb (the library's windowed
driver refuses a screen no larger than its window).

  windows_partida       title menu -> held click on Jogar -> the level choice ->
                        held click on Facil -> the table: its panel and status
                        lines, then the whole table as the Windows C library's
                        rand() deals it from one of the seconds around the click
                        -> ESC -> the title menu -> Sair: status 0
  windows_fechar        a close request on the title menu: status 0
  windows_memoria_alta  tests/windows/texto_alto.c, built here against the
                        Windows library beside the zip, draws into bitmaps above
                        4 GiB as it does below

Every button and key is held 150 ms: the game polls the library's state, and
under Wine a press and a release that arrive together are lost.  Every process
of the prefix is ended with `wineserver -k`, and the test fails if any is left.
Wine's server and services leave their parents; the test takes them as its own
children, so that it also reaps them once they end.
"""

import ctypes
import os
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

SEGURAR = 0.15
JOGAR, SAIR, FACIL = (320, 420), (320, 470), (400, 315)
NIVEL_FACIL = 3
# Parts of the table that no deal changes: the panel with the counters and the
# level, and the line that tells how to leave (x, y, w, h).
PAINEL = (15, 500, 225, 80)
LINHA_SAIR = (490, 580, 310, 20)
FONTE_TEXTO_ALTO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows", "texto_alto.c")


class Wine:
    """A fresh Wine prefix in the test's scratch folder, and the end of every
    process that runs in it."""

    def __init__(self, s):
        self.s = s
        self.prefixo = os.path.join(s.pasta, "prefixo")
        # No prompts to install Mono or Gecko, no debug chatter.
        self.extra = {"WINEPREFIX": self.prefixo, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}
        self.env = s.x.ambiente()
        self.env.update(self.extra)

    def criar(self):
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_CHILD_SUBREAPER = 36
        if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise e2e.Falha("prctl(PR_SET_CHILD_SUBREAPER): errno %d" % ctypes.get_errno())
        inicio = time.monotonic()
        r = subprocess.run(["wineboot", "-i"], env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=180)
        if r.returncode != 0:
            raise e2e.Falha("wineboot -i failed (%d): %s" % (r.returncode, r.stderr.decode(errors="replace")))
        e2e.registrar("Wine prefix made in %.1f s" % (time.monotonic() - inicio))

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


def com_wine(caso):
    """Runs `caso(s, wine)` with a fresh prefix, ending every process of it afterwards."""
    def rodar(s):
        wine = Wine(s)
        try:
            wine.criar()
            caso(s, wine)
        finally:
            wine.encerrar()
    return rodar


def iniciar(s, wine):
    pasta = os.path.join(s.pasta, "velmora")
    with zipfile.ZipFile(s.args.jogo) as z:
        z.extractall(pasta)
    j = JogoWine(s, pasta, None, True, ["wine", "velmora.exe"], wine.extra)
    s.jogos.append(j)
    # The first start in a fresh prefix is the slow one.
    j.esperar_janela(timeout=60)
    j.esperar_quadro(s.compor("menu"), "the title menu")
    return j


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


@com_wine
def windows_partida(s, wine):
    j = iniciar(s, wine)
    j.clicar(*JOGAR)
    j.esperar_quadro(s.compor("nivel"), "the level choice")
    antes = time.time()
    j.clicar(*FACIL)
    esperar_mesa(s, j, antes, time.time())
    j.tecla("Escape")
    j.esperar_quadro(s.compor("menu"), "the title menu after ESC")
    j.clicar(*SAIR)
    j.conferir_fim(0)


@com_wine
def windows_fechar(s, wine):
    j = iniciar(s, wine)
    j.fechar()
    j.conferir_fim(0)


@com_wine
def windows_memoria_alta(s, wine):
    allegro = os.path.join(os.path.dirname(os.path.abspath(s.args.jogo)), "allegro", "instalado")
    exe = os.path.join(s.pasta, "texto_alto.exe")
    cmd = ["x86_64-w64-mingw32-gcc-posix", "-std=gnu11", "-O2", "-Wall", "-DALLEGRO_STATICLINK",
           "-I" + os.path.join(allegro, "include"), FONTE_TEXTO_ALTO, "-o", exe, "-static",
           os.path.join(allegro, "lib", "liballeg.a"),
           "-lddraw", "-ldinput", "-ldsound", "-ldxguid", "-lwinmm", "-lgdi32", "-lole32", "-lcomdlg32"]
    r = subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if r.returncode != 0:
        raise e2e.Falha("texto_alto.c did not build: %s" % r.stderr.decode(errors="replace"))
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


CASOS = {"windows_partida": windows_partida, "windows_fechar": windows_fechar,
         "windows_memoria_alta": windows_memoria_alta}

if __name__ == "__main__":
    e2e.executar(CASOS)
