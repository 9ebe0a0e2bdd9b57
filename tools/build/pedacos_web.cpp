// The browser's pictures, made from img.dat and img2x.dat as the desktop
// loads them (the game's own check and load): each screen's pictures, in the
// order the screens are first met (imagens_das_telas.h), packed into one piece
// of lossless WebP pictures, one after another, and the list the page reads
// them by.  Every picture is decoded again here and compared with what it was
// made from, so a piece that is not lossless is never written.
//
//   pedacos_web [--rapido] img.dat img2x.dat PASTA
//
// writes PASTA/img-1x-<screen>.bin, PASTA/img-2x-<screen>.bin and
// PASTA/lista_de_imagens.js.  The compression is libwebp's lossless level 8,
// which here comes within a few bytes of 9 in a fifth of its time; --rapido
// compresses least (the tests' own pictures): the pixels are the same, the
// pieces larger.
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "constantes.h"
#include "imagens.h"
#include "imagens_das_telas.h"

namespace {

struct imagem {
    int entrada, w, h;
    std::vector<unsigned char> rgb;
    std::vector<unsigned char> webp;
    bool ok;
};

struct pedaco {
    std::string nome;
    std::vector<int> entradas;
};

// Each screen's pictures that no screen before it draws, then those no screen draws.
std::vector<pedaco> pedacos()
{
    std::vector<pedaco> r(NUM_PEDACOS);
    for (int t = 0; t < NUM_TELAS_COM_IMAGENS; t++) {
        r[t].nome = IMAGENS_DAS_TELAS[t].nome;
        for (int i = 0; i < IMAGENS_DAS_TELAS[t].n; i++)
            if (pedaco_da_imagem(IMAGENS_DAS_TELAS[t].entradas[i]) == t)
                r[t].entradas.push_back(IMAGENS_DAS_TELAS[t].entradas[i]);
    }
    r[PEDACO_RESTO].nome = NOME_PEDACO_RESTO;
    for (int e = 0; e < NUM_IMAGENS; e++)
        if (pedaco_da_imagem(e) == PEDACO_RESTO)
            r[PEDACO_RESTO].entradas.push_back(e);
    return r;
}

bool codificar(imagem &im, int nivel)
{
    WebPConfig config;
    WebPPicture foto;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, nivel) || !WebPPictureInit(&foto))
        return false;
    config.exact = 1;
    foto.use_argb = 1;
    foto.width = im.w;
    foto.height = im.h;
    WebPMemoryWriter escrita;
    WebPMemoryWriterInit(&escrita);
    foto.writer = WebPMemoryWrite;
    foto.custom_ptr = &escrita;
    bool ok = WebPPictureImportRGB(&foto, im.rgb.data(), im.w * 3) && WebPEncode(&config, &foto);
    WebPPictureFree(&foto);
    if (ok)
        im.webp.assign(escrita.mem, escrita.mem + escrita.size);
    WebPMemoryWriterClear(&escrita);
    if (!ok)
        return false;
    // Read back: the very pixels, or nothing is written.
    int w = 0, h = 0;
    uint8_t *volta = WebPDecodeRGB(im.webp.data(), im.webp.size(), &w, &h);
    ok = volta != NULL && w == im.w && h == im.h && std::equal(im.rgb.begin(), im.rgb.end(), volta);
    WebPFree(volta);
    return ok;
}

// The pictures of a datafile, as the game loads them at 32 bits a pixel.
bool ler(const char *caminho, std::vector<imagem> &imagens)
{
    char erro[MENSAGEM_MAXIMA];
    DATAFILE *dados = carregar_imagens(caminho, erro, sizeof erro);
    if (dados == NULL) {
        fprintf(stderr, "pedacos_web: %s\n", erro);
        return false;
    }
    imagens.resize(NUM_IMAGENS);
    for (int e = 0; e < NUM_IMAGENS; e++) {
        BITMAP *b = (BITMAP *)dados[e].dat;
        imagem &im = imagens[e];
        im.entrada = e;
        im.w = b->w;
        im.h = b->h;
        im.rgb.resize((size_t)b->w * b->h * 3);
        unsigned char *p = im.rgb.data();
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int c = getpixel(b, x, y);
                *p++ = (unsigned char)getr32(c);
                *p++ = (unsigned char)getg32(c);
                *p++ = (unsigned char)getb32(c);
            }
    }
    unload_datafile(dados);
    return true;
}

