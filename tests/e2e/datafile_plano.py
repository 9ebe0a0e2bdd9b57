"""A plain image datafile of the library's (the game's own kind), walked by
the tests' tools: its objects' places, and a copy with every picture changed.
"""

import struct

MAGICA_PLANA = b"slh."
MAGICA_DATAFILE = b"ALL."
PROPRIEDADE = b"prop"
BITMAP = b"BMP "
BYTES_POR_PIXEL = {8: 1, 15: 2, 16: 2, 24: 3, 32: 3, -32: 4}


def conferir(dados):
    if dados[:4] != MAGICA_PLANA or dados[4:8] != MAGICA_DATAFILE:
        raise ValueError("not a plain Allegro datafile")


def partes(dados):
    """Where each object starts and ends: [(start, end, its chunk's header)],
    the header being where its type stands, after its properties."""
    conferir(dados)
    n = struct.unpack(">I", dados[8:12])[0]
    pos, r = 12, []
    for _ in range(n):
        inicio = pos
        while dados[pos:pos + 4] == PROPRIEDADE:
            pos += 12 + struct.unpack(">I", dados[pos + 8:pos + 12])[0]
        cabeca = pos
        pos += 12 + struct.unpack(">I", dados[pos + 4:pos + 8])[0]
        r.append((inicio, pos, cabeca))
    return r


def trocar_imagens(dados, trocar):
    """The datafile with every bitmap's chunk (depth, width, height, pixels)
    replaced by trocar(chunk); every other object, every property and what
    follows the objects as they were."""
    saida, fim = [dados[:12]], 12
    for inicio, fim, cabeca in partes(dados):
        saida.append(dados[inicio:cabeca])
        tipo = dados[cabeca:cabeca + 4]
        corpo = dados[cabeca + 12:fim]
        if tipo == BITMAP:
            corpo = trocar(corpo)
        saida.append(tipo + struct.pack(">II", len(corpo), len(corpo)) + corpo)
    return b"".join(saida) + dados[fim:]
