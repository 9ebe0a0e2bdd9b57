#!/usr/bin/python3
"""Every command the README and docs/ give, in their blocks marked `sh`, still
works: what is cheap is run against the test tree (the tests a ctest pattern
selects, the unit tests a filter selects, the cases and options a browser
case's script takes), and of the rest, which build or play for minutes, the
scripts, files, options and build settings named must exist.  A command of a
kind this file has no rule for is a fault too, so that none goes unchecked.

    comandos.py SOURCE_DIR TEST_TREE                 the README and docs/*.md
    comandos.py SOURCE_DIR TEST_TREE --falhos PAGE   every command of PAGE must fail
"""
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys

BLOCO = re.compile(r'^[ \t]*```sh[ \t]*\n(.*?)^[ \t]*```', re.M | re.S)
# Build folders the pages name: the test tree is the one given; the others
# are not made by the tests, so what lies in them is not looked for.
OUTRAS_ARVORES = ('build', 'build-web', 'build-windows', 'build-fuzz')
# The folders a path in a command's arguments is looked for in (others, such
# as ./velmora in BUILD_DIR, are the script's own business).
PASTAS = ('tools', 'tests', 'src', 'docs', 'dist', 'cmake', 'build-test')
# The browser's case files (over tests/e2e/sessao_web.py).
ARQUIVO_DE_CASOS = re.compile(r'(^|/)tests/e2e/(web(_[a-z]+)?|lighthouse)\.py$')
# Words of a page's command that stand for a value of the reader's own.
EXEMPLOS = ('caminho/', 'BUILD_DIR', 'TEST_DIR', 'SITE', 'PORTA', '[', ']')


def comandos_da_pagina(texto):
    """[(line number, [command words])...]: each block's lines, continued
    lines joined, comments dropped, '&&' splitting one line into several
    commands; a `cd` is kept as a command of its own."""
    achados = []
    for m in BLOCO.finditer(texto):
        linha = texto[:m.start(1)].count('\n') + 1
        corpo = re.sub(r'\\\n', ' ', m.group(1))
        for i, l in enumerate(corpo.split('\n')):
            if not l.strip():
                continue
            palavras = shlex.split(l, comments=True)
            atual = []
            for p in palavras + ['&&']:
                if p == '&&':
                    if atual:
                        achados.append((linha + i, atual))
                    atual = []
                else:
                    atual.append(p)
    return achados


