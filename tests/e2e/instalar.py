"""The installed game, started as the desktop starts it.

  instalar  cmake --install into a scratch prefix lays out the Debian games
            layout: the program in lib/games/velmora, its pictures (img.dat
            and img2x.dat) in share/games/velmora, the launcher in games/, the
            desktop entry (which desktop-file-validate accepts, naming the
            window class), its 64 and 256 pixel icons, the compressed man page,
            the copyright file, the changelog and the AppStream metainfo (which
            appstreamcli accepts);
            the desktop entry's command, found on PATH and run from a folder
            without img.dat, opens the window on the title menu (composed from
            the installed img.dat) with the game's class and icon; the close
            button ends it with status 0
"""

import gzip
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402

PROGRAMA = "lib/games/velmora/velmora"
IMAGENS = "share/games/velmora/img.dat"
IMAGENS_2X = "share/games/velmora/img2x.dat"
LANCADOR = "games/velmora"
ENTRADA = "share/applications/velmora.desktop"
MANUAL = "share/man/man6/velmora.6.gz"
COPYRIGHT = "share/doc/velmora/copyright"
CHANGELOG = "share/doc/velmora/changelog.Debian.gz"
METAINFO = "share/metainfo/org.example.velmora.metainfo.xml"
ICONES = {lado: "share/icons/hicolor/%dx%d/apps/velmora.png" % (lado, lado) for lado in (64, 256)}
FORMATO_DEP5 = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def ler_entrada(caminho):
    """The keys of the [Desktop Entry] group."""
    chaves, grupo = {}, None
    with open(caminho, encoding="utf-8") as f:
        for linha in f:
            linha = linha.strip()
            if linha.startswith("["):
                grupo = linha
            elif grupo == "[Desktop Entry]" and "=" in linha and not linha.startswith("#"):
                k, v = linha.split("=", 1)
                chaves[k.strip()] = v.strip()
    return chaves


def validar(cmd, o_que):
    r = subprocess.run(cmd, capture_output=True, timeout=120)
    if r.returncode != 0:
        raise e2e.Falha("%s refuses %s:\n%s%s" % (cmd[0], o_que, r.stdout.decode(errors="replace"),
                                                  r.stderr.decode(errors="replace")))
    return r.stdout.decode(errors="replace")


