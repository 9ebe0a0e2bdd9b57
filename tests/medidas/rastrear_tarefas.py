#!/usr/bin/python3
"""What the page's thread runs in its long tasks after the first frame, in
Chromium; by hand, not part of CI, to find what medir_bloqueio.py counts (run
it with tests/e2e on PYTHONPATH, on a site tools/scripts/web.sh built):

a fresh visit on the same phone's page as medir_bloqueio.py (915 x 412 at
2.625, touch), the CPU slowed as asked (Emulation.setCPUThrottlingRate),
traced over the DevTools protocol (Tracing.start, every process) from the
navigation to 10 s after the first frame; then every task of the renderer's
main thread longer than 50 ms, its start from the first frame and its
length, and the longest events inside it, each with where its script is, so
that each can be told apart: a script evaluated, a timer, a message, the
compile of the WebAssembly, a paint; and the page's functions sampled in it
(the Profiler domain, started at the first frame: its start is itself a long
task, of the profiler's, right after it).  LIMITE=ms in the environment
lists shorter tasks too; RASTRO=path keeps each trace (path.N.json), which
`rastrear_tarefas.py path.N.json` reads again.

    rastrear_tarefas.py SITE PASTA_DE_TRABALHO [LENTIDAO] [VEZES]
"""

import base64
import json
import os
import shutil
import sys

import medir_bloqueio as mb   # noqa: E402  (tests/medidas, beside this file)
import navegador as nv  # noqa: E402

CATEGORIAS = ["devtools.timeline", "disabled-by-default-devtools.timeline", "v8", "v8.execute",
              "disabled-by-default-v8.compile", "blink", "blink.user_timing", "toplevel", "loading",
              "disabled-by-default-devtools.timeline.frame", "latencyInfo", "gpu"]
# A task of the main thread, its microtasks included.
TAREFAS = ("RunTask",)


def rastrear(site, pasta, lentidao):
    m = mb.Medida(site, pasta)
    copia = m.copia("site")
    srv = nv.Servidor(mb.SERVIR, copia, os.path.join(pasta, "servidor.log"))
    w, h, dpr, toque = mb.TELEFONE["chromium"]
    nav = nv.abrir_navegador("chromium", m.pasta_nova("chromium"), w, h, dpr, toque)
    try:
        if lentidao != 1:
            nav.pagina("Emulation.setCPUThrottlingRate", {"rate": lentidao})
        nav.enviar("Tracing.start", {"transferMode": "ReturnAsStream",
                                     "traceConfig": {"includedCategories": CATEGORIAS,
                                                     "recordMode": "recordContinuously"}})
        mb.navegar(nav, srv.endereco)
        # The script's own functions sampled from the first frame on.
        primeiro = nav.esperar("window.__bloqueio && window.__bloqueio.primeiro !== null",
                               "the first frame", 180)
        nav.pagina("Profiler.enable")
        nav.pagina("Profiler.setSamplingInterval", {"interval": 200})
        nav.pagina("Profiler.start")
        primeiro = nav.esperar("window.__bloqueio.primeiro > 0 && window.__bloqueio.primeiro", "the first frame", 60)
        nav.esperar("performance.now() > %f" % (primeiro + mb.JANELA + 200), "10 s after the first frame", 60)
        perfil = nav.pagina("Profiler.stop")["profile"]
        pagina = nav.avaliar(mb.BLOQUEIO) + [nav.avaliar("window.__bloqueio"), perfil]
        nav.enviar("Tracing.end")
        fluxo = nav.esperar_evento("Tracing.tracingComplete", 120)["stream"]
        partes = []
        while True:
            r = nav.enviar("IO.read", {"handle": fluxo, "size": 1 << 20})
            partes.append(base64.b64decode(r["data"]) if r.get("base64Encoded") else r["data"].encode())
            if r.get("eof"):
                break
        nav.enviar("IO.close", {"handle": fluxo})
    finally:
        nav.parar()
        srv.parar()
    dados = json.loads(b"".join(partes))
    return pagina, dados["traceEvents"] if isinstance(dados, dict) else dados


