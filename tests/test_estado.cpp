// The state the page reads: well-formed JSON whatever the table holds, every
// card's strip where a press picks it and its count what that press lifts,
// the stock's rectangle where a press deals, and each screen's buttons where
// the screen answers.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "apoio.h"
#include "estado.h"
#include "falas.h"
#include "telas.h"

namespace {

// A small reader of JSON that only says whether the text is one well-formed value.
struct leitor {
    const char *p;
    void espacos()
    {
        while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')
            p++;
    }
    bool cadeia()
    {
        if (*p++ != '"')
            return false;
        while (*p && *p != '"') {
            if ((unsigned char)*p < 0x20)
                return false;
            if (*p == '\\') {
                p++;
                if (*p == 'u') {
                    for (int i = 0; i < 4; i++)
                        if (!isxdigit((unsigned char)*++p))
                            return false;
                } else if (!strchr("\"\\/bfnrt", *p)) {
                    return false;
                }
            }
            p++;
        }
        return *p++ == '"';
    }
    bool valor()
    {
        espacos();
        if (*p == '"')
            return cadeia();
        if (*p == '{' || *p == '[') {
            char fim = *p == '{' ? '}' : ']';
            bool objeto = *p++ == '{';
            espacos();
            if (*p == fim)
                return ++p, true;
            for (;;) {
                espacos();
                if (objeto) {
                    if (!cadeia())
                        return false;
                    espacos();
                    if (*p++ != ':')
                        return false;
                }
                if (!valor())
                    return false;
                espacos();
                if (*p == fim)
                    return ++p, true;
                if (*p++ != ',')
                    return false;
            }
        }
        for (const char *literal : {"null", "true", "false"})
            if (strncmp(p, literal, strlen(literal)) == 0)
                return p += strlen(literal), true;
        if (!isdigit((unsigned char)*p) && *p != '-')
            return false;
        char *fim;
        strtod(p, &fim);
        if (fim == p)
            return false;
        p = fim;
        return true;
    }
};

bool bem_formado(const char *texto)
{
    leitor l = {texto};
    if (!l.valor())
        return false;
    l.espacos();
    return *l.p == '\0';
}

struct carta_lida {
    int posto, naipe, face, x, y, w, h, leva, destino;
    int px = -1, py = -1;   // -1: no point given
};
struct coluna_lida {
    int sx = -1, sy = -1;   // -1: no drop point given
    std::vector<carta_lida> cartas;
};

// Each column as the text lists it, its cards from the bottom up.
std::vector<coluna_lida> colunas_lidas(const char *texto)
{
    std::vector<coluna_lida> colunas;
    for (const char *c = strstr(texto, "{\"soltar\":"); c != NULL; c = strstr(c + 1, "{\"soltar\":")) {
        colunas.emplace_back();
        sscanf(c, "{\"soltar\":[%d,%d]", &colunas.back().sx, &colunas.back().sy);
        const char *fim = strstr(c, "]}");
        for (const char *k = strstr(c, "{\"posto\""); k != NULL && k < fim; k = strstr(k + 1, "{\"posto\"")) {
            carta_lida l;
            if (sscanf(k,
                       "{\"posto\":%d,\"naipe\":%d,\"face\":%d,\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d,\"leva\":%d,"
                       "\"destino\":%d,\"ponto\":[%d,%d]",
                       &l.posto, &l.naipe, &l.face, &l.x, &l.y, &l.w, &l.h, &l.leva, &l.destino, &l.px, &l.py) >= 9)
                colunas.back().cartas.push_back(l);
        }
    }
    return colunas;
}

// What a press at (x, y) lifts, the game left as it was.
int levadas(jogo *j, int x, int y)
{
    if (pressionar(j, x, y) != PRESSAO_ARRASTO)
        return 0;
    int n = count_pilha(&j->pilhas[PILHA_MAO]);
    devolver_mao(j);
    j->acao = ACAO_NENHUMA;
    return n;
}

// The state of `j` checked against the table it was built from.
void conferir_jogo(jogo *j)
{
    static char texto[TAMANHO_ESTADO];
    estado_do_jogo(j, 0, 0, 0, texto, sizeof texto);
    ASSERT_TRUE(bem_formado(texto)) << texto;
    auto colunas = colunas_lidas(texto);
    ASSERT_EQ(colunas.size(), (size_t)NUM_COLUNAS);
    for (int k = 0; k < NUM_COLUNAS; k++) {
        // Copies: a press takes the cards off and lays new ones back.
        std::vector<carta> pilha;
        for (carta *c = j->pilhas[k]; c != NULL; c = c->next)
            pilha.insert(pilha.begin(), *c);
        ASSERT_EQ(colunas[k].cartas.size(), pilha.size()) << "column " << k;
        for (size_t i = 0; i < pilha.size(); i++) {
            const carta_lida &l = colunas[k].cartas[i];
            SCOPED_TRACE("column " + std::to_string(k) + ", card " + std::to_string(i));
            EXPECT_EQ(l.posto, pilha[i].num);
            EXPECT_EQ(l.naipe, pilha[i].naipe);
            EXPECT_EQ(l.face, pilha[i].face);
            EXPECT_EQ(l.x, pilha[i].x);
            EXPECT_EQ(l.y, pilha[i].y);
            // The strip reaches the next card up: nothing of the column is in two strips.
            EXPECT_EQ(l.y + l.h, i + 1 < pilha.size() ? pilha[i + 1].y : pilha[i].y + ALTURA_CARTA);
            // A press in the middle of the strip, where the window and the
            // stock's band let a press reach it, lifts what the card says.
            int meio = l.y + l.h / 2;
            if (meio < ALTURA_TELA && (meio < FAIXA_ESTOQUE_Y1 || meio > FAIXA_ESTOQUE_Y2)) {
                EXPECT_EQ(l.leva, levadas(j, l.x + l.w / 2, meio));
            }
            if (l.face == 0) {
                EXPECT_EQ(l.leva, 0);
            }
            if (l.leva == 0) {
                EXPECT_EQ(l.destino, -1);
                continue;
            }
            // What a tap makes of it: a press at its point lifts those cards,
            // and a drop at the target's point is taken.
            ASSERT_GE(l.px, 0);
            EXPECT_EQ(levadas(j, l.px, l.py), l.leva);
            if (l.destino < 0)
                continue;
            ASSERT_NE(l.destino, k);
            const coluna_lida &alvo = colunas[l.destino];
            ASSERT_GE(alvo.sx, 0);
            ASSERT_EQ(pressionar(j, l.px, l.py), PRESSAO_ARRASTO);
            avaliar_destino(j, alvo.sx, alvo.sy);
            EXPECT_EQ(j->acao, ACAO_JOGAR);
            EXPECT_EQ(j->destino, l.destino);
            devolver_mao(j);
            j->acao = ACAO_NENHUMA;
        }
    }
    int mx, my, mw, mh;
    const char *monte = strstr(texto, "\"monte\":[");
    ASSERT_NE(monte, nullptr);
    ASSERT_EQ(sscanf(monte, "\"monte\":[%d,%d,%d,%d]", &mx, &my, &mw, &mh), 4);
    EXPECT_EQ(pressionar(j, mx + mw / 2, my + mh / 2), PRESSAO_ESTOQUE);
    EXPECT_EQ(identifica_click_x(mx, my), ALVO_ESTOQUE);
    EXPECT_EQ(identifica_click_x(mx + mw - 1, my + mh - 1), ALVO_ESTOQUE);
    j->acao = ACAO_NENHUMA;
}

}  // namespace

