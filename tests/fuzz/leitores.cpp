// libFuzzer target of the datafile readers, built twice (tests/fuzz/CMakeLists.txt):
// against the desktop's library (fuzz_desktop) and against the browser's
// (fuzz_web), which is also given the file for its load_datafile alone.  Each
// input is written to a file and read as the game reads it: the check and the
// load behind it in two halves, the file also cut in half between them; and
// the game's own reader alone, which must stand on its own since the file it
// reads by its name may have changed since the check (one pass, two, and two
// with the file cut between them).  Run by hand, tools/scripts/fuzz.sh; what it finds
// becomes a case of tests/datafiles.cpp.
//
// One fact is asserted besides the sanitizers': a file the check accepts, left
// as it is, loads with every picture.
#include "carga.h"
#include "constantes.h"
#include "imagens.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

std::string caminho;

bool gravar(const uint8_t *dados, size_t n)
{
    FILE *f = fopen(caminho.c_str(), "wb");
    if (f == NULL)
        return false;
    bool ok = fwrite(dados, 1, n, f) == n;
    return fclose(f) == 0 && ok;
}

// The first half of a load reads the pictures of even index, the second the rest.
const bool *pares()
{
    static bool ler[NUM_IMAGENS];
    for (int k = 0; k < NUM_IMAGENS; k += 2)
        ler[k] = true;
    return ler;
}

void pela_conferencia(const uint8_t *dados, size_t n, bool cortar)
{
    static int primeiras[NUM_IMAGENS];
    for (int k = 0; k < NUM_IMAGENS / 2; k++)
        primeiras[k] = 2 * k;
    char erro[MENSAGEM_MAXIMA];
    imagens_conferidas c;
    if (!conferir_imagens(caminho.c_str(), &c, erro, sizeof erro))
        return;
    DATAFILE *d = carregar_primeiras(&c, primeiras, NUM_IMAGENS / 2, erro, sizeof erro);
    if (d == NULL && !cortar) {
        fprintf(stderr, "accepted by the check, not loaded: %s\n", erro);
        abort();
    }
    if (d == NULL)
        return;
    if (cortar && !gravar(dados, n / 2))
        abort();
    d = carregar_restantes(&c, d, erro, sizeof erro);
    if (d == NULL && !cortar) {
        fprintf(stderr, "accepted by the check, its second half not loaded: %s\n", erro);
        abort();
    }
    if (d != NULL)
        unload_datafile(d);
}

void so_o_leitor(const uint8_t *dados, size_t n)
{
    DATAFILE *d = ler_datafile_plano(caminho.c_str());
    if (d != NULL)
        unload_datafile(d);
    for (bool cortar : {false, true}) {
        d = ler_datafile_plano_em_parte(caminho.c_str(), pares(), NUM_IMAGENS);
        if (d == NULL)
            continue;
        if (cortar && !gravar(dados, n / 2))
            abort();
        completar_datafile_plano(caminho.c_str(), d);
        unload_datafile(d);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
#ifdef VELMORA_WEB_ALLEGRO_H
    allegro_init();
#else
    install_allegro(SYSTEM_NONE, &errno, atexit);
#endif
    set_color_depth(32);
    // In memory where there is such a folder: every input is written there.
    const char *pasta = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    caminho = std::string(pasta) + "/velmora_fuzz_" + std::to_string((long)getpid()) + ".dat";
    atexit([] { remove(caminho.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n)
{
    if (!gravar(dados, n))
        abort();
#ifdef VELMORA_WEB_ALLEGRO_H
    unload_datafile(load_datafile(caminho.c_str()));
#endif
    so_o_leitor(dados, n);
    for (bool cortar : {false, true}) {
        if (!gravar(dados, n))
            abort();
        pela_conferencia(dados, n, cortar);
    }
    return 0;
}
