"""A pixel-doubled copy of a plain image datafile: every bitmap twice as wide and
twice as high, each pixel repeated in a 2 x 2 block, every other object and every
property as it was.  The game drawn at scale 2 from such a file must show exactly
the pixel-doubled frames it shows at scale 1.

    dobrar_imagens.py img.dat img2x.dat
"""

import struct
import sys

MAGICA_PLANA = b"slh."
MAGICA_DATAFILE = b"ALL."
PROPRIEDADE = b"prop"
BITMAP = b"BMP "
BYTES_POR_PIXEL = {8: 1, 15: 2, 16: 2, 24: 3, 32: 3, -32: 4}


def dobrar_bitmap(corpo):
    bits, w, h = struct.unpack(">hHH", corpo[:6])
    bpp = BYTES_POR_PIXEL[bits]
    px = corpo[6:]
    if len(px) != w * h * bpp:
        raise ValueError("a bitmap of %dx%d at %d bits holds %d bytes" % (w, h, bits, len(px)))
    linhas = []
    for y in range(h):
        linha = px[y * w * bpp:(y + 1) * w * bpp]
        dobrada = b"".join(linha[i:i + bpp] * 2 for i in range(0, len(linha), bpp))
        linhas.append(dobrada)
        linhas.append(dobrada)
    return struct.pack(">hHH", bits, 2 * w, 2 * h) + b"".join(linhas)


def dobrar(dados):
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
            corpo = dobrar_bitmap(corpo)
        saida.append(tipo + struct.pack(">II", len(corpo), len(corpo)) + corpo)
    return b"".join(saida) + dados[pos:]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[1], "rb") as f:
        dados = f.read()
    with open(sys.argv[2], "wb") as f:
        f.write(dobrar(dados))
    return 0


if __name__ == "__main__":
    sys.exit(main())
