// The image datafile: refused when damaged, each fault with its own message,
// and the generated one holding every picture the game draws.
#include "apoio.h"
#include "carga.h"
#include "datafiles.h"
#include "main.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// An unpacked datafile of `n` small 32-bit bitmaps, with entry `outro` (if any)
// of another type.
std::string datafile(int n, int outro = -1)
{
    std::vector<objeto> objetos = imagens(n);
    if (outro >= 0) {
        objetos[outro].tipo = DAT_ID('D', 'A', 'T', 'A');
        objetos[outro].corpo = "dados";
    }
    return datafile(objetos);
}

struct Imagens : ::testing::Test {
    std::string caminho = arquivo_do_teste();
    void SetUp() override { iniciar_allegro_sem_janela(); }
    void TearDown() override { remove(caminho.c_str()); }
    void gravar(const std::string &conteudo) { ASSERT_TRUE(gravar_arquivo(caminho, conteudo)) << caminho; }
    // A plain datafile with every object whole, `a_mais` bytes included,
    // written a block at a time, so that huge pictures need no memory here.
    void gravar_inteiro(const std::vector<objeto> &objetos)
    {
        FILE *f = fopen(caminho.c_str(), "wb");
        ASSERT_NE(f, nullptr) << caminho;
        std::string s;
        por_32(s, F_NOPACK_MAGIC);
        por_32(s, DAT_MAGIC);
        por_32(s, objetos.size());
        static const std::string zeros(1 << 20, 0);
        for (const objeto &o : objetos) {
            s += bytes_do_objeto(o);
            fwrite(s.data(), 1, s.size(), f);
            s.clear();
            for (size_t n = o.a_mais; n > 0; n -= std::min(n, zeros.size()))
                fwrite(zeros.data(), 1, std::min(n, zeros.size()), f);
        }
        fclose(f);
    }
    // The objects in a file packed as a whole, as the library packs it.
    void gravar_comprimido(const std::vector<objeto> &objetos)
    {
        std::string c = conteudo(objetos);
        PACKFILE *f = pack_fopen(caminho.c_str(), F_WRITE_PACKED);
        ASSERT_NE(f, nullptr);
        pack_fwrite(c.data(), (long)c.size(), f);
        pack_fclose(f);
    }
    // The message for the file as it stands, or "" when it is accepted.
    std::string veredito()
    {
        char erro[256] = "";
        DATAFILE *d = carregar_imagens(caminho.c_str(), erro, sizeof erro);
        if (d) {
            unload_datafile(d);
            return "";
        }
        EXPECT_NE(std::string(erro).find(caminho), std::string::npos) << "the message names the file";
        return erro;
    }
    // The file as it stands is accepted (mensagem "") or refused with a message holding mensagem.
    void conferir(const char *nome, const char *mensagem)
    {
        std::string v = veredito();
        if (*mensagem == 0)
            EXPECT_EQ(v, "") << nome;
        else
            EXPECT_NE(v.find(mensagem), std::string::npos) << nome << ": " << v;
    }
};

TEST_F(Imagens, ArquivosDanificadosSaoRecusados)
{
    std::string real = ler("img.dat");
    ASSERT_GT(real.size(), 1000u) << "the build's img.dat";
    std::string bom = datafile(NUM_IMAGENS);
    struct {
        const char *nome;
        std::string conteudo;
        const char *mensagem;
    } casos[] = {
        {"pequeno mas completo", bom, ""},
        {"poucas entradas", datafile(10), "tem 10 entradas, sao necessarias 73"},
        {"entrada que nao e imagem", datafile(NUM_IMAGENS, 40), "a entrada 40 nao e uma imagem"},
        {"cortado no meio de uma imagem", bom.substr(0, bom.size() / 2), "truncado"},
        {"cortado logo apos o cabecalho", bom.substr(0, 8), "tem 0 entradas"},
        {"real cortado ao meio", real.substr(0, real.size() / 2), "truncado"},
        {"real cortado no cabecalho", real.substr(0, 8), "tem 0 entradas"},
        {"vazio", "", "nao e um arquivo de imagens"},
        {"texto qualquer", "isto nao e um arquivo de imagens\n", "nao e um arquivo de imagens"},
    };
    for (auto &c : casos) {
        gravar(c.conteudo);
        conferir(c.nome, c.mensagem);
    }
    remove(caminho.c_str());
    std::string ausente = veredito();
    EXPECT_NE(ausente.find("nao encontrado"), std::string::npos);
    // and says how the game is started so that it finds the file
    EXPECT_NE(ausente.find(TXT_COMO_INICIAR), std::string::npos) << ausente;
    for (auto &c : casos)
        if (*c.mensagem != 0) {
            gravar(c.conteudo);
            EXPECT_EQ(veredito().find(TXT_COMO_INICIAR), std::string::npos) << c.nome << ": only for a missing file";
        }
    remove(caminho.c_str());
}

