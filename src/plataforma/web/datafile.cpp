// Packfiles and datafiles, as the library's manual and its description of the
// datafile format (datafile.txt) give them, for plain files: the browser's
// library reads no compressed data.  A file packed whole is refused when it
// is opened (as a plain file without the packfile magic is); a chunk packed on
// its own states a negative size, which is handed on as it stands, so the
// game's check refuses it as damaged.
//
// The loader trusts no size the file states: nothing is allocated for more
// than the file still holds, DAT_END (which ends the arrays) is refused as an
// object's type or a property's name, and a refused file leaves nothing behind.
#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

namespace {

// A stream: the file itself (arquivo set), or a chunk of its parent.
struct fluxo {
    PACKFILE p;
    FILE *arquivo;
};

fluxo *de(PACKFILE *f)
{
    return (fluxo *)f;
}

fluxo *novo_fluxo(FILE *arquivo, PACKFILE *pai, long todo)
{
    fluxo *f = (fluxo *)calloc(1, sizeof(fluxo));
    if (f == NULL)
        return NULL;
    f->arquivo = arquivo;
    f->p.normal.flags = 0;
    f->p.normal.todo = todo;
    f->p.normal.parent = pai;
    f->p.normal.hndl = arquivo != NULL ? fileno(arquivo) : -1;
    return f;
}

bool ler_32(PACKFILE *f, int32_t *v)
{
    unsigned char b[4];
    if (pack_fread(b, 4, f) != 4)
        return false;
    *v = (int32_t)((uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3]);
    return true;
}

bool ler_16(PACKFILE *f, int *v)
{
    unsigned char b[2];
    if (pack_fread(b, 2, f) != 2)
        return false;
    *v = (int16_t)(b[0] << 8 | b[1]);
    return true;
}

// ---------------------------------------------------------------- the bitmap object

// Depth, width, height, then the rows: 5.6.5 at 15 and 16 bits, 8.8.8 at 24
// and 32, red, green, blue and alpha at -32; loaded at 32 bits a pixel.  An
// 8-bit picture needs a palette the datafile does not carry: refused.  As the
// desktop's library loads them (tests/web/igual_ao_desktop.cpp): a 5.6.5 pixel
// is a little-endian word, a 15-bit picture keeps 5 bits of green, and n bits
// of a channel become 8 by repeating their top bits below them.
int ampliar(int v, int bits)
{
    return (v << (8 - bits) | v >> (2 * bits - 8)) & 0xFF;
}

void *carregar_bitmap(PACKFILE *f, long)
{
    int bits, w, h;
    if (!ler_16(f, &bits) || !ler_16(f, &w) || !ler_16(f, &h))
        return NULL;
    w &= 0xFFFF;
    h &= 0xFFFF;
    int bpp = bits == 15 || bits == 16 ? 2 : bits == 24 || bits == 32 ? 3 : bits == -32 ? 4 : 0;
    // The pixels must be in the chunk before their bitmap is made.
    if (bpp == 0 || (long long)w * h * bpp > f->normal.todo)
        return NULL;
    BITMAP *b = create_bitmap_ex(32, w, h);
    if (b == NULL)
        return NULL;
    std::vector<unsigned char> linha((size_t)w * bpp);
    for (int y = 0; y < h; y++) {
        if (pack_fread(linha.data(), (long)linha.size(), f) != (long)linha.size()) {
            destroy_bitmap(b);
            return NULL;
        }
        uint32_t *p = (uint32_t *)b->line[y];
        const unsigned char *c = linha.data();
        for (int x = 0; x < w; x++, c += bpp) {
            if (bpp == 2) {
                int v = c[1] << 8 | c[0];
                int verde = bits == 15 ? ampliar(v >> 6 & 31, 5) : ampliar(v >> 5 & 63, 6);
                p[x] = (uint32_t)makecol32(ampliar(v >> 11, 5), verde, ampliar(v & 31, 5));
            } else {
                p[x] = (uint32_t)makeacol32(c[0], c[1], c[2], bpp == 4 ? c[3] : 0);
            }
        }
    }
    return b;
}

void destruir_bitmap(void *dados)
{
    destroy_bitmap((BITMAP *)dados);
}

const DATAFILE_TYPE *tipo_conhecido(int tipo)
{
    for (int i = 0; i < MAX_DATAFILE_TYPES && _datafile_type[i].type != DAT_END; i++)
        if (_datafile_type[i].type == tipo)
            return &_datafile_type[i];
    return NULL;
}

// Types the library would parse, which this one has no loader for.
bool tipo_recusado(int tipo)
{
    return tipo == DAT_FILE || tipo == DAT_FONT || tipo == DAT_SAMPLE || tipo == DAT_MIDI ||
           tipo == DAT_RLE_SPRITE || tipo == DAT_C_SPRITE || tipo == DAT_XC_SPRITE;
}

void liberar_propriedades(DATAFILE_PROPERTY *lista)
{
    if (lista == NULL)
        return;
    for (int i = 0; lista[i].type != DAT_END; i++)
        _AL_FREE(lista[i].dat);
    _AL_FREE(lista);
}

}  // namespace