class Conferencia:
    def __init__(self, raiz, teste):
        self.raiz, self.teste = raiz, teste
        self.falhas = []
        self.cmake = '\n'.join(open(f, encoding='utf-8').read() for f in
                               [os.path.join(raiz, 'CMakeLists.txt')] +
                               glob.glob(os.path.join(raiz, '**', '*.cmake'), recursive=True) +
                               glob.glob(os.path.join(raiz, '*', '**', 'CMakeLists.txt'), recursive=True))

    # ------------------------------------------------------------ places

    def pasta(self, onde, nome):
        """The folder `nome` from `onde` (None: a build folder the tests do not make)."""
        if onde is None:
            return None
        caminho = os.path.normpath(os.path.join(onde, nome))
        rel = os.path.relpath(caminho, self.raiz)
        primeira = rel.split(os.sep)[0]
        if primeira == 'build-test':
            return os.path.normpath(os.path.join(self.teste, os.path.relpath(caminho, os.path.join(self.raiz, 'build-test'))))
        if primeira in OUTRAS_ARVORES:
            return None
        return caminho

    def arquivo(self, onde, nome):
        """A file named from `onde`, mapped as pasta() maps folders."""
        return self.pasta(onde, nome)

    # ------------------------------------------------------------ the rules

    def conferir(self, onde, palavras):
        """The faults of one command run in `onde` (None: in a build folder the
        tests do not make); and the folder the next command runs in."""
        while palavras and re.fullmatch(r'[A-Z_]+=\S*', palavras[0]):
            palavras = palavras[1:]
        if not palavras:
            return [], onde
        cmd, args = palavras[0], palavras[1:]
        if cmd == 'cd':
            destino = self.pasta(onde, args[0]) if onde is not None else None
            if destino is not None and not os.path.isdir(destino):
                return ['no folder %s' % args[0]], onde
            return [], destino
        if cmd == 'ctest':
            return self.ctest(onde, args), onde
        if cmd == 'cmake':
            return self.cmake_(onde, args), onde
        if cmd == 'sh' and args[:1] == ['-c']:
            falhas = []
            for parte in re.split(r'&&|;', args[1]):
                falhas += self.conferir(onde, shlex.split(parte))[0]
            return falhas, onde
        if cmd == '.':
            caminho = self.arquivo(onde, args[0])
            return ([] if caminho is None or os.path.isfile(caminho) else ['no %s' % args[0]]), onde
        if cmd == 'instalar_pacotes':
            pacotes = open(os.path.join(self.raiz, 'tools', 'scripts', 'pacotes.sh'), encoding='utf-8').read()
            return ['%s is not set by tools/scripts/pacotes.sh' % a for a in args
                    if not re.search(r'^%s=' % re.escape(a.lstrip('$')), pacotes, re.M)], onde
        if cmd in ('/usr/bin/python3', 'python3'):
            if args and ARQUIVO_DE_CASOS.search(args[0]):
                return self.caso_web(onde, args), onde
            return self.script(onde, args[0], args[1:]), onde
        if cmd == './tests/testes_unidade' or cmd.endswith('/testes_unidade'):
            return self.unidade(onde, cmd, args), onde
        if cmd == 'git':
            return [('no %s in the tree' % a) for a in args
                    if a.startswith('.') and not os.path.exists(os.path.join(self.raiz, a))], onde
        if cmd == 'cpack':
            return ([] if shutil.which('cpack') else ['no cpack']) + \
                   ([] if 'include(CPack)' in self.cmake else ['the build includes no CPack']), onde
        if '/' in cmd:
            return self.script(onde, cmd, args), onde
        return ['no rule for the command %s: give comandos.py one' % cmd], onde

    def script(self, onde, nome, args):
        """A script of the tree: there, runnable, and taking every option given."""
        if onde is None:
            return []     # a program the build makes (./velmora, ./bench_mesa)
        caminho = self.arquivo(onde, nome)
        if caminho is None or not caminho.startswith(self.raiz) or caminho.startswith(self.teste):
            if caminho is not None and not os.path.exists(caminho):
                return ['no %s' % nome]
            return []
        if not os.path.isfile(caminho):
            return ['no %s in the tree' % nome]
        if not caminho.endswith('.py') and not os.access(caminho, os.X_OK) and nome != caminho:
            return ['%s is not executable' % nome]
        texto = open(caminho, encoding='utf-8').read()
        falhas = []
        for a in args:
            if a.startswith('--') and a.split('=')[0] not in texto:
                falhas.append('%s takes no option %s' % (nome, a))
            elif a.split('/')[0] in PASTAS and not any(e in a for e in EXEMPLOS):
                alvo = self.arquivo(onde, a)
                if alvo is not None and not os.path.exists(alvo):
                    falhas.append('no %s' % a)
        return falhas

    def ctest(self, onde, args):
        """The tests a ctest command selects, listed in the test tree."""
        if onde != self.teste:
            return ['ctest outside the test tree (%s)' % onde]
        seletores = []
        i = 0
        while i < len(args):
            if args[i] in ('-R', '-E', '-L', '-LE'):
                seletores += args[i:i + 2]
                i += 2
            else:
                if args[i].startswith('-') and args[i] not in ('-N', '--output-on-failure') and \
                        not re.fullmatch(r'-j\d*', args[i]):
                    return ['ctest option %s not known here' % args[i]]
                i += 1
        r = subprocess.run(['ctest', '-N'] + seletores, cwd=self.teste, capture_output=True, text=True)
        m = re.search(r'Total Tests: (\d+)', r.stdout)
        if m and int(m.group(1)) > 0:
            return []
        # A kind of test this tree was not configured for (Windows): its name
        # must still be one the tests' CMake file makes.
        nomes = [seletores[k + 1] for k in range(0, len(seletores), 2) if seletores[k] == '-R']
        if nomes and all(re.sub(r'[^a-z0-9_]', '', n) in self.cmake for n in nomes):
            return []
        return ['ctest %s selects no test' % ' '.join(seletores)]

    def cmake_(self, onde, args):
        falhas = []
        for i, a in enumerate(args):
            if a.startswith('-D'):
                nome = a[2:].split('=')[0]
                if not nome.startswith('CMAKE_') and not re.search(r'\b%s\b' % re.escape(nome), self.cmake):
                    falhas.append('the build has no setting %s' % nome)
            elif a == '-S' and self.pasta(onde, args[i + 1]) and \
                    not os.path.isfile(os.path.join(self.pasta(onde, args[i + 1]), 'CMakeLists.txt')):
                falhas.append('no CMakeLists.txt in %s' % args[i + 1])
            elif a == '--target' and not re.search(r'add_(custom_target|executable|library)\(%s\b' % re.escape(args[i + 1]),
                                                    self.cmake):
                falhas.append('the build has no target %s' % args[i + 1])
        return falhas

    def unidade(self, onde, cmd, args):
        if onde != self.teste:
            return ['the unit tests run outside the test tree']
        filtros = [a for a in args if a.startswith('--gtest_filter=')]
        r = subprocess.run([os.path.join(onde, cmd), '--gtest_list_tests'] + filtros, cwd=onde,
                           capture_output=True, text=True, env=dict(os.environ, ASAN_OPTIONS='detect_leaks=0'))
        if r.returncode != 0 or not re.search(r'^  \S', r.stdout, re.M):
            return ['%s %s lists no test' % (cmd, ' '.join(filtros))]
        return []

    def caso_web(self, onde, args):
        """A browser case run straight: its script, its options and its case;
        or the list of its file's cases."""
        if onde is None:
            return ['a browser case run outside the source tree']
        script = os.path.join(onde, args[0])
        if not os.path.isfile(script):
            return ['no %s' % args[0]]
        ajuda = subprocess.run(['/usr/bin/python3', script, '--help'], cwd=onde, capture_output=True, text=True)
        # Its list of cases, for a reader or for CMake: the file's cases, and no browser.
        if args[1:] in (['--help'], ['--casos']):
            saida = ajuda if args[1] == '--help' else subprocess.run(
                ['/usr/bin/python3', script, '--casos'], cwd=onde, capture_output=True, text=True)
            if saida.returncode != 0 or not saida.stdout.strip() or \
                    (args[1] == '--help' and not re.search(r'^cases:\n  \S', saida.stdout, re.M)):
                return ['%s %s lists no case' % (args[0], args[1])]
            return []
        falhas = ['%s takes no option %s' % (args[0], a) for a in args[1:]
                  if a.startswith('--') and a not in ajuda.stdout]
        try:
            pasta = args[args.index('--dir') + 1]
        except (ValueError, IndexError):
            return falhas + ['%s without --dir' % args[0]]
        if not os.path.isdir(self.pasta(onde, pasta) or ''):
            falhas.append('no %s' % pasta)
        for a in args[1:]:
            alvo = self.arquivo(onde, a) if a.split('/')[0] in PASTAS else None
            if alvo is not None and not os.path.exists(alvo):
                falhas.append('no %s' % a)
        # An unknown case is refused before any browser starts, with the list.
        r = subprocess.run(['/usr/bin/python3', script, 'nenhum_caso', '--dir', self.teste], cwd=onde,
                           capture_output=True, text=True)
        conhecidos = re.search(r'known: (.*)', r.stdout + r.stderr)
        caso = re.sub(r'^2x_', '', args[1])
        if not conhecidos or caso not in conhecidos.group(1).split():
            falhas.append('%s has no case %s' % (args[0], args[1]))
        return falhas


