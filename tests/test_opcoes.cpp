// The scale of a run: the option, the environment, the desktop's density and
// its size; and what the command line asks for besides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop.h"
#include "opcoes.h"

namespace {

// Builds argv as main would receive it, with the program name first, so the options start at
// argv[1]; args is this function's own copy, so the char pointers into its strings stay valid
// until ler_opcoes returns.
opcoes ler(std::vector<std::string> args, const char *ambiente)
{
    std::vector<char *> argv;
    args.insert(args.begin(), "velmora");
    for (std::string &a : args)
        argv.push_back(&a[0]);
    opcoes o;
    // ambiente is read as the VELMORA_ESCALA value: nullptr means unset, and the cases show that
    // an empty string is treated like unset too.
    ler_opcoes((int)argv.size(), argv.data(), ambiente, &o);
    return o;
}

// The cases read these fields as the X dpi, the GDK scale, then the desktop's width and height in
// pixels.
const desktop NORMAL = {96, 0, 1920, 1080};
const desktop DENSO_4K = {192, 0, 3840, 2160};
const desktop DENSO_PEQUENO = {192, 0, 1600, 1200};  // 2x would not fit with a panel
const desktop DENSO_144 = {144, 0, 2560, 1600};
// DPI_143 sits just under the 144 at which DENSO_144 already turns to 2.
const desktop DPI_143 = {143.9, 0, 2560, 1600};
const desktop GDK_2 = {0, 2, 2560, 1600};
// This and SO_ALTURA_CURTA each miss the 1600 x 1300 named in the help text by one pixel, one in
// width, the other in height.
const desktop GDK_2_PEQUENO = {0, 2, 1599, 1300};
const desktop SO_ALTURA_CURTA = {192, 0, 2560, 1299};

TEST(Opcoes, EscalaDaLinhaDeComandoDoAmbienteOuDoDesktop)
{
    const struct {
        const char *nome;
        std::vector<std::string> args;
        const char *ambiente;
        desktop d;
        int escala;   // 0: refused with status 2
        // Only a part of the message, which must appear somewhere in o.erro.
        const char *erro;
    } casos[] = {
        {"normal desktop", {}, nullptr, NORMAL, 1, ""},
        {"4K at 200 %", {}, nullptr, DENSO_4K, 2, ""},
        {"Xft.dpi 144", {}, nullptr, DENSO_144, 2, ""},
        {"Xft.dpi just under 144", {}, nullptr, DPI_143, 1, ""},
        {"GDK_SCALE 2", {}, nullptr, GDK_2, 2, ""},
        {"dense, desktop too small for 2x", {}, nullptr, DENSO_PEQUENO, 1, ""},
        {"GDK_SCALE 2, one pixel too narrow", {}, nullptr, GDK_2_PEQUENO, 1, ""},
        {"dense, one row too short", {}, nullptr, SO_ALTURA_CURTA, 1, ""},
        {"option 2 on a normal desktop", {"--escala", "2"}, nullptr, NORMAL, 2, ""},
        {"option 1 on a dense desktop", {"--escala=1"}, nullptr, DENSO_4K, 1, ""},
        {"environment 2", {}, "2", NORMAL, 2, ""},
        {"environment 1 on a dense desktop", {}, "1", DENSO_4K, 1, ""},
        {"empty environment", {}, "", DENSO_4K, 2, ""},
        {"the option wins over the environment", {"--escala", "1"}, "2", NORMAL, 1, ""},
        {"option 3", {"--escala", "3"}, nullptr, NORMAL, 0, "escala inválida: 3"},
        {"option 0", {"--escala=0"}, nullptr, NORMAL, 0, "escala inválida: 0"},
        {"option 2x", {"--escala", "2x"}, nullptr, NORMAL, 0, "escala inválida: 2x"},
        {"option without a value", {"--escala"}, nullptr, NORMAL, 0, "falta o valor"},
        {"environment 1.5", {}, "1.5", NORMAL, 0, "VELMORA_ESCALA inválida: 1.5"},
        {"a good option hides a bad environment", {"--escala", "2"}, "dois", NORMAL, 2, ""},
        {"unknown option", {"--tela-cheia"}, nullptr, NORMAL, 0, "opção desconhecida: --tela-cheia"},
    };
    for (auto &c : casos) {
        opcoes o = ler(c.args, c.ambiente);
        // A refused case checks only the action and the message; its desktop is never consulted.
        if (c.escala == 0) {
            EXPECT_EQ(o.acao, OPCOES_ERRO) << c.nome;
            EXPECT_NE(std::string(o.erro).find(c.erro), std::string::npos) << c.nome << ": " << o.erro;
            continue;
        }
        ASSERT_EQ(o.acao, OPCOES_JOGAR) << c.nome << ": " << o.erro;
        // The third argument 1 says the 2x pictures are present, so only the option, the
        // environment and the desktop decide.
        EXPECT_EQ(escolher_escala(o.escala, &c.d, 1), c.escala) << c.nome;
    }
    // Pins the exit status that the escala 0 column stands for.
    EXPECT_EQ(STATUS_OPCAO_INVALIDA, 2);
    // Without the 2x pictures a dense desktop stays at 1; asked for, 2 is drawn
    // (and the missing file is reported then).
    EXPECT_EQ(escolher_escala(0, &DENSO_4K, 0), 1);
    // An explicit request is kept even without the 2x pictures.
    EXPECT_EQ(escolher_escala(2, &NORMAL, 0), 2);
}

TEST(Opcoes, AjudaEVersao)
{
    EXPECT_EQ(ler({"--help"}, nullptr).acao, OPCOES_AJUDA);
    // --version sets the action even after a valid --escala.
    EXPECT_EQ(ler({"--escala", "2", "--version"}, nullptr).acao, OPCOES_VERSAO);
    // Asked for, help is given even beside a bad value.
    EXPECT_EQ(ler({"--help", "--escala", "9"}, "x").acao, OPCOES_AJUDA);
    // Exact text, trailing newline included.
    EXPECT_STREQ(TEXTO_VERSAO, "Velmora 1.0\n");
    std::string ajuda = TEXTO_AJUDA;
    // The help must name every source of the scale and the minimum desktop size for 2x.
    for (const char *deve : {"--escala 1|2", "VELMORA_ESCALA", "Xft.dpi", "GDK_SCALE", "1600 x 1300", "--version"})
        EXPECT_NE(ajuda.find(deve), std::string::npos) << deve;
}

// The desktop on Windows: the scale, and whether the program says it is aware of the DPI.
TEST(Opcoes, EscalaNoWindows)
{
    const struct {
        const char *nome;
        int pedida;
        desktop d;
        int escala, consciente;
        // Defaults to 1, so only the last two cases spell it out.
        int tem_2x = 1;
    } casos[] = {
        {"100 %", 0, {96, 0, 1920, 1080}, 1, 1},
        {"200 %", 0, {192, 0, 3840, 2160}, 2, 1},
        {"250 %", 0, {240, 0, 3840, 2400}, 2, 1},
        {"150 %: stretched by the system", 0, {144, 0, 2880, 1800}, 1, 0},
        {"125 %", 0, {120, 0, 1920, 1200}, 1, 0},
        {"200 % on a small desktop", 0, {192, 0, 1366, 768}, 1, 0},
        {"asked for 2 at 100 %", 2, {96, 0, 1920, 1080}, 2, 1},
        {"asked for 1 at 200 %", 1, {192, 0, 3840, 2160}, 1, 1},
        {"200 % without the 2x pictures: stretched", 0, {192, 0, 3840, 2160}, 1, 0, 0},
        {"asked for 2 without the 2x pictures", 2, {96, 0, 1920, 1080}, 2, 1, 0},
    };
    // By the cases, the program is aware of the DPI when the scale is asked for or the desktop can
    // take it (100 %, 200 %, 250 %); at 125 % and 150 %, on a desktop too small for 2x, or without
    // the 2x pictures, it is not, and the system stretches the window.
    for (auto &c : casos) {
        // Starts at -1, so a call that never writes consciente fails the check.
        int consciente = -1;
        EXPECT_EQ(escolher_escala_windows(c.pedida, &c.d, c.tem_2x, &consciente), c.escala) << c.nome;
        EXPECT_EQ(consciente, c.consciente) << c.nome;
    }
}

// Only a line whose key is exactly Xft.dpi counts; spaces around the colon are allowed and a
// fraction is kept, while a longer or prefixed key, a value that is not a number, empty text and a
// null pointer all give 0.
TEST(Opcoes, DpiDosRecursosDoX)
{
    const struct {
        const char *recursos;
        double dpi;
    } casos[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xft.dpi: 120.5", 120.5},
        {"Xft.dpi :96\n", 96},
        {"Xft.dpiextra:\t192\nxterm*Xft.dpi:\t192\n", 0},
        {"Xft.dpi:\tmuitos\n", 0},
        {"", 0},
        {nullptr, 0},
    };
    // Streaming a null char pointer is not allowed, so the null case prints as "(none)".
    for (auto &c : casos)
        EXPECT_DOUBLE_EQ(dpi_dos_recursos(c.recursos), c.dpi) << (c.recursos ? c.recursos : "(none)");
}

}  // namespace
