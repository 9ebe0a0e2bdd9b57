"""Lighthouse (the version tools/scripts/lighthouse/ pins, installed by
tools/scripts/instalar_lighthouse.sh) run on a page in Debian's headless Chromium:
what the page's Lighthouse test (lighthouse.py) and tests/medidas/medir_lighthouse.py
share.  Each run is a Node process and a browser of its own (Lighthouse's own
launcher, with a fresh profile); both are ended by their process ids, also
when a run fails or is interrupted.
"""

import json
import os
import subprocess

import apoio_e2e as e2e
import navegador as nv

CHROMIUM = "/usr/bin/chromium"
PRESETS = ("mobile", "desktop")
CATEGORIAS = ("performance", "accessibility", "best-practices", "seo")
# A page the busy machine loads slowly is still waited for (Lighthouse's
# default is 45 s), and a whole run may take minutes.
ESPERA_CARGA_MS = 120000
ESPERA_RODADA = 600


def programa(pasta):
    """Lighthouse's command line under `pasta` (tools/scripts/instalar_lighthouse.sh's folder)."""
    cli = os.path.join(pasta, "node_modules", "lighthouse", "cli", "index.js")
    if not os.path.isfile(cli):
        raise e2e.Falha("no Lighthouse in %s: run tools/scripts/instalar_lighthouse.sh %s" % (pasta, pasta))
    return cli


# What Lighthouse says when the browser was too busy to answer it in time:
# the run is made again, once.
SEM_RESPOSTA = "Waiting for DevTools protocol response has exceeded the allotted time"


def rodar(pasta_lighthouse, endereco, preset, categorias, saida):
    """One run of Lighthouse on `endereco` with the `preset` (mobile: a phone,
    its CPU slowed and its network throttled; desktop), its report written to
    `saida` (JSON) and returned.  A run the busy browser did not answer in
    time is made again, once."""
    try:
        return rodar_uma_vez(pasta_lighthouse, endereco, preset, categorias, saida)
    except e2e.Falha as f:
        if SEM_RESPOSTA not in str(f):
            raise
        e2e.registrar("Lighthouse (%s): the browser did not answer in time; once more" % preset)
        return rodar_uma_vez(pasta_lighthouse, endereco, preset, categorias, saida)


def rodar_uma_vez(pasta_lighthouse, endereco, preset, categorias, saida):
    cli = programa(pasta_lighthouse)
    raiz = " --no-sandbox" if os.geteuid() == 0 else ""
    comando = ["node", cli, endereco, "--output=json", "--output-path=" + saida, "--quiet",
               "--only-categories=" + ",".join(categorias), "--max-wait-for-load=%d" % ESPERA_CARGA_MS,
               "--chrome-flags=--headless=new --disable-background-networking --disable-component-update" + raiz]
    if preset == "desktop":
        comando.append("--preset=desktop")
    registro = open(saida + ".log", "wb")
    proc = subprocess.Popen(comando, stdin=subprocess.DEVNULL, stdout=registro, stderr=subprocess.STDOUT,
                            env=dict(os.environ, CHROME_PATH=CHROMIUM))
    e2e.registrar("Lighthouse pid", proc.pid, preset, endereco)
    try:
        rc = proc.wait(ESPERA_RODADA)
    except subprocess.TimeoutExpired:
        raise e2e.Falha("Lighthouse (%s) did not end within %d s" % (preset, ESPERA_RODADA))
    finally:
        # The browser Lighthouse started, if it is still there.
        nv.encerrar_arvore(proc, "Lighthouse")
        registro.close()
    if rc != 0 or not os.path.isfile(saida):
        with open(saida + ".log", errors="replace") as f:
            raise e2e.Falha("Lighthouse (%s) ended with status %s:\n%s" % (preset, rc, f.read()[-3000:]))
    with open(saida) as f:
        relatorio = json.load(f)
    if relatorio.get("runtimeError"):
        raise e2e.Falha("Lighthouse (%s) could not test the page: %s" % (preset, relatorio["runtimeError"]))
    return relatorio


def notas(relatorio):
    """{category: score from 0 to 100, or None where Lighthouse gave none}."""
    return {k: None if c["score"] is None else round(c["score"] * 100) for k, c in relatorio["categories"].items()}


def faltas(relatorio, categoria):
    """The audits of `categoria` that cost it points, each with what it found."""
    r = []
    for ref in relatorio["categories"][categoria]["auditRefs"]:
        a = relatorio["audits"][ref["id"]]
        if ref["weight"] > 0 and a["score"] is not None and a["score"] < 1:
            itens = (a.get("details") or {}).get("items") or []
            onde = [((i.get("node") or {}).get("snippet") or i.get("description") or str(i))[:160] for i in itens[:5]]
            r.append("%s (%s): %s %s" % (ref["id"], a["title"], a.get("displayValue") or "", onde))
    return r