// Random play, with every stock pile dealt in the end, so that all 104 cards
// lie in the columns: the state of every table met reads.
TEST(Estado, CadaCartaOndeUmaPressaoAPega)
{
    for (unsigned semente : {1u, 7u, 42u}) {
        for (int nivel = NIVEL_DIFICIL; nivel <= NIVEL_FACIL; nivel++) {
            SCOPED_TRACE("seed " + std::to_string(semente) + ", level " + std::to_string(nivel));
            jogo j;
            srand(semente);
            distribuir(&j, nivel);
            srand(semente * 31 + nivel);
            for (int passo = 0; passo < 60 && j.resultado == EM_JOGO; passo++) {
                conferir_jogo(&j);
                if (::testing::Test::HasFatalFailure())
                    break;
                if (passo % 10 == 9) {
                    quadro(&j, 700, 530, 700, 530);
                    continue;
                }
                int de = rand() % NUM_COLUNAS, para = rand() % NUM_COLUNAS;
                if (vazia(&j.pilhas[de]))
                    continue;
                int x1 = x_coluna(de) + 30, y1 = top_y(&j.pilhas[de]) + 40;
                int x2 = x_coluna(para) + 30, y2 = vazia(&j.pilhas[para]) ? 40 : top_y(&j.pilhas[para]) + 40;
                quadro(&j, x1, y1, x2, y2);
            }
            liberar_jogo(&j);
        }
    }
}

// Every card of both packs in one column, the fullest a column can be.
TEST(Estado, UmaColunaComTodasAsCartas)
{
    jogo j;
    jogo_vazio(&j);
    std::vector<c_> cartas;
    for (int i = 0; i < NUM_CARTAS; i++)
        cartas.push_back(i < 50 ? fechada(1 + i % 13) : aberta(REI - i % 13, 1 + i % 4));
    por_coluna(&j, 0, cartas);
    conferir_jogo(&j);
    liberar_jogo(&j);
}

