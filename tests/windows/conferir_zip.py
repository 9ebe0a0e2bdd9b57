"""What the Windows zip holds.

  conferir_zip.py <velmora-1.0-win64.zip> <img.dat of the native build>

Exactly velmora.exe, img.dat, LEIA-ME.txt and LICENCA-ALLEGRO.txt at its top;
img.dat byte for byte the native one; velmora.exe a 64-bit x86 Windows program
for the window subsystem, needing no DLL of the compiler's; the two texts with
Windows line ends, the notice being the library's giftware licence.  Prints every
fault found and exits 1 when there is one.
"""

import struct
import sys
import zipfile

ESPERADOS = {"velmora.exe", "img.dat", "LEIA-ME.txt", "LICENCA-ALLEGRO.txt"}
# Runtime DLLs of mingw-w64's compilers: a program that imports one does not start
# on a machine without them.
DLLS_DO_COMPILADOR = (b"libstdc++-6.dll", b"libgcc_s_seh-1.dll", b"libwinpthread-1.dll")


def conferir_pe(exe):
    """Faults of velmora.exe as a PE32+ x86-64 program of the GUI subsystem."""
    if exe[:2] != b"MZ" or len(exe) < 0x40:
        return ["velmora.exe is not an MZ executable"]
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    if exe[pe:pe + 4] != b"PE\0\0":
        return ["velmora.exe has no PE header"]
    faltas = []
    maquina = struct.unpack_from("<H", exe, pe + 4)[0]
    if maquina != 0x8664:
        faltas.append("velmora.exe is for machine 0x%04x, not x86-64 (0x8664)" % maquina)
    opcional = pe + 24
    magia = struct.unpack_from("<H", exe, opcional)[0]
    if magia != 0x20B:
        faltas.append("velmora.exe has optional header magic 0x%x, not PE32+ (0x20b)" % magia)
    subsistema = struct.unpack_from("<H", exe, opcional + 68)[0]
    if subsistema != 2:
        faltas.append("velmora.exe is for subsystem %d, not the Windows GUI (2)" % subsistema)
    minusculo = exe.lower()
    for dll in DLLS_DO_COMPILADOR:
        if dll in minusculo:
            faltas.append("velmora.exe names %s: the compiler's runtime is not linked in" % dll.decode())
    return faltas


def conferir_texto(nome, dados, deve_ter):
    faltas = []
    try:
        texto = dados.decode("utf-8")
    except UnicodeDecodeError:
        return ["%s is not UTF-8 text" % nome]
    if b"\n" in dados.replace(b"\r\n", b""):
        faltas.append("%s has lines not ended by CR LF" % nome)
    for palavra in deve_ter:
        if palavra not in texto:
            faltas.append("%s does not say %r" % (nome, palavra))
    return faltas


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    caminho, nativo = sys.argv[1], sys.argv[2]
    try:
        z = zipfile.ZipFile(caminho)
    except (OSError, zipfile.BadZipFile) as e:
        print("FAIL: %s: %s (run tools/windows.sh)" % (caminho, e))
        return 1
    with z:
        nomes = z.namelist()
        faltas = []
        if set(nomes) != ESPERADOS or len(nomes) != len(ESPERADOS):
            faltas.append("the zip holds %s, expected %s" % (sorted(nomes), sorted(ESPERADOS)))
        ruins = z.testzip()
        if ruins is not None:
            faltas.append("%s is damaged in the zip" % ruins)
        if "img.dat" in nomes:
            with open(nativo, "rb") as f:
                if z.read("img.dat") != f.read():
                    faltas.append("img.dat differs from the native %s" % nativo)
        if "velmora.exe" in nomes:
            faltas += conferir_pe(z.read("velmora.exe"))
        if "LEIA-ME.txt" in nomes:
            faltas += conferir_texto("LEIA-ME.txt", z.read("LEIA-ME.txt"), ("velmora.exe", "img.dat", "Jogar", "ESC"))
        if "LICENCA-ALLEGRO.txt" in nomes:
            faltas += conferir_texto("LICENCA-ALLEGRO.txt", z.read("LICENCA-ALLEGRO.txt"),
                                     ("Allegro is gift-ware", "giftware license", "Disclaimer"))
    for f in faltas:
        print("FAIL:", f)
    if faltas:
        return 1
    print("the zip holds %s as it should" % ", ".join(sorted(nomes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
