"""The site's list of its pictures, lista_de_imagens.js (written by
tools/build/pedacos_web.cpp): a script assigning one JSON object, read here
for the browser tests and the measurements alike.

    ler(pasta) -> {scale: [{tela, arquivo, bytes, imagens: [[entry, start, bytes, w, h]...]}]}
"""

import json
import os

LISTA = "lista_de_imagens.js"


def ler(pasta):
    with open(os.path.join(pasta, LISTA)) as f:
        texto = f.read()
    return {int(k): v for k, v in json.loads(texto[texto.index("{"):texto.rindex("}") + 1]).items()}


def pedacos(lista, escala):
    """The files of a scale's pieces (img-1x-menu.bin...), in the page's order."""
    return [p["arquivo"] for p in lista[escala]]