def principais(eventos):
    """The main thread of the game's page: (pid, tid) of the renderer's main
    thread that ran pagina.js."""
    principal = {(e["pid"], e["tid"]) for e in eventos
                 if e.get("ph") == "M" and e.get("name") == "thread_name" and e["args"].get("name") == "CrRendererMain"}
    for e in eventos:
        d = e.get("args", {}).get("data")
        if (e.get("pid"), e.get("tid")) in principal and isinstance(d, dict) and "pagina.js" in str(d.get("url", "")):
            return e["pid"], e["tid"]
    raise SystemExit("no renderer ran pagina.js in the trace")


def onde(e):
    d = e.get("args", {}).get("data", {}) or {}
    if isinstance(d, dict):
        for chave in ("url", "scriptName", "functionName", "type", "frame"):
            if d.get(chave):
                extra = d.get("functionName") or ""
                return "%s %s:%s %s" % (chave, str(d.get(chave))[-60:], d.get("lineNumber", ""), extra)
    return ""


def relatar(pagina, eventos, limite=float(os.environ.get("LIMITE", mb.LONGA))):
    print("the page's own count: blocked %.0f ms, longest %.0f ms, %d long tasks" % tuple(pagina[:3]))
    pid, tid = principais(eventos)
    doThread = [e for e in eventos if e.get("pid") == pid and e.get("tid") == tid and e.get("ph") == "X"]
    tarefas = [e for e in doThread if e["name"] in TAREFAS and e.get("dur", 0) > limite * 1000]
    # The page's clock put on the trace's: each long task the page saw is
    # one of the trace's of the same length (to a millisecond).
    b = pagina[-2]
    desvios = sorted(t["ts"] / 1000.0 - inicio for inicio, dur in b["longas"] for t in tarefas
                     if abs(t["dur"] / 1000.0 - dur) < 1)
    if not desvios:
        raise SystemExit("no long task of the page's found in the trace")
    zero = (desvios[len(desvios) // 2] + b["primeiro"]) * 1000
    for t in sorted((t for t in tarefas if t["ts"] + t["dur"] > zero - 2e6), key=lambda e: e["ts"]):
        ini, fim = t["ts"], t["ts"] + t["dur"]
        print("task at %+.0f ms from the first frame, %.0f ms" % ((ini - zero) / 1000.0, t["dur"] / 1000.0))
        dentro = [e for e in doThread if e is not t and ini <= e["ts"] < fim and e.get("dur", 0) > 2000]
        for e in sorted(dentro, key=lambda e: e["ts"])[:25]:
            print("    %+8.1f ms %7.1f ms  %-32s %s" % ((e["ts"] - ini) / 1000.0, e["dur"] / 1000.0, e["name"],
                                                     onde(e)))
        amostras = amostrado(pagina[-1], ini, fim)
        if amostras:
            print("    sampled:", ", ".join("%s %.0f ms" % a for a in amostras[:8]))


def amostrado(perfil, ini, fim):
    """The profile's time between `ini` and `fim` (the trace's clock, µs),
    by function, the longest first: [(function url:line, ms)]."""
    nos = {n["id"]: n for n in perfil["nodes"]}
    t, tempo = perfil["startTime"], {}
    for no, dt in zip(perfil["samples"], perfil["timeDeltas"]):
        t += dt
        if ini <= t < fim:
            f = nos[no]["callFrame"]
            nome = "%s %s:%d" % (f["functionName"] or "(anon)", f["url"].split("/")[-1].split("?")[0],
                                 f["lineNumber"] + 1)
            tempo[nome] = tempo.get(nome, 0) + dt / 1000.0
    return sorted(tempo.items(), key=lambda a: -a[1])


def main():
    if len(sys.argv) < 3:
        raise SystemExit("uso: rastrear_tarefas.py SITE PASTA_DE_TRABALHO [LENTIDAO] [VEZES]")
    site, pasta = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    lentidao = float(sys.argv[3]) if len(sys.argv) > 3 else 4
    vezes = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    os.makedirs(pasta, exist_ok=True)
    try:
        for k in range(vezes):
            pagina, eventos = rastrear(site, os.path.join(pasta, str(k)), lentidao)
            if os.environ.get("RASTRO"):
                with open(os.environ["RASTRO"] + ".%d.json" % k, "w") as f:
                    json.dump({"pagina": pagina, "eventos": eventos}, f)
            relatar(pagina, eventos)
    finally:
        shutil.rmtree(pasta, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) == 2:    # a trace kept before (RASTRO)
        with open(sys.argv[1]) as f:
            d = json.load(f)
        relatar(d["pagina"], d["eventos"])
    else:
        main()
