// The browser's library, run natively: what reaches the page when the program
// draws on the screen.  A blit of any rectangle sends that rectangle only, cut
// to the screen and to its clip rectangle, its pixels turned from the
// desktop's 0x00RRGGBB into the canvas's red, green, blue and opaque alpha;
// drawing on any other bitmap sends nothing.
#include <allegro.h>
#include <gtest/gtest.h>

#include "pagina_falsa.h"

namespace {

struct Tela : ::testing::Test {
    BITMAP *quadro = nullptr;
    void SetUp() override
    {
        allegro_init();
        set_color_depth(32);
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 80, 60, 0, 0), 0);
        quadro = create_bitmap(80, 60);
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 80; x++)
                putpixel(quadro, x, y, makecol(x * 3, y * 4, 200 - x));
        envios.clear();
    }
    void TearDown() override { destroy_bitmap(quadro); }
};

// RGBA bytes of the frame's pixel (x, y), as a little-endian word.
uint32_t rgba(int x, int y)
{
    return 0xFF000000u | (uint32_t)(200 - x) << 16 | (uint32_t)(y * 4) << 8 | (uint32_t)(x * 3);
}

TEST_F(Tela, CadaRetanguloEnviadoSoEle)
{
    struct {
        int x, y, w, h;            // the blit, from the frame's same place
        int clip[4];               // the screen's clip rectangle, or {0, 0, -1, -1} untouched
        int ex, ey, ew, eh;        // what reaches the page; ew 0 for nothing
    } casos[] = {
        {0, 0, 80, 60, {0, 0, -1, -1}, 0, 0, 80, 60},
        {10, 20, 7, 5, {0, 0, -1, -1}, 10, 20, 7, 5},
        {-5, 55, 20, 20, {0, 0, -1, -1}, 0, 55, 15, 5},
        {70, -3, 30, 8, {0, 0, -1, -1}, 70, 0, 10, 5},
        {0, 0, 80, 60, {30, 10, 39, 19}, 30, 10, 10, 10},
        {0, 0, 20, 20, {30, 10, 39, 19}, 0, 0, 0, 0},
        {85, 10, 5, 5, {0, 0, -1, -1}, 0, 0, 0, 0},
    };
    for (const auto &c : casos) {
        envios.clear();
        if (c.clip[2] >= c.clip[0])
            set_clip_rect(screen, c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        else
            set_clip_rect(screen, 0, 0, screen->w - 1, screen->h - 1);
        blit(quadro, screen, c.x, c.y, c.x, c.y, c.w, c.h);
        SCOPED_TRACE(testing::Message() << "blit at " << c.x << "," << c.y << " of " << c.w << "x" << c.h);
        if (c.ew == 0) {
            EXPECT_TRUE(envios.empty());
            continue;
        }
        ASSERT_EQ(envios.size(), 1u);
        const envio &e = envios[0];
        EXPECT_EQ(e.x, c.ex);
        EXPECT_EQ(e.y, c.ey);
        ASSERT_EQ(e.w, c.ew);
        ASSERT_EQ(e.h, c.eh);
        for (int j = 0; j < e.h; j++)
            for (int i = 0; i < e.w; i++)
                ASSERT_EQ(e.rgba[(size_t)j * e.w + i], rgba(e.x + i, e.y + j)) << "pixel " << i << "," << j;
    }
}

TEST_F(Tela, DesenhoForaDaTelaNaoVaiAPagina)
{
    BITMAP *outro = create_bitmap(80, 60);
    blit(quadro, outro, 0, 0, 0, 0, 80, 60);
    rect(outro, 1, 1, 50, 50, makecol(255, 255, 0));
    textprintf_ex(outro, font, 0, 0, makecol(255, 255, 0), -1, "texto");
    EXPECT_TRUE(envios.empty());
    destroy_bitmap(outro);
    // The same text on the screen is sent, as the part it covers.
    textprintf_ex(screen, font, 2, 3, makecol(255, 255, 0), -1, "texto");
    ASSERT_FALSE(envios.empty());
    EXPECT_EQ(envios.back().x, 2);
    EXPECT_EQ(envios.back().y, 3);
    EXPECT_EQ(envios.back().w, text_length(font, "texto"));
    EXPECT_EQ(envios.back().h, text_height(font));
}

}  // namespace
