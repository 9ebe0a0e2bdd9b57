#!/usr/bin/python3
"""The shape of the sources: no two files of src/ lean on each other, even
through a chain of others (a file and its header count as one); the game's
files have no #ifdef for a platform and include no platform's headers, only
plataforma/plataforma.h; and the code's map, docs/codigo.md, names every source file.

    camadas.py SOURCE_DIR
"""
import os
import re
import sys

# What only a platform's own files may test or include.
MARCAS_DE_PLATAFORMA = re.compile(
    r'^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__MINGW32__|ALLEGRO_WINDOWS|ALLEGRO_WITH_XWINDOWS|'
    r'ALLEGRO_UNIX|__EMSCRIPTEN__|EMSCRIPTEN|__linux__|__unix__)\b', re.M)
CABECALHOS_DE_PLATAFORMA = re.compile(
    r'^\s*#\s*include\s*[<"](windows\.h|mmsystem\.h|io\.h|xalleg\.h|X11/[^>"]*|emscripten[^>"]*|'
    r'signal\.h|poll\.h|pthread\.h|sys/stat\.h)[>"]', re.M)
# The page that says where every source file is and what it holds.
MAPA = os.path.join('docs', 'codigo.md')
INCLUSAO = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def fontes(raiz):
    for pasta, _, nomes in os.walk(os.path.join(raiz, 'src')):
        for nome in sorted(nomes):
            if nome.endswith(('.cpp', '.h', '.c', '.rc', '.js', '.html')):
                yield os.path.relpath(os.path.join(pasta, nome), os.path.join(raiz, 'src'))


def modulo(caminho):
    return os.path.splitext(caminho)[0]


def ciclos(dependencias):
    achados, cor, pilha = [], {}, []

    def visitar(u):
        cor[u] = 1
        pilha.append(u)
        for v in sorted(dependencias.get(u, ())):
            if cor.get(v) == 1:
                achados.append(pilha[pilha.index(v):] + [v])
            elif not cor.get(v):
                visitar(v)
        pilha.pop()
        cor[u] = 2

    for u in sorted(dependencias):
        if not cor.get(u):
            visitar(u)
    return achados


def conferir(raiz):
    falhas = []
    dependencias = {}
    lista = list(fontes(raiz))
    for f in lista:
        if not f.endswith(('.cpp', '.h')):
            continue
        texto = open(os.path.join(raiz, 'src', f), encoding='utf-8').read()
        for inc in INCLUSAO.findall(texto):
            if modulo(inc) != modulo(f):
                dependencias.setdefault(modulo(f), set()).add(modulo(inc))
        if not f.startswith('plataforma' + os.sep):
            for m in MARCAS_DE_PLATAFORMA.finditer(texto):
                falhas.append('%s: a platform tested in the game\'s own file: %s' % (f, m.group(0).strip()))
            for m in CABECALHOS_DE_PLATAFORMA.finditer(texto):
                falhas.append('%s: a platform\'s header in the game\'s own file: %s' % (f, m.group(0).strip()))
    for c in ciclos(dependencias):
        falhas.append('files that lean on each other: ' + ' -> '.join(c))
    leia = open(os.path.join(raiz, MAPA), encoding='utf-8').read()
    for f in lista:
        # A header goes with its source file.
        nomes = [os.path.basename(f)]
        if f.endswith('.h'):
            nomes.append(os.path.basename(modulo(f)) + '.cpp')
        if not any(n in leia for n in nomes):
            falhas.append('%s: not in the code\'s map, %s' % (f, MAPA))
    return falhas


if __name__ == '__main__':
    falhas = conferir(sys.argv[1])
    for f in falhas:
        print(f)
    print('%d source files, %s' % (len(list(fontes(sys.argv[1]))), 'in shape' if not falhas else 'FAULTS'))
    sys.exit(1 if falhas else 0)
