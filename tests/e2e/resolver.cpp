/*
 * Finds a winning line of play by depth-first search over copies of a game, each move made through
 * the same press, drag and frame calls a player's pointer goes through. `candidatas` turns a
 * position into ranked pointer moves, measuring on screen where to press and release, and `buscar`
 * plays each on a private copy, keeps only those the rules accept and recurses. `busca` is shared
 * by the whole search: a budget of positions, the hashes already seen, and the moves on the
 * current path.
 */
#include "resolver.h"

#include <stdint.h>

#include <algorithm>
#include <unordered_set>

int um_quadro(jogo *j, const jogada &m)
{
    if (pressionar(j, m.x1, m.y1) == PRESSAO_ARRASTO)
        avaliar_destino(j, m.x2, m.y2);
    return concluir_quadro(j);
}

void assentar(jogo *j)
{
    for (int i = 0; i < NUM_COMPLETAS + 1 && j->resultado == EM_JOGO; i++)
        concluir_quadro(j);
}

namespace {

const jogada DAR = {1, 700, 530, 700, 530};

void copiar(const jogo *de, jogo *para)
{
    *para = *de;
    for (int i = 0; i < NUM_PILHAS; i++) {
        inicializar(&para->pilhas[i]);
        std::vector<carta *> cartas;
        for (carta *c = de->pilhas[i]; c != NULL; c = c->next)
            cartas.push_back(c);
        // The cards were gathered top first, so they are pushed bottom first to give the copy the
        // same order, on cards of its own that `liberar_jogo` frees.
        for (size_t k = cartas.size(); k-- > 0;)
            push(&para->pilhas[i], cartas[k]->x, cartas[k]->y, cartas[k]->face, cartas[k]->num, cartas[k]->naipe);
    }
}

int x_coluna(int k)
{
    return k == 0 ? X_COLUNA_0 : PASSO_COLUNA * k;
}

// The middle of the rows 0..599 where `vale` holds, in the first run of them; -1 if none.
template <typename F> int meio(F vale)
{
    int primeiro = -1, ultimo = -1;
    for (int y = 0; y < ALTURA_TELA; y++) {
        if (vale(y)) {
            if (primeiro < 0)
                primeiro = y;
            ultimo = y;
        } else if (primeiro >= 0) {
            break;
        }
    }
    // For example, if rows 120 to 140 hold, the result is row 130.
    return primeiro < 0 ? -1 : (primeiro + ultimo) / 2;
}

// Where the pointer picks up the top k cards of column i, and where it drops
// them on column t: false when the window has no such place.
bool ponteiros(jogo *j, int i, int k, int t, jogada *m)
{
    pilha *col = &j->pilhas[i], *alvo = &j->pilhas[t];
    int x1 = x_coluna(i) + LARGURA_CARTA / 2, x2 = x_coluna(t) + LARGURA_CARTA / 2;
    int y1 = meio([&](int y) { return identifica_click_x(x1, y) == i && qtd_cartas_mov(y, top_y(col), col) == k; });
    int y2 = meio([&](int y) {
        return identifica_click_x(x2, y) == t && (vazia(alvo) || identifica_click_y(y, top_y(alvo)));
    });
    *m = {1, x1, y1, x2, y2};
    return y1 >= 0 && y2 >= 0;
}

uint64_t impressao(jogo *j)
{
    retrato_jogo r;
    retratar_jogo(j, &r);
    // FNV-1a constants; each value is folded in whole, as 32 bits, rather than byte by byte.
    uint64_t h = 1469598103934665603ULL;
    // The piles only: the same table reached with other counters is the same position.
    for (int i = 5; i < r.n; i++) {
        h ^= (uint32_t)r.v[i];
        h *= 1099511628211ULL;
    }
    return h;
}

// The card k cards down from the top (0: the top card), or NULL.
carta *abaixo(pilha *p, int k)
{
    carta *c = *p;
    while (c != NULL && k-- > 0)
        c = c->next;
    return c;
}

struct candidata {
    jogada m;
    int valor;
};

std::vector<candidata> candidatas(jogo *j)
{
    std::vector<candidata> r;
    // Only the first empty column is offered, so that moves to equal empty columns are not tried
    // twice.
    int vazia_livre = -1;
    for (int t = 0; t < NUM_COLUNAS; t++)
        if (vazia(&j->pilhas[t]) && vazia_livre < 0)
            vazia_livre = t;
    for (int i = 0; i < NUM_COLUNAS; i++) {
        pilha *col = &j->pilhas[i];
        if (vazia(col) || top_face(col) != 1)
            continue;
        int seq = count_pilha_seq(col);
        carta *sob = abaixo(col, seq);
        for (int t = 0; t < NUM_COLUNAS; t++) {
            if (t == i)
                continue;
            pilha *alvo = &j->pilhas[t];
            int k, valor;
            if (vazia(alvo)) {
                // Into an empty column only a whole run with something under it.
                if (t != vazia_livre || sob == NULL)
                    continue;
                k = seq;
                valor = sob->face == 0 ? 40 : 5;
            } else {
                // Moving k cards puts the deepest moved card on the target's top: with the target
                // showing 9 and the column 6, k is 3, and the cards 6, 7 and 8 go.
                k = top_num(alvo) - top_num(col);
                if (k < 1 || k > seq)
                    continue;
                int seq_alvo = top_naipe(alvo) == top_naipe(col) ? count_pilha_seq(alvo) : 0;
                if (k == seq)
                    valor = sob == NULL ? 80 : sob->face == 0 ? 100 : 30;
                else if (seq_alvo + k > seq)
                    valor = 10;
                else
                    continue;
                valor += seq_alvo;
            }
            jogada m;
            if (ponteiros(j, i, k, t, &m))
                r.push_back({m, valor});
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const candidata &a, const candidata &b) { return a.valor > b.valor; });
    // A deal is offered only while no column is empty, and always last with value 0.
    bool pode_dar = vazia_livre < 0;
    for (int k = PILHA_ESTOQUE; k < PILHA_ESTOQUE + NUM_ESTOQUES && pode_dar; k++)
        if (!vazia(&j->pilhas[k])) {
            r.push_back({DAR, 0});
            break;
        }
    return r;
}

struct busca {
    std::unordered_set<uint64_t> vistas;
    std::vector<jogada> caminho;
    long restam;
};

bool buscar(jogo *j, busca &b)
{
    if (j->resultado == GANHOU)
        return true;
    // The budget counts each new position entered; a hash already seen ends that branch.
    if (j->resultado != EM_JOGO || b.restam-- <= 0 || !b.vistas.insert(impressao(j)).second)
        return false;
    for (const candidata &c : candidatas(j)) {
        jogo novo;
        copiar(j, &novo);
        int efetuadas = novo.efetuadas;
        um_quadro(&novo, c.m);
        // A deal counts when it shows the dealt message, any other move when exactly one move was
        // made.
        bool aceita = c.m.x1 == DAR.x1 && c.m.y1 == DAR.y1 ? novo.mensagem == MSG_DADAS
                                                            : novo.efetuadas == efetuadas + 1;
        if (aceita && novo.resultado == EM_JOGO)
            assentar(&novo);
        bool achou = false;
        if (aceita) {
            b.caminho.push_back(c.m);
            achou = buscar(&novo, b);
            if (!achou)
                b.caminho.pop_back();
        }
        liberar_jogo(&novo);
        if (achou)
            return true;
        // Once the budget is spent, the remaining candidates are skipped too.
        if (b.restam <= 0)
            return false;
    }
    return false;
}

}  // namespace

std::vector<jogada> resolver(const jogo *j, long limite)
{
    jogo inicio;
    // The search works on a copy, so the caller's game is left as it was.
    copiar(j, &inicio);
    busca b;
    b.restam = limite;
    bool achou = buscar(&inicio, b);
    liberar_jogo(&inicio);
    return achou ? b.caminho : std::vector<jogada>();
}