TEST_F(Imagens, ArquivoGeradoTemTodasAsImagens)
{
    set_color_depth(32);
    char erro[256] = "";
    DATAFILE *d = carregar_imagens("img.dat", erro, sizeof erro);
    ASSERT_NE(d, nullptr) << erro;
    auto tamanho = [&](int i) { return std::make_pair(((BITMAP *)d[i].dat)->w, ((BITMAP *)d[i].dat)->h); };
    for (int i = 0; i < NUM_IMAGENS; i++) {
        ASSERT_EQ(d[i].type, DAT_BITMAP) << "entry " << i;
        // Names that sort in index order, so a re-save sorted by name keeps the order.
        char prefixo[8];
        snprintf(prefixo, sizeof prefixo, "E%02d_", i);
        EXPECT_EQ(std::string(get_datafile_property(&d[i], DAT_NAME)).rfind(prefixo, 0), 0u) << "entry " << i;
    }
    for (int i = 0; i <= IMG_VERSO; i++) {
        if (i == IMG_PAINEL)
            continue;
        ASSERT_EQ(tamanho(i), std::make_pair(60, 85)) << "entry " << i;
        BITMAP *b = (BITMAP *)d[i].dat;
        for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 84}, {59, 84}})
            EXPECT_EQ(getpixel(b, x, y), bitmap_mask_color(b)) << "corner of entry " << i;
        EXPECT_NE(getpixel(b, 30, 42), bitmap_mask_color(b));
    }
    for (int i : {IMG_FUNDO, IMG_GANHOU, IMG_PERDEU})
        EXPECT_EQ(tamanho(i), std::make_pair(800, 600)) << "entry " << i;
    // Each picture fits the place it is drawn at and the rectangle it answers in.
    auto [pw, ph] = tamanho(IMG_PAINEL);
    EXPECT_GE(15 + pw, 230);
    EXPECT_LT(15 + pw, 245);
    EXPECT_GE(500 + ph, 574);
    EXPECT_LE(500 + ph, 600);
    for (int i : {IMG_JOGAR, IMG_JOGAR_PRESS, IMG_SAIR, IMG_SAIR_PRESS, IMG_VOLTAR, IMG_VOLTAR_PRESS})
        EXPECT_TRUE(tamanho(i).first <= 161 && tamanho(i).second <= 46) << "entry " << i;
    for (int i : {IMG_DIFICIL, IMG_DIFICIL_PRESS, IMG_MEDIO, IMG_MEDIO_PRESS, IMG_FACIL, IMG_FACIL_PRESS})
        EXPECT_TRUE(tamanho(i).first <= 161 && tamanho(i).second <= 90) << "entry " << i;
    EXPECT_TRUE(tamanho(IMG_LOGO).first <= 800 && tamanho(IMG_LOGO).second <= 200);
    EXPECT_TRUE(tamanho(IMG_TITULO_NIVEL).first <= 800 && tamanho(IMG_TITULO_NIVEL).second <= 80);
    // A pressed image differs from the normal one.
    for (int i : {IMG_DIFICIL_PRESS, IMG_FACIL_PRESS, IMG_MEDIO_PRESS, IMG_JOGAR_PRESS, IMG_SAIR_PRESS,
                  IMG_VOLTAR_PRESS}) {
        BITMAP *a = (BITMAP *)d[i].dat, *b = (BITMAP *)d[i + 1].dat;
        int diferentes = 0;
        for (int y = 0; y < a->h && y < b->h; y++)
            for (int x = 0; x < a->w && x < b->w; x++)
                diferentes += getpixel(a, x, y) != getpixel(b, x, y);
        EXPECT_GT(diferentes, a->w * a->h / 10) << "entry " << i;
    }
    unload_datafile(d);
}


