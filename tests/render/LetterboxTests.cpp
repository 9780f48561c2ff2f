#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Display.h"
#include "engine/render/UISpace.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace tavrine;

namespace {

// A real (dummy-driver) window of the given size, closed again at the end.
struct WindowCase {
    int width, height;   // the window
    int gameX, gameW;    // where the game's area lands in it
};

class LetterboxWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Display::Config c;
        c.width = GetParam().width;
        c.height = GetParam().height;
        ASSERT_TRUE(Display::Init(c));
        UISpace::Refresh();
    }
    void TearDown() override {
        EventSystem::CancelAll();
        Display::Shutdown();
        UISpace::SetScreenSize(1080, 1920);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static void Press(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        EventSystem::HandleEvent(e);
    }
};

// A window wider than a portrait tablet shows the game in its middle at 3:4 and keeps the UI
// portrait; a press lands where the game's area draws it, bars excluded.
TEST_P(LetterboxWindow, KeepsThePortraitAreaAndMapsPressesIntoIt) {
    const WindowCase c = GetParam();
    ASSERT_EQ(Display::outputWidth(), c.width) << "the dummy driver draws one pixel per point";
    const SDL_Rect vp = Display::viewport();
    EXPECT_EQ(vp.x, c.gameX);
    EXPECT_EQ(vp.w, c.gameW);
    EXPECT_EQ(vp.h, c.height);
    EXPECT_EQ(Display::pixelWidth(), c.gameW);
    EXPECT_LE(UISpace::width(), UISpace::height()) << c.width << "x" << c.height;

    // 60 pixels in from the game's left edge and 80 up from its bottom.
    Press(vp.x + 60, vp.h - 80);
    const PointerEventData* p = EventSystem::pointer(PointerEventData::kMouseId);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->position.x, 60);
    EXPECT_FLOAT_EQ(p->position.y, 80);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxWindow,
                         ::testing::Values(WindowCase{540, 960, 0, 540}, WindowCase{600, 1300, 0, 600},
                                           WindowCase{768, 1024, 0, 768}, WindowCase{1000, 1000, 125, 750},
                                           WindowCase{1200, 800, 300, 600}));

} // namespace
