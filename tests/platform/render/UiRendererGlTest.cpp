// The UI drawn for real, in a hidden GL window, and read back pixel by pixel. Without a display the tests
// run again under xvfb-run (Mesa's software renderer); where neither is there they are skipped.
// WB_UI_TEST_PNG=dir writes what each test drew there, to look at.

#include "platform/render/HiddenGlWindow.h"
#include "platform/render/UiCanvasFit.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/UiTextLayout.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"
#include "support/XvfbRerun.h"

#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace wb {
namespace {

constexpr const char* kChildFlag = "WB_UI_GL_TEST_CHILD"; // set in the run under xvfb-run
// A middle grey lets both darker and lighter drawing stand out, such as the button's shadow and
// the white text.
const Color kClear{0.5f, 0.5f, 0.5f, 1};

// A title with a red word, a button with its label, and a half-transparent green square.
struct Screen {
    // The initialisers below build on one another: the canvas needs the scene, and the button's
    // label needs the button. The declaration order is therefore part of the setup.
    Scene scene;
    GameObject& canvas = scene.create("Canvas");
    ui::Label& title = ui::makeLabel(scene, "title", &canvas, {0, 200, 0}, "[ff0000]RED[-] TEAM");
    ui::Button& play = ui::makeButton(scene, "play", &canvas, {0, -150, 0}, {300, 100});
    ui::Label& playText = ui::makeLabel(scene, "playText", &play.gameObject(), {0, 0, 0}, "PLAY");
    ui::Sprite& square = ui::makeSprite(scene, "square", &canvas, {-500, 0, 0}, "", {100, 100});

    Screen() {
        title.fontSize = 80;
        playText.fontSize = 48;
        square.color = {0, 1, 0, 0.5f};
    }
};

// Draws one frame when constructed and keeps the window open, so that pixels can be read
// afterwards. A test must check that the window opened before it reads any.
struct Drawn {
    test::HiddenGlWindow window;
    UiCanvasFit fit;

    Drawn(const Scene& scene, int width, int height, const char* name) : window(width, height) {
        // The same fit that places the canvas in this viewport is kept for reading, so tests can
        // name points in canvas units.
        fit = UiCanvasFit::of(width, height);
        if (!window.ok()) return;
        window.clear(kClear);
        // A local object, gone at the end of the constructor while the window still stands; the
        // pixels stay in the window.
        UiRenderer renderer;
        renderer.draw(scene, width, height);
        if (const char* dir = std::getenv("WB_UI_TEST_PNG"))
            window.writePng((std::filesystem::path(dir) / (std::string(name) + ".png")).string());
    }