// What the library's loader cannot survive, and what it can.
TEST_F(Imagens, ArquivosEstranhosOuEnormes)
{
    auto com = [](int entrada, objeto o) {
        std::vector<objeto> v = imagens(NUM_IMAGENS + 1);
        v[entrada] = o;
        return v;
    };
    auto img = [](std::string corpo) {
        objeto o;
        o.corpo = corpo;
        return o;
    };
    auto prop = [](uint32_t tipo, int32_t tamanho, std::string valor) {
        objeto o;
        o.propriedades = {{tipo, tamanho, valor}};
        return o;
    };
    auto outro_tipo = [](uint32_t tipo, std::string corpo) {
        objeto o;
        o.tipo = tipo;
        o.corpo = corpo;
        return o;
    };
    // A chunk not packed whose size in the file is not its size unpacked: the
    // library reads it by the latter, and so do the check and the loader.
    auto no_arquivo = [](int32_t tamanho) {
        objeto o;
        o.no_arquivo = tamanho;
        return o;
    };
    const uint32_t NOME = DAT_ID('N', 'A', 'M', 'E');
    auto props = [&](int n) {
        objeto o;
        o.propriedades.assign(n, {NOME, 0, ""});
        return o;
    };
    // The pictures, then objects of these sizes.
    auto depois_das_imagens = [&](std::vector<int> tamanhos) {
        std::vector<objeto> v = imagens(NUM_IMAGENS);
        for (int t : tamanhos)
            v.push_back(outro_tipo(DAT_ID('i', 'n', 'f', 'o'), std::string(t, 'x')));
        return v;
    };
    // A picture whose chunk states all its pixels, none of them stored.
    auto declarada = [](int bits, int w, int h) {
        objeto o;
        o.corpo = imagem(bits, w, h, 0);
        o.a_mais = (size_t)w * h * (bits == -32 ? 4 : bits == 8 ? 1 : 3);
        return o;
    };
    // A sound of four 8-bit samples at 22050 Hz, as the library stores one.
    std::string amostra;
    por_16(amostra, 8);
    por_16(amostra, 22050);
    por_32(amostra, 4);
    amostra += "abcd";
    std::vector<objeto> bom = imagens(NUM_IMAGENS);
    std::vector<objeto> com_info = bom;
    com_info.push_back(outro_tipo(DAT_ID('i', 'n', 'f', 'o'), "For internal use"));
    struct {
        const char *nome;
        std::vector<objeto> objetos;
        bool comprimido;
        const char *mensagem;  // "" when accepted
    } casos[] = {
        // Sizes the loader computes in an int: they wrap, and the heap is overwritten.
        {"8 bits, 65535 x 16385", com(5, img(imagem(8, 65535, 16385, 0))), false, "a entrada 5 e uma imagem grande demais"},
        {"8 bits, 32768 x 16384", com(5, img(imagem(8, 32768, 16384, 0))), false, "a entrada 5 e uma imagem grande demais"},
        {"largura 4097", com(7, img(imagem(32, 4097, 1))), false, "a entrada 7 e uma imagem grande demais"},
        {"altura 4097", com(7, img(imagem(8, 1, 4097))), false, "a entrada 7 e uma imagem grande demais"},
        {"4096 x 4096 sem os pixels", com(7, img(imagem(-32, 4096, 4096, 0))), false, "arquivo truncado na entrada 7"},
        {"pixels a mais", com(7, img(imagem(32, 4, 3) + "xx")), false, "a entrada 7 e uma imagem danificada"},
        {"tamanho no arquivo maior que o desempacotado", com(7, no_arquivo(1000)), false, ""},
        {"tamanho no arquivo menor que o desempacotado", com(7, no_arquivo(7)), false, ""},
        {"largura 0", com(7, img(imagem(32, 0, 3))), false, "a entrada 7 e uma imagem danificada"},
        {"altura 0", com(7, img(imagem(8, 4, 0))), false, "a entrada 7 e uma imagem danificada"},
        {"12 bits, uma profundidade que a biblioteca nao tem", com(7, img(imagem(12, 4, 3))), false, "a entrada 7 e uma imagem danificada"},
        // 32 bits with alpha store four bytes a pixel, the others three.
        {"32 bits com alfa", com(7, img(imagem(-32, 4, 3))), false, ""},
        {"32 bits com alfa, um byte a menos", com(7, img(imagem(-32, 4, 3, 47))), false, "arquivo truncado na entrada 7"},
        // A sample reaching the library's loader is freed twice; a nested datafile is loaded whole.
        {"amostra entre as imagens", com(10, outro_tipo(DAT_SAMPLE, amostra)), false, "a entrada 10 nao e uma imagem"},
        {"datafile dentro, entre as imagens", com(20, outro_tipo(DAT_FILE, std::string(40, 'x'))), false, "a entrada 20 nao e uma imagem"},
        {"amostra depois das imagens", com(73, outro_tipo(DAT_SAMPLE, amostra)), false, "a entrada 73 e de um tipo que o jogo nao aceita"},
        {"datafile dentro, depois das imagens", com(73, outro_tipo(DAT_FILE, std::string(40, 'x'))), false, "a entrada 73 e de um tipo que o jogo nao aceita"},
        // Names of four characters from ' ' to '~': both ends of each name, both ends of the range.
        {"propriedade que comeca em 0x1f", com(3, prop(DAT_ID(0x1f, 'A', 'M', 'E'), 3, "img")), false, "a entrada 3 tem uma propriedade danificada"},
        {"propriedade que acaba em 0x7f", com(3, prop(DAT_ID('N', 'A', 'M', 0x7f), 3, "img")), false, "a entrada 3 tem uma propriedade danificada"},
        {"propriedade ' AM~'", com(3, prop(DAT_ID(' ', 'A', 'M', '~'), 3, "img")), false, ""},
        {"tipo que comeca em 0x1f", com(73, outro_tipo(DAT_ID(0x1f, 'n', 'f', 'o'), "x")), false, "a entrada 73 esta danificada"},
        {"tipo que acaba em 0x7f", com(73, outro_tipo(DAT_ID('i', 'n', 'f', 0x7f), "x")), false, "a entrada 73 esta danificada"},
        {"tipo ' nf~'", com(73, outro_tipo(DAT_ID(' ', 'n', 'f', '~'), "x")), false, ""},
        // Properties: a huge one would take the packed reader ages to skip.
        {"propriedade enorme, comprimido", com(3, prop(NOME, 0x7fffffff, "img")), true, "a entrada 3 tem uma propriedade danificada"},
        {"propriedade negativa", com(3, prop(NOME, -5, "img")), false, "a entrada 3 tem uma propriedade danificada"},
        {"propriedade do tipo DAT_END", com(3, prop((uint32_t)DAT_END, 3, "img")), false, "a entrada 3 tem uma propriedade danificada"},
        {"propriedade de nome estranho", com(3, prop(0x4e410a45, 3, "img")), false, "a entrada 3 tem uma propriedade danificada"},
        {"propriedade de 64 KB", com(3, prop(NOME, 65536, std::string(65536, 'x'))), false, ""},
        {"propriedade de 64 KB + 1", com(3, prop(NOME, 65537, std::string(65537, 'x'))), false, "propriedade danificada"},
        // The loader's time grows with the square of an object's properties.
        {"64 propriedades", com(3, props(64)), false, ""},
        {"65 propriedades", com(3, props(65)), false, "a entrada 3 tem propriedades demais"},
        {"65 propriedades, comprimido", com(3, props(65)), true, "a entrada 3 tem propriedades demais"},
        // After the pictures: any object the loader reads as plain data, bounded like the rest.
        {"objeto de informacao depois das imagens", com_info, false, ""},
        {"o mesmo, comprimido", com_info, true, ""},
        {"72 imagens e um objeto de informacao", std::vector<objeto>(com_info.begin() + 1, com_info.end()), false, "a entrada 72 nao e uma imagem"},
        {"fonte depois das imagens", com(73, outro_tipo(DAT_FONT, "xx")), false, "a entrada 73 e de um tipo que o jogo nao aceita"},
        {"imagem enorme depois das imagens", com(73, img(imagem(8, 65535, 16385, 0))), false, "a entrada 73 e uma imagem grande demais"},
        // The loader loads everything after the pictures too: 64 KB of it in all.
        {"60000 bytes depois das imagens", com(73, outro_tipo(DAT_ID('i', 'n', 'f', 'o'), std::string(60000, 'x'))), false, ""},
        {"duas vezes 40000 bytes depois das imagens", depois_das_imagens({40000, 40000}), false, "ha dados demais depois das imagens, na entrada 74"},
        {"o mesmo, comprimido", depois_das_imagens({40000, 40000}), true, "ha dados demais depois das imagens, na entrada 74"},
        {"propriedade de 64 KB depois das imagens", com(73, prop(NOME, 65536, std::string(65536, 'x'))), false, "ha dados demais depois das imagens, na entrada 73"},
        {"4096 x 4096 depois das imagens, sem os pixels", com(73, declarada(-32, 4096, 4096)), false, "ha dados demais depois das imagens, na entrada 73"},
        {"72 entradas", imagens(NUM_IMAGENS - 1), false, "tem 72 entradas, sao necessarias 73"},
        {"comprimido inteiro", bom, true, ""},
    };
    for (auto &c : casos) {
        if (c.comprimido)
            gravar_comprimido(c.objetos);
        else
            gravar(datafile(c.objetos));
        conferir(c.nome, c.mensagem);
    }
    // Cut after the pictures, in the object that follows them.
    std::string inteiro = datafile(com_info);
    gravar(inteiro.substr(0, inteiro.size() - 4));
    EXPECT_NE(veredito().find("arquivo truncado na entrada 73"), std::string::npos);
}

