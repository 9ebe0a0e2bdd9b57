#!/usr/bin/python3
"""What the game costs the machine, measured by hand (not part of CI); see
tests/medidas/medir.sh, which runs this and then the time to the first frame.

At each scale (1: an 800 x 600 window on a 1024 x 768 screen; 2: 1600 x 1200
on 1920 x 1440), with the CPU of the game and of the X server read from the
kernel's per-thread run times (nanoseconds), over 5 s:
  - at rest: the title menu, and a game with the pointer still;
  - the same with the pointer going round and no button held;
  - the resident memory of the game in a game, after a drag (now and at its peak);
  - a button held on the title menu, the pointer going round both buttons;
  - a one-card run, and a ten-card run, dragged in circles;
  - for comparison, the X server alone with the same pointer over a plain window.

The pointer is moved by one xdotool process reading its moves from a file, 60
moves a second (one a frame).  A new xdotool process for every move, as the
first version of this script had, costs the X server about 4 % of a core by
itself and moves the pointer only about 15 times a second.

The ten-card run needs the test tree (compor_mesa, which finds through the
game's rules the moves of an easy deal that build one, and the preloaded clock
that deals it): without it that figure is skipped.

    medir.py BUILD_DIR [TEST_DIR]
"""
import glob
import json
import math
import os
import random
import subprocess
import sys
import tempfile
import time

SEGUNDOS = 5
TEMPO = 1700000000     # the first clock value tried for a known easy deal
NIVEL_FACIL = 3
JOGAR, FACIL = (320, 420), (400, 315)


