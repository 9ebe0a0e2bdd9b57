#!/usr/bin/python3
"""The shape of the sources: no two files of src/ lean on each other, even
through a chain of others (a file and its header count as one); the game's
files have no #ifdef for a platform and include no platform's headers, only
plataforma/plataforma.h; the code's map, docs/codigo.md, names every source
file; and the page's script parts, which share one scope, are layers too: each
uses only names of the parts before it in PARTES_DA_PAGINA (cmake/web.cmake),
and names at its top, in lines of the form

    // Toma de PARTE: nome, outro_nome.

every name it uses of each, and nothing more (a long list goes on in the
comment lines below it, up to its full stop).

    camadas.py SOURCE_DIR
    camadas.py --falhas FIXTURE   the page's parts under FIXTURE/pagina/, in the
                                  order FIXTURE/web.cmake names, must have
                                  exactly the faults FIXTURE/falhas.txt lists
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
# Where the page's parts are, and the build's list of them in their order.
PARTES = os.path.join('src', 'plataforma', 'web', 'pagina')
LISTA_DAS_PARTES = os.path.join('cmake', 'web.cmake')
# The names the joining of the parts declares before them all.
JUNCAO = os.path.join('cmake', 'juntar_pagina.cmake')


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


# ---------------------------------------------------------------- the page's parts

# A rough reading of the parts' JavaScript, enough for their names: comments,
# strings and regular expressions skipped, a property or an object's key no
# use of a name, and a function's own names (its parameters, its vars, its
# inner functions, wherever in it they are declared) its own.
LEXICO = re.compile(r"""
    (?P<espaco>\s+)
  | (?P<comentario>//[^\n]*|/\*.*?\*/)
  | (?P<texto>'(?:\\.|[^'\\\n])*'|"(?:\\.|[^"\\\n])*"|`(?:\\.|[^`\\])*`)
  | (?P<nome>[A-Za-z_$][\w$]*)
  | (?P<numero>\d[\w.]*)
  | (?P<sinal>.)
