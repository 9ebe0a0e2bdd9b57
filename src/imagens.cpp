#include "imagens.h"
#include "arquivos.h"
#include "constantes.h"

#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

// The library's loader trusts the file: a truncated object, a bitmap whose
// size overflows its arithmetic or an object it cannot allocate crash it.  So
// the whole file is walked first, every object and every property, and bounded
// by what the game can use.  The walk reads headers only: in a plain file it
// seeks over the pixels and compares with the file's size; in a packed one
// skipping means decompressing, so it reads in large blocks.

namespace {

const long DESCONHECIDO = LONG_MAX;  // bytes left in a packed stream

// A stream being walked: the file, or one object's chunk inside it.
struct trecho {
    PACKFILE *f;
    long restante;  // bytes left, or DESCONHECIDO
    bool ler_para_pular;  // packed, here or above: a seek would decompress byte by byte
};

bool ler(trecho &t, void *destino, long n)
{
    if (t.restante != DESCONHECIDO && n > t.restante)
        return false;
    if (pack_fread(destino, n, t.f) != n)
        return false;
    if (t.restante != DESCONHECIDO)
        t.restante -= n;
    return true;
}

bool ler_32(trecho &t, int32_t *v)
{
    unsigned char b[4];
    if (!ler(t, b, 4))
        return false;
    *v = (int32_t)(((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]);
    return true;
}

bool ler_16(trecho &t, int *v)
{
    unsigned char b[2];
    if (!ler(t, b, 2))
        return false;
    *v = (b[0] << 8) | b[1];
    return true;
}

bool pular(trecho &t, long n)
{
    if (n < 0 || (t.restante != DESCONHECIDO && n > t.restante))
        return false;
    if (!t.ler_para_pular) {
        if (n > 0 && pack_fseek(t.f, (int)n) != 0)
            return false;
        if (t.restante != DESCONHECIDO)
            t.restante -= n;
        return true;
    }
    static unsigned char lixo[64 * 1024];
    while (n > 0) {
        long parte = n < (long)sizeof lixo ? n : (long)sizeof lixo;
        if (!ler(t, lixo, parte))
            return false;
        n -= parte;
    }
    return true;
}

// The library names types and properties by four printable characters.
bool nome_de_quatro_letras(int32_t id)
{
    for (int i = 0; i < 4; i++) {
        int c = (id >> (8 * i)) & 0xff;
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

// Types the library parses with a loader of its own, other than bitmaps: the
// game uses none of them, and a damaged one would crash the loader.
bool tipo_interpretado(int32_t tipo)
{
    return tipo == DAT_FILE || tipo == DAT_FONT || tipo == DAT_SAMPLE || tipo == DAT_MIDI ||
           tipo == DAT_RLE_SPRITE || tipo == DAT_C_SPRITE || tipo == DAT_XC_SPRITE;
}

// Bytes a pixel takes in a stored bitmap of `bits` depth; 0 for no valid depth.
int bytes_por_pixel(int bits)
{
    switch (bits) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: case 32: return 3;
    case -32: return 4;
    default: return 0;
    }
}

// A bitmap's chunk: depth, width, height, then exactly its pixels.
const char *conferir_imagem(trecho &t)
{
    int bits, w, h;
    if (!ler_16(t, &bits) || !ler_16(t, &w) || !ler_16(t, &h))
        return TXT_ARQ_TRUNCADO;
    int bpp = bytes_por_pixel((int16_t)bits);
    if (bpp == 0 || w <= 0 || h <= 0)
        return TXT_ARQ_IMAGEM_DANIFICADA;
    long pixels = (long)w * h * bpp;
    if (w > LADO_MAXIMO_IMAGEM || h > LADO_MAXIMO_IMAGEM || pixels > BYTES_MAXIMOS_IMAGEM)
        return TXT_ARQ_IMAGEM_GRANDE;
    if (t.restante < pixels)
        return TXT_ARQ_TRUNCADO;
    if (t.restante > pixels)
        return TXT_ARQ_IMAGEM_DANIFICADA;
    return pular(t, pixels) ? NULL : TXT_ARQ_TRUNCADO;
}

// One object: its properties, then its type and its chunk.
const char *conferir_objeto(trecho &arquivo, int indice)
{
    int32_t tipo;
    if (!ler_32(arquivo, &tipo))
        return TXT_ARQ_TRUNCADO;
    while (tipo == DAT_PROPERTY) {
        int32_t nome, tamanho;
        if (!ler_32(arquivo, &nome) || !ler_32(arquivo, &tamanho))
            return TXT_ARQ_TRUNCADO;
        // Refused before the skip: in a packed file a huge one takes ages to read.
        if (!nome_de_quatro_letras(nome) || tamanho < 0 || tamanho > BYTES_MAXIMOS_PROPRIEDADE)
            return TXT_ARQ_PROPRIEDADE;
        if (!pular(arquivo, tamanho) || !ler_32(arquivo, &tipo))
            return TXT_ARQ_TRUNCADO;
    }
    bool e_imagem = tipo == DAT_BITMAP;
    if (indice < NUM_IMAGENS && !e_imagem)
        return TXT_ARQ_NAO_E_IMAGEM;
    if (!e_imagem && tipo_interpretado(tipo))
        return TXT_ARQ_TIPO;
    if (!nome_de_quatro_letras(tipo))
        return TXT_ARQ_DANIFICADA;

    // The chunk's header: its size in the file, then its size unpacked
    // (negative when the chunk is packed on its own).
    if (arquivo.restante != DESCONHECIDO && arquivo.restante < 8)
        return TXT_ARQ_TRUNCADO;
    PACKFILE *pedaco = pack_fopen_chunk(arquivo.f, FALSE);
    if (pedaco == NULL)
        return TXT_ARQ_TRUNCADO;
    if (arquivo.restante != DESCONHECIDO)
        arquivo.restante -= 8;
    // What the chunk holds, as the library's own reader of it counts it.
    bool comprimido = (pedaco->normal.flags & PACKFILE_FLAG_PACK) != 0;
    long tamanho = pedaco->normal.todo;
    trecho t = {pedaco, tamanho, arquivo.ler_para_pular || comprimido};
    const char *falha = NULL;
    if (tamanho < 0 || tamanho > BYTES_MAXIMOS_IMAGEM + 6)
        falha = TXT_ARQ_DANIFICADA;
    else if (!comprimido && arquivo.restante != DESCONHECIDO && tamanho > arquivo.restante)
        falha = TXT_ARQ_TRUNCADO;
    else if (e_imagem)
        falha = conferir_imagem(t);
    else if (!pular(t, t.restante))
        falha = TXT_ARQ_TRUNCADO;
    if (falha == NULL && arquivo.restante != DESCONHECIDO) {
        // How much of the file a packed chunk takes is known only to the
        // decompressor: from here on the file is read, not sought.
        if (comprimido) {
            arquivo.restante = DESCONHECIDO;
            arquivo.ler_para_pular = true;
        } else {
            arquivo.restante -= tamanho;
        }
    }
    // Whatever is left of a refused chunk is not read: the walk ends here.
    if (falha != NULL)
        pedaco->normal.todo = 0;
    pack_fclose_chunk(pedaco);
    return falha;
}

// Reads the first four bytes and the size of the file, to tell a plain file
// (whose size bounds every object) from a packed one.
bool abrir(const char *caminho, int32_t *magica, long *tamanho)
{
    FILE *f = abrir_arquivo(caminho, "rb");
    if (f == NULL)
        return false;
    unsigned char b[4] = {0, 0, 0, 0};
    size_t n = fread(b, 1, 4, f);
    bool ok = fseek(f, 0, SEEK_END) == 0;
    *tamanho = ok ? ftell(f) : -1;
    fclose(f);
    *magica = n == 4 ? (int32_t)(((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]) : 0;
    return ok && *tamanho >= 0;
}

int percorrer_imagens(const char *caminho, char *erro, int tamanho_erro)
{
    int32_t magica;
    long tamanho;
    bool legivel = abrir(caminho, &magica, &tamanho);
    PACKFILE *f = legivel ? pack_fopen(caminho, F_READ_PACKED) : NULL;
    if (f == NULL) {
        if (acessar_arquivo(caminho, F_OK) != 0)
            snprintf(erro, tamanho_erro, TXT_ARQ_NAO_ENCONTRADO "\n" TXT_COMO_INICIAR, caminho);
        else if (acessar_arquivo(caminho, R_OK) != 0)
            snprintf(erro, tamanho_erro, TXT_ARQ_SEM_PERMISSAO, caminho);
        else
            snprintf(erro, tamanho_erro, TXT_ARQ_NAO_E_DATAFILE, caminho);
        return 0;
    }
    bool plano = magica == (int32_t)F_NOPACK_MAGIC;
    trecho arquivo = {f, plano ? tamanho - 4 : DESCONHECIDO, !plano};

    int32_t tipo = 0, n = 0;
    int ok = 0;
    if (!ler_32(arquivo, &tipo) || tipo != DAT_MAGIC) {
        snprintf(erro, tamanho_erro, TXT_ARQ_NAO_E_DATAFILE, caminho);
    } else if (!ler_32(arquivo, &n) || n < NUM_IMAGENS) {
        snprintf(erro, tamanho_erro, TXT_ARQ_POUCAS_ENTRADAS, caminho, n < 0 ? 0 : (int)n, NUM_IMAGENS);
    } else {
        ok = 1;
        // Every object, also those after the pictures: the loader reads them all.
        for (int i = 0; ok && i < n; i++) {
            const char *falha = conferir_objeto(arquivo, i);
            if (falha != NULL) {
                snprintf(erro, tamanho_erro, falha, caminho, i);
                ok = 0;
            }
        }
    }
    pack_fclose(f);
    return ok;
}

}  // namespace

DATAFILE *carregar_imagens(const char *caminho, char *erro, int tamanho_erro)
{
    if (!percorrer_imagens(caminho, erro, tamanho_erro))
        return NULL;
    DATAFILE *dados = load_datafile(caminho);
    if (dados == NULL) {
        snprintf(erro, tamanho_erro, TXT_ARQ_NAO_CARREGOU, caminho);
        return NULL;
    }
    for (int i = 0; i < NUM_IMAGENS; i++) {
        if (dados[i].type != DAT_BITMAP || dados[i].dat == NULL) {
            snprintf(erro, tamanho_erro, TXT_ARQ_NAO_E_IMAGEM, caminho, i);
            unload_datafile(dados);
            return NULL;
        }
    }
    return dados;
}
