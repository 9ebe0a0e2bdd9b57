"""What Windows reads from velmora.exe: its icon, its version and its manifest.

  conferir_recursos.py <velmora-1.0-win64.zip> <velmora.ico of the native build>

Read back from the program in the zip with wrestool (icoutils):
- one icon group, named ALLEGRO_ICON (the name the library's window class loads
  its icon by), holding the 16, 24, 32, 48, 64 and 256 pixel pictures of the
  build's velmora.ico, byte for byte;
- the version: 1.0.0.0 in figures, an application, and in Portuguese (Brazil)
  the product Velmora, the team Equipe Velmora, a description and a copyright;
- the manifest: run as the invoker, Windows 7 to 11 named, no DPI awareness
  (the program chooses its own at start-up).
Prints every fault found and exits 1 when there is one.
"""

import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

PROGRAMA = "velmora-1.0/velmora.exe"
LADOS = {16, 24, 32, 48, 64, 256}
VERSAO = (1, 0, 0, 0)
TEXTOS = {
    "ProductName": "Velmora",
    "ProductVersion": "1.0.0.0",
    "FileVersion": "1.0.0.0",
    "CompanyName": "Equipe Velmora",
    "FileDescription": "Velmora, paciência com dois baralhos",
    "LegalCopyright": "© 2026 Equipe Velmora",
    "OriginalFilename": "velmora.exe",
    "InternalName": "velmora",
}
PORTUGUES_UNICODE = (0x0416, 1200)
SISTEMAS = {  # supportedOS
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
TIPO_ICONE, TIPO_GRUPO, TIPO_VERSAO, TIPO_MANIFESTO = 3, 14, 16, 24


def wrestool(exe, *args):
    r = subprocess.run(["wrestool"] + list(args) + [exe], capture_output=True, timeout=30)
    if r.returncode != 0:
        raise RuntimeError("wrestool %s: %s" % (" ".join(args), r.stderr.decode(errors="replace")))
    return r.stdout


def imagens_ico(dados):
    """{side: image bytes} of an .ico file."""
    _, tipo, n = struct.unpack_from("<HHH", dados, 0)
    if tipo != 1:
        raise ValueError("not an icon file")
    r = {}
    for i in range(n):
        w, _h, _, _, _, _, tamanho, onde = struct.unpack_from("<BBBBHHII", dados, 6 + 16 * i)
        r[w or 256] = dados[onde:onde + tamanho]
    return r


def conferir_icone(exe, ico):
    faltas = []
    lista = wrestool(exe, "-l").decode(errors="replace")
    grupos = [l for l in lista.splitlines() if "--type=%d " % TIPO_GRUPO in l]
    if len(grupos) != 1 or "--name='ALLEGRO_ICON'" not in grupos[0]:
        return ["the icon groups are %s; expected one named ALLEGRO_ICON" % grupos]
    no_programa = imagens_ico(wrestool(exe, "-x", "--type=%d" % TIPO_GRUPO, "--name=ALLEGRO_ICON"))
    with open(ico, "rb") as f:
        desenhado = imagens_ico(f.read())
    if set(no_programa) != LADOS:
        faltas.append("the icon's sides are %s, expected %s" % (sorted(no_programa), sorted(LADOS)))
    for lado in sorted(set(no_programa) & set(desenhado)):
        if no_programa[lado] != desenhado[lado]:
            faltas.append("the %d-pixel icon differs from the build's velmora.ico" % lado)
    return faltas


def alinhar(pos):
    return (pos + 3) & ~3


def no_de_versao(d, pos):
    """One node of VS_VERSIONINFO: (key, value, children, end)."""
    tamanho, tamanho_valor, tipo = struct.unpack_from("<HHH", d, pos)
    fim = pos + tamanho
    k = pos + 6
    while d[k:k + 2] != b"\0\0":
        k += 2
    chave = d[pos + 6:k].decode("utf-16-le")
    k = alinhar(k + 2)
    if tipo == 1:  # text, its length in characters
        valor = d[k:k + 2 * tamanho_valor].decode("utf-16-le").rstrip("\0")
        k += 2 * tamanho_valor
    else:
        valor = d[k:k + tamanho_valor]
        k += tamanho_valor
    filhos = []
    k = alinhar(k)
    while k < fim:
        filho = no_de_versao(d, k)
        filhos.append(filho)
        k = alinhar(filho[3])
    return chave, valor, filhos, fim


def conferir_versao(exe):
    faltas = []
    chave, fixa, filhos, _ = no_de_versao(wrestool(exe, "-x", "--raw", "--type=%d" % TIPO_VERSAO), 0)
    if chave != "VS_VERSION_INFO" or len(fixa) != 52:
        return ["the version resource is not a VS_VERSION_INFO"]
    assinatura, _, arq_alto, arq_baixo, prod_alto, prod_baixo = struct.unpack_from("<IIIIII", fixa, 0)
    tipo_arquivo = struct.unpack_from("<I", fixa, 36)[0]
    numeros = lambda alto, baixo: (alto >> 16, alto & 0xFFFF, baixo >> 16, baixo & 0xFFFF)  # noqa: E731
    if assinatura != 0xFEEF04BD:
        faltas.append("the fixed version information has no signature")
    if numeros(arq_alto, arq_baixo) != VERSAO or numeros(prod_alto, prod_baixo) != VERSAO:
        faltas.append("the file and product versions are %s and %s, expected %s"
                      % (numeros(arq_alto, arq_baixo), numeros(prod_alto, prod_baixo), VERSAO))
    if tipo_arquivo != 1:
        faltas.append("the file type is %d, not an application (1)" % tipo_arquivo)
    blocos = {c: f for c, _, f, _ in filhos}
    tabelas = {c: {k: v for k, v, _, _ in f} for c, _, f, _ in blocos.get("StringFileInfo", [])}
    textos = tabelas.get("041604B0")
    if textos is None:
        faltas.append("no version texts in Portuguese (Brazil), Unicode (041604B0): %s" % sorted(tabelas))
    else:
        for nome, esperado in TEXTOS.items():
            if textos.get(nome) != esperado:
                faltas.append("the version's %s is %r, expected %r" % (nome, textos.get(nome), esperado))
    traducoes = [v for k, v, _, _ in blocos.get("VarFileInfo", []) if k == "Translation"]
    if not traducoes or struct.unpack_from("<HH", traducoes[0], 0) != PORTUGUES_UNICODE:
        faltas.append("the version's translation is not Portuguese (Brazil) in Unicode")
    return faltas


def conferir_manifesto(exe):
    faltas = []
    texto = wrestool(exe, "-x", "--raw", "--type=%d" % TIPO_MANIFESTO, "--name=1")
    raiz = ET.fromstring(texto)
    nomes = {e.tag.split("}")[-1]: e for e in raiz.iter()}
    nivel = nomes.get("requestedExecutionLevel")
    if nivel is None or nivel.get("level") != "asInvoker":
        faltas.append("the manifest does not ask to run as the invoker")
    sistemas = {e.get("Id").lower() for e in raiz.iter() if e.tag.endswith("}supportedOS")}
    if sistemas != set(SISTEMAS):
        faltas.append("the manifest names the systems %s, expected %s" % (sorted(sistemas), sorted(SISTEMAS)))
    for proibido in ("dpiAware", "dpiAwareness"):
        if proibido in nomes:
            faltas.append("the manifest declares %s: the program declares its own at start-up" % proibido)
    return faltas


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    caminho, ico = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as pasta:
        exe = os.path.join(pasta, "velmora.exe")
        with zipfile.ZipFile(caminho) as z, open(exe, "wb") as f:
            f.write(z.read(PROGRAMA))
        faltas = []
        for conferir in (lambda: conferir_icone(exe, ico), lambda: conferir_versao(exe),
                         lambda: conferir_manifesto(exe)):
            try:
                faltas += conferir()
            except (RuntimeError, ValueError, struct.error, ET.ParseError) as e:
                faltas.append(str(e))
    for f in faltas:
        print("FAIL:", f)
    if faltas:
        return 1
    print("velmora.exe carries its icon (%s pixels), its version and its manifest"
          % ", ".join(str(l) for l in sorted(LADOS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
