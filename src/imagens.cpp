#include "imagens.h"
#include "carga.h"
#include "constantes.h"
#include "plataforma/plataforma.h"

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
//
// Sizes are counted in 64 bits: on Windows a long has 32.

namespace {

const int64_t DESCONHECIDO = INT64_MAX;  // bytes left in a packed stream

// A stream being walked: the file, or one object's chunk inside it.
struct trecho {
    PACKFILE *f;
    int64_t restante;  // bytes left, or DESCONHECIDO
    bool ler_para_pular;  // packed, here or above: a seek would decompress byte by byte
};

// What the objects walked so far add up to, against the bounds of the whole file.
struct contas {
    int64_t pixels;  // of the pictures, as loaded at 32 bits a pixel
    int64_t depois;  // bytes of the objects after the pictures
    int alheios;     // objects the game's own reader leaves to the library's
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

bool pular(trecho &t, int64_t n)
{
    if (n < 0 || n > INT_MAX || (t.restante != DESCONHECIDO && n > t.restante))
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
        long parte = n < (int64_t)sizeof lixo ? (long)n : (long)sizeof lixo;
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
const char *conferir_imagem(trecho &t, int indice, contas &c)
{
    int bits, w, h;
    if (!ler_16(t, &bits) || !ler_16(t, &w) || !ler_16(t, &h))
        return TXT_ARQ_TRUNCADO;
    // Counted before the pixels are read, so that no file is read further for it.
    const char *falha = conferir_tamanho_imagem((int16_t)bits, w, h, indice, &c.pixels);
    if (falha != NULL)
        return falha;
    c.alheios += (int16_t)bits != 32;
    int64_t pixels = (int64_t)w * h * bytes_por_pixel((int16_t)bits);
    if (t.restante < pixels)
        return TXT_ARQ_TRUNCADO;
    if (t.restante > pixels)
        return TXT_ARQ_IMAGEM_DANIFICADA;
    return pular(t, pixels) ? NULL : TXT_ARQ_TRUNCADO;
}

// One object: its properties, then its type and its chunk.  What follows the
// pictures is only the dat tool's info object in a real file; the loader would
// load anything there, so it is bounded as a whole.
const char *conferir_objeto(trecho &arquivo, int indice, contas &c)
{
    bool depois = indice >= NUM_IMAGENS;
    int32_t tipo;
    if (!ler_32(arquivo, &tipo))
        return TXT_ARQ_TRUNCADO;
    // The loader adds properties one by one, going through the list each time.
    int propriedades = 0;
    while (tipo == DAT_PROPERTY) {
        if (++propriedades > PROPRIEDADES_MAXIMAS)
            return TXT_ARQ_PROPRIEDADES;
        int32_t nome, tamanho;
        if (!ler_32(arquivo, &nome) || !ler_32(arquivo, &tamanho))
            return TXT_ARQ_TRUNCADO;
        // Refused before the skip: in a packed file a huge one takes ages to read.
        if (!nome_de_quatro_letras(nome) || tamanho < 0 || tamanho > BYTES_MAXIMOS_PROPRIEDADE)
            return TXT_ARQ_PROPRIEDADE;
        if (depois && (c.depois += 12 + (int64_t)tamanho) > BYTES_MAXIMOS_DEPOIS)
            return TXT_ARQ_DEPOIS;
        if (!pular(arquivo, tamanho) || !ler_32(arquivo, &tipo))
            return TXT_ARQ_TRUNCADO;
    }
    bool e_imagem = tipo == DAT_BITMAP;
    if (!depois && !e_imagem)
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
    c.alheios += comprimido || (!e_imagem && tipo_com_leitor(tipo));
    int64_t tamanho = pedaco->normal.todo;
    trecho t = {pedaco, tamanho, arquivo.ler_para_pular || comprimido};
    const char *falha = NULL;
    if (tamanho < 0 || tamanho > BYTES_MAXIMOS_IMAGEM + 6)
        falha = TXT_ARQ_DANIFICADA;
    else if (depois && (c.depois += 12 + tamanho) > BYTES_MAXIMOS_DEPOIS)
        falha = TXT_ARQ_DEPOIS;
    else if (!comprimido && arquivo.restante != DESCONHECIDO && tamanho > arquivo.restante)
        falha = TXT_ARQ_TRUNCADO;
    else if (e_imagem)
        falha = conferir_imagem(t, indice, c);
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

}  // namespace

const char *conferir_tamanho_imagem(int bits, int w, int h, int indice, int64_t *pixels_somados)
{
    int bpp = bytes_por_pixel(bits);
    if (bpp == 0 || w <= 0 || h <= 0)
        return TXT_ARQ_IMAGEM_DANIFICADA;
    if (w > LADO_MAXIMO_IMAGEM || h > LADO_MAXIMO_IMAGEM)
        return TXT_ARQ_IMAGEM_GRANDE;
    if ((int64_t)w * h * bpp > BYTES_MAXIMOS_IMAGEM)
        return TXT_ARQ_IMAGEM_GRANDE;
    if (indice < NUM_IMAGENS) {
        *pixels_somados += (int64_t)w * h * 4;
        if (*pixels_somados > BYTES_MAXIMOS_IMAGENS)
            return TXT_ARQ_IMAGENS_GRANDES;
    }
    return NULL;
}

namespace {

// ---------------------------------------------------------------- which file

bool mesma(const identidade_arquivo &a, const identidade_arquivo &b)
{
    return a.dispositivo == b.dispositivo && a.numero == b.numero && a.tamanho == b.tamanho &&
           a.segundos == b.segundos && a.nanossegundos == b.nanossegundos;
}

// The operating system's handle under a packfile: a packed file is read
// through a second packfile that holds it.
int descritor(PACKFILE *f)
{
    while (f->normal.parent != NULL)
        f = f->normal.parent;
    return f->normal.hndl;
}

}  // namespace

const char *arquivo_de_imagens(int s)
{
    return s == 2 ? ARQUIVO_IMAGENS_2X : ARQUIVO_IMAGENS;
}

int conferir_imagens(const char *caminho, imagens_conferidas *c, char *erro, int tamanho_erro)
{
    c->caminho = caminho;
    c->do_jogo = 0;
    c->arquivo = pack_fopen(caminho, F_READ_PACKED);
    if (c->arquivo == NULL) {
        if (acessar_arquivo(caminho, F_OK) != 0)
            texto_arquivo_ausente(caminho, erro, tamanho_erro);
        else if (acessar_arquivo(caminho, R_OK) != 0)
            snprintf(erro, tamanho_erro, TXT_ARQ_SEM_PERMISSAO, caminho);
        else
            snprintf(erro, tamanho_erro, TXT_ARQ_NAO_E_DATAFILE, caminho);
        return 0;
    }
    int32_t tipo = 0, n = 0;
    int ok = 0;
    if (identificar_aberto(descritor(c->arquivo), &c->identidade) != 0) {
        snprintf(erro, tamanho_erro, TXT_ARQ_NAO_E_DATAFILE, caminho);
    } else {
        // A plain file's size, less its magic, bounds every object in it.
        bool plano = (c->arquivo->normal.flags & PACKFILE_FLAG_PACK) == 0;
        trecho arquivo = {c->arquivo, plano ? c->identidade.tamanho - 4 : DESCONHECIDO, !plano};
        if (!ler_32(arquivo, &tipo) || tipo != DAT_MAGIC) {
            snprintf(erro, tamanho_erro, TXT_ARQ_NAO_E_DATAFILE, caminho);
        } else if (!ler_32(arquivo, &n) || n < NUM_IMAGENS) {
            snprintf(erro, tamanho_erro, TXT_ARQ_POUCAS_ENTRADAS, caminho, n < 0 ? 0 : (int)n, NUM_IMAGENS);
        } else {
            ok = 1;
            contas somas = {0, 0, 0};
            // Every object, also those after the pictures: the loader reads them all.
            for (int i = 0; ok && i < n; i++) {
                const char *falha = conferir_objeto(arquivo, i, somas);
                if (falha != NULL) {
                    snprintf(erro, tamanho_erro, falha, caminho, i);
                    ok = 0;
                }
            }
            c->do_jogo = plano && somas.alheios == 0;
        }
    }
    if (!ok) {
        pack_fclose(c->arquivo);
        c->arquivo = NULL;
    }
    return ok;
}

namespace {

// The loader read the file by its name: it must still be the one walked,
// unchanged, both at that name and through the check's own handle.
bool ainda_a_mesma(imagens_conferidas *c)
{
    identidade_arquivo aberto, no_caminho;
    return identificar_aberto(descritor(c->arquivo), &aberto) == 0 &&
           identificar_caminho(c->caminho, &no_caminho) == 0 && mesma(aberto, c->identidade) &&
           mesma(no_caminho, c->identidade);
}

// Whether every entry of `entradas` (n of them; all the pictures for NULL) is
// a picture with its pixels.
bool imagens_presentes(DATAFILE *dados, const int *entradas, int n, char *erro, int tamanho_erro, const char *caminho)
{
    for (int k = 0; k < (entradas ? n : NUM_IMAGENS); k++) {
        int i = entradas ? entradas[k] : k;
        if (dados[i].type != DAT_BITMAP || dados[i].dat == NULL) {
            snprintf(erro, tamanho_erro, TXT_ARQ_NAO_E_IMAGEM, caminho, i);
            return false;
        }
    }
    return true;
}

// The end of a load that failed: the message of the first fault, the
// file changed before it could not be loaded, and the check's file let go.
DATAFILE *desistir(imagens_conferidas *c, DATAFILE *dados, bool mudou, char *erro, int tamanho_erro)
{
    if (c->arquivo != NULL) {
        pack_fclose(c->arquivo);
        c->arquivo = NULL;
    }
    if (mudou)
        snprintf(erro, tamanho_erro, TXT_ARQ_MUDOU, c->caminho);
    else if (dados == NULL)
        snprintf(erro, tamanho_erro, TXT_ARQ_NAO_CARREGOU, c->caminho);
    if (dados != NULL)
        unload_datafile(dados);
    return NULL;
}

}  // namespace

DATAFILE *carregar_primeiras(imagens_conferidas *c, const int *primeiras, int n, char *erro, int tamanho_erro)
{
    // A file of the game's own kind is read fast, the pictures asked for
    // first; any other, whole, as the library reads it.
    DATAFILE *dados;
    if (c->do_jogo && primeiras != NULL) {
        bool ler[NUM_IMAGENS] = {};
        for (int k = 0; k < n; k++)
            if (primeiras[k] >= 0 && primeiras[k] < NUM_IMAGENS)
                ler[primeiras[k]] = true;
        dados = ler_datafile_plano_em_parte(c->caminho, ler, NUM_IMAGENS);
    } else {
        dados = c->do_jogo ? ler_datafile_plano(c->caminho) : load_datafile(c->caminho);
    }
    if (!ainda_a_mesma(c))
        return desistir(c, dados, true, erro, tamanho_erro);
    if (dados == NULL)
        return desistir(c, NULL, false, erro, tamanho_erro);
    if (!imagens_presentes(dados, primeiras, n, erro, tamanho_erro, c->caminho))
        return desistir(c, dados, false, erro, tamanho_erro);
    return dados;
}

DATAFILE *carregar_restantes(imagens_conferidas *c, DATAFILE *dados, char *erro, int tamanho_erro)
{
    bool completo = !c->do_jogo || completar_datafile_plano(c->caminho, dados);
    if (!ainda_a_mesma(c))
        return desistir(c, dados, true, erro, tamanho_erro);
    if (!completo) {
        unload_datafile(dados);
        return desistir(c, NULL, false, erro, tamanho_erro);
    }
    if (!imagens_presentes(dados, NULL, 0, erro, tamanho_erro, c->caminho))
        return desistir(c, dados, false, erro, tamanho_erro);
    pack_fclose(c->arquivo);
    c->arquivo = NULL;
    return dados;
}

DATAFILE *carregar_conferidas(imagens_conferidas *c, char *erro, int tamanho_erro)
{
    DATAFILE *dados = carregar_primeiras(c, NULL, 0, erro, tamanho_erro);
    return dados != NULL ? carregar_restantes(c, dados, erro, tamanho_erro) : NULL;
}

DATAFILE *carregar_imagens(const char *caminho, char *erro, int tamanho_erro)
{
    imagens_conferidas c;
    if (!conferir_imagens(caminho, &c, erro, tamanho_erro))
        return NULL;
    return carregar_conferidas(&c, erro, tamanho_erro);
}
