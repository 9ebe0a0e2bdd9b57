#include "pedacos.h"
#include "constantes.h"
#include "imagens.h"
#include "plataforma/plataforma.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

// What the pictures taken so far add up to, as the check counts it.
int64_t pixels_somados = 0;

bool presentes(DATAFILE *dados, const int *entradas, int n)
{
    for (int i = 0; i < n; i++)
        if (dados[entradas[i]].dat == NULL)
            return false;
    return true;
}

// One picture that came: its fault, or its bounds as the check's, then its
// pixels into a bitmap of its own.  NULL, or the message's format.
const char *receber(DATAFILE *dados, const imagem_chegada &c, int *entrada)
{
    *entrada = c.entrada;
    if (c.entrada < 0 || c.entrada >= NUM_IMAGENS) {
        *entrada = c.entrada < 0 ? 0 : NUM_IMAGENS;
        return TXT_ARQ_DANIFICADA;
    }
    if (c.falha == PEDACO_AUSENTE)
        return TXT_ARQ_TRUNCADO;
    if ((c.falha != PEDACO_CHEGOU && c.falha != PEDACO_GRANDE) || dados[c.entrada].dat != NULL)
        return TXT_ARQ_IMAGEM_DANIFICADA;
    // Stored as the game's own files store a picture: the 32-bit tag.
    const char *falha = conferir_tamanho_imagem(32, c.largura, c.altura, c.entrada, &pixels_somados);
    if (falha != NULL)
        return falha;
    // Refused by the platform for the same bounds before it was decoded: it
    // has no pixels, whatever the sums here say.
    if (c.falha == PEDACO_GRANDE)
        return TXT_ARQ_IMAGEM_GRANDE;
    BITMAP *b = create_bitmap_ex(32, c.largura, c.altura);
    if (b == NULL)
        return TXT_ARQ_NAO_CARREGOU;
    for (int y = 0; y < c.altura; y++)
        copiar_linha_da_imagem(y, (uint32_t *)b->line[y]);
    dados[c.entrada].dat = b;
    dados[c.entrada].size = (long)c.largura * c.altura * 3 + 6;
    return NULL;
}

}  // namespace

DATAFILE *imagens_por_chegar(void)
{
    DATAFILE *dados = (DATAFILE *)calloc(NUM_IMAGENS + 1, sizeof(DATAFILE));
    if (dados == NULL)
        return NULL;
    for (int i = 0; i < NUM_IMAGENS; i++)
        dados[i].type = DAT_BITMAP;
    dados[NUM_IMAGENS].type = DAT_END;
    pixels_somados = 0;
    return dados;
}

int esperar_imagens(DATAFILE *dados, const int *entradas, int n, const char *nome, char *erro, int tamanho_erro)
{
    bool esperou = false;
    for (;;) {
        imagem_chegada c;
        while (tomar_imagem(&c)) {
            int entrada;
            const char *falha = receber(dados, c, &entrada);
            if (falha != NULL) {
                snprintf(erro, tamanho_erro, falha, nome, entrada);
                if (esperou)
                    aguardar_imagens(NULL, 0);
                return 0;
            }
        }
        if (presentes(dados, entradas, n))
            break;
        aguardar_imagens(entradas, n);
        esperou = true;
    }
    if (esperou)
        aguardar_imagens(NULL, 0);
    return 1;
}

void exigir_imagens(DATAFILE *dados, const int *entradas, int n, const char *nome)
{
    char erro[MENSAGEM_MAXIMA];
    if (!esperar_imagens(dados, entradas, n, nome, erro, sizeof erro)) {
        allegro_message("%s\n", erro);
        exit(-1);
    }
}
