"""The site's list of its pictures, lista_de_imagens.js (written by
tools/build/pedacos_web.cpp): a script assigning one JSON object, read here
for the browser tests and the measurements alike.

    ler(pasta) -> {scale: [{tela, arquivo, bytes, imagens: [[entry, start, bytes, w, h]...]}]}

The object also holds the datafile check's bounds the page holds a picture
to ("limites"), which ler leaves out; ler_inteira gives the file's text and
the whole object, com_lista the file saying another.
"""

import json
import os

LISTA = "lista_de_imagens.js"


def ler(pasta):
    with open(os.path.join(pasta, LISTA)) as f:
        texto = f.read()
    return {int(k): v for k, v in json.loads(texto[texto.index("{"):texto.rindex("}") + 1]).items() if k.isdigit()}


def ler_inteira(pasta):
    """The list's text, and the whole object it assigns, its keys as written."""
    with open(os.path.join(pasta, LISTA)) as f:
        texto = f.read()
    return texto, json.loads(texto[texto.index("{"):texto.rindex("}") + 1])


def com_lista(texto, objeto):
    """The list's file (`texto`, its comment kept) assigning `objeto` instead."""
    return (texto[:texto.index("{")] + json.dumps(objeto) + texto[texto.rindex("}") + 1:]).encode()


def pedacos(lista, escala):
    """The files of a scale's pieces (img-1x-menu.bin...), in the page's order."""
    return [p["arquivo"] for p in lista[escala]]