// Pictures whose pixels are on disk: the largest one allowed, 4096 x 4096 at 32
// bits with alpha, loads whole; pictures that together would take more than
// 128 MB loaded are refused at the one that passes it, before its pixels are read.
TEST_F(Imagens, ImagensGrandesEmDisco)
{
    set_color_depth(32);
    std::vector<objeto> objetos = imagens(NUM_IMAGENS);
    objetos[7].corpo = imagem(-32, 4096, 4096, 0);
    objetos[7].a_mais = (size_t)4096 * 4096 * 4;
    gravar_inteiro(objetos);
    char erro[256] = "";
    DATAFILE *d = carregar_imagens(caminho.c_str(), erro, sizeof erro);
    ASSERT_NE(d, nullptr) << erro;
    BITMAP *b = (BITMAP *)d[7].dat;
    EXPECT_EQ(std::make_pair(b->w, b->h), std::make_pair(4096, 4096));
    unload_datafile(d);

    // 8 bits a pixel on disk, 32 once loaded: entry 3 stores its 16 MB, 64 MB loaded.
    objetos = imagens(NUM_IMAGENS);
    objetos[3].corpo = imagem(8, 4096, 4096, 0);
    objetos[3].a_mais = (size_t)4096 * 4096;
    // With it, 4096 rows at entry 5 pass 128 MB, 4095 do not (and then its
    // missing pixels are found): the small pictures add only 48 bytes each.
    const struct {
        int altura;
        const char *mensagem;
    } casos[] = {
        {4096, "as imagens juntas passam do tamanho permitido na entrada 5"},
        {4095, "arquivo truncado na entrada 5"},
    };
    for (auto &c : casos) {
        objetos[5].corpo = imagem(8, 4096, c.altura, 0);
        gravar_inteiro(objetos);
        conferir(c.mensagem, c.mensagem);
    }
}

