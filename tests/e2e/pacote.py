"""The Debian package, built and started as a player would get it.

  pacote  a Release tree of its own is built and packaged with cpack -G DEB;
          dpkg-deb shows the fields (Section games, Priority optional, the
          library's dependencies, x11-utils for the message boxes and no font) and the file list (everything
          under usr/, the program in usr/lib/games/velmora); lintian, where
          installed, reports no error; unpacked with dpkg -x into a throw-away
          root, every file is as cmake --install lays it out, and the launcher,
          run from another folder, opens the window on the title menu with the
          game's class and icon; the close button ends it with status 0
"""

import glob
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apoio_e2e as e2e  # noqa: E402
import instalar  # noqa: E402

PACOTE = "velmora_1.0-1_%s.deb"


def rodar(cmd, o_que, timeout=600, **opcoes):
    e2e.registrar("running", " ".join(cmd))
    r = subprocess.run(cmd, capture_output=True, timeout=timeout, stdin=subprocess.DEVNULL, **opcoes)
    if r.returncode != 0:
        raise e2e.Falha("%s failed (%d):\n%s%s" % (o_que, r.returncode, r.stdout.decode(errors="replace")[-4000:],
                                                   r.stderr.decode(errors="replace")[-4000:]))
    return r.stdout.decode(errors="replace")


def construir(s):
    """The package, from a Release tree kept beside the test tree (so a second
    run only builds what changed)."""
    if not s.args.fonte:
        raise e2e.Falha("the package test needs --fonte, the source tree")
    arvore = os.path.join(s.dir, "pacote-release")
    rodar([s.args.cmake, "-S", s.args.fonte, "-B", arvore, "-DCMAKE_BUILD_TYPE=Release", "-DVELMORA_TESTES=OFF",
           "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"], "configuring the Release tree")
    # The sanitizers of the test tree have no place in this one.
    ambiente = {k: v for k, v in os.environ.items() if not k.startswith(("ASAN_", "UBSAN_", "LSAN_"))}
    rodar([s.args.cmake, "--build", arvore, "-j2"], "building the Release tree", timeout=900, env=ambiente)
    for velho in glob.glob(os.path.join(arvore, "*.deb")):
        os.remove(velho)
    rodar([s.args.cpack, "-G", "DEB"], "cpack -G DEB", cwd=arvore, env=ambiente)
    arquitetura = rodar(["dpkg", "--print-architecture"], "dpkg").strip()
    deb = os.path.join(arvore, PACOTE % arquitetura)
    if not os.path.isfile(deb):
        raise e2e.Falha("cpack made %s, not %s" % (os.listdir(arvore), os.path.basename(deb)))
    return deb, arquitetura, arvore


def conferir_campos(deb, arquitetura):
    campos = {}
    for nome in ("Package", "Version", "Architecture", "Section", "Priority", "Depends", "Maintainer", "Description"):
        campos[nome] = rodar(["dpkg-deb", "-f", deb, nome], "dpkg-deb -f %s" % nome).rstrip("\n")
    e2e.registrar("fields", campos)
    esperados = {"Package": "velmora", "Version": "1.0-1", "Architecture": arquitetura, "Section": "games",
                 "Priority": "optional"}
    for nome, valor in esperados.items():
        if campos[nome] != valor:
            raise e2e.Falha("%s is %r, expected %r" % (nome, campos[nome], valor))
    dependencias = [d.strip().split()[0] for d in campos["Depends"].split(",") if d.strip()]
    # x11-utils: xmessage, through which the library shows the game's messages.
    for nome in ("liballegro4.4", "libc6", "x11-utils"):
        if nome not in dependencias:
            raise e2e.Falha("Depends lacks %s: %r" % (nome, campos["Depends"]))
    if any(d.startswith("fonts-") for d in dependencias):
        raise e2e.Falha("Depends names a font, which only the build needs: %r" % campos["Depends"])
    if not re.fullmatch(r"\S.{0,79}", campos["Maintainer"]) or "@" not in campos["Maintainer"]:
        raise e2e.Falha("Maintainer %r" % campos["Maintainer"])
    resumo, _, longa = campos["Description"].partition("\n")
    if not resumo.strip() or len(resumo) > 80 or len(longa.split()) < 20:
        raise e2e.Falha("the description needs a short line and a long text:\n%s" % campos["Description"])


def conferir_lista(deb):
    """Every path under usr/, owned by root, with the modes a package wants."""
    lista = rodar(["dpkg-deb", "-c", deb], "dpkg-deb -c")
    caminhos = {}
    for linha in lista.splitlines():
        partes = linha.split(None, 5)
        modo, dono, caminho = partes[0], partes[1], partes[5].split(" -> ")[0]
        caminho = caminho.lstrip(".").rstrip("/")
        if caminho:
            caminhos[caminho] = modo
        if dono != "root/root":
            raise e2e.Falha("%s is owned by %s" % (caminho, dono))
        if not caminho.startswith("/usr") and caminho:
            raise e2e.Falha("%s lies outside /usr" % caminho)
    esperados = ["/usr/" + c for c in (instalar.PROGRAMA, instalar.IMAGENS, instalar.IMAGENS_2X, instalar.LANCADOR,
                                       instalar.ENTRADA, instalar.MANUAL, instalar.COPYRIGHT, instalar.CHANGELOG,
                                       instalar.METAINFO)]
    for caminho in esperados:
        if caminho not in caminhos:
            raise e2e.Falha("the package lacks %s" % caminho)
    for caminho in ("/usr/" + instalar.PROGRAMA, "/usr/" + instalar.LANCADOR):
        if caminhos[caminho] != "-rwxr-xr-x":
            raise e2e.Falha("%s has mode %s" % (caminho, caminhos[caminho]))
    e2e.registrar("%d paths in the package" % len(caminhos))


def conferir_lintian(deb):
    lintian = shutil.which("lintian")
    if lintian is None:
        e2e.registrar("lintian is not installed: not run")
        return
    r = subprocess.run([lintian, "--fail-on", "error", "--display-info", "--show-overrides", deb],
                       capture_output=True, timeout=600, stdin=subprocess.DEVNULL)
    saida = r.stdout.decode(errors="replace")
    e2e.registrar("lintian:\n" + (saida.strip() or "(nothing)"))
    erros = [l for l in saida.splitlines() if l.startswith("E:")]
    if r.returncode != 0 or erros:
        raise e2e.Falha("lintian reports errors (status %d):\n%s%s" % (r.returncode, saida,
                                                                       r.stderr.decode(errors="replace")))


def pacote(s):
    deb, arquitetura, arvore = construir(s)
    conferir_campos(deb, arquitetura)
    conferir_lista(deb)
    conferir_lintian(deb)
    raiz = os.path.join(s.pasta, "raiz")
    rodar(["dpkg", "-x", deb, raiz], "dpkg -x")
    prefixo = os.path.join(raiz, "usr")
    entrada = instalar.conferir_instalacao(prefixo)
    instalar.iniciar_instalado(s, prefixo, entrada, os.path.join(arvore, "velmora_icone.c"))


if __name__ == "__main__":
    e2e.executar({"pacote": pacote})
