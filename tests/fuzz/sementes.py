"""Seeds for the datafile readers' fuzz targets, from a real plain image datafile:
the file itself (which the fuzzer takes only the start of, up to its -max_len)
and its miniature, every object and property as it is but each picture cut to
its top-left corner of at most 2 by 2 pixels, so the whole file is a few
kilobytes and passes the game's check.

    sementes.py img.dat PASTA
"""

import os
import struct
import sys

MAGICA_PLANA = b"slh."
MAGICA_DATAFILE = b"ALL."
PROPRIEDADE = b"prop"
BITMAP = b"BMP "
BYTES_POR_PIXEL = {8: 1, 15: 2, 16: 2, 24: 3, 32: 3, -32: 4}
LADO = 2


def canto(corpo):
    bits, w, h = struct.unpack(">hHH", corpo[:6])
    bpp = BYTES_POR_PIXEL[bits]
    lw, lh = min(w, LADO), min(h, LADO)
    linhas = [corpo[6 + y * w * bpp:6 + y * w * bpp + lw * bpp] for y in range(lh)]
    return struct.pack(">hHH", bits, lw, lh) + b"".join(linhas)


def miniatura(dados):
    if dados[:4] != MAGICA_PLANA or dados[4:8] != MAGICA_DATAFILE:
        raise ValueError("not a plain Allegro datafile")
    n = struct.unpack(">I", dados[8:12])[0]
    saida = [dados[:12]]
    pos = 12
    for _ in range(n):
        while dados[pos:pos + 4] == PROPRIEDADE:
            tamanho = struct.unpack(">I", dados[pos + 8:pos + 12])[0]
            saida.append(dados[pos:pos + 12 + tamanho])
            pos += 12 + tamanho
        tipo = dados[pos:pos + 4]
        tamanho = struct.unpack(">I", dados[pos + 4:pos + 8])[0]
        corpo = dados[pos + 12:pos + 12 + tamanho]
        pos += 12 + tamanho
        if tipo == BITMAP:
            corpo = canto(corpo)
        saida.append(tipo + struct.pack(">II", len(corpo), len(corpo)) + corpo)
    return b"".join(saida) + dados[pos:]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[1], "rb") as f:
        dados = f.read()
    os.makedirs(sys.argv[2], exist_ok=True)
    for nome, conteudo in (("real.dat", dados), ("miniatura.dat", miniatura(dados))):
        with open(os.path.join(sys.argv[2], nome), "wb") as f:
            f.write(conteudo)
    return 0


if __name__ == "__main__":
    sys.exit(main())
