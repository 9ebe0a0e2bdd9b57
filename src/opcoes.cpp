/*
 * Turns the arguments and VELMORA_ESCALA into an action and a scale. ler_opcoes walks argv once.
 * Help or version returns at once, and an unknown word stops with a message. Each --escala only
 * records its value, so the last one counts and is checked after the walk. The environment is read
 * only when no option gave a scale.
 */
#include "opcoes.h"

#include <stdio.h>
#include <string.h>

const char TEXTO_VERSAO[] = "Velmora 1.0\n";

const char TEXTO_AJUDA[] =
    "Uso: velmora [--escala 1|2] [--help] [--version]\n"
    "\n"
    "Velmora, paciência com dois baralhos e dez colunas, jogada com o mouse.\n"
    "\n"
    "  --escala 1|2   desenha o jogo em tamanho normal (janela de 800 x 600)\n"
    "                 ou em dobro (1600 x 1200), para telas de alta densidade\n"
    "  --help         mostra esta ajuda e sai\n"
    "  --version      mostra a versão e sai\n"
    "\n"
    "Sem --escala vale a variável de ambiente VELMORA_ESCALA (1 ou 2). Sem\n"
    "nenhuma das duas, o jogo escolhe o dobro numa tela de alta densidade\n"
    "(Xft.dpi de 144 ou mais, ou GDK_SCALE de 2 ou mais; no Windows, 200 % ou\n"
    "mais) com área de trabalho de ao menos 1600 x 1300; senão, o normal.\n";

namespace {

// "1" or "2", nothing else.
int valor_de_escala(const char *v)
{
    // Only an exact match counts: "01", " 2" or "" give 0, which the callers treat as invalid.
    if (v != NULL && (strcmp(v, "1") == 0 || strcmp(v, "2") == 0))
        return v[0] - '0';
    return 0;
}

void falhar(opcoes *o, const char *formato, const char *valor)
{
    o->acao = OPCOES_ERRO;
    // The formats cut the value at 100 characters, so each message fits erro's 160 bytes; snprintf
    // truncates anything longer.
    snprintf(o->erro, sizeof o->erro, formato, valor);
}

}  // namespace

void ler_opcoes(int argc, char **argv, const char *escala_ambiente, opcoes *o)
{
    o->acao = OPCOES_JOGAR;
    o->escala = 0;
    o->erro[0] = 0;
    const char *escala_opcao = NULL;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        // Help wins even after a bad scale: in `--escala 3 --help` the 3 is never checked.
        if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
            o->acao = OPCOES_AJUDA;
            return;
        }
        if (strcmp(a, "--version") == 0) {
            o->acao = OPCOES_VERSAO;
            return;
        }
        if (strcmp(a, "--escala") == 0) {
            if (i + 1 >= argc) {
                falhar(o, "velmora: falta o valor de %s (1 ou 2).", a);
                return;
            }
            // The next word is taken as the value whatever it is, so `--escala --help` gives an
            // invalid-scale error, not help.
            escala_opcao = argv[++i];
        } else if (strncmp(a, "--escala=", 9) == 0) {
            escala_opcao = a + 9;
        } else {
            falhar(o, "velmora: opção desconhecida: %.100s (veja velmora --help).", a);
            return;
        }
    }
    if (escala_opcao != NULL) {
        o->escala = valor_de_escala(escala_opcao);
        if (o->escala == 0)
            falhar(o, "velmora: escala inválida: %.100s (use --escala 1 ou --escala 2).", escala_opcao);
    } else if (escala_ambiente != NULL && *escala_ambiente != 0) {
        o->escala = valor_de_escala(escala_ambiente);
        if (o->escala == 0)
            falhar(o, "velmora: VELMORA_ESCALA inválida: %.100s (use 1 ou 2).", escala_ambiente);
    }
}
