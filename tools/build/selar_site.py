#!/usr/bin/python3
"""Names a built site by its contents: a digest of every file the site serves
(the compressed copies aside), written where index.html and sw.js name the
site's version.  The page asks for its other files with that version, and the
service worker keeps them in a cache named after it, so any change to any
file is a new offline copy (sw.js).

    selar_site.py PASTA [ARQUIVO]

The two files that hold the version are digested as they would be with none
(its place in them as @VERSAO@), so sealing a site again, after changing any
file, gives the version its contents now have; sealing twice changes nothing.
Prints the version, or writes it to ARQUIVO.
"""

import hashlib
import os
import re
import sys

MARCA = "@VERSAO@"
# Where each file that holds the version holds it.
ONDE = {
    "index.html": re.compile(r'<meta name="velmora-versao" content="([^"]*)">'),
    "sw.js": re.compile(r"var VERSAO = '([^']*)';"),
}


def sem_versao(nome, texto):
    """The file's text with its version put back to the mark."""
    m = ONDE[nome].search(texto)
    if m is None:
        raise SystemExit("%s: where is the version? (%s)" % (nome, ONDE[nome].pattern))
    atual = m.group(1)
    return texto.replace(atual, MARCA) if atual != MARCA else texto


def selar(pasta):
    arquivos = sorted(n for n in os.listdir(pasta)
                      if not n.startswith(".") and not n.endswith(".gz") and os.path.isfile(os.path.join(pasta, n)))
    for nome in ONDE:
        if nome not in arquivos:
            raise SystemExit("%s: no %s" % (pasta, nome))
    modelos, resumo = {}, hashlib.sha256()
    for nome in arquivos:
        with open(os.path.join(pasta, nome), "rb") as f:
            dados = f.read()
        if nome in ONDE:
            modelos[nome] = sem_versao(nome, dados.decode("utf-8"))
            dados = modelos[nome].encode("utf-8")
        resumo.update(b"%s\0%d\0" % (nome.encode("utf-8"), len(dados)))
        resumo.update(dados)
    versao = resumo.hexdigest()[:16]
    for nome, modelo in modelos.items():
        texto = modelo.replace(MARCA, versao)
        caminho = os.path.join(pasta, nome)
        with open(caminho, encoding="utf-8") as f:
            if f.read() == texto:
                continue
        with open(caminho, "w", encoding="utf-8") as f:
            f.write(texto)
    return versao


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3) or not os.path.isdir(sys.argv[1]):
        raise SystemExit("uso: selar_site.py PASTA [ARQUIVO]")
    versao = selar(sys.argv[1])
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w") as f:
            f.write(versao + "\n")
    else:
        print(versao)
