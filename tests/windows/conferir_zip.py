"""What the Windows zip holds.

  conferir_zip.py <velmora-1.0-win64.zip> <native build folder> <source tree>

One top folder, velmora-1.0/, holding exactly velmora.exe, img.dat, img2x.dat,
LEIA-ME.txt, LICENCA-VELMORA.txt and LICENCA-ALLEGRO.txt; both picture files
byte for byte the native build's; velmora.exe a 64-bit x86 Windows program for
the window subsystem, needing no DLL of the compiler's; the texts with Windows
line ends, LEIA-ME in UTF-8 with a byte-order mark and its accents, the game's
licence the source's dist/copyright, the library's its giftware licence; every
entry dated from the last commit (SOURCE_DATE_EPOCH when it is set).  Prints
every fault found and exits 1 when there is one.
"""

import calendar
import os
import struct
import subprocess
import sys
import time
import zipfile

TOPO = "velmora-1.0/"
ARQUIVOS = ("velmora.exe", "img.dat", "img2x.dat", "LEIA-ME.txt", "LICENCA-VELMORA.txt", "LICENCA-ALLEGRO.txt")
ESPERADOS = {TOPO} | {TOPO + a for a in ARQUIVOS}
BOM = b"\xef\xbb\xbf"
# What LEIA-ME must tell: how to install, start, play and uninstall, and what to
# answer the system's warning about an unsigned program.
LEIA_ME = ("velmora-1.0-win64.msi", "velmora-1.0-win64.zip", "menu Iniciar", "velmora.exe", "img.dat", "img2x.dat",
           "Desinstalar", "assinatura digital", "SmartScreen", '"Mais informações"', '"Executar assim mesmo"',
           "Jogar", "ESC", "Paciência", "sequências", "ás")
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


def conferir_texto(nome, dados, deve_ter, bom=False):
    faltas = []
    if bom != dados.startswith(BOM):
        faltas.append("%s %s a byte-order mark" % (nome, "lacks" if bom else "has"))
    try:
        texto = dados.decode("utf-8-sig")
    except UnicodeDecodeError:
        return ["%s is not UTF-8 text" % nome]
    if b"\n" in dados.replace(b"\r\n", b""):
        faltas.append("%s has lines not ended by CR LF" % nome)
    for palavra in deve_ter:
        if palavra not in texto:
            faltas.append("%s does not say %r" % (nome, palavra))
    return faltas


def data_do_commit(fonte):
    """Seconds since 1970 the packages are dated from, as tools/build/empacotar_windows.sh takes them."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    r = subprocess.run(["git", "-C", fonte, "log", "-1", "--format=%ct"], capture_output=True, timeout=30)
    return int(r.stdout) if r.returncode == 0 else None


def conferir_datas(z, epoca):
    if epoca is None:
        return ["no commit date to compare with: no SOURCE_DATE_EPOCH and no git history"]
    faltas = []
    for info in z.infolist():
        # A zip keeps local time in steps of 2 s; the packages are made in UTC.
        segundos = calendar.timegm(info.date_time + (0, 0, 0))
        if abs(segundos - epoca) > 1:
            faltas.append("%s is dated %04d-%02d-%02d %02d:%02d:%02d, not from the commit (%s UTC)"
                          % ((info.filename,) + info.date_time + (time.strftime("%Y-%m-%d %H:%M:%S",
                                                                                time.gmtime(epoca)),)))
    return faltas


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    caminho, nativo, fonte = sys.argv[1:]
    try:
        z = zipfile.ZipFile(caminho)
    except (OSError, zipfile.BadZipFile) as e:
        print("FAIL: %s: %s (run tools/scripts/windows.sh)" % (caminho, e))
        return 1
    with z:
        nomes = z.namelist()
        faltas = []
        if set(nomes) != ESPERADOS or len(nomes) != len(ESPERADOS):
            faltas.append("the zip holds %s, expected %s" % (sorted(nomes), sorted(ESPERADOS)))
        ruins = z.testzip()
        if ruins is not None:
            faltas.append("%s is damaged in the zip" % ruins)
        faltas += conferir_datas(z, data_do_commit(fonte))

        def ler(nome):
            return z.read(TOPO + nome) if TOPO + nome in nomes else None
        for imagens in ("img.dat", "img2x.dat"):
            with open(os.path.join(nativo, imagens), "rb") as f:
                if ler(imagens) is not None and ler(imagens) != f.read():
                    faltas.append("%s differs from the native build's" % imagens)
        if ler("velmora.exe") is not None:
            faltas += conferir_pe(ler("velmora.exe"))
        if ler("LEIA-ME.txt") is not None:
            faltas += conferir_texto("LEIA-ME.txt", ler("LEIA-ME.txt"), LEIA_ME, bom=True)
        if ler("LICENCA-VELMORA.txt") is not None:
            with open(os.path.join(fonte, "dist", "copyright"), "rb") as f:
                if ler("LICENCA-VELMORA.txt") != f.read().replace(b"\n", b"\r\n"):
                    faltas.append("LICENCA-VELMORA.txt is not dist/copyright with Windows line ends")
        if ler("LICENCA-ALLEGRO.txt") is not None:
            faltas += conferir_texto("LICENCA-ALLEGRO.txt", ler("LICENCA-ALLEGRO.txt"),
                                     ("Allegro is gift-ware", "giftware license", "Disclaimer"))
    for f in faltas:
        print("FAIL:", f)
    if faltas:
        return 1
    print("the zip holds %s as it should" % ", ".join(sorted(nomes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