// The library's loader opens the file by its name again after the check: a file
// changed or put in its place meanwhile is refused, not loaded unchecked.
TEST_F(Imagens, ArquivoTrocadoDepoisDaConferencia)
{
    const std::string um = datafile(NUM_IMAGENS), outro = datafile(NUM_IMAGENS + 1);
    std::string mesmo_tamanho = um;
    mesmo_tamanho[mesmo_tamanho.size() - 1] ^= 1;  // one pixel byte of the last picture
    // The file's change time moved by `ns` nanoseconds from what it was at `antes`.
    auto mudar_hora = [this](const struct stat &antes, long ns) {
        struct timespec t[2] = {antes.st_atim, antes.st_mtim};
        t[1].tv_sec += (t[1].tv_nsec + ns) / 1000000000;
        t[1].tv_nsec = (t[1].tv_nsec + ns) % 1000000000;
        return utimensat(AT_FDCWD, caminho.c_str(), t, 0) == 0;
    };
    const struct {
        const char *nome;
        bool aceito;
        std::function<void(const struct stat &antes)> mudar;
    } casos[] = {
        {"nada muda", true, [](const struct stat &) {}},
        {"regravado com outro tamanho", false, [&](const struct stat &) { gravar(outro); }},
        {"regravado do mesmo tamanho um segundo depois", false,
         [&](const struct stat &antes) {
             gravar(mesmo_tamanho);
             ASSERT_TRUE(mudar_hora(antes, 1000000000));
         }},
        {"regravado do mesmo tamanho no mesmo segundo", false,
         [&](const struct stat &antes) {
             gravar(mesmo_tamanho);
             ASSERT_TRUE(mudar_hora(antes, 1));
         }},
        {"outro arquivo em seu lugar, do mesmo tamanho e da mesma hora", false,
         [&](const struct stat &antes) {
             std::string novo = caminho + ".novo";
             FILE *f = fopen(novo.c_str(), "wb");
             ASSERT_NE(f, nullptr);
             fwrite(mesmo_tamanho.data(), 1, mesmo_tamanho.size(), f);
             fclose(f);
             ASSERT_EQ(rename(novo.c_str(), caminho.c_str()), 0);
             ASSERT_TRUE(mudar_hora(antes, 0));
         }},
    };
    for (auto &c : casos) {
        gravar(um);
        struct stat antes;
        ASSERT_EQ(stat(caminho.c_str(), &antes), 0);
        char erro[256] = "";
        imagens_conferidas conferidas;
        ASSERT_EQ(conferir_imagens(caminho.c_str(), &conferidas, erro, sizeof erro), 1) << c.nome << ": " << erro;
        c.mudar(antes);
        DATAFILE *d = carregar_conferidas(&conferidas, erro, sizeof erro);
        if (c.aceito) {
            EXPECT_NE(d, nullptr) << c.nome << ": " << erro;
        } else {
            EXPECT_EQ(d, nullptr) << c.nome;
            EXPECT_NE(std::string(erro).find("o arquivo de imagens mudou enquanto era carregado"), std::string::npos)
                << c.nome << ": " << erro;
        }
        if (d)
            unload_datafile(d);
    }
}

