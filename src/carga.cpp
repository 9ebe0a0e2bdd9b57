#include "carga.h"
#include "constantes.h"
#include "plataforma/plataforma.h"

#include <allegro/internal/aintern.h>

#include <stdint.h>
#include <stdio.h>

// Everything the array holds is allocated as the library allocates it, so
// that unload_datafile frees it as it frees its own.
//
// The check has walked the file, but the file is opened again by its name and
// may have changed since (the change is found only after the load): so no
// size is trusted here either.  Nothing is allocated for more than the file
// still holds, a picture's chunk holds exactly its pixels, DAT_END (which ends
// the arrays) is refused as an object's type or a property's name, so is a
// type the library has code of its own for, and a refusal frees all that was
// read.

namespace {

struct leitor {
    FILE *f;
    bool ok;
    long restante;  // bytes of the file not yet read or passed over
};

void ler(leitor &l, void *destino, size_t n)
{
    if (l.ok && n > 0 && (n > (size_t)l.restante || fread(destino, 1, n, l.f) != n))
        l.ok = false;
    if (l.ok)
        l.restante -= (long)n;
}

// Whether the file still holds `n` bytes.
bool cabe(const leitor &l, long n)
{
    return l.ok && n >= 0 && n <= l.restante;
}

// Big-endian, as the datafile stores its numbers.
long ler_32(leitor &l)
{
    unsigned char b[4] = {0, 0, 0, 0};
    ler(l, b, 4);
    return (long)(int32_t)((uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3]);
}

int ler_16(leitor &l)
{
    unsigned char b[2] = {0, 0};
    ler(l, b, 2);
    return (int16_t)(b[0] << 8 | b[1]);
}

// A picture stored with the 32-bit tag, in a chunk of `tamanho` bytes after
// its depth: its width and height, then three bytes a pixel, red, green,
// blue, exactly.  Built as the library builds it (a 32-bit bitmap of
// makeacol32 with alpha 0), then converted to the depth the library would load
// it at.  Its sides are those the game allows, which keeps the library's
// arithmetic of a bitmap's size within an int.
BITMAP *ler_imagem_32(leitor &l, long tamanho)
{
    int w = ler_16(l) & 0xffff, h = ler_16(l) & 0xffff;
    if (!l.ok || w > LADO_MAXIMO_IMAGEM || h > LADO_MAXIMO_IMAGEM || tamanho != 6 + (long)w * h * 3)
        return NULL;
    BITMAP *b = create_bitmap_ex(32, w, h);
    if (b == NULL)
        return NULL;
    // makeacol32(r, g, b, 0), with its shifts read once rather than called for
    // every pixel.  Each row is read into the start of its own line and spread
    // out from its end backwards, every pixel read before its four bytes are
    // written, so no other buffer is needed.
    const int rs = _rgb_r_shift_32, gs = _rgb_g_shift_32, bs = _rgb_b_shift_32;
    for (int y = 0; y < h && l.ok; y++) {
        unsigned char *linha = b->line[y];
        ler(l, linha, (size_t)w * 3);
        uint32_t *p = (uint32_t *)linha;
        for (int x = w - 1; x >= 0; x--) {
            const unsigned char *c = linha + 3 * x;
            uint32_t pixel = (uint32_t)c[0] << rs | (uint32_t)c[1] << gs | (uint32_t)c[2] << bs;
            p[x] = pixel;
        }
    }
    if (!l.ok) {
        destroy_bitmap(b);
        return NULL;
    }
    int destino = _color_load_depth(32, FALSE);
    if (destino == 32)
        return b;
    BITMAP *d = create_bitmap_ex(destino, w, h);
    if (d != NULL)
        blit(b, d, 0, 0, 0, 0, w, h);
    destroy_bitmap(b);
    return d;
}

// One object's chunk, its two sizes read: a picture, or plain data as the
// library keeps an object of a type it has no loader for.
void *ler_objeto(leitor &l, int tipo, long tamanho)
{
    if (!cabe(l, tamanho))
        return NULL;
    if (tipo == DAT_BITMAP)
        return ler_16(l) == 32 ? ler_imagem_32(l, tamanho) : NULL;
    void *dados = _AL_MALLOC(tamanho > 0 ? (size_t)tamanho : 1);
    if (dados == NULL)
        return NULL;
    ler(l, dados, (size_t)tamanho);
    if (!l.ok) {
        _AL_FREE(dados);
        return NULL;
    }
    return dados;
}

// A property after its DAT_PROPERTY mark, added to the list that the next
// object will take: its text, ended by a zero as the library ends it.
bool ler_propriedade(leitor &l, DATAFILE_PROPERTY **lista)
{
    int tipo = (int)ler_32(l);
    long tamanho = ler_32(l);
    if (!cabe(l, tamanho) || tipo == DAT_END)
        return false;
    char *texto = (char *)_AL_MALLOC((size_t)tamanho + 1);
    if (texto == NULL)
        return false;
    ler(l, texto, (size_t)tamanho);
    texto[tamanho] = 0;
    int n = 0;
    while (*lista != NULL && (*lista)[n].type != DAT_END)
        n++;
    DATAFILE_PROPERTY *maior =
        l.ok ? (DATAFILE_PROPERTY *)_AL_REALLOC(*lista, sizeof(DATAFILE_PROPERTY) * (n + 2)) : NULL;
    if (maior == NULL) {
        _AL_FREE(texto);
        return false;
    }
    maior[n].dat = texto;
    maior[n].type = tipo;
    maior[n + 1].dat = NULL;
    maior[n + 1].type = DAT_END;
    *lista = maior;
    return true;
}

void liberar_propriedades(DATAFILE_PROPERTY *lista)
{
    if (lista == NULL)
        return;
    for (int i = 0; lista[i].type != DAT_END; i++)
        _AL_FREE(lista[i].dat);
    _AL_FREE(lista);
}

// A chunk's two sizes: in the file, then unpacked, negative when the chunk is
// packed (which the library reads, not this).  The library reads a chunk that
// is not packed by its size unpacked, whatever the other says, and keeps that
// as the object's size; so does the check, and so here.
long ler_tamanho_do_pedaco(leitor &l)
{
    ler_32(l);
    long desempacotado = ler_32(l);
    if (desempacotado < 0)
        l.ok = false;
    return desempacotado;
}

bool pular(leitor &l, long n)
{
    if (!cabe(l, n) || (n > 0 && fseek(l.f, n, SEEK_CUR) != 0))
        l.ok = false;
    if (l.ok)
        l.restante -= n;
    return l.ok;
}

// The objects after the file's magics: their count, then each one's
// properties and chunk.  Only the chunks `ler(k)` names are read; the others
// are passed over, their objects left with no data.  A failure frees all
// that was read, once.
DATAFILE *ler_objetos(leitor &l, const bool *ler_objeto_k, int n_escolhas)
{
    // Every object takes at least its type and its chunk's two sizes.
    long n = ler_32(l);
    if (!l.ok || n < 0 || n > l.restante / 12)
        return NULL;
    DATAFILE *dados = (DATAFILE *)_AL_MALLOC(sizeof(DATAFILE) * (size_t)(n + 1));
    if (dados == NULL)
        return NULL;
    DATAFILE_PROPERTY *lista = NULL;
    long k = 0;
    while (k < n) {
        int tipo = (int)ler_32(l);
        if (!l.ok || tipo == DAT_END)
            break;
        if (tipo == DAT_PROPERTY) {
            if (!ler_propriedade(l, &lista))
                break;
            continue;
        }
        // An object of a type the library has code of its own for would be
        // freed by that code as what it is, not as the plain bytes read here.
        long tamanho = ler_tamanho_do_pedaco(l);
        if (!l.ok || (tipo != DAT_BITMAP && tipo_com_leitor(tipo)))
            break;
        void *objeto = NULL;
        if (ler_objeto_k == NULL || (k < n_escolhas && ler_objeto_k[k])) {
            objeto = ler_objeto(l, tipo, tamanho);
            if (objeto == NULL)
                break;
        } else if (!pular(l, tamanho)) {
            break;
        }
        dados[k].dat = objeto;
        dados[k].type = tipo;
        dados[k].size = tamanho;
        dados[k].prop = lista;
        lista = NULL;
        k++;
    }
    dados[k].dat = NULL;
    dados[k].type = DAT_END;
    dados[k].size = 0;
    dados[k].prop = NULL;
    liberar_propriedades(lista);
    if (k < n) {
        unload_datafile(dados);
        return NULL;
    }
    return dados;
}

// Reads into `dados` the chunks of the objects it has none of, passing over
// the properties (already there) and the chunks already read.
bool completar_objetos(leitor &l, DATAFILE *dados)
{
    long n = ler_32(l);
    if (!l.ok || n < 0)
        return false;
    for (long k = 0; k < n; k++) {
        if (dados[k].type == DAT_END)
            return false;
        int tipo = (int)ler_32(l);
        while (l.ok && tipo == DAT_PROPERTY) {
            ler_32(l);
            if (!pular(l, ler_32(l)))
                return false;
            tipo = (int)ler_32(l);
        }
        long tamanho = ler_tamanho_do_pedaco(l);
        if (!l.ok || tipo != dados[k].type || tamanho != dados[k].size)
            return false;
        if (dados[k].dat != NULL) {
            if (!pular(l, tamanho))
                return false;
            continue;
        }
        dados[k].dat = ler_objeto(l, tipo, tamanho);
        if (dados[k].dat == NULL)
            return false;
    }
    return dados[n].type == DAT_END;
}

// The file at `caminho` opened past its two magics, or a reader not ok.
leitor abrir(const char *caminho)
{
    leitor l = {abrir_arquivo(caminho, "rb"), true, 0};
    if (l.f == NULL) {
        l.ok = false;
        return l;
    }
    if (fseek(l.f, 0, SEEK_END) != 0 || (l.restante = ftell(l.f)) < 0 || fseek(l.f, 0, SEEK_SET) != 0)
        l.ok = false;
    if (ler_32(l) != (long)(int32_t)F_NOPACK_MAGIC || ler_32(l) != (long)(int32_t)DAT_MAGIC)
        l.ok = false;
    return l;
}

}  // namespace

int tipo_com_leitor(int tipo)
{
    for (int i = 0; i < MAX_DATAFILE_TYPES; i++)
        if (_datafile_type[i].type == tipo && (_datafile_type[i].load != NULL || _datafile_type[i].destroy != NULL))
            return 1;
    return 0;
}

DATAFILE *ler_datafile_plano(const char *caminho)
{
    return ler_datafile_plano_em_parte(caminho, NULL, 0);
}

DATAFILE *ler_datafile_plano_em_parte(const char *caminho, const bool *ler, int n)
{
    leitor l = abrir(caminho);
    DATAFILE *dados = l.ok ? ler_objetos(l, ler, n) : NULL;
    if (l.f != NULL)
        fclose(l.f);
    return dados;
}

int completar_datafile_plano(const char *caminho, DATAFILE *dados)
{
    leitor l = abrir(caminho);
    bool ok = l.ok && completar_objetos(l, dados);
    if (l.f != NULL)
        fclose(l.f);
    return ok;
}