    Color at(Vec2 canvas) const {
        // Pixel rows count from the bottom here, as canvas y does. In a 640x360 window the canvas
        // point (-500, 0) is pixel (70, 180). The point must lie inside the window.
        const Vec2 p = fit.toPixels(canvas);
        return window.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    /// Pixels inside a canvas rect that pass a test.
    int count(const ui::Rect& r, const std::function<bool(const Color&)>& pass) const {
        // The right and top limits are left out, so two rects that share an edge do not count a
        // pixel twice, and an empty rect gives 0.
        const Vec2 lo = fit.toPixels({r.x, r.y}), hi = fit.toPixels({r.right(), r.top()});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += pass(window.pixel(x, y)) ? 1 : 0;
        return n;
    }
};

// This has to be a macro: FAIL and GTEST_SKIP return from the function they stand in, and in a
// helper they would leave only the helper. In the child run a missing window is a failure, because
// a skip there would let the parent pass with nothing drawn.
#define SKIP_WITHOUT_GL(drawn)                                                                               \
    do {                                                                                                     \
        if (!(drawn).window.ok()) {                                                                          \
            if (std::getenv(kChildFlag)) FAIL() << (drawn).window.error();                                   \
            GTEST_SKIP() << (drawn).window.error();                                                          \
        }                                                                                                    \
    } while (false)

// The limits drop the soft edges of letters: half red over the grey background is (0.75, 0.25,
// 0.25) and does not count.
bool red(const Color& c) {
    return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f;
}
// Half white over the background is 0.75 in each channel, well short of the limit.
bool white(const Color& c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
// Alpha is not compared. The default tolerance is about 10 steps of an 8-bit channel.
bool near(const Color& a, const Color& b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(UiRendererOnScreen, LabelAndButtonShowWhereTheCanvasPutsThemInTheirColours) {
    if (!testing::haveDisplay() && !std::getenv(kChildFlag))
        GTEST_SKIP() << "no display (UiRendererXvfb runs this)";
    Screen screen;
    const Drawn drawn(screen.scene, 640, 360, "label_and_button"); // half the canvas: every size halves
    SKIP_WITHOUT_GL(drawn);

    // The title: "RED" in red on its left, "TEAM" in white on its right, nothing above it.
    const ui::Rect text = UiTextLayout::labelTextRect(screen.title);
    // The red word has to end before the middle of the text. Not one red pixel is allowed in the
    // right half, which shows that the closing tag took effect.
    const ui::Rect leftThird{text.x, text.y, text.width / 3, text.height};
    const ui::Rect rightHalf{text.center().x, text.y, text.width / 2, text.height};
    EXPECT_GT(drawn.count(leftThird, red), 100);
    EXPECT_EQ(drawn.count(rightHalf, red), 0);
    EXPECT_GT(drawn.count(rightHalf, white), 100);
    EXPECT_TRUE(near(drawn.at({text.center().x, text.top() + 20}), kClear));

    // The button: its blue body around white "PLAY", its shadow just under its bottom edge.
    const ui::Rect body = screen.play.worldRect();
    // 20 units in from the left edge, on the centre line, is inside the body but to the left of
    // the centred word.
    const Color inside = drawn.at({body.x + 20, body.center().y});
    EXPECT_GT(inside.b, 0.6f);
    EXPECT_GT(inside.b, inside.r + 0.3f);
    EXPECT_GT(drawn.count(UiTextLayout::labelTextRect(screen.playText), white), 50);
    // 3 units below the edge the shadow must darken the background; 30 units below, it must have
    // ended.
    EXPECT_LT(drawn.at({body.center().x, body.y - 3}).r, kClear.r - 0.05f);
    EXPECT_TRUE(near(drawn.at({body.center().x, body.y - 30}), kClear));

    // Half of the green square over the grey.
    EXPECT_TRUE(near(drawn.at({-500, 0}), {0.25f, 0.75f, 0.25f, 1}));
}

TEST(UiRendererOnScreen, ATallerViewportCentresTheCanvasAndAFadedPanelHidesItsBranch) {
    if (!testing::haveDisplay() && !std::getenv(kChildFlag))
        GTEST_SKIP() << "no display (UiRendererXvfb runs this)";
    Screen screen;
    ui::Panel& panel = ui::makePanel(screen.scene, "panel", &screen.canvas);
    // The label stays a child of the button, so both end up in the panel's branch.
    screen.play.gameObject().setParent(&panel.gameObject(), false);
    panel.setAlpha(0);
    const Drawn drawn(screen.scene, 640, 480,
                      "taller"); // fits by width: 0.5 px a unit, 60 px free above and below
    SKIP_WITHOUT_GL(drawn);

    EXPECT_FLOAT_EQ(drawn.fit.scale, 0.5f);
    // Worked out by hand, without the fit: half of -500 from the window's centre column 320, on
    // the middle row 240. An error in the fit cannot cancel itself out here.
    const Color square = drawn.window.pixel(320 - 250, 240);
    EXPECT_TRUE(near(square, {0.25f, 0.75f, 0.25f, 1}));
    const ui::Rect body = screen.play.worldRect();
    EXPECT_TRUE(near(drawn.at({body.x + 20, body.center().y}), kClear)); // the faded button is not drawn
}

TEST(UiRendererOnScreen, EveryBuiltInSpriteAndEveryWidgetKindPutsInkInItsRect) {
    if (!testing::haveDisplay() && !std::getenv(kChildFlag))
        GTEST_SKIP() << "no display (UiRendererXvfb runs this)";
    Scene scene;
    GameObject& canvas = scene.create("Canvas");
    std::vector<const ui::Widget*> shown;
    int i = 0;
    const UiSpriteRegistry sprites = UiSpriteRegistry::withBuiltIns();
    for (const auto& [name, def] : sprites.all()) {
        // Eight columns 160 units apart and rows 130 apart, from the top left. The tenth sprite (i
        // = 9) is at x = -400, y = 160. Sprites at most 150 wide and 100 high do not overlap in
        // this grid.
        const float x = -560 + static_cast<float>(i % 8) * 160, y = 290 - static_cast<float>(i / 8) * 130;
        const bool banner = !def.caption.text.empty();
        shown.push_back(
            &ui::makeSprite(scene, name, &canvas, {x, y, 0}, name, banner ? Vec2{150, 70} : Vec2{100, 100}));
        ++i;
    }
    auto& on = ui::makeButton(scene, "off", &canvas, {-480, -260, 0}, {220, 70});
    // A disabled button is still drawn, so it is held to the same amount of ink as the others.
    on.isEnabled = false;
    ui::makeLabel(scene, "offText", &on.gameObject(), Vec3(0), "Kapalı");
    auto& toggle = scene.create("toggle", &canvas).addComponent<ui::Toggle>(true);
    toggle.transform().setLocalPosition({-220, -260, 0});
    toggle.width = toggle.height = 70;
    auto& input = scene.create("name", &canvas).addComponent<ui::TextInput>();
    input.transform().setLocalPosition({100, -260, 0});
    input.width = 320;
    input.height = 70;
    input.setValue("Oyuncu ğüşıöç");
    auto& shadowed = ui::makeLabel(scene, "shadowed", &canvas, {460, -260, 0}, "[ffcc00]+50[-] altın");
    shadowed.shadow = true;
    // The element type is spelled out because the pointers are of different widget types and none
    // could be deduced.
    for (const ui::Widget* w : std::initializer_list<const ui::Widget*>{&on, &toggle, &input, &shadowed})
        shown.push_back(w);

    const Drawn drawn(scene, 1280, 720, "gallery");
    SKIP_WITHOUT_GL(drawn);
    for (const ui::Widget* w : shown) {
        SCOPED_TRACE(w->gameObject().name);
        // A label is measured by the rect its text takes up, the other widgets by their own rect.
        const ui::Rect r = dynamic_cast<const ui::Label*>(w)
                               ? UiTextLayout::labelTextRect(*dynamic_cast<const ui::Label*>(w))
                               : w->worldRect();
        const int inked = drawn.count(r, [](const Color& c) { return !near(c, kClear, 0.02f); });
        // At 1280x720 a canvas unit is a pixel, so a 100 by 100 sprite needs more than 1500
        // changed pixels.
        EXPECT_GT(static_cast<float>(inked), r.width * r.height * 0.15f);
    }
}

TEST(UiRendererOnScreen, LeavesTheGlStateOfThe3dPassAsItFoundIt) {
    if (!testing::haveDisplay() && !std::getenv(kChildFlag))
        GTEST_SKIP() << "no display (UiRendererXvfb runs this)";
    Screen screen;
    // The window is opened directly because GL state has to be set between its creation and the
    // draw, which Drawn does in one go.
    test::HiddenGlWindow window(320, 180);
    if (!window.ok()) {
        if (std::getenv(kChildFlag)) FAIL() << window.error();
        GTEST_SKIP() << window.error();
    }
    UiRenderer renderer;
    // Most of these values differ from GL's defaults, so a renderer that merely reset the state
    // would be noticed. Blending is off by default, but the half-transparent square needs it on
    // while drawing.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glViewport(10, 20, 100, 50);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    renderer.draw(screen.scene, 320, 180);
    // Unchanged state means little if nothing was drawn, so the draw list must exist and hold
    // quads.
    ASSERT_NE(renderer.lastDrawList(), nullptr);
    EXPECT_FALSE(renderer.lastDrawList()->quads.empty());

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint value = 0, viewport[4] = {};
    // The default destination factor is GL_ZERO, so GL_ONE can only be the value set above.
    glGetIntegerv(GL_BLEND_DST_RGB, &value);
    EXPECT_EQ(value, GL_ONE);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[3], 50);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    // No program was bound before the draw, so none may be left bound.
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Without a display, the tests above run once more in a child under a virtual one.
TEST(UiRendererXvfb, RunsTheOnScreenTestsUnderAVirtualDisplay) {
    // The flag also keeps a child from starting another child.
    if (testing::haveDisplay() || std::getenv(kChildFlag)) GTEST_SKIP() << "the on-screen tests ran directly";
    if (!testing::haveXvfbRun()) GTEST_SKIP() << "no xvfb-run";
    std::string output;
    // The filter names only the on-screen tests, not this one. The child's output is shown if its
    // result is not 0.
    EXPECT_EQ(testing::rerunUnderXvfb(kChildFlag, "UiRendererOnScreen.*", output), 0) << output;
}

} // namespace
} // namespace wb
