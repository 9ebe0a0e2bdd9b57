// The game's record in bytes and back: every table of every level comes back
// the same, card for card and place for place; bytes that are damaged, cut,
// of another version, or that tell of a game play cannot reach, give none.
// And the game kept through the platform: at every change, never twice the
// same, nothing for a game over, and nothing kept of a record that does not
// read back.
#include "apoio.h"
#include "guarda.h"
#include "registro.h"
#include "telas.h"

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> bytes;

// A table of the level's two packs laid out as asked: `runs` completed piles,
// `deals` full stock piles (the last ones, as play leaves them), and the rest
// over the columns, column k taking tamanhos[k] cards (the last column what is
// left), the lowest fechadas[k] of them face down.
struct Mesa {
    std::string nome;
    int nivel, deals, runs;
    std::vector<int> tamanhos, fechadas;
    int efetuadas, mensagem;
};

void montar(jogo *j, const Mesa &m)
{
    jogo_vazio(j, m.nivel);
    std::vector<c_> pacote;
    for (int s = 0; s < NUM_CARTAS; s++)
        pacote.push_back({posto_do_slot(s), determina_naipe(s, m.nivel), 0});
    for (int r = 0; r < m.runs; r++) {
        // One card of each rank of one suit that has them all still, ace first.
        for (int naipe = 1; naipe <= NUM_NAIPES; naipe++) {
            std::vector<size_t> achadas;
            for (int posto = AS; posto <= REI; posto++)
                for (size_t i = 0; i < pacote.size(); i++)
                    if (pacote[i].num == posto && pacote[i].naipe == naipe) {
                        achadas.push_back(i);
                        break;
                    }
            if (achadas.size() != NUM_POSTOS)
                continue;
            for (size_t i : achadas)
                push(&j->pilhas[PILHA_COMPLETA + r], x_da_completa(r), Y_COMPLETA, 1, pacote[i].num, naipe);
            for (size_t k = achadas.size(); k-- > 0;)
                pacote.erase(pacote.begin() + achadas[k]);
            break;
        }
    }
    ASSERT_GE((int)pacote.size(), CARTAS_POR_ESTOQUE * m.deals) << m.nome;
    for (int k = NUM_ESTOQUES - m.deals; k < NUM_ESTOQUES; k++)
        for (int i = 0; i < CARTAS_POR_ESTOQUE; i++) {
            push(&j->pilhas[PILHA_ESTOQUE + k], x_do_estoque(k), Y_ESTOQUE, 0, pacote.back().num,
                 pacote.back().naipe);
            pacote.pop_back();
        }
    for (int k = 0; k < NUM_COLUNAS; k++) {
        int n = k + 1 < NUM_COLUNAS ? m.tamanhos[k] : (int)pacote.size();
        ASSERT_LE(n, (int)pacote.size()) << m.nome << ": more cards asked for than there are";
        std::vector<c_> coluna;
        for (int i = 0; i < n; i++) {
            c_ c = pacote.back();
            pacote.pop_back();
            c.face = i >= m.fechadas[k];
            coluna.push_back(c);
        }
        por_coluna(j, k, coluna);
    }
    j->efetuadas = m.efetuadas;
    j->cumulativa = CUMULATIVA_INICIAL - m.efetuadas + BONUS_SEQUENCIA * m.runs;
    j->mensagem = m.mensagem;
}

bytes escrever(const jogo *j)
{
    bytes b(TAMANHO_REGISTRO);
    b.resize(escrever_registro(j, b.data()));
    return b;
}

// Everything a frame and the rules read from the record, pile by pile.
std::vector<std::string> descrever_jogo(jogo *j)
{
    std::vector<std::string> r;
    for (int i = 0; i < NUM_PILHAS; i++) {
        r.push_back("pile " + std::to_string(i));
        for (const std::string &c : descrever(&j->pilhas[i]))
            r.push_back(c);
    }
    r.push_back("level " + std::to_string(j->nivel) + ", points " + std::to_string(j->cumulativa) + ", moves " +
                std::to_string(j->efetuadas) + ", message " + std::to_string(j->mensagem) + ", outcome " +
                std::to_string(j->resultado));
    return r;
}