struct DATAFILE_TYPE _datafile_type[MAX_DATAFILE_TYPES] = {
    {DAT_BITMAP, carregar_bitmap, destruir_bitmap},
    {DAT_END, NULL, NULL},
};

int _color_load_depth(int, int)
{
    return 32;
}

// ---------------------------------------------------------------- packfiles

PACKFILE *pack_fopen(const char *caminho, const char *modo)
{
    if (modo == NULL || strchr(modo, 'r') == NULL || strpbrk(modo, "w!") != NULL) {
        errno = EINVAL;
        return NULL;
    }
    FILE *arquivo = fopen(caminho, "rb");
    if (arquivo == NULL)
        return NULL;
    long tamanho = -1;
    if (fseek(arquivo, 0, SEEK_END) == 0)
        tamanho = ftell(arquivo);
    if (tamanho < 0 || fseek(arquivo, 0, SEEK_SET) != 0) {
        fclose(arquivo);
        errno = EIO;
        return NULL;
    }
    fluxo *f = novo_fluxo(arquivo, NULL, tamanho);
    if (f == NULL) {
        fclose(arquivo);
        errno = ENOMEM;
        return NULL;
    }
    if (strchr(modo, 'p') != NULL) {
        // Read packed: a plain file starts with the magic that says so; one
        // packed whole cannot be read here, any other file is not a packfile.
        int32_t magica;
        if (!ler_32(&f->p, &magica) || magica != (int32_t)F_NOPACK_MAGIC) {
            pack_fclose(&f->p);
            errno = EDOM;
            return NULL;
        }
    }
    return &f->p;
}

int pack_fclose(PACKFILE *f)
{
    if (f == NULL)
        return 0;
    if (de(f)->arquivo != NULL)
        fclose(de(f)->arquivo);
    free(de(f));
    return 0;
}

long pack_fread(void *destino, long n, PACKFILE *f)
{
    if (n <= 0)
        return 0;
    if (n > f->normal.todo)
        n = f->normal.todo > 0 ? f->normal.todo : 0;
    long lidos;
    if (de(f)->arquivo != NULL)
        lidos = (long)fread(destino, 1, (size_t)n, de(f)->arquivo);
    else
        lidos = pack_fread(destino, n, f->normal.parent);
    f->normal.todo -= lidos;
    return lidos;
}

int pack_fseek(PACKFILE *f, int deslocamento)
{
    if (deslocamento < 0) {
        errno = EINVAL;
        return -1;
    }
    if (deslocamento > f->normal.todo) {
        errno = EINVAL;
        return -1;
    }
    int r = de(f)->arquivo != NULL ? fseek(de(f)->arquivo, deslocamento, SEEK_CUR)
                                   : pack_fseek(f->normal.parent, deslocamento);
    if (r != 0)
        return -1;
    f->normal.todo -= deslocamento;
    return 0;
}

PACKFILE *pack_fopen_chunk(PACKFILE *f, int)
{
    // Its size in the file, then its size unpacked (negative when it is packed).
    int32_t tamanho, desempacotado;
    if (!ler_32(f, &tamanho) || !ler_32(f, &desempacotado))
        return NULL;
    fluxo *c = novo_fluxo(NULL, f, desempacotado);
    return c != NULL ? &c->p : NULL;
}

