"""A pixel-doubled copy of a plain image datafile: every bitmap twice as wide and
twice as high, each pixel repeated in a 2 x 2 block, every other object and every
property as it was.  The game drawn at scale 2 from such a file must show exactly
the pixel-doubled frames it shows at scale 1.

    dobrar_imagens.py img.dat img2x.dat
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from datafile_plano import BYTES_POR_PIXEL, trocar_imagens  # noqa: E402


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
    return trocar_imagens(dados, dobrar_bitmap)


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