def conferir_paginas(raiz, teste, paginas):
    """{(page, line, command): [faults]} for every command of the pages."""
    c = Conferencia(raiz, teste)
    resultado = {}
    for p in paginas:
        onde = raiz
        ultimo_bloco = None
        texto = open(p, encoding='utf-8').read()
        for linha, palavras in comandos_da_pagina(texto):
            # Each block starts again at the root of the tree.
            bloco = [m.start() for m in BLOCO.finditer(texto) if texto[:m.start()].count('\n') < linha][-1]
            if bloco != ultimo_bloco:
                onde, ultimo_bloco = raiz, bloco
            falhas, onde = c.conferir(onde, palavras)
            resultado[(os.path.relpath(p, raiz), linha, ' '.join(palavras))] = falhas
    return resultado


def main():
    raiz, teste = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if sys.argv[3:4] == ['--falhos']:
        resultado = conferir_paginas(raiz, teste, [os.path.abspath(sys.argv[4])])
        # (A `cd` only sets where the next command runs.)
        aceitos = [k for k, f in resultado.items() if not f and not k[2].startswith('cd ')]
        for k, f in sorted(resultado.items()):
            print('%s:%d: %s -> %s' % (k[0], k[1], k[2], '; '.join(f) or 'ACCEPTED'))
        print('%d broken commands, %s' % (len(resultado), 'each refused' if resultado and not aceitos else 'FAULTS'))
        return 1 if aceitos or not resultado else 0
    paginas = [os.path.join(raiz, 'README.md')] + sorted(glob.glob(os.path.join(raiz, 'docs', '*.md')))
    resultado = conferir_paginas(raiz, teste, paginas)
    ruins = {k: f for k, f in resultado.items() if f}
    for k, f in sorted(ruins.items()):
        print('%s:%d: %s: %s' % (k[0], k[1], k[2], '; '.join(f)))
    print('%d commands in %d pages, %s' % (len(resultado), len(paginas), 'all good' if not ruins else 'FAULTS'))
    return 1 if ruins else 0


if __name__ == '__main__':
    sys.exit(main())
