// The browser's library, run natively: the page's events reaching the mouse
// and keyboard state.  The game reads the keys between two frames of its
// loop, after the frame clock's sleep, but not in every frame (a drag's, a
// drop's); a key pressed and released at once must still read as down then.
#include <allegro.h>
#include <gtest/gtest.h>

#include "pagina_falsa.h"
#include "plataforma/web/pagina.h"

namespace {

struct Eventos : ::testing::Test {
    void SetUp() override
    {
        allegro_init();
        install_keyboard();
        eventos_da_pagina.clear();
        tratar_eventos(1);
    }
};

TEST_F(Eventos, UmaTeclaSoltaLogoAindaEVistaDepoisDeDoisSonos)
{
    // Each case: the events queued, then the wakes in turn (1: the end of the
    // frame clock's sleep, 0: a turn given in the middle of a frame) and ESC
    // as the game would read it after each.  Released at once, the key stays
    // down until two sleeps have ended since its press: the frame that ends a
    // drop reads no key, the one after it does.
    struct {
        const char *caso;
        std::vector<int> despertares;
        std::vector<int> esc;
    } casos[] = {
        {"pressed and released at once, at the end of a sleep", {1, 1, 1}, {1, 1, 0}},
        {"pressed and released during a long frame", {0, 1, 1, 1}, {1, 1, 1, 0}},
        {"two turns in long frames in between", {0, 0, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 0}},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.caso);
        eventos_da_pagina = {{EVENTO_TECLA_DESCE, KEY_ESC, 0}, {EVENTO_TECLA_SOBE, KEY_ESC, 0}};
        for (size_t i = 0; i < c.despertares.size(); i++) {
            tratar_eventos(c.despertares[i]);
            EXPECT_EQ(key[KEY_ESC], c.esc[i]) << "after wake " << i;
        }
        EXPECT_TRUE(eventos_da_pagina.empty());
    }
}

TEST_F(Eventos, UmaTeclaSeguradaSobeQuandoSolta)
{
    eventos_da_pagina = {{EVENTO_TECLA_DESCE, KEY_ESC, 0}};
    for (int i = 0; i < 4; i++)
        tratar_eventos(1);
    EXPECT_EQ(key[KEY_ESC], 1);
    eventos_da_pagina = {{EVENTO_TECLA_SOBE, KEY_ESC, 0}};
    tratar_eventos(1);
    EXPECT_EQ(key[KEY_ESC], 0);
}

TEST_F(Eventos, OPonteiroEOBotaoChegamEmOrdem)
{
    eventos_da_pagina = {{EVENTO_PONTEIRO, 10, 20}, {EVENTO_DESCE, 0, 0}, {EVENTO_PONTEIRO, 30, 40},
                         {EVENTO_SOBE, 0, 0}};
    tratar_eventos(0);
    EXPECT_EQ(mouse_x, 30);
    EXPECT_EQ(mouse_y, 40);
    EXPECT_EQ(mouse_b & 1, 0);
    EXPECT_TRUE(eventos_da_pagina.empty());
}

}  // namespace
