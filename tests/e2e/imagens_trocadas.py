"""A site's pictures with one of them replaced, for the browser tests and the
measurements: a picture's bytes put in place of another's in its piece, the
list (lista_de_imagens.js) told its new place and length, and, if asked, a
size of its own; and the bomb, a WebP of a few bytes that declares a huge
size and decodes to it."""

import os
import struct

import lista_de_imagens


def bomba(largura, altura):
    """A lossless WebP (a VP8L chunk) of some thirty bytes that declares
    largura x altura: one colour, each of its channels a prefix code of one
    symbol, so that every pixel takes no bits at all and a decoder makes the
    whole picture (16383 x 16383: a gigabyte)."""
    bits = []

    def escrever(v, n):
        bits.extend(v >> i & 1 for i in range(n))
    escrever(largura - 1, 14)
    escrever(altura - 1, 14)
    escrever(0, 4)          # no alpha, version 0
    escrever(0, 3)          # no transform, no colour cache, one group of codes
    for simbolo in (0x60, 0x30, 0x90, 0xff):   # green, red, blue, alpha: a simple code of one 8-bit symbol
        escrever(0b101, 3)
        escrever(simbolo, 8)
    escrever(0b0001, 4)     # distance: a simple code of one 1-bit symbol
    bits.extend([0] * (-len(bits) % 8))
    corpo = b"\x2f" + bytes(sum(bits[i + k] << k for k in range(8)) for i in range(0, len(bits), 8))
    corpo += b"\0" * (len(corpo) % 2)
    chunk = b"VP8L" + struct.pack("<I", len(corpo)) + corpo
    return b"RIFF" + struct.pack("<I", 4 + len(chunk)) + b"WEBP" + chunk


def com_tela(webp, largura, altura):
    """A simple WebP (RIFF, WEBP, one chunk) in the extended form: a VP8X
    chunk whose canvas is largura x altura before its chunk."""
    tela = struct.pack("<I", 0) + struct.pack("<I", largura - 1)[:3] + struct.pack("<I", altura - 1)[:3]
    chunks = b"VP8X" + struct.pack("<I", len(tela)) + tela + webp[12:]
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WEBP" + chunks


def trocar_imagem(site, escala, entrada, dados, lados=None):
    """{name: bytes} of the piece holding `entrada` at `escala` with `dados`
    in place of that picture, and of the list saying so (with the size
    `lados`, (w, h), where given; else the picture's own)."""
    texto, lista = lista_de_imagens.ler_inteira(site)
    for p in lista[str(escala)]:
        for k, im in enumerate(p["imagens"]):
            if im[0] == entrada:
                with open(os.path.join(site, p["arquivo"]), "rb") as f:
                    pedaco = f.read()
                inicio, n = im[1], im[2]
                for depois in p["imagens"][k + 1:]:
                    depois[1] += len(dados) - n
                im[2] = len(dados)
                if lados is not None:
                    im[3:5] = list(lados)
                novo = pedaco[:inicio] + dados + pedaco[inicio + n:]
                p["bytes"] = len(novo)
                return {p["arquivo"]: novo, lista_de_imagens.LISTA: lista_de_imagens.com_lista(texto, lista)}
    raise ValueError("no piece holds entry %d at %dx" % (entrada, escala))
