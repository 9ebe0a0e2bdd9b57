// The table in words, as a screen reader says it: cards by name, a card's
// place in its column, and the whole table.
#include "apoio.h"
#include "falas.h"

#include <string>

namespace {

// Returns the text nome_da_carta writes, after checking that its count is the text's length in
// bytes, the terminator left out.
std::string nome(int num, int naipe)
{
    char t[TAMANHO_FALA];
    int n = nome_da_carta(num, naipe, t, sizeof t);
    EXPECT_EQ(n, (int)std::string(t).size());
    return t;
}

// Ace, face cards and number cards each have their own wording; a rank outside 1 to 13 (0, 14) or
// a suit outside 1 to 4 (0, 5) gives empty text.
TEST(Falas, NomesDasCartas)
{
    const struct {
        int num, naipe;
        const char *esperado;
    } casos[] = {
        {AS, ESPADAS, "ás de espadas"},
        {2, PAUS, "2 de paus"},
        {7, COPAS, "7 de copas"},
        {10, OUROS, "10 de ouros"},
        {11, COPAS, "valete de copas"},
        {12, PAUS, "dama de paus"},
        {REI, OUROS, "rei de ouros"},
        {0, ESPADAS, ""},
        {14, ESPADAS, ""},
        {5, 0, ""},
        {5, 5, ""},
    };
    for (auto &c : casos)
        EXPECT_EQ(nome(c.num, c.naipe), c.esperado) << c.num << "/" << c.naipe;
    // The suits as the faces show them: the pictures of suit 3 and 4 are red.
    EXPECT_EQ(entrada_face(AS, COPAS), 0);
    EXPECT_EQ(entrada_face(AS, ESPADAS), 1);
}

std::string lugar(jogo *j, int coluna, int indice)
{
    char t[TAMANHO_FALA];
    int n = falar_lugar(j, coluna, indice, t, sizeof t);
    EXPECT_EQ(n, (int)std::string(t).size());
    return t;
}

// Index 0 is the top card, the last one por_coluna was given, so column 2 reads 7, then 8, then
// its two face-down cards. A face-up card also says how many face-down cards lie beneath it, in
// singular or plural. An empty column reads vazia at any index. An index past the top of a full
// column, a negative index or a column outside 0 to NUM_COLUNAS - 1 gives empty text. Columns are
// said from 1.
TEST(Falas, LugarDeUmaCarta)
{
    jogo j;
    jogo_vazio(&j);
    por_coluna(&j, 2, {fechada(4), fechada(9, OUROS), aberta(8, COPAS), aberta(7, COPAS)});
    por_coluna(&j, 0, {fechada(1), aberta(REI, PAUS)});
    por_coluna(&j, 5, {aberta(AS, ESPADAS)});
    por_coluna(&j, 9, {fechada(6), fechada(6), fechada(6), fechada(6), fechada(6), aberta(12, OUROS)});
    const struct {
        int coluna, indice;
        const char *esperado;
    } casos[] = {
        {2, 0, "coluna 3, 7 de copas, 2 cartas abaixo viradas"},
        {2, 1, "coluna 3, 8 de copas, 2 cartas abaixo viradas"},
        {2, 2, "coluna 3, carta virada, 1 carta abaixo virada"},
        {2, 3, "coluna 3, carta virada"},
        {2, 4, ""},
        {0, 0, "coluna 1, rei de paus, 1 carta abaixo virada"},
        {5, 0, "coluna 6, ás de espadas"},
        {9, 0, "coluna 10, dama de ouros, 5 cartas abaixo viradas"},
        {3, 0, "coluna 4, vazia"},
        {3, 2, "coluna 4, vazia"},
        {-1, 0, ""},
        {NUM_COLUNAS, 0, ""},
        {2, -1, ""},
    };
    for (auto &c : casos)
        EXPECT_EQ(lugar(&j, c.coluna, c.indice), c.esperado) << c.coluna << "/" << c.indice;
    liberar_jogo(&j);
}

TEST(Falas, MesaInteira)
{
    jogo j;
    jogo_vazio(&j);
    por_coluna(&j, 0, {fechada(4), fechada(9, OUROS), aberta(8, COPAS), aberta(7, COPAS)});
    por_coluna(&j, 1, {fechada(2), aberta(10, PAUS)});
    por_coluna(&j, 2, {aberta(11, ESPADAS), aberta(3, OUROS)});
    for (int k = 3; k < NUM_COLUNAS; k++)
        por_coluna(&j, k, {aberta(k)});
    // An empty list leaves column 4 as it was: the expected text still has its 4 de espadas as
    // Coluna 5.
    por_coluna(&j, 4, {});
    // Each column from the bottom up, its face-down cards counted first as one phrase, sentences
    // joined by one space.
    const std::string colunas =
        "Coluna 1: 2 cartas viradas, 8 de copas, 7 de copas. Coluna 2: 1 carta virada, 10 de paus. "
        "Coluna 3: valete de espadas, 3 de ouros. Coluna 4: 3 de espadas. Coluna 5: 4 de espadas. "
        "Coluna 6: 5 de espadas. Coluna 7: 6 de espadas. Coluna 8: 7 de espadas. Coluna 9: 8 de espadas. "
        "Coluna 10: 9 de espadas.";
    auto mesa = [&]() {
        char t[TAMANHO_FALA];
        int n = falar_mesa(&j, t, sizeof t);
        EXPECT_EQ(n, (int)std::string(t).size());
        return std::string(t);
    };
    EXPECT_EQ(mesa(), colunas + " Estoque vazio. Nenhuma sequência retirada.");

    // The stock's piles left and the runs lifted, one and more.
    push(&j.pilhas[PILHA_ESTOQUE + 4], x_do_estoque(4), Y_ESTOQUE, 0, 5, ESPADAS);
    push(&j.pilhas[PILHA_COMPLETA], x_da_completa(0), Y_COMPLETA, 1, REI, COPAS);
    // What counts is how many stock piles hold cards, not which ones, and how many completed
    // piles; one of each is said in the singular.
    EXPECT_EQ(mesa(), colunas + " Estoque: 1 monte. 1 sequência retirada.");
    push(&j.pilhas[PILHA_ESTOQUE + 3], x_do_estoque(3), Y_ESTOQUE, 0, 5, ESPADAS);
    push(&j.pilhas[PILHA_COMPLETA + 1], x_da_completa(1), Y_COMPLETA, 1, REI, ESPADAS);
    push(&j.pilhas[PILHA_COMPLETA + 2], x_da_completa(2), Y_COMPLETA, 1, REI, ESPADAS);
    EXPECT_EQ(mesa(), colunas + " Estoque: 2 montes. 3 sequências retiradas.");
    liberar_jogo(&j);

    // Every column empty.
    jogo_vazio(&j);
    std::string vazias;
    for (int k = 1; k <= NUM_COLUNAS; k++)
        vazias += (k > 1 ? " Coluna " : "Coluna ") + std::to_string(k) + ": vazia.";
    EXPECT_EQ(mesa(), vazias + " Estoque vazio. Nenhuma sequência retirada.");
    liberar_jogo(&j);
}

// Every card of the two packs face up in one column fits the room, whole.
TEST(Falas, AMesaMaiorCabe)
{
    jogo j;
    jogo_vazio(&j);
    std::vector<c_> todas;
    // Ranks run down from rei every 13 cards and the suit moves on every 13, so s = 14 is the dama
    // of suit 2.
    for (int s = 0; s < NUM_CARTAS; s++)
        todas.push_back(aberta(REI - s % NUM_POSTOS, 1 + s / NUM_POSTOS % NUM_NAIPES));
    por_coluna(&j, 0, todas);
    char t[TAMANHO_FALA];
    int n = falar_mesa(&j, t, sizeof t);
    // Fewer than TAMANHO_FALA - 1 bytes: the text was not cut short, and it still ends with its
    // last sentence.
    EXPECT_LT(n, TAMANHO_FALA - 1);
    const std::string fim = "Nenhuma sequência retirada.", tudo = t;
    ASSERT_GT(tudo.size(), fim.size());
    EXPECT_EQ(tudo.substr(tudo.size() - fim.size()), fim);
    // A room too small cuts it short, within its bytes.
    char pouco[16];
    // Sixteen bytes hold fifteen of text and the terminator, and those fifteen are the start of
    // the whole text.
    EXPECT_EQ(falar_mesa(&j, pouco, sizeof pouco), (int)sizeof pouco - 1);
    EXPECT_EQ(std::string(pouco), tudo.substr(0, sizeof pouco - 1));
    liberar_jogo(&j);

    // Never within a letter: "ás" is three bytes, its accented letter two.
    for (int tamanho = 0; tamanho <= 5; tamanho++) {
        char a[8] = "xxxxxxx";
        int usado = nome_da_carta(AS, ESPADAS, a, tamanho);
        // With 0 bytes nothing is written; with 1 or 2 only the terminator fits, since the
        // accented letter is not split; 3 bytes hold that letter, 4 the word, 5 the word and a
        // space.
        const char *esperado[] = {"xxxxxxx", "", "", "\xc3\xa1", "ás", "ás "};
        EXPECT_EQ(std::string(a, usado), std::string(esperado[tamanho]).substr(0, usado)) << tamanho << " bytes";
        // Any room at all gets a terminator, so the whole buffer reads as exactly the expected
        // text.
        if (tamanho > 0) {
            EXPECT_EQ(std::string(a), esperado[tamanho]) << tamanho << " bytes";
        }
    }
}

}  // namespace
