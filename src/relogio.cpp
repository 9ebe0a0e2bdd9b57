#include "relogio.h"

#include "plataforma/plataforma.h"

namespace {

const int64_t PERIODO = 1000000000 / QUADROS_POR_SEGUNDO;  // nanoseconds
const int64_t NUNCA = INT64_MIN;

funcao_agora agora = agora_do_relogio;
funcao_dormir_ate dormir = dormir_ate;
int64_t proximo = NUNCA;  // the next tick; in the past before the first call
int devido = 0;           // a pass is due at the next tick (passo_devido)

}  // namespace

void usar_relogio(funcao_agora novo_agora, funcao_dormir_ate novo_dormir_ate)
{
    agora = novo_agora ? novo_agora : agora_do_relogio;
    dormir = novo_dormir_ate ? novo_dormir_ate : dormir_ate;
    proximo = NUNCA;
    devido = 0;
}

void passo_devido(void)
{
    devido = 1;
}

void esperar_quadro(void)
{
    int64_t t = agora();
    int repouso = !devido;
    devido = 0;
    if (t >= proximo) {
        proximo = t + PERIODO;
        return;
    }
    dormir(proximo, repouso);
    proximo += PERIODO;
}