""", re.X | re.S)
PALAVRAS = set('break case catch const continue default delete do else false finally for function if in '
               'instanceof let new null of return switch this throw true try typeof undefined var void while'.split())
# After these a / opens a regular expression, not a division.
ANTES_DE_EXPRESSAO = set('(,=:[!&|?{};+-*%<>~^') | {'return', 'typeof', 'case'}


def pedacos_do_js(texto):
    """[(kind, text)...] of the script, without its spaces and comments."""
    achados, i = [], 0
    while i < len(texto):
        m = LEXICO.match(texto, i)
        tipo, valor = m.lastgroup, m.group(0)
        if tipo == 'sinal' and valor == '/' and (not achados or achados[-1][1] in ANTES_DE_EXPRESSAO):
            j, classe = i + 1, False
            while j < len(texto) and (texto[j] != '/' or classe):
                if texto[j] == '[':
                    classe = True
                elif texto[j] == ']':
                    classe = False
                j += 2 if texto[j] == '\\' else 1
            fim = re.compile(r'/\w*').match(texto, j).end()
            achados.append(('texto', texto[i:fim]))
            i = fim
            continue
        if tipo not in ('espaco', 'comentario'):
            achados.append((tipo, valor))
        i = m.end()
    return achados


def nomes_do_js(texto):
    """(the names the script declares at its top, the names it uses that none
    of its functions declares)."""
    p = pedacos_do_js(texto) + [('fim', '')]
    escopos = [{'pai': None, 'nomes': set()}]
    usos = []
    atual = 0
    chaves = []            # for each open brace: the function scope it closes, or None
    funcao = None          # a function's scope, until its brace opens it
    declarando = None      # in a var statement: [its depth, whether a name comes next]
    profundidade = 0
    for k, (tipo, valor) in enumerate(p[:-1]):
        antes = p[k - 1][1] if k > 0 else ''
        depois = p[k + 1][1]
        aqui = atual if funcao is None else funcao
        if tipo == 'sinal':
            if valor in '([{':
                profundidade += 1
            elif valor in ')]}':
                profundidade -= 1
            if valor == '{':
                chaves.append(funcao)
                if funcao is not None:
                    atual, funcao = funcao, None
            elif valor == '}':
                fechada = chaves.pop() if chaves else None
                if fechada is not None:
                    atual = escopos[fechada]['pai']
            if declarando is not None:
                if valor == ',' and profundidade == declarando[0]:
                    declarando[1] = True
                elif (valor == ';' and profundidade == declarando[0]) or profundidade < declarando[0]:
                    declarando = None
            continue
        if tipo != 'nome':
            continue
        if valor in ('var', 'let', 'const'):
            declarando = [profundidade, True]
            continue
        if valor == 'function':
            escopos.append({'pai': aqui, 'nomes': set()})
            funcao = len(escopos) - 1
            if p[k + 1][0] == 'nome':
                escopos[aqui]['nomes'].add(depois)
            # Its parameters, up to the parenthesis that closes them.
            j = k + 1
            while p[j][1] != '(':
                j += 1
            while p[j][1] != ')':
                if p[j][0] == 'nome':
                    escopos[funcao]['nomes'].add(p[j][1])
                j += 1
            continue
        if valor == 'catch' and depois == '(':
            escopos[aqui]['nomes'].add(p[k + 2][1])
            continue
        if valor in PALAVRAS or antes == '.' or antes == 'function':
            continue
        if declarando is not None and declarando[1]:
            declarando[1] = False
            escopos[aqui]['nomes'].add(valor)
            continue
        if depois == ':' and antes in ('{', ','):
            continue
        usos.append((valor, aqui))

    def local(nome, e):
        while e:
            if nome in escopos[e]['nomes']:
                return True
            e = escopos[e]['pai']
        return False
    return escopos[0]['nomes'], {n for n, e in usos if not local(n, e)}


def tomados(texto):
    """({part: [names]} as the opening comment says the part takes them, the
    lines of it that say so badly)."""
    tomado, mal, aberta = {}, [], None
    for linha in texto.split('\n'):
        if not linha.startswith('//'):
            if linha.strip():
                break
            continue
        m = re.match(r'// Toma de (\w+):\s*(.*)$', linha)
        if m:
            if aberta is not None:
                mal.append('// Toma de %s: ... (no full stop)' % aberta)
            aberta = m.group(1)
            if aberta in tomado:
                mal.append(linha)
            tomado.setdefault(aberta, [])
            resto = m.group(2)
        elif aberta is not None and re.match(r'//\s+\S', linha):
            resto = linha[2:]
        else:
            continue
        resto = resto.rstrip()
        for n in resto.rstrip('.').split(','):
            if n.strip():
                tomado[aberta].append(n.strip())
        if resto.endswith('.'):
            aberta = None
    if aberta is not None:
        mal.append('// Toma de %s: ... (no full stop)' % aberta)
    return tomado, mal


def ordem_das_partes(lista_cmake):
    m = re.search(r'set\(PARTES_DA_PAGINA\s([^)]*)\)', open(lista_cmake, encoding='utf-8').read())
    return m.group(1).split() if m else []


def conferir_pagina(lista_cmake, pasta, dados=()):
    """The faults of the page's parts in `pasta`, in the order `lista_cmake`
    names them; `dados` are the names the joining declares before them all."""
    falhas = []
    ordem = ordem_das_partes(lista_cmake)
    arquivos = sorted(os.path.splitext(n)[0] for n in os.listdir(pasta) if n.endswith('.js'))
    falhas.extend('%s.js: not in PARTES_DA_PAGINA' % n for n in arquivos if n not in ordem)
    falhas.extend('%s: in PARTES_DA_PAGINA, no file' % n for n in ordem if n not in arquivos)
    ordem = [n for n in ordem if n in arquivos]
    declarados, usados, tomada = {}, {}, {}
    dono = {n: None for n in dados}
    for n in ordem:
        texto = open(os.path.join(pasta, n + '.js'), encoding='utf-8').read()
        declarados[n], usados[n] = nomes_do_js(texto)
        tomada[n], mal = tomados(texto)
        falhas.extend('%s.js: a bad line at its top: %s' % (n, l) for l in mal)
        for nome in sorted(declarados[n]):
            if nome in dono:
                falhas.append('%s.js declares %s, as %s does' %
                              (n, nome, dono[nome] + '.js' if dono[nome] else 'the joining'))
            else:
                dono[nome] = n
    usa = {}
    for i, n in enumerate(ordem):
        for nome in sorted(usados[n] - declarados[n]):
            d = dono.get(nome, n)
            if d is None or d == n:
                continue
            usa.setdefault(n, set()).add(d)
            if ordem.index(d) > i:
                falhas.append('%s.js uses %s of %s.js, a later part' % (n, nome, d))
            if nome not in tomada[n].get(d, ()):
                falhas.append('%s.js uses %s of %s.js without naming it at its top' % (n, nome, d))
        for d, nomes in sorted(tomada[n].items()):
            if d not in ordem:
                falhas.append('%s.js names at its top %s, no part of the page' % (n, d))
                continue
            for nome in nomes:
                if dono.get(nome) != d:
                    falhas.append('%s.js names at its top %s of %s.js, which that part does not declare' % (n, nome, d))
                elif nome not in usados[n] or nome in declarados[n]:
                    falhas.append('%s.js names at its top %s of %s.js, which it does not use' % (n, nome, d))
    for c in ciclos(usa):
        falhas.append('parts that use each other: ' + ' -> '.join(c))
    return falhas


def nomes_da_juncao(raiz):
    return re.findall(r'\bvar (\w+) =', open(os.path.join(raiz, JUNCAO), encoding='utf-8').read())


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
    falhas.extend(conferir_pagina(os.path.join(raiz, LISTA_DAS_PARTES), os.path.join(raiz, PARTES),
                                  nomes_da_juncao(raiz)))
    return falhas


def conferir_fixture(pasta):
    """What differs between the faults found in the fixture and those it lists."""
    esperadas = [l.strip() for l in open(os.path.join(pasta, 'falhas.txt'), encoding='utf-8')
                 if l.strip() and not l.startswith('#')]
    achadas = conferir_pagina(os.path.join(pasta, 'web.cmake'), os.path.join(pasta, 'pagina'))
    return (['not found: ' + f for f in esperadas if f not in achadas] +
            ['found, not listed: ' + f for f in achadas if f not in esperadas])


if __name__ == '__main__':
    if sys.argv[1] == '--falhas':
        diferencas = conferir_fixture(sys.argv[2])
        for d in diferencas:
            print(d)
        print('the fixture\'s faults', 'as listed' if not diferencas else 'NOT as listed')
        sys.exit(1 if diferencas else 0)
    falhas = conferir(sys.argv[1])
    for f in falhas:
        print(f)
    print('%d source files, %s' % (len(list(fontes(sys.argv[1]))), 'in shape' if not falhas else 'FAULTS'))
    sys.exit(1 if falhas else 0)
