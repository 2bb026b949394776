// The window's own handling of what SDL reports: focus for the sound, F11 for full screen, closing for
// quitting, and every event passed on to the input system. The tests need a display: with one they run
// directly, without one WindowXvfb runs them again under xvfb-run; where neither is there they are skipped.
#include "platform/app/Window.h"

#include "support/XvfbRerun.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb {
namespace {

constexpr const char* kChildFlag = "WB_WINDOW_TEST_CHILD"; // set in the run under xvfb-run

std::unique_ptr<Window> openSmall() {
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.vsync = false;
    o.multisamples = 0;
    std::string error;
    auto w = Window::open(o, error);
    EXPECT_TRUE(w) << error;
    return w;
}

void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event keyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(WindowOnScreen, TellsFocusChangesPassesEveryEventOnAndQuitsWhenClosed) {
    if (!testing::haveDisplay() && !std::getenv(kChildFlag))
        GTEST_SKIP() << "no display (WindowXvfb runs this)";
    auto window = openSmall();
    ASSERT_TRUE(window);
    std::vector<bool> focus;
    std::vector<Uint32> heard;
    window->addFocusListener([&](bool f) { focus.push_back(f); });
    window->addEventListener([&](const SDL_Event& e) { heard.push_back(e.type); });

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(keyDown(SDLK_a));
    EXPECT_TRUE(window->pumpEvents());
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(window->pumpEvents());
    // The display's own focus news may come in between: what matters is lost, then back.
    const auto lost = std::find(focus.begin(), focus.end(), false);
    ASSERT_NE(lost, focus.end()) << "the loss was told";
    EXPECT_NE(std::find(lost, focus.end(), true), focus.end()) << "and the return after it";
    EXPECT_TRUE(window->focused());
    EXPECT_NE(std::find(heard.begin(), heard.end(), static_cast<Uint32>(SDL_KEYDOWN)), heard.end())
        << "the input system hears the keys";

    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(window->pumpEvents()) << "closing the window quits";
    EXPECT_TRUE(window->quitRequested());
}

TEST(WindowOnScreen, F11SwitchesFullScreenAndAHeldKeyDoesNotSwitchItBack) {
    if (!testing::haveDisplay() && !std::getenv(kChildFlag))
        GTEST_SKIP() << "no display (WindowXvfb runs this)";
    auto window = openSmall();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->fullscreen());
    push(keyDown(SDLK_F11));
    window->pumpEvents();
    EXPECT_TRUE(window->fullscreen());
    push(keyDown(SDLK_F11, true)); // the key held down repeats
    window->pumpEvents();
    EXPECT_TRUE(window->fullscreen());
    push(keyDown(SDLK_F11));
    window->pumpEvents();
    EXPECT_FALSE(window->fullscreen());
}

// Without a display, the tests above run once more in a child under a virtual one.
TEST(WindowXvfb, RunsTheOnScreenTestsUnderAVirtualDisplay) {
    if (testing::haveDisplay() || std::getenv(kChildFlag)) GTEST_SKIP() << "the on-screen tests ran directly";
    if (!testing::haveXvfbRun()) GTEST_SKIP() << "no xvfb-run";
    std::string output;
    EXPECT_EQ(testing::rerunUnderXvfb(kChildFlag, "WindowOnScreen.*", output), 0) << output;
}

} // namespace
} // namespace wb
