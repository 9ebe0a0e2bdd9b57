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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from datafile_plano import BYTES_POR_PIXEL, trocar_imagens  # noqa: E402
LADO = 2


def canto(corpo):
    bits, w, h = struct.unpack(">hHH", corpo[:6])
    bpp = BYTES_POR_PIXEL[bits]
    lw, lh = min(w, LADO), min(h, LADO)
    linhas = [corpo[6 + y * w * bpp:6 + y * w * bpp + lw * bpp] for y in range(lh)]
    return struct.pack(">hHH", bits, lw, lh) + b"".join(linhas)


def miniatura(dados):
    return trocar_imagens(dados, canto)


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
