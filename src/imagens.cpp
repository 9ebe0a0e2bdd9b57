#include "imagens.h"
#include "constantes.h"

#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

// Bytes a pixel takes in a stored bitmap of `bits` depth; 0 for no valid depth.
static int bytes_por_pixel(int bits)
{
    switch (bits) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: case 32: return 3;
    case -32: return 4;
    default: return 0;
    }
}

// Walks every object of the file, so that a damaged file is refused before the
// library's loader ever sees it.  Returns 0 and fills `erro` on the first fault.
static int percorrer_imagens(const char *caminho, char *erro, int tamanho_erro)
{
    PACKFILE *f = pack_fopen(caminho, F_READ_PACKED);
    if (f == NULL) {
        if (access(caminho, F_OK) != 0)
            snprintf(erro, tamanho_erro, "%s: arquivo de imagens nao encontrado.", caminho);
        else if (access(caminho, R_OK) != 0)
            snprintf(erro, tamanho_erro, "%s: sem permissao para ler o arquivo de imagens.", caminho);
        else
            snprintf(erro, tamanho_erro, "%s: nao e um arquivo de imagens do Allegro.", caminho);
        return 0;
    }
    int ok = 1;
    int32_t n = 0;
    if (pack_mgetl(f) != DAT_MAGIC) {
        snprintf(erro, tamanho_erro, "%s: nao e um arquivo de imagens do Allegro.", caminho);
        ok = 0;
    } else if ((n = pack_mgetl(f)) < NUM_IMAGENS) {
        snprintf(erro, tamanho_erro, "%s: tem %d entradas, sao necessarias %d.", caminho, n < 0 ? 0 : (int)n,
                 NUM_IMAGENS);
        ok = 0;
    }
    for (int i = 0; ok && i < n; i++) {
        int32_t tipo = pack_mgetl(f);
        while (tipo == DAT_PROPERTY && !pack_feof(f)) {
            pack_mgetl(f);
            int32_t tamanho = pack_mgetl(f);
            if (tamanho < 0 || pack_fseek(f, tamanho) != 0)
                break;
            tipo = pack_mgetl(f);
        }
        if (pack_feof(f) || pack_ferror(f)) {
            snprintf(erro, tamanho_erro, "%s: arquivo truncado na entrada %d.", caminho, i);
            ok = 0;
            break;
        }
        if (tipo != DAT_BITMAP) {
            snprintf(erro, tamanho_erro, "%s: a entrada %d nao e uma imagem.", caminho, i);
            ok = 0;
            break;
        }
        PACKFILE *pedaco = pack_fopen_chunk(f, FALSE);
        if (pedaco == NULL) {
            snprintf(erro, tamanho_erro, "%s: arquivo truncado na entrada %d.", caminho, i);
            ok = 0;
            break;
        }
        int bits = (int16_t)pack_mgetw(pedaco);
        int w = pack_mgetw(pedaco);
        int h = pack_mgetw(pedaco);
        long esperado = (long)w * h * bytes_por_pixel(bits);
        long lidos = 0;
        while (lidos < esperado && pack_getc(pedaco) != EOF)
            lidos++;
        if (h == EOF || lidos < esperado) {
            snprintf(erro, tamanho_erro, "%s: arquivo truncado na entrada %d.", caminho, i);
            ok = 0;
        } else if (bytes_por_pixel(bits) == 0 || w <= 0 || h <= 0) {
            snprintf(erro, tamanho_erro, "%s: a entrada %d e uma imagem danificada.", caminho, i);
            ok = 0;
        }
        f = pack_fclose_chunk(pedaco);
        if (f == NULL) {
            snprintf(erro, tamanho_erro, "%s: arquivo truncado na entrada %d.", caminho, i);
            return 0;
        }
    }
    pack_fclose(f);
    return ok;
}

DATAFILE *carregar_imagens(const char *caminho, char *erro, int tamanho_erro)
{
    if (!percorrer_imagens(caminho, erro, tamanho_erro))
        return NULL;
    DATAFILE *dados = load_datafile(caminho);
    if (dados == NULL) {
        snprintf(erro, tamanho_erro, "%s: nao foi possivel carregar as imagens.", caminho);
        return NULL;
    }
    for (int i = 0; i < NUM_IMAGENS; i++) {
        if (dados[i].type != DAT_BITMAP || dados[i].dat == NULL) {
            snprintf(erro, tamanho_erro, "%s: a entrada %d nao e uma imagem.", caminho, i);
            unload_datafile(dados);
            return NULL;
        }
    }
    return dados;
}
