// The command line and the environment: the scale asked for, help, version.
#ifndef VELMORA_OPCOES_H
#define VELMORA_OPCOES_H

#define OPCOES_JOGAR 0     // start the game
#define OPCOES_AJUDA 1     // print the usage, status 0
#define OPCOES_VERSAO 2    // print the version, status 0
#define OPCOES_ERRO 3      // print the message, status 2

#define STATUS_OPCAO_INVALIDA 2

struct opcoes {
    int acao;          // OPCOES_*
    int escala;        // 1 or 2 when asked for; 0 to choose from the desktop
    char erro[160];    // what was wrong, for OPCOES_ERRO
};

// `escala_ambiente` is VELMORA_ESCALA (NULL when unset); the option wins over it.
void ler_opcoes(int argc, char **argv, const char *escala_ambiente, opcoes *o);

// The texts printed for --help and --version.
extern const char TEXTO_AJUDA[];
extern const char TEXTO_VERSAO[];

#endif