// The library's own datafile tool, re-saving the game's file plain or packed
// and sorting the objects by name, keeps every picture at its index.
TEST_F(Imagens, RegravadoPeloDatTemAsMesmasImagens)
{
    set_color_depth(32);
    char erro[256] = "";
    DATAFILE *original = carregar_imagens("img.dat", erro, sizeof erro);
    ASSERT_NE(original, nullptr) << erro;
    std::string real = ler("img.dat");
    for (const char *compressao : {"-c0", "-c2"}) {
        gravar(real);
        std::string comando = std::string("dat ") + compressao + " '" + caminho + "' >/dev/null";
        ASSERT_EQ(system(comando.c_str()), 0) << comando;
        std::string bak = caminho.substr(0, caminho.size() - 3) + "bak";
        remove(bak.c_str());
        DATAFILE *d = carregar_imagens(caminho.c_str(), erro, sizeof erro);
        ASSERT_NE(d, nullptr) << compressao << ": " << erro;
        for (int i = 0; i < NUM_IMAGENS; i++) {
            BITMAP *a = (BITMAP *)original[i].dat, *b = (BITMAP *)d[i].dat;
            ASSERT_EQ(std::make_pair(a->w, a->h), std::make_pair(b->w, b->h)) << compressao << " entry " << i;
            int diferentes = 0;
            for (int y = 0; y < a->h; y++)
                for (int x = 0; x < a->w; x++)
                    diferentes += getpixel(a, x, y) != getpixel(b, x, y);
            EXPECT_EQ(diferentes, 0) << compressao << " entry " << i;
        }
        unload_datafile(d);
    }
    unload_datafile(original);
}

