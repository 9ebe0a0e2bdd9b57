// Finding the game's files on this system: in the working directory only, by the
// name itself, with the missing-file message the datafile check has always given.
#include "apoio.h"
#include "plataforma/plataforma.h"
#include "imagens.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// A scratch folder of its own as the working directory, and the old one back after.
struct NumaPasta : ::testing::Test {
    std::string antes, pasta;
    void SetUp() override
    {
        char b[CAMINHO_MAXIMO];
        ASSERT_NE(getcwd(b, sizeof b), nullptr);
        antes = b;
        std::string modelo = ::testing::TempDir() + "velmora_arquivos_XXXXXX";
        std::vector<char> m(modelo.begin(), modelo.end());
        m.push_back(0);
        ASSERT_NE(mkdtemp(m.data()), nullptr);
        ASSERT_EQ(chdir(m.data()), 0);
        ASSERT_NE(getcwd(b, sizeof b), nullptr);
        pasta = b;
    }
    void TearDown() override
    {
        remove(ARQUIVO_IMAGENS);
        EXPECT_EQ(chdir(antes.c_str()), 0);
        rmdir(pasta.c_str());
    }
};

}  // namespace

TEST_F(NumaPasta, ProcuraSoNaPastaDeTrabalho)
{
    busca_arquivo b;
    procurar_arquivo(ARQUIVO_IMAGENS, &b);
    EXPECT_EQ(b.achado, 0);
    EXPECT_STREQ(b.caminho, ARQUIVO_IMAGENS);
    ASSERT_EQ(b.lugares, 1);
    EXPECT_EQ(std::string(b.lugar[0]), pasta + "/" ARQUIVO_IMAGENS);

    // Word for word what the check itself says of a missing file.
    iniciar_allegro_sem_janela();
    char texto[MENSAGEM_MAXIMA], erro[MENSAGEM_MAXIMA];
    EXPECT_EQ(carregar_imagens(ARQUIVO_IMAGENS, erro, sizeof erro), nullptr);
    EXPECT_STREQ(texto_nao_encontrado(&b, texto, sizeof texto), erro);

    FILE *f = fopen(ARQUIVO_IMAGENS, "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    procurar_arquivo(ARQUIVO_IMAGENS, &b);
    EXPECT_EQ(b.achado, 1);
    EXPECT_STREQ(b.caminho, ARQUIVO_IMAGENS) << "opened by its name, as always";
}

TEST_F(NumaPasta, NomesLongosSaoCortadosSemTransbordar)
{
    std::string longo(3 * CAMINHO_MAXIMO, 'a');
    busca_arquivo b;
    procurar_arquivo(longo.c_str(), &b);
    EXPECT_EQ(b.achado, 0);
    EXPECT_EQ(strlen(b.caminho), (size_t)CAMINHO_MAXIMO - 1);
    char pequeno[16];
    texto_nao_encontrado(&b, pequeno, sizeof pequeno);
    EXPECT_EQ(strlen(pequeno), sizeof pequeno - 1);
}