def conferir_instalacao(prefixo):
    """Checks every installed file under `prefixo`; returns the desktop entry's keys."""
    def em(relativo):
        return os.path.join(prefixo, relativo)

    for relativo in [PROGRAMA, IMAGENS, IMAGENS_2X, LANCADOR, ENTRADA, MANUAL, COPYRIGHT, CHANGELOG,
                     METAINFO] + list(ICONES.values()):
        if not os.path.isfile(em(relativo)):
            raise e2e.Falha("not installed: %s" % relativo)
    for relativo in (PROGRAMA, LANCADOR):
        if not os.access(em(relativo), os.X_OK):
            raise e2e.Falha("not executable: %s" % relativo)
    # The folder of the pictures holds no program: it is architecture-independent.
    pasta = os.path.dirname(em(IMAGENS))
    esperadas = sorted(os.path.basename(p) for p in (IMAGENS, IMAGENS_2X))
    if sorted(os.listdir(pasta)) != esperadas:
        raise e2e.Falha("share/games/velmora holds %s, expected %s alone" % (sorted(os.listdir(pasta)), esperadas))

    saida = validar(["desktop-file-validate", em(ENTRADA)], "the desktop entry")
    if saida.strip():
        raise e2e.Falha("desktop-file-validate warns about the desktop entry:\n%s" % saida)
    entrada = ler_entrada(em(ENTRADA))
    for chave in ("Type", "Name", "Exec", "Icon"):
        if chave not in entrada:
            raise e2e.Falha("the desktop entry has no %s" % chave)
    if entrada.get("StartupWMClass") != e2e.CLASSE:
        raise e2e.Falha("the desktop entry's StartupWMClass is %r, expected %r"
                        % (entrada.get("StartupWMClass"), e2e.CLASSE))
    for lado, relativo in ICONES.items():
        with open(em(relativo), "rb") as f:
            cabeca = f.read(24)
        if cabeca[:8] != b"\x89PNG\r\n\x1a\n" or (int.from_bytes(cabeca[16:20], "big"),
                                                   int.from_bytes(cabeca[20:24], "big")) != (lado, lado):
            raise e2e.Falha("%s is not a %d-pixel PNG" % (relativo, lado))
    icones = []
    for raiz, _, arquivos in os.walk(em("share/icons")):
        icones += [os.path.join(raiz, a) for a in arquivos if os.path.splitext(a)[0] == entrada["Icon"]]
    if not icones:
        raise e2e.Falha("no icon named %r installed" % entrada["Icon"])

    # Compressed without a name or a date, so the same page gives the same bytes.
    for relativo in (MANUAL, CHANGELOG):
        with open(em(relativo), "rb") as f:
            cabeca = f.read(10)
        if cabeca[:3] != b"\x1f\x8b\x08" or cabeca[3] & 0x08 or cabeca[4:8] != b"\0\0\0\0":
            raise e2e.Falha("%s is not gzip-compressed with -n" % relativo)
    with gzip.open(em(MANUAL), "rt", encoding="utf-8") as f:
        manual = f.read()
    for nivel in ("Dificil", "Medio", "Facil"):
        if nivel not in manual:
            raise e2e.Falha("the man page does not name the level %s as the screen does" % nivel)
    with gzip.open(em(CHANGELOG), "rt", encoding="utf-8") as f:
        if not re.match(r"velmora \(1\.0-1\) ", f.readline()):
            raise e2e.Falha("the changelog does not start with version 1.0-1")
    with open(em(COPYRIGHT), encoding="utf-8") as f:
        if f.readline().strip() != FORMATO_DEP5:
            raise e2e.Falha("the copyright file is not in the machine-readable format")

    validar(["appstreamcli", "validate", "--no-net", "--explain", em(METAINFO)], "the metainfo")
    componente = ET.parse(em(METAINFO)).getroot()
    lancavel = componente.findtext("launchable[@type='desktop-id']")
    if lancavel != os.path.basename(ENTRADA):
        raise e2e.Falha("the metainfo launches %r, the desktop entry is %s" % (lancavel, os.path.basename(ENTRADA)))
    categorias = [c.text for c in componente.findall("categories/category")]
    if categorias[:2] != ["Game", "CardGame"]:
        raise e2e.Falha("the metainfo's categories are %s" % categorias)
    e2e.registrar("installed layout, desktop entry, man page, changelog, copyright and metainfo as expected")
    return entrada


def iniciar_instalado(s, prefixo, entrada, xpm):
    """The desktop entry's command, found on PATH and run from a folder without
    img.dat: the title menu composed from the installed img.dat, the window's
    class and icon; the close button ends it with status 0."""
    # The command without field codes (%f, %U...), as a desktop runs it.
    comando = [p for p in entrada["Exec"].split() if not re.fullmatch(r"%[a-zA-Z]", p)]
    e2e.registrar("desktop entry runs", comando)
    s.img = os.path.join(prefixo, IMAGENS)
    s.compostas.clear()
    longe = os.path.join(s.pasta, "outra_pasta")
    os.makedirs(longe, exist_ok=True)
    caminho = os.path.join(prefixo, "games") + os.pathsep + os.environ.get("PATH", "")
    j = s.iniciar(cwd=longe, comando=comando, ambiente={"PATH": caminho})
    w = j.esperar_janela()
    j.esperar_quadro(s.compor("menu"), "the title menu of the installed game")
    s.conferir_identidade(w, xpm)
    j.fechar()
    j.conferir_fim(0)


def instalar(s):
    prefixo = os.path.join(s.pasta, "prefixo")
    r = subprocess.run([s.args.cmake, "--install", s.dir, "--prefix", prefixo], capture_output=True, timeout=120)
    if r.returncode != 0:
        raise e2e.Falha("cmake --install failed:\n%s%s" % (r.stdout.decode(errors="replace"),
                                                            r.stderr.decode(errors="replace")))
    entrada = conferir_instalacao(prefixo)
    iniciar_instalado(s, prefixo, entrada, os.path.join(s.dir, "velmora_icone.c"))


if __name__ == "__main__":
    e2e.executar({"instalar": instalar})