// The game's own reader gives what the library's loader gives: every object,
// its type, size and properties, and every pixel, at each depth the game may
// run at; the file re-saved by dat (plain, with its info object) as well.
TEST_F(Imagens, LeitorProprioDaOQueABibliotecaDa)
{
    std::string real = ler("img.dat");
    gravar(real);
    std::string comando = "dat -c0 '" + caminho + "' >/dev/null";
    ASSERT_EQ(system(comando.c_str()), 0) << comando;
    remove((caminho.substr(0, caminho.size() - 3) + "bak").c_str());
    for (const std::string &arquivo : {std::string("img.dat"), caminho}) {
        imagens_conferidas c;
        char erro[256] = "";
        ASSERT_TRUE(conferir_imagens(arquivo.c_str(), &c, erro, sizeof erro)) << erro;
        EXPECT_TRUE(c.do_jogo) << arquivo << ": read by the game's own reader";
        pack_fclose(c.arquivo);
        for (int bits : {32, 24, 16, 15}) {
            set_color_depth(bits);
            DATAFILE *nosso = ler_datafile_plano(arquivo.c_str()), *dela = load_datafile(arquivo.c_str());
            ASSERT_NE(nosso, nullptr) << arquivo << " at " << bits;
            ASSERT_NE(dela, nullptr);
            int i = 0;
            for (; dela[i].type != DAT_END; i++) {
                ASSERT_EQ(nosso[i].type, dela[i].type) << arquivo << " entry " << i;
                EXPECT_EQ(nosso[i].size, dela[i].size) << "entry " << i;
                for (int p = 0; dela[i].prop != NULL && dela[i].prop[p].type != DAT_END; p++) {
                    ASSERT_NE(nosso[i].prop, nullptr) << "entry " << i;
                    EXPECT_EQ(nosso[i].prop[p].type, dela[i].prop[p].type);
                    EXPECT_STREQ(nosso[i].prop[p].dat, dela[i].prop[p].dat);
                }
                if (dela[i].type != DAT_BITMAP) {
                    EXPECT_EQ(memcmp(nosso[i].dat, dela[i].dat, dela[i].size), 0) << "entry " << i;
                    continue;
                }
                BITMAP *a = (BITMAP *)nosso[i].dat, *b = (BITMAP *)dela[i].dat;
                ASSERT_EQ(bitmap_color_depth(a), bitmap_color_depth(b)) << "entry " << i << " at " << bits;
                ASSERT_EQ(std::make_pair(a->w, a->h), std::make_pair(b->w, b->h)) << "entry " << i;
                int diferentes = 0;
                for (int y = 0; y < a->h; y++)
                    diferentes += memcmp(a->line[y], b->line[y], (size_t)a->w * ((bits + 7) / 8)) != 0;
                EXPECT_EQ(diferentes, 0) << arquivo << " entry " << i << " at " << bits << ": rows that differ";
            }
            EXPECT_EQ(nosso[i].type, DAT_END) << arquivo << ": as many objects";
            unload_datafile(nosso);
            unload_datafile(dela);
        }
    }
    set_color_depth(32);
    // A file cut short is not read past its end, and nothing read is kept.
    gravar(real.substr(0, real.size() / 3));
    EXPECT_EQ(ler_datafile_plano(caminho.c_str()), nullptr);
}

