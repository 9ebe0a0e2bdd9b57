// Datafiles laid out byte by byte as the library writes them, for the tests of
// the check and of both readers (the desktop's and the browser's, which builds
// this file against its own allegro.h): small fixtures with their fault built
// in, rather than files kept.
#ifndef VELMORA_TESTES_DATAFILES_H
#define VELMORA_TESTES_DATAFILES_H

#include <allegro.h>
#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Big-endian, as the datafile stores its numbers.
void por_32(std::string &s, uint32_t v);
void por_16(std::string &s, uint16_t v);

// A bitmap's chunk: depth, width and height, then `bytes` of its pixels (all
// of them when -1), so a huge picture can be declared without being stored.
std::string imagem(int bits, int w, int h, long bytes = -1);

// One object: its properties (type, stated length, value), its type, its chunk.
struct objeto {
    uint32_t tipo = DAT_BITMAP;
    std::string corpo = imagem(32, 4, 3);
    size_t a_mais = 0;  // zero bytes the chunk holds after `corpo`, counted but kept out of memory
    struct propriedade {
        uint32_t tipo;
        int32_t tamanho;  // the length the file states
        std::string valor;
    };
    std::vector<propriedade> propriedades = {{DAT_ID('N', 'A', 'M', 'E'), 3, "img"}};
    // The chunk's two sizes as the file states them, when not the bytes it holds.
    std::optional<int32_t> no_arquivo, desempacotado;
};

// One object as the library writes it, up to and without its `a_mais` bytes.
std::string bytes_do_objeto(const objeto &o);
std::vector<objeto> imagens(int n);
// The objects laid out as the library writes them, without the magic in front;
// the `a_mais` bytes are left out, as a file cut short would leave them.
std::string conteudo(const std::vector<objeto> &objetos);
// A plain datafile, as the game's own is written.
std::string datafile(const std::vector<objeto> &objetos);
// A plain datafile that states `n` objects, whatever it holds.
std::string com_contagem(std::string arquivo, uint32_t n);

// A file of the running test's own, named after it (and the process, for two
// runs of one tree): tests run side by side, and one rewriting a file that
// another is loading can leave the library's loader spinning.
std::string arquivo_do_teste();
bool gravar_arquivo(const std::string &caminho, const std::string &conteudo);

// Small files no reader of datafiles may trust: each must be refused, with
// nothing allocated for more than the file holds and nothing left behind.
// What the fuzz targets (tests/fuzz/) found is kept here.
struct arquivo_hostil {
    const char *nome;
    std::string conteudo;
};
std::vector<arquivo_hostil> arquivos_hostis();

// Whether this build has the sanitizers that measure allocations.
bool medicao_disponivel();
// The largest single allocation `f` made, and how many bytes of what it
// allocated are still allocated after it.
struct alocacoes {
    size_t maior;
    size_t restou;
};
void medir(const std::function<void()> &f, alocacoes *a);

#endif