def cpu_ns(pid):
    """Run time of every thread of a process so far, in nanoseconds."""
    total = 0
    for f in glob.glob("/proc/%d/task/*/schedstat" % pid):
        try:
            total += int(open(f).read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


class Tela:
    """A private Xvfb of the size a scale needs."""

    def __init__(self, s):
        self.s = s
        tamanho = "1024x768x24" if s == 1 else "1920x1440x24"
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", tamanho, "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        numero = b""
        while not numero.endswith(b"\n"):
            parte = os.read(r, 16)
            if not parte:
                raise SystemExit("Xvfb did not start")
            numero += parte
        os.close(r)
        self.env = dict(os.environ, DISPLAY=":" + numero.decode().strip())

    def parar(self):
        self.proc.terminate()
        self.proc.wait()


class Medida:
    def __init__(self, tela, *pids):
        self.tela, self.pids = tela, pids

    def __enter__(self):
        self.t0 = time.monotonic()
        self.x0 = cpu_ns(self.tela.proc.pid)
        self.p0 = [cpu_ns(p) for p in self.pids]
        return self

    def __exit__(self, *a):
        dt = time.monotonic() - self.t0
        self.x = (cpu_ns(self.tela.proc.pid) - self.x0) / dt / 1e7
        self.p = [(cpu_ns(p) - p0) / dt / 1e7 for p, p0 in zip(self.pids, self.p0)]

    def texto(self, nome):
        jogo = " ".join("game %.2f %%," % p for p in self.p)
        return "%s: %s X server %.2f %%, together %.2f %% of one core" % (nome, jogo, self.x, self.x + sum(self.p))


def xdotool(tela, *args):
    subprocess.run(["xdotool"] + [str(a) for a in args], env=tela.env, check=True)


def mover_em_circulo(tela, janela, cx, cy, r, segundos, pasta):
    """One xdotool, started now, taking the pointer round (cx, cy) for `segundos`."""
    s = tela.s
    linhas = []
    for i in range(int(segundos * 60)):
        a = i * 6 / 57.3
        linhas.append("mousemove --window %s %d %d sleep 0.0166" %
                      (janela, s * (cx + r * math.cos(a)), s * (cy + r * math.sin(a))))
    caminho = os.path.join(pasta, "caminho-%d.txt" % random.randrange(1 << 30))
    open(caminho, "w").write("\n".join(linhas) + "\n")
    return subprocess.Popen(["xdotool", caminho], env=tela.env)


def medir_movendo(tela, janela, cx, cy, r, pasta, *pids):
    """The CPU while the pointer goes round (cx, cy), once it is under way."""
    ponteiro = mover_em_circulo(tela, janela, cx, cy, r, SEGUNDOS + 2, pasta)
    time.sleep(1)
    with Medida(tela, *pids) as m:
        time.sleep(SEGUNDOS)
    ponteiro.wait()
    return m


class Jogo:
    def __init__(self, tela, build, escala, tempo=None, preload=None):
        self.tela = tela
        env = dict(tela.env)
        if tempo is not None and preload:
            env["LD_PRELOAD"] = preload
            env["VELMORA_TEMPO"] = str(tempo)
        self.proc = subprocess.Popen(["./velmora", "--escala", str(escala)], cwd=build, env=env)
        self.janela = None
        for _ in range(200):
            r = subprocess.run(["xdotool", "search", "--name", "^Velmora"], env=tela.env, capture_output=True)
            if r.stdout.split():
                self.janela = r.stdout.split()[0].decode()
                break
            time.sleep(0.05)
        if self.janela is None:
            raise SystemExit("the game showed no window")
        time.sleep(1)

    def apontar(self, x, y):
        s = self.tela.s
        xdotool(self.tela, "mousemove", "--window", self.janela, s * x, s * y)

    def clicar(self, x, y):
        self.apontar(x, y)
        xdotool(self.tela, "sleep", "0.1", "mousedown", "1", "sleep", "0.05", "mouseup", "1", "sleep", "0.4")

    def arrastar(self, x1, y1, x2, y2):
        self.apontar(x1, y1)
        xdotool(self.tela, "sleep", "0.05", "mousedown", "1", "sleep", "0.1")
        self.apontar(x2, y2)
        xdotool(self.tela, "sleep", "0.1", "mouseup", "1", "sleep", "0.3")

    def memoria(self):
        campos = {}
        for linha in open("/proc/%d/status" % self.proc.pid):
            if linha.startswith(("VmRSS", "VmHWM")):
                k, v = linha.split(":")
                campos[k] = v.strip()
        return campos

    def parar(self):
        self.proc.terminate()
        self.proc.wait()


def topo_da_sequencia(coluna):
    """How many cards of one suit in consecutive ranks lie face up at the top."""
    if not coluna:
        return 0
    n = 1
    for abaixo, acima in zip(reversed(coluna[:-1]), reversed(coluna[1:])):
        if abaixo["face"] != 1 or abaixo["naipe"] != acima["naipe"] or abaixo["num"] != acima["num"] + 1:
            break
        n += 1
    return n


def mesa_com_dez(teste, img):
    """A clock value, the moves from its easy deal to a table with a run of
    ten at the top of a column, and where to press to take all ten."""
    compor = os.path.join(teste, "tests", "compor_mesa")
    for t in range(TEMPO, TEMPO + 60, 2):
        saida = subprocess.run([compor, img, "mesa", "--tempo", str(t), "--nivel", str(NIVEL_FACIL), "--resolver",
                                "300000"], capture_output=True, check=True).stdout.decode()
        jogadas = [l for l in saida.split()]
        for n in range(1, len(jogadas) + 1):
            estado = json.loads(subprocess.run(
                [compor, img, "mesa", "--tempo", str(t), "--nivel", str(NIVEL_FACIL), "--estado"] + jogadas[:n],
                capture_output=True, check=True).stdout.decode())
            for k, coluna in enumerate(estado["colunas"]):
                if 10 <= topo_da_sequencia(coluna) < 13:
                    fundo = coluna[-topo_da_sequencia(coluna)]
                    return t, jogadas[:n], (fundo["x"] + 30, fundo["y"] + 10)
    return None


def medir_escala(s, build, teste, dez, pasta):
    linhas = []
    tela = Tela(s)
    try:
        # The X server alone, the same pointer over a plain window.
        xm = subprocess.Popen(["xmessage", "-geometry", "800x600+0+0", "Velmora"], env=tela.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        janela = subprocess.run(["xdotool", "search", "--name", "xmessage"], env=tela.env,
                                capture_output=True).stdout.split()
        if janela:
            m = medir_movendo(tela, janela[0].decode(), 400 // s, 300 // s, 150 // s, pasta)
            linhas.append(m.texto("for comparison, the pointer over a plain window, scale %d" % s))
        xm.terminate()
        xm.wait()

        preload = os.path.join(teste, "tests", "libtempo_fixo.so") if teste else None
        jogo = Jogo(tela, build, s, tempo=dez[0] if dez else None, preload=preload)
        try:
            with Medida(tela, jogo.proc.pid) as m:
                time.sleep(SEGUNDOS)
            linhas.append(m.texto("idle CPU at scale %d, title menu" % s))
            m = medir_movendo(tela, jogo.janela, 400, 300, 150, pasta, jogo.proc.pid)
            linhas.append(m.texto("CPU at scale %d, title menu, the pointer moving, no button" % s))

            jogo.apontar(*JOGAR)
            xdotool(tela, "mousedown", "1")
            m = medir_movendo(tela, jogo.janela, 320, 447, 45, pasta, jogo.proc.pid)
            linhas.append(m.texto("CPU at scale %d, a button held on the title menu, the pointer moving" % s))
            # Let go off the buttons: the menu stays.
            jogo.apontar(700, 100)
            xdotool(tela, "mouseup", "1", "sleep", "0.3")
            jogo.parar()

            jogo = Jogo(tela, build, s, tempo=dez[0] if dez else None, preload=preload)
            jogo.clicar(*JOGAR)
            jogo.clicar(*FACIL)
            jogo.apontar(400, 300)
            time.sleep(1)
            with Medida(tela, jogo.proc.pid) as m:
                time.sleep(SEGUNDOS)
            linhas.append(m.texto("idle CPU at scale %d, in a game" % s))
            m = medir_movendo(tela, jogo.janela, 400, 300, 150, pasta, jogo.proc.pid)
            linhas.append(m.texto("CPU at scale %d, in a game, the pointer moving, no button" % s))

            # The top card of the first column, held and carried round a circle.
            casos = [("a one-card run", (38, 145))]
            if dez:
                casos.append(("a ten-card run", dez[2]))
            for nome, onde in casos:
                if nome.startswith("a ten"):
                    for jogada in dez[1]:
                        x1, y1, x2, y2 = (int(v) for v in jogada.split(","))
                        if (x1, y1) == (x2, y2):
                            jogo.clicar(x1, y1)
                        else:
                            jogo.arrastar(x1, y1, x2, y2)
                    time.sleep(0.5)
                jogo.apontar(*onde)
                xdotool(tela, "mousedown", "1")
                m = medir_movendo(tela, jogo.janela, 400, 300, 150, pasta, jogo.proc.pid)
                linhas.append(m.texto("CPU at scale %d, %s dragged in circles" % (s, nome)))
                # Let go between two columns: the run goes back, the table stays as it was.
                jogo.apontar(70, 300)
                xdotool(tela, "mouseup", "1", "sleep", "0.3")
            mem = jogo.memoria()
            linhas.append("memory at scale %d, in a game after a drag: VmRSS %s, VmHWM %s" %
                          (s, mem.get("VmRSS"), mem.get("VmHWM")))
            if not dez:
                linhas.append("(no test tree: the ten-card run is not measured)")
        finally:
            jogo.parar()
    finally:
        tela.parar()
    return linhas


def main():
    build = os.path.abspath(sys.argv[1])
    teste = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 and os.path.isdir(sys.argv[2]) else None
    if teste and not os.path.exists(os.path.join(teste, "tests", "compor_mesa")):
        teste = None
    dez = mesa_com_dez(teste, os.path.join(build, "img.dat")) if teste else None
    with tempfile.TemporaryDirectory() as pasta:
        for s in (1, 2):
            for linha in medir_escala(s, build, teste, dez, pasta):
                print(linha, flush=True)


if __name__ == "__main__":
    main()