// The load in two halves, as the game starts: the pictures of the first frame,
// then the rest, gives what the load in one go gives, for the game's own file
// and for one re-saved by dat with its info object; after the first half only
// the pictures asked for have their pixels.  A file changed between the two
// halves is refused, and nothing read is kept.
TEST_F(Imagens, CargaEmDuasVezes)
{
    set_color_depth(32);
    std::string real = ler("img.dat");
    gravar(real);
    std::string comando = "dat -c0 '" + caminho + "' >/dev/null";
    ASSERT_EQ(system(comando.c_str()), 0) << comando;
    remove((caminho.substr(0, caminho.size() - 3) + "bak").c_str());
    const int primeiras[] = {IMG_FUNDO, IMG_LOGO, IMG_JOGAR};
    char erro[256] = "";
    for (const std::string &arquivo : {std::string("img.dat"), caminho}) {
        DATAFILE *inteiro = carregar_imagens(arquivo.c_str(), erro, sizeof erro);
        ASSERT_NE(inteiro, nullptr) << erro;
        imagens_conferidas c;
        ASSERT_TRUE(conferir_imagens(arquivo.c_str(), &c, erro, sizeof erro)) << erro;
        DATAFILE *d = carregar_primeiras(&c, primeiras, 3, erro, sizeof erro);
        ASSERT_NE(d, nullptr) << arquivo << ": " << erro;
        for (int i = 0; i < NUM_IMAGENS; i++) {
            bool pedida = i == IMG_FUNDO || i == IMG_LOGO || i == IMG_JOGAR;
            EXPECT_EQ(d[i].dat != NULL, pedida) << arquivo << " entry " << i;
            EXPECT_EQ(d[i].type, DAT_BITMAP) << arquivo << " entry " << i;
        }
        d = carregar_restantes(&c, d, erro, sizeof erro);
        ASSERT_NE(d, nullptr) << arquivo << ": " << erro;
        EXPECT_EQ(c.arquivo, nullptr) << "the check's file let go";
        int i = 0;
        for (; inteiro[i].type != DAT_END; i++) {
            ASSERT_EQ(d[i].type, inteiro[i].type) << arquivo << " entry " << i;
            ASSERT_NE(d[i].dat, nullptr) << arquivo << " entry " << i;
            EXPECT_EQ(d[i].size, inteiro[i].size) << "entry " << i;
            if (inteiro[i].type != DAT_BITMAP) {
                EXPECT_EQ(memcmp(d[i].dat, inteiro[i].dat, inteiro[i].size), 0) << "entry " << i;
                continue;
            }
            BITMAP *a = (BITMAP *)d[i].dat, *b = (BITMAP *)inteiro[i].dat;
            ASSERT_EQ(std::make_pair(a->w, a->h), std::make_pair(b->w, b->h)) << "entry " << i;
            int diferentes = 0;
            for (int y = 0; y < a->h; y++)
                diferentes += memcmp(a->line[y], b->line[y], (size_t)a->w * 4) != 0;
            EXPECT_EQ(diferentes, 0) << arquivo << " entry " << i << ": rows that differ";
        }
        EXPECT_EQ(d[i].type, DAT_END) << arquivo << ": as many objects";
        unload_datafile(d);
        unload_datafile(inteiro);
    }

    // Written again between the halves, a second later.
    gravar(real);
    imagens_conferidas c;
    ASSERT_TRUE(conferir_imagens(caminho.c_str(), &c, erro, sizeof erro)) << erro;
    DATAFILE *d = carregar_primeiras(&c, primeiras, 3, erro, sizeof erro);
    ASSERT_NE(d, nullptr) << erro;
    struct stat antes;
    ASSERT_EQ(stat(caminho.c_str(), &antes), 0);
    gravar(real);
    struct timespec t[2] = {antes.st_atim, antes.st_mtim};
    t[1].tv_sec += 1;
    ASSERT_EQ(utimensat(AT_FDCWD, caminho.c_str(), t, 0), 0);
    EXPECT_EQ(carregar_restantes(&c, d, erro, sizeof erro), nullptr);
    EXPECT_NE(std::string(erro).find("o arquivo de imagens mudou enquanto era carregado"), std::string::npos) << erro;
    EXPECT_EQ(c.arquivo, nullptr);
}

}  // namespace
