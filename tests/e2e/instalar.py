"""The installed game, started as the desktop starts it.

  instalar  cmake --install into a scratch prefix puts the program, its pictures,
            the launcher, the desktop entry (which desktop-file-validate accepts),
            its 64 and 256 pixel icons and the man page in place;
            the desktop entry's command, found on PATH and run from a folder
            without img.dat, opens the window on the title menu (composed from the
            installed img.dat); the close button ends it with status 0
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402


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


def instalar(s):
    prefixo = os.path.join(s.pasta, "prefixo")
    r = subprocess.run([s.args.cmake, "--install", s.dir, "--prefix", prefixo], capture_output=True, timeout=120)
    if r.returncode != 0:
        raise e2e.Falha("cmake --install failed:\n%s%s" % (r.stdout.decode(errors="replace"),
                                                            r.stderr.decode(errors="replace")))
    pasta_jogo = os.path.join(prefixo, "share", "games", "velmora")
    esperados = [os.path.join(pasta_jogo, "velmora"), os.path.join(pasta_jogo, "img.dat"),
                 os.path.join(prefixo, "games", "velmora"),
                 os.path.join(prefixo, "share", "applications", "velmora.desktop"),
                 os.path.join(prefixo, "share", "man", "man6", "velmora.6")]
    for caminho in esperados:
        if not os.path.isfile(caminho):
            raise e2e.Falha("not installed: %s" % os.path.relpath(caminho, prefixo))
    for programa in (esperados[0], esperados[2]):
        if not os.access(programa, os.X_OK):
            raise e2e.Falha("not executable: %s" % os.path.relpath(programa, prefixo))

    r = subprocess.run(["desktop-file-validate", esperados[3]], capture_output=True, timeout=60)
    if r.returncode != 0 or r.stdout.strip():
        raise e2e.Falha("desktop-file-validate refuses the entry:\n%s%s" % (r.stdout.decode(errors="replace"),
                                                                         r.stderr.decode(errors="replace")))
    for lado in (64, 256):
        icone = os.path.join(prefixo, "share", "icons", "hicolor", "%dx%d" % (lado, lado), "apps", "velmora.png")
        with open(icone, "rb") as f:
            cabeca = f.read(24)
        if cabeca[:8] != b"\x89PNG\r\n\x1a\n" or (int.from_bytes(cabeca[16:20], "big"),
                                                   int.from_bytes(cabeca[20:24], "big")) != (lado, lado):
            raise e2e.Falha("%s is not a %d-pixel PNG" % (os.path.relpath(icone, prefixo), lado))

    entrada = ler_entrada(esperados[3])
    for chave in ("Type", "Name", "Exec", "Icon"):
        if chave not in entrada:
            raise e2e.Falha("the desktop entry has no %s" % chave)
    icones = []
    for raiz, _, arquivos in os.walk(os.path.join(prefixo, "share", "icons")):
        icones += [os.path.join(raiz, a) for a in arquivos if os.path.splitext(a)[0] == entrada["Icon"]]
    if not icones:
        raise e2e.Falha("no icon named %r installed" % entrada["Icon"])
    # The command without field codes (%f, %U...), as a desktop runs it.
    comando = [p for p in entrada["Exec"].split() if not re.fullmatch(r"%[a-zA-Z]", p)]
    e2e.registrar("desktop entry runs", comando, "icons", [os.path.relpath(i, prefixo) for i in icones])

    # The expected pictures now come from what was installed.
    s.img = esperados[1]
    s.compostas.clear()
    longe = os.path.join(s.pasta, "outra_pasta")
    os.mkdir(longe)
    caminho = os.path.join(prefixo, "games") + os.pathsep + os.environ.get("PATH", "")
    j = s.iniciar(cwd=longe, comando=comando, ambiente={"PATH": caminho})
    j.esperar_janela()
    j.esperar_quadro(s.compor("menu"), "the title menu of the installed game")
    j.fechar()
    j.conferir_fim(0)


if __name__ == "__main__":
    e2e.executar({"instalar": instalar})