TEST(Estado, OsBotoesDeCadaTela)
{
    struct caso {
        const char *tela;
        const botao *botoes;
        int n;
    } casos[] = {
        {"menu", botoes_menu, 2},
        {"nivel", botoes_nivel, 4},
        {"ganhou", botoes_ganhou, 2},
        {"perdeu", botoes_perdeu, 2},
    };
    for (const caso &c : casos) {
        SCOPED_TRACE(c.tela);
        std::vector<botao_estado> b;
        for (int i = 0; i < c.n; i++)
            b.push_back({c.botoes[i].nome, c.botoes[i].x1, c.botoes[i].y1, c.botoes[i].x2 - c.botoes[i].x1 + 1,
                         c.botoes[i].y2 - c.botoes[i].y1 + 1});
        char texto[4096];
        estado_da_tela(c.tela, "\"Dito\"\n", b.data(), c.n, texto, sizeof texto);
        ASSERT_TRUE(bem_formado(texto)) << texto;
        const char *p = texto;
        for (int i = 0; i < c.n; i++) {
            p = strstr(p, "{\"nome\":");
            ASSERT_NE(p, nullptr);
            char nome[64];
            int x, y, w, h;
            ASSERT_EQ(sscanf(p, "{\"nome\":\"%63[^\"]\",\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d}", nome, &x, &y, &w, &h),
                      5);
            EXPECT_STREQ(nome, c.botoes[i].nome);
            // The rectangle is where the screen answers: its corners hit the
            // button, the pixels just outside do not.
            EXPECT_EQ(botao_tocado(c.botoes, c.n, x, y), i);
            EXPECT_EQ(botao_tocado(c.botoes, c.n, x + w - 1, y + h - 1), i);
            EXPECT_NE(botao_tocado(c.botoes, c.n, x + w, y + h / 2), i);
            EXPECT_NE(botao_tocado(c.botoes, c.n, x - 1, y + h / 2), i);
            p++;
        }
    }
}

// Handed only when it changes: the page is told nothing at rest.
TEST(Estado, EntregueSoQuandoMuda)
{
    static std::vector<std::string> entregues;
    entregues.clear();
    usar_estado([](const char *t) { entregues.push_back(t); });
    jogo j;
    srand(3);
    distribuir(&j, NIVEL_FACIL);
    entregar_estado_do_jogo(&j, 0, 0, 0);
    entregar_estado_do_jogo(&j, 0, 0, 0);
    EXPECT_EQ(entregues.size(), 1u);
    quadro(&j, 700, 530, 700, 530);
    entregar_estado_do_jogo(&j, 0, 0, 0);
    ASSERT_EQ(entregues.size(), 2u);
    EXPECT_NE(entregues[1].find("\"mensagem\":\"" TXT_PAGINA_DADAS "\""), std::string::npos) << entregues[1];
    usar_estado(NULL);
    liberar_jogo(&j);
}

// The whole table in words, as the page says it on demand: the game's own
// words for every table met in play.
TEST(Estado, AMesaInteiraDita)
{
    static char texto[TAMANHO_ESTADO];
    char mesa[TAMANHO_FALA];
    for (int nivel = NIVEL_DIFICIL; nivel <= NIVEL_FACIL; nivel++) {
        jogo j;
        srand(nivel);
        distribuir(&j, nivel);
        for (int passo = 0; passo < 12; passo++) {
            SCOPED_TRACE("level " + std::to_string(nivel) + ", step " + std::to_string(passo));
            estado_do_jogo(&j, 0, 0, 0, texto, sizeof texto);
            ASSERT_TRUE(bem_formado(texto)) << texto;
            ASSERT_GT(falar_mesa(&j, mesa, sizeof mesa), 0);
            // Its words hold nothing JSON would escape, so they stand as they are.
            std::string esperado = std::string(",\"mesa\":\"") + mesa + "\"}";
            EXPECT_NE(strstr(texto, esperado.c_str()), nullptr) << texto;
            if (passo % 4 == 3)
                quadro(&j, 700, 530, 700, 530);
            else
                quadro(&j, x_coluna(passo % NUM_COLUNAS) + 30, top_y(&j.pilhas[passo % NUM_COLUNAS]) + 40,
                       x_coluna((passo + 3) % NUM_COLUNAS) + 30, top_y(&j.pilhas[(passo + 3) % NUM_COLUNAS]) + 40);
        }
        liberar_jogo(&j);
    }
}