// The check at the end of the bytes made good again, after a change before it.
void selar(bytes &b)
{
    uLong c = crc32(0L, b.data(), (uInt)(b.size() - 4));
    for (int k = 0; k < 4; k++)
        b[b.size() - 4 + k] = (uint8_t)(c >> (8 * k));
}

// Tables of every level, every number of deals left and of runs lifted, and
// column shapes from empty to holding every card left.
std::vector<Mesa> mesas()
{
    std::vector<Mesa> r = {
        {"a deal's shape", NIVEL_DIFICIL, 5, 0, {6, 6, 6, 6, 5, 5, 5, 5, 5}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0,
         MSG_NENHUMA},
        // No more than twelve face up in the last, which would be a whole run of the pack's first suit.
        {"columns of 0 to 7 cards, one of 10 and one of 16", NIVEL_MEDIO, 5, 0, {0, 1, 2, 3, 4, 5, 6, 7, 10},
         {0, 0, 1, 2, 3, 4, 4, 4, 4, 4}, 14, MSG_COLUNA_VAZIA},
        {"every card in one column", NIVEL_FACIL, 0, 0, {104, 0, 0, 0, 0, 0, 0, 0, 0},
         {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 120, MSG_SEM_CARTAS},
        {"seven runs lifted, the last one's cards in one column", NIVEL_DIFICIL, 0, 7, {13, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 593, MSG_EFETUADA},
        {"every column empty but the last", NIVEL_MEDIO, 2, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, 400, MSG_NAO_EFETUADA},
    };
    for (int nivel = NIVEL_DIFICIL; nivel <= NIVEL_FACIL; nivel++)
        for (int deals = 0; deals <= NUM_ESTOQUES; deals++)
            for (int runs : {0, 1, 4, 7}) {
                int resto = NUM_CARTAS - CARTAS_POR_ESTOQUE * deals - NUM_POSTOS * runs;
                if (resto < 0)
                    continue;
                Mesa m{"level " + std::to_string(nivel) + ", " + std::to_string(deals) + " deals, " +
                           std::to_string(runs) + " runs",
                       nivel, deals, runs, {}, {}, 40 + 7 * runs + deals, MSG_DADAS};
                for (int k = 0; k < NUM_COLUNAS; k++) {
                    // Shared out, but column 3's share goes to column 4.
                    auto parte = [&](int c) { return resto * (c + 1) / NUM_COLUNAS - resto * c / NUM_COLUNAS; };
                    int n = k == 3 ? 0 : k == 4 ? parte(3) + parte(4) : parte(k);
                    m.tamanhos.push_back(n);
                    m.fechadas.push_back(std::min(n / 2, 4));
                }
                m.tamanhos.pop_back();
                m.mensagem = deals == 0 ? MSG_SEM_CARTAS : MSG_COLUNA_VAZIA;
                r.push_back(m);
            }
    return r;
}

TEST(Registro, IdaEVoltaDeTodaMesa)
{
    for (const Mesa &m : mesas()) {
        jogo j, lido;
        montar(&j, m);
        bytes b = escrever(&j);
        ASSERT_EQ(b.size(), (size_t)TAMANHO_REGISTRO) << m.nome;
        ASSERT_EQ(ler_registro(b.data(), (int)b.size(), &lido), 1) << m.nome;
        EXPECT_EQ(descrever_jogo(&lido), descrever_jogo(&j)) << m.nome;
        EXPECT_EQ(escrever(&lido), b) << m.nome;
        liberar_jogo(&j);
        liberar_jogo(&lido);
    }
}

TEST(Registro, CartasNaMaoVoltamAoLugar)
{
    jogo j;
    jogo_vazio(&j);
    por_coluna(&j, 0, {fechada(3), aberta(9), aberta(8), aberta(7)});
    por_coluna(&j, 4, {aberta(5, COPAS)});
    const bytes antes = escrever(&j);
    // One, two and three cards of column 0's run, and column 4's one card.
    const int pegas[][3] = {{0, 100, 1}, {0, 60, 2}, {0, 30, 3}, {4, 20, 1}};
    for (auto &p : pegas) {
        ASSERT_EQ(pegar_cartas(&j, p[0], p[1]), p[2]);
        EXPECT_EQ(escrever(&j), antes) << p[2] << " cards of column " << p[0] << " in the hand";
        devolver_mao(&j);
    }
    liberar_jogo(&j);
}

// A valid table, changed: what the change makes of it.
struct Estrago {
    const char *nome;
    std::function<void(jogo *)> mudar;
};

void trocar_topo(pilha *p, int face, int num, int naipe)
{
    int x = top_x(p), y = top_y(p);
    pop(p);
    push(p, x, y, face, num, naipe);
}

// A card moved from the top of one pile onto another, keeping what it is.
void passar(jogo *j, int de, int para, int face)
{
    pilha *o = &j->pilhas[de], *d = &j->pilhas[para];
    int num = top_num(o), naipe = top_naipe(o);
    pop(o);
    push(d, top_x(d), top_y(d), face, num, naipe);
}

TEST(Registro, MesasImpossiveisRecusadas)
{
    // Medium: two suits, four of each card; two deals left, two runs lifted.
    const Mesa base{"base", NIVEL_MEDIO, 2, 2, {6, 5, 0, 7, 4, 6, 3, 5, 4}, {3, 0, 0, 4, 1, 4, 0, 2, 1, 3}, 30,
                    MSG_EFETUADA};
    const Estrago estragos[] = {
        {"a card of another rank", [](jogo *j) { trocar_topo(&j->pilhas[0], 1, top_num(&j->pilhas[0]) % 13 + 1, top_naipe(&j->pilhas[0])); }},
        {"a suit the level has not", [](jogo *j) { trocar_topo(&j->pilhas[0], 1, top_num(&j->pilhas[0]), OUROS); }},
        {"a card missing", [](jogo *j) { pop(&j->pilhas[0]); }},
        {"a card more", [](jogo *j) { push(&j->pilhas[1], 80, 200, 1, AS, ESPADAS); }},
        {"a face-down card above a face-up one", [](jogo *j) { j->pilhas[0]->next->face = 0; }},
        {"a column's top card face down", [](jogo *j) { trocar_topo(&j->pilhas[5], 0, top_num(&j->pilhas[5]), top_naipe(&j->pilhas[5])); }},
        {"a stock pile of nine, another of eleven", [](jogo *j) { passar(j, PILHA_ESTOQUE + 3, PILHA_ESTOQUE + 4, 0); }},
        {"a face-up card in the stock", [](jogo *j) { trocar_topo(&j->pilhas[PILHA_ESTOQUE + 4], 1, top_num(&j->pilhas[PILHA_ESTOQUE + 4]), top_naipe(&j->pilhas[PILHA_ESTOQUE + 4])); }},
        {"an empty stock pile after a full one", [](jogo *j) { std::swap(j->pilhas[PILHA_ESTOQUE + 2], j->pilhas[PILHA_ESTOQUE + 3]); }},
        {"a completed pile of twelve", [](jogo *j) { passar(j, PILHA_COMPLETA + 1, 2, 1); }},
        {"a completed pile of two suits", [](jogo *j) {
             // Its king traded for a king of the other suit from the table, so the packs still add up.
             carta *rei = j->pilhas[PILHA_COMPLETA];
             int outro = rei->naipe == ESPADAS ? COPAS : ESPADAS;
             for (int i = 0; i < PILHA_COMPLETA; i++)
                 for (carta *c = j->pilhas[i]; c != NULL; c = c->next)
                     if (c->num == REI && c->naipe == outro) {
                         c->naipe = rei->naipe;
                         rei->naipe = outro;
                         return;
                     }
             FAIL() << "no king of the other suit on the table";
         }},
        {"a completed pile out of order", [](jogo *j) {
             carta *rei = j->pilhas[PILHA_COMPLETA];
             rei->num = REI - 1;
             rei->next->num = REI;
         }},
        {"a completed pile face down", [](jogo *j) { trocar_topo(&j->pilhas[PILHA_COMPLETA], 0, REI, top_naipe(&j->pilhas[PILHA_COMPLETA])); }},
        {"a completed pile after an empty one", [](jogo *j) { std::swap(j->pilhas[PILHA_COMPLETA + 1], j->pilhas[PILHA_COMPLETA + 2]); }},
        {"Cumulativa one off", [](jogo *j) { j->cumulativa++; }},
        {"Efetuadas one off", [](jogo *j) { j->efetuadas--; }},
        {"Efetuadas past Cumulativa: the game lost", [](jogo *j) { j->efetuadas = 351; j->cumulativa = 349; }},
        {"no level", [](jogo *j) { j->nivel = 0; }},
        {"a fourth level", [](jogo *j) { j->nivel = 4; }},
        {"a message that is none", [](jogo *j) { j->mensagem = 6; }},
        {"no message after moves", [](jogo *j) { j->mensagem = MSG_NENHUMA; }},
        {"a move said, with none made", [](jogo *j) { j->efetuadas = 0; j->cumulativa = 700; }},
        {"no cards left, with two deals left", [](jogo *j) { j->mensagem = MSG_SEM_CARTAS; }},
        {"a column empty, with none empty", [](jogo *j) { passar(j, 1, 2, 1); j->mensagem = MSG_COLUNA_VAZIA; }},
        // The deal lays four face-down cards on every column, and play lays none.
        {"five face-down cards in one of the first four columns", [](jogo *j) { j->pilhas[3]->next->next->face = 0; }},
        {"five face-down cards in one of the last six columns", [](jogo *j) { j->pilhas[5]->next->face = 0; }},
        {"more cards turned up than moves and runs lifted", [](jogo *j) {
             // 22 of the deal's 40 face-down cards are up, two runs were lifted: 20 moves at least.
             j->efetuadas = 19;
             j->cumulativa = CUMULATIVA_INICIAL - 19 + 2 * BONUS_SEQUENCIA;
         }},
    };
    // Beside them, tables play can reach, which read back: the base, the
    // fewest moves its cards turned up take, and real deals.
    const Estrago possiveis[] = {
        {"the table before any change", [](jogo *) {}},
        {"as few moves as the cards turned up take", [](jogo *j) {
             j->efetuadas = 20;
             j->cumulativa = CUMULATIVA_INICIAL - 20 + 2 * BONUS_SEQUENCIA;
         }},
        {"a real deal", [](jogo *j) {
             liberar_jogo(j);
             srand(3);
             distribuir(j, NIVEL_DIFICIL);
         }},
        {"a real deal, dealt from the stock once", [](jogo *j) {
             liberar_jogo(j);
             srand(4);
             distribuir(j, NIVEL_MEDIO);
             quadro(j, 700, 530, 700, 530);
         }},
    };
    for (const Estrago &e : possiveis) {
        jogo j, lido;
        montar(&j, base);
        e.mudar(&j);
        bytes b = escrever(&j);
        ASSERT_EQ(ler_registro(b.data(), (int)b.size(), &lido), 1) << e.nome;
        EXPECT_EQ(descrever_jogo(&lido), descrever_jogo(&j)) << e.nome;
        liberar_jogo(&lido);
        liberar_jogo(&j);
    }
    for (const Estrago &e : estragos) {
        jogo j, lido;
        montar(&j, base);
        e.mudar(&j);
        bytes b = escrever(&j);
        EXPECT_EQ(ler_registro(b.data(), (int)b.size(), &lido), 0) << e.nome;
        for (int i = 0; i < NUM_PILHAS; i++)
            EXPECT_TRUE(vazia(&lido.pilhas[i])) << e.nome;
        liberar_jogo(&j);
    }
}

TEST(Registro, BytesEstragadosRecusados)
{
    jogo j, lido;
    montar(&j, mesas()[0]);
    const bytes certo = escrever(&j);
    liberar_jogo(&j);
    auto aceito = [&](const bytes &b) {
        int ok = ler_registro(b.data(), (int)b.size(), &lido);
        liberar_jogo(&lido);
        return ok;
    };
    bytes b = certo;
    selar(b);
    ASSERT_EQ(b, certo) << "the check is not zlib's CRC-32";
    ASSERT_EQ(aceito(certo), 1);

    // Any one bit changed, anywhere.
    for (size_t i = 0; i < certo.size(); i++)
        for (int bit = 0; bit < 8; bit++) {
            b = certo;
            b[i] ^= (uint8_t)(1 << bit);
            EXPECT_EQ(aceito(b), 0) << "byte " << i << ", bit " << bit;
        }
    // Cut anywhere, or one byte longer.
    for (size_t n = 0; n < certo.size(); n++)
        EXPECT_EQ(aceito(bytes(certo.begin(), certo.begin() + n)), 0) << n << " bytes";
    b = certo;
    b.push_back(0);
    EXPECT_EQ(aceito(b), 0) << "one byte more";

    // Sealed again after the change: what the check cannot tell.
    const int primeira_carta = 9 + 1;   // the first column's count (6), then its bottom card
    const struct {
        const char *nome;
        size_t onde;
        uint8_t valor;
    } mudancas[] = {
        {"another mark", 1, 'k'},
        {"version 0", 2, 0},
        {"version 2", 2, VERSAO_REGISTRO + 1},
        {"version 255", 2, 255},
        {"the first column's count past the end", 9, 255},
        {"a card's free bit set", primeira_carta, (uint8_t)(certo[primeira_carta] | 0x40)},
        {"rank 0", primeira_carta, (uint8_t)(certo[primeira_carta] & 0xf0)},
        {"rank 14", primeira_carta, (uint8_t)((certo[primeira_carta] & 0xf0) | 14)},
        {"rank 15", primeira_carta, (uint8_t)((certo[primeira_carta] & 0xf0) | 15)},
    };
    for (auto &m : mudancas) {
        b = certo;
        b[m.onde] = m.valor;
        selar(b);
        EXPECT_EQ(aceito(b), 0) << m.nome;
    }

    // Pile counts that do not fill the record exactly, sealed.  Only the
    // counts tell these: a count past the end claims more cards than the two
    // packs hold, which the cards' check refuses as well, but counts that
    // stop short leave fewer, and nothing else holds a record to all 104.
    const int contagem_da_ultima = TAMANHO_REGISTRO - 5;   // the last completed pile's, empty
    ASSERT_EQ(certo[contagem_da_ultima], 0);
    const struct {
        const char *nome;
        std::function<void(bytes &)> mudar;
    } contagens[] = {
        {"the last pile's count past the end", [&](bytes &b) { b[contagem_da_ultima] = 2; }},
        {"the last pile's count far past the end", [&](bytes &b) { b[contagem_da_ultima] = 255; }},
        {"the first column's count one more", [&](bytes &b) { b[9]++; }},
        {"the first column's count one less", [&](bytes &b) { b[9]--; }},
        {"the counts short of the end: a card taken out, a byte left over", [&](bytes &b) {
             // The first column's top card out, which leaves a table that is
             // otherwise sound, and a byte after the last pile.
             b[9]--;
             b.erase(b.begin() + primeira_carta + 5);
             b.insert(b.end() - 4, 0);
         }},
    };
    for (auto &c : contagens) {
        b = certo;
        c.mudar(b);
        ASSERT_EQ(b.size(), certo.size()) << c.nome;
        selar(b);
        EXPECT_EQ(aceito(b), 0) << c.nome;
    }
}

// ---------------------------------------------------------------- kept through the platform

// A platform's storage, in memory: every call it takes, and what it holds.
struct Armazem {
    std::vector<bytes> chamadas;
    bytes guardado;
    std::function<void()> ao_guardar;
};
Armazem *armazem = nullptr;

void guardar_no_armazem(const uint8_t *b, int n)
{
    armazem->chamadas.push_back(bytes(b, b + n));
    armazem->guardado = bytes(b, b + n);
    if (armazem->ao_guardar)
        armazem->ao_guardar();
}

int buscar_no_armazem(uint8_t *b, int maximo)
{
    for (int i = 0; i < (int)armazem->guardado.size() && i < maximo; i++)
        b[i] = armazem->guardado[i];
    return (int)armazem->guardado.size();
}

struct Guarda : ::testing::Test {
    Armazem a;
    void SetUp() override
    {
        armazem = &a;
        usar_guarda(guardar_no_armazem, buscar_no_armazem);
    }
    void TearDown() override
    {
        usar_guarda(NULL, NULL);
        armazem = nullptr;
    }
};

TEST_F(Guarda, SoQuandoMudaENadaDeUmJogoAcabado)
{
    jogo j;
    srand(11);
    distribuir(&j, NIVEL_MEDIO);
    guarda g;
    comecar_guarda(&g);
    guardar_jogo(&j, &g);
    guardar_jogo(&j, &g);
    ASSERT_EQ(a.chamadas.size(), 1u) << "the same game kept twice";
    EXPECT_EQ(a.chamadas[0], escrever(&j));
    // A deal from the stock changes it.
    quadro(&j, 700, 530, 700, 530);
    guardar_jogo(&j, &g);
    guardar_jogo(&j, &g);
    ASSERT_EQ(a.chamadas.size(), 2u);
    EXPECT_EQ(a.chamadas[1], escrever(&j));
    // Read back, it is the game.
    jogo lido;
    ASSERT_EQ(ler_jogo_guardado(&lido), 1);
    EXPECT_EQ(descrever_jogo(&lido), descrever_jogo(&j));
    liberar_jogo(&lido);
    EXPECT_EQ(ha_jogo_guardado(), 1);
    EXPECT_EQ(a.chamadas.size(), 2u) << "reading back keeps nothing";
    // Over: nothing kept.
    j.resultado = PERDEU;
    guardar_jogo(&j, &g);
    ASSERT_EQ(a.chamadas.size(), 3u);
    EXPECT_TRUE(a.chamadas[2].empty());
    EXPECT_EQ(ha_jogo_guardado(), 0);
    liberar_jogo(&j);
}

TEST_F(Guarda, OQueNaoSeLeEEsquecido)
{
    jogo j;
    EXPECT_EQ(ler_jogo_guardado(&j), 0);
    EXPECT_TRUE(a.chamadas.empty()) << "nothing kept, nothing to forget";
    srand(5);
    distribuir(&j, NIVEL_FACIL);
    const bytes certo = escrever(&j);
    liberar_jogo(&j);
    bytes danificado = certo, longo = certo;
    danificado[40] ^= 1;
    longo.push_back(0);
    for (const bytes &b : {danificado, longo, bytes(certo.begin(), certo.end() - 1), bytes{'x'}}) {
        a.guardado = b;
        a.chamadas.clear();
        EXPECT_EQ(ler_jogo_guardado(&j), 0);
        for (int i = 0; i < NUM_PILHAS; i++)
            EXPECT_TRUE(vazia(&j.pilhas[i]));
        ASSERT_EQ(a.chamadas.size(), 1u) << b.size() << " bytes";
        EXPECT_TRUE(a.chamadas[0].empty()) << b.size() << " bytes: not forgotten";
    }
}

// The game's loop on a window in memory, with a player moved by the clock.
struct GuardaNoJogo : Guarda {
    DATAFILE *dados = nullptr;
    BITMAP *buffer = nullptr, *janela = nullptr, *tela_real = nullptr;
    void SetUp() override
    {
        Guarda::SetUp();
        iniciar_allegro_sem_janela();
        dados = criar_dados_teste();
        buffer = create_bitmap(LARGURA_TELA, ALTURA_TELA);
        janela = create_bitmap(LARGURA_TELA, ALTURA_TELA);
        tela_real = screen;
        screen = janela;
    }
    void TearDown() override
    {
        parar_de_segurar();
        key[KEY_ESC] = 0;
        screen = tela_real;
        destroy_bitmap(buffer);
        destroy_bitmap(janela);
        liberar_dados_teste(dados);
        Guarda::TearDown();
    }
    BITMAP *img(int i) { return (BITMAP *)dados[i].dat; }
};

TEST_F(GuardaNoJogo, CadaMudancaGuardadaEONadaNoFim)
{
    // Once the deal is kept: column 0's top card, which every deal lays at y
    // 98, held over frames and let go under column 5's top, refused; then ESC.
    size_t na_mao = 0;
    a.ao_guardar = [&]() {
        if (a.chamadas.size() == 1)
            comecar_a_segurar({{38, 120}, {100, 200}, {300, 300}, {420, 300}}, [&]() { na_mao = a.chamadas.size(); });
        else if (a.chamadas.size() == 2)
            key[KEY_ESC] = 1;
    };
    EXPECT_EQ(novo_jogo(NIVEL_DIFICIL, buffer, img(IMG_PAINEL), img(IMG_FUNDO), dados), SAIU);
    ASSERT_TRUE(soltou());
    ASSERT_EQ(a.chamadas.size(), 3u);
    EXPECT_EQ(na_mao, 1u) << "kept while the hand was held";
    jogo j;
    ASSERT_EQ(ler_registro(a.chamadas[0].data(), (int)a.chamadas[0].size(), &j), 1);
    EXPECT_EQ(j.mensagem, MSG_NENHUMA);
    liberar_jogo(&j);
    ASSERT_EQ(ler_registro(a.chamadas[1].data(), (int)a.chamadas[1].size(), &j), 1);
    EXPECT_EQ(j.mensagem, MSG_NAO_EFETUADA);
    liberar_jogo(&j);
    EXPECT_TRUE(a.chamadas[2].empty()) << "a game left is still kept";
}

TEST_F(GuardaNoJogo, OJogoGuardadoRetomadoDaTelaDeInicio)
{
    jogo j;
    montar(&j, mesas()[1]);
    const bytes certo = escrever(&j);
    // The table the program shows is the kept one's.
    BITMAP *esperado = create_bitmap(LARGURA_TELA, ALTURA_TELA);
    clear_bitmap(esperado);
    imprimir_mesa(&j, esperado, img(IMG_PAINEL), img(IMG_FUNDO), dados);
    imprimir_mensagem(&j, esperado);
    imprimir_status(&j, esperado);
    liberar_jogo(&j);
    a.guardado = certo;
    // The first frame of a start that takes it up, composed before the loop
    // from only the pictures it names: the same, keeping nothing.
    int lista[NUM_IMAGENS];
    int n = imagens_do_guardado(lista);
    std::vector<DATAFILE> so_essas(dados, dados + NUM_IMAGENS + 1);
    for (int i = 0; i < NUM_IMAGENS; i++)
        if (std::find(lista, lista + n, i) == lista + n)
            so_essas[i].dat = NULL;
    EXPECT_LT(n, NUM_FACES) << "a table of some face-down cards needs fewer faces";
    BITMAP *primeiro = create_bitmap(LARGURA_TELA, ALTURA_TELA);
    clear_bitmap(primeiro);
    ASSERT_EQ(quadro_do_guardado(primeiro, img(IMG_PAINEL), img(IMG_FUNDO), so_essas.data()), 1);
    EXPECT_TRUE(a.chamadas.empty());
    a.ao_guardar = [&]() { key[KEY_ESC] = 1; };
    estado_tela e;
    estado_inicial(&e);
    e.tela = TELA_GUARDADO;
    corpo_tela(&e, buffer, dados);
    EXPECT_EQ(e.tela, TELA_MENU) << "left with ESC";
    ASSERT_EQ(a.chamadas.size(), 2u);
    EXPECT_EQ(a.chamadas[0], certo) << "the game kept again as it was, so the page knows one is on";
    EXPECT_TRUE(a.chamadas[1].empty());
    long diferentes = 0;
    for (int y = 0; y < ALTURA_TELA; y++)
        for (int x = 0; x < LARGURA_TELA; x++)
            diferentes += getpixel(janela, x, y) != getpixel(esperado, x, y);
    EXPECT_EQ(diferentes, 0) << "the first frame is not the kept table";
    diferentes = 0;
    for (int y = 0; y < ALTURA_TELA; y++)
        for (int x = 0; x < LARGURA_TELA; x++)
            diferentes += getpixel(primeiro, x, y) != getpixel(esperado, x, y);
    EXPECT_EQ(diferentes, 0) << "the first frame composed before the loop is not the kept table";
    destroy_bitmap(primeiro);
    destroy_bitmap(esperado);

    // Nothing that reads back: straight to the title menu.
    a.chamadas.clear();
    a.guardado = {1, 2, 3};
    estado_inicial(&e);
    e.tela = TELA_GUARDADO;
    corpo_tela(&e, buffer, dados);
    EXPECT_EQ(e.tela, TELA_MENU);
    EXPECT_EQ(a.chamadas.size(), 1u);
    a.guardado.clear();
    EXPECT_EQ(quadro_do_guardado(buffer, img(IMG_PAINEL), img(IMG_FUNDO), dados), 0);
    EXPECT_EQ(imagens_do_guardado(lista), 0);
}

}  // namespace