PACKFILE *pack_fclose_chunk(PACKFILE *f)
{
    PACKFILE *pai = f->normal.parent;
    // What was left unread of it is skipped.
    if (f->normal.todo > 0)
        pack_fseek(pai, (int)f->normal.todo);
    free(de(f));
    return pai;
}

// ---------------------------------------------------------------- datafiles

DATAFILE *load_datafile(const char *caminho)
{
    PACKFILE *f = pack_fopen(caminho, F_READ_PACKED);
    if (f == NULL)
        return NULL;
    // Every object takes at least its type and its chunk's two sizes.
    int32_t magica, n;
    if (!ler_32(f, &magica) || magica != DAT_MAGIC || !ler_32(f, &n) || n < 0 || n > f->normal.todo / 12) {
        pack_fclose(f);
        return NULL;
    }
    DATAFILE *dados = (DATAFILE *)_AL_MALLOC(sizeof(DATAFILE) * ((size_t)n + 1));
    if (dados == NULL) {
        pack_fclose(f);
        return NULL;
    }
    dados[0].type = DAT_END;
    dados[0].dat = NULL;
    DATAFILE_PROPERTY *lista = NULL;
    int props = 0, k = 0;
    bool ok = true;
    while (ok && k < n) {
        int32_t tipo;
        if (!ler_32(f, &tipo)) {
            ok = false;
            break;
        }
        if (tipo == DAT_PROPERTY) {
            int32_t nome, tamanho;
            char *texto = NULL;
            DATAFILE_PROPERTY *maior = NULL;
            ok = ler_32(f, &nome) && ler_32(f, &tamanho) && nome != DAT_END && tamanho >= 0 &&
                 tamanho <= f->normal.todo && (texto = (char *)_AL_MALLOC((size_t)tamanho + 1)) != NULL &&
                 pack_fread(texto, tamanho, f) == tamanho &&
                 (maior = (DATAFILE_PROPERTY *)_AL_REALLOC(lista, sizeof(DATAFILE_PROPERTY) * (props + 2))) != NULL;
            if (!ok) {
                _AL_FREE(texto);
                break;
            }
            texto[tamanho] = 0;
            lista = maior;
            lista[props].dat = texto;
            lista[props].type = nome;
            props++;
            lista[props].dat = NULL;
            lista[props].type = DAT_END;
            continue;
        }
        const DATAFILE_TYPE *t = tipo_conhecido(tipo);
        PACKFILE *pedaco = tipo == DAT_END || tipo_recusado(tipo) ? NULL : pack_fopen_chunk(f, FALSE);
        if (pedaco == NULL || pedaco->normal.todo < 0 || pedaco->normal.todo > f->normal.todo) {
            if (pedaco != NULL) {
                pedaco->normal.todo = 0;
                pack_fclose_chunk(pedaco);
            }
            ok = false;
            break;
        }
        long tamanho = pedaco->normal.todo;
        void *objeto;
        if (t != NULL && t->load != NULL) {
            objeto = t->load(pedaco, tamanho);
        } else {
            // A type with no loader is kept as the plain bytes it is.
            objeto = _AL_MALLOC(tamanho > 0 ? (size_t)tamanho : 1);
            if (objeto != NULL && pack_fread(objeto, tamanho, pedaco) != tamanho) {
                _AL_FREE(objeto);
                objeto = NULL;
            }
        }
        pack_fclose_chunk(pedaco);
        if (objeto == NULL) {
            ok = false;
            break;
        }
        dados[k].dat = objeto;
        dados[k].type = tipo;
        dados[k].size = tamanho;
        dados[k].prop = lista;
        lista = NULL;
        props = 0;
        k++;
        dados[k].type = DAT_END;
        dados[k].dat = NULL;
    }
    pack_fclose(f);
    liberar_propriedades(lista);
    dados[k].size = 0;
    dados[k].prop = NULL;
    if (!ok) {
        unload_datafile(dados);
        return NULL;
    }
    return dados;
}

void unload_datafile(DATAFILE *d)
{
    if (d == NULL)
        return;
    for (int i = 0; d[i].type != DAT_END; i++) {
        const DATAFILE_TYPE *t = tipo_conhecido(d[i].type);
        if (t != NULL && t->destroy != NULL)
            t->destroy(d[i].dat);
        else
            _AL_FREE(d[i].dat);
        liberar_propriedades(d[i].prop);
    }
    _AL_FREE(d);
}