bool gravar(const std::string &caminho, const std::string &texto)
{
    FILE *f = fopen(caminho.c_str(), "wb");
    if (f == NULL)
        return false;
    bool ok = fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    return fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char **argv)
{
    int nivel = 8;
    int a = 1;
    if (argc > 1 && std::string(argv[1]) == "--rapido") {
        nivel = 0;
        a = 2;
    }
    if (argc - a != 3) {
        fprintf(stderr, "uso: pedacos_web [--rapido] img.dat img2x.dat PASTA\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fprintf(stderr, "pedacos_web: Allegro nao iniciou\n");
        return 1;
    }
    set_color_depth(32);
    std::string pasta = argv[a + 2];
    mkdir(pasta.c_str(), 0755);
    std::vector<imagem> escalas[2];
    for (int s = 0; s < 2; s++)
        if (!ler(argv[a + s], escalas[s]))
            return 1;

    // Every picture of both scales, compressed side by side.
    std::vector<imagem *> todas;
    for (auto &e : escalas)
        for (auto &im : e)
            todas.push_back(&im);
    std::atomic<size_t> proxima(0);
    std::vector<std::thread> trabalhos;
    unsigned n = std::thread::hardware_concurrency();
    for (unsigned t = 0; t < (n > 0 ? n : 2); t++)
        trabalhos.emplace_back([&] {
            for (size_t i; (i = proxima++) < todas.size();)
                todas[i]->ok = codificar(*todas[i], nivel);
        });
    for (auto &t : trabalhos)
        t.join();

    // The datafile check's bounds, which the page holds a picture to before
    // it decodes one (the game checks each again as it takes it).
    std::string lista = "// The browser's pictures, made by the build from img.dat and img2x.dat\n"
                        "// (tools/build/pedacos_web.cpp): for each scale, a piece for each screen in the\n"
                        "// order they are first met (named after it), each picture [entry, start,\n"
                        "// bytes, width, height]; and the datafile check's bounds: a picture's side,\n"
                        "// and the bytes of a run's pictures together at four bytes a pixel.\n"
                        "window.VELMORA_IMAGENS = {\n  \"limites\": {\"lado\": " +
                        std::to_string(LADO_MAXIMO_IMAGEM) + ", \"juntas\": " + std::to_string(BYTES_MAXIMOS_IMAGENS) +
                        "},";
    std::vector<pedaco> ps = pedacos();
    for (int s = 0; s < 2; s++) {
        lista += (s ? ",\n  \"" : "\n  \"") + std::to_string(s + 1) + "\": [";
        for (size_t k = 0; k < ps.size(); k++) {
            std::string arquivo = "img-" + std::to_string(s + 1) + "x-" + ps[k].nome + ".bin", corpo, imagens;
            for (int e : ps[k].entradas) {
                imagem &im = escalas[s][e];
                if (!im.ok) {
                    fprintf(stderr, "pedacos_web: %s, entrada %d: nao comprimiu sem perda\n", argv[a + s], e);
                    return 1;
                }
                char item[96];
                snprintf(item, sizeof item, "%s[%d, %zu, %zu, %d, %d]", imagens.empty() ? "" : ", ", e,
                         corpo.size(), im.webp.size(), im.w, im.h);
                imagens += item;
                corpo.append(im.webp.begin(), im.webp.end());
            }
            if (!gravar(pasta + "/" + arquivo, corpo)) {
                fprintf(stderr, "pedacos_web: nao gravou %s/%s\n", pasta.c_str(), arquivo.c_str());
                return 1;
            }
            lista += (k ? ",\n    " : "\n    ") + std::string("{\"tela\": \"") + ps[k].nome + "\", \"arquivo\": \"" +
                     arquivo + "\", \"bytes\": " + std::to_string(corpo.size()) + ", \"imagens\": [" + imagens + "]}";
        }
        lista += "]";
    }
    lista += "};\n";
    if (!gravar(pasta + "/lista_de_imagens.js", lista)) {
        fprintf(stderr, "pedacos_web: nao gravou %s/lista_de_imagens.js\n", pasta.c_str());
        return 1;
    }
    return 0;
}
