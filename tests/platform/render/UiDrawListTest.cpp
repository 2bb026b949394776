// The UI's draw list, built on the CPU from the widget model: what is drawn, in which order, where, in
// which colour. No GL and no window.

#include "content/GameSprites.h"
#include "platform/render/UiDrawListBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb {
namespace {

using Part = UiQuad::Part;

// The colour type takes red, green, blue and alpha in that order, each from 0 to 1.
const Color kWhite{1, 1, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

/// The built-in sprites and the game's own pictures (kick buttons, banners), as the game's UI draws them.
UiSpriteRegistry gameRegistry() {
    UiSpriteRegistry r = UiSpriteRegistry::withBuiltIns();
    content::addGameSprites(r);
    return r;
}

// Members are initialised in the order they are declared: the registry is filled before the
// builder receives it, and the scene exists before the canvas object is created in it. Keep that
// order when adding members. GoogleTest makes a new fixture for each test, so no test sees
// another's widgets.
struct UiDraw : ::testing::Test {
    UiSpriteRegistry sprites = gameRegistry();
    UiDrawListBuilder builder{UiFont::shared(), sprites};
    Scene scene;
    GameObject& canvas = scene.create("Canvas");

    // The default size gives a fit scale of 1, so at that size one canvas unit is one pixel. The
    // result is a reference to a list the builder hands out, so a test that compares two builds
    // copies the quads of the first before it asks for the second.
    const UiDrawList& build(int width = 1280, int height = 720) {
        return builder.build(scene, width, height);
    }

    // Picks quads by the address of their widget and copies them out in list order, so an index
    // into the result also says what is drawn earlier. With no part given, all of the widget's
    // quads are taken.
    static std::vector<UiQuad> of(const UiDrawList& list, const ui::Widget& w,
                                  std::optional<Part> part = {}) {
        std::vector<UiQuad> out;
        for (const UiQuad& q : list.quads)
            if (q.widget == &w && (!part || q.part == *part)) out.push_back(q);
        return out;
    }
    // Joins the glyphs in drawing order. Pass it quads of one text part only: the text and its
    // shadow each carry the glyphs, so a mixture would spell the word twice.
    static std::u32string glyphs(const std::vector<UiQuad>& quads) {
        std::u32string s;
        for (const UiQuad& q : quads)
            s += q.glyph;
        return s;
    }
    // Compares with a small tolerance because the builder's colours are products of floats, which
    // need not equal the expected product to the last bit.
    static void expectColor(const Color& actual, const Color& expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5);
        EXPECT_NEAR(actual.g, expected.g, 1e-5);
        EXPECT_NEAR(actual.b, expected.b, 1e-5);
        EXPECT_NEAR(actual.a, expected.a, 1e-5);
    }
};

TEST_F(UiDraw, ALabelBecomesOneGlyphQuadPerInkedCharacterInItsRunsColours) {
    ui::Label& label = ui::makeLabel(scene, "score", &canvas, {0, 300, 0}, "Score [00ff00]+25[-]!");
    label.color = {1, 1, 1, 0.8f};
    const UiDrawList& list = build();

    const std::vector<UiQuad> text = of(list, label, Part::Text);
    EXPECT_EQ(glyphs(text), U"Score+25!"); // the space takes room but draws nothing
    for (std::size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(i);
        // The space has no quad, so the indices count inked characters only: "Score" is 0 to 4,
        // "+25" is 5 to 7 and "!" is 8.
        const bool green = i >= 5 && i < 8;
        // Markup replaces red, green and blue but leaves the label's alpha of 0.8 in force, so a
        // faded label fades its coloured words too.
        expectColor(text[i].color, green ? Color{0, 1, 0, 0.8f} : Color{1, 1, 1, 0.8f});
        EXPECT_TRUE(text[i].pixelSnap);
        if (i > 0) {
            EXPECT_GT(text[i].rect.x, text[i - 1].rect.x);
        }
    }
    // Every glyph sits inside the rect the layout gives for hit tests (ink may not reach its edges).
    const ui::Rect r = UiTextLayout::labelTextRect(label);
    // Each side has one canvas unit of slack, so a glyph edge just over the layout's rect still
    // passes.
    for (const UiQuad& q : text) {
        EXPECT_GE(q.rect.x, r.x - 1);
        EXPECT_LE(q.rect.right(), r.right() + 1);
        EXPECT_GE(q.rect.y, r.y - 1);
        EXPECT_LE(q.rect.top(), r.top() + 1);
    }
}

TEST_F(UiDraw, NestedMarkupColoursReturnToTheOuterColour) {
    // The colours behave as a stack. "a" is red, "b" is green, the first [-] drops back to red for
    // "c", and the second empties the stack, so "d" has the label's own blue.
    ui::Label& label = ui::makeLabel(scene, "l", &canvas, Vec3(0), "[ff0000]a[00ff00]b[-]c[-]d");
    label.color = {0, 0, 1, 1};
    const std::vector<UiQuad> text = of(build(), label, Part::Text);
    ASSERT_EQ(glyphs(text), U"abcd");
    expectColor(text[0].color, kRed);
    expectColor(text[1].color, kGreen);
    expectColor(text[2].color, kRed);
    expectColor(text[3].color, {0, 0, 1, 1});
}

TEST_F(UiDraw, AlphaMultipliesDownTheTreeAndHiddenBranchesDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(ui::Panel&, ui::CanvasGroup&, ui::Sprite&)> arrange;
        float alpha; // of the sprite's quad; 0: no quad
    };
    // The three alphas sit on three levels: panel 0.5, group on the card 0.5, sprite 0.8. Together
    // they give 0.2; with the group disabled its factor drops out and 0.4 is left. The cases with
    // 0 expect no quad at all, not one that is fully transparent.
    const Case cases[] = {
        {"panel, group and own alpha multiply", [](auto&, auto&, auto&) {}, 0.5f * 0.5f * 0.8f},
        {"a disabled group does not fade", [](auto&, auto& g, auto&) { g.setEnabled(false); }, 0.5f * 0.8f},
        {"group faded out", [](auto&, auto& g, auto&) { g.alpha = 0; }, 0},
        {"panel inactive", [](auto& p, auto&, auto&) { p.gameObject().setActive(false); }, 0},
        {"own object inactive", [](auto&, auto&, auto& s) { s.gameObject().setActive(false); }, 0},
        {"widget disabled", [](auto&, auto&, auto& s) { s.setEnabled(false); }, 0},
        {"scaled to nothing", [](auto&, auto&, auto& s) { s.transform().setLocalScale(Vec3(0)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, separate from the fixture's, so what one arrangement
        // switches off cannot reach the next case.
        Scene s;
        ui::Panel& panel = ui::makePanel(s, "menu", nullptr);
        panel.setAlpha(0.5f);
        GameObject& card = s.create("card", &panel.gameObject());
        ui::CanvasGroup& group = card.addComponent<ui::CanvasGroup>();
        group.alpha = 0.5f;
        ui::Sprite& sprite = ui::makeSprite(s, "square", &card, Vec3(0), "", {50, 50});
        sprite.color = {1, 0, 0, 0.8f};
        c.arrange(panel, group, sprite);
        const std::vector<UiQuad> quads = of(builder.build(s, 1280, 720), sprite);
        // An exact comparison is fine here, since the zeros come straight from the table and are
        // not calculated.
        if (c.alpha == 0) {
            EXPECT_TRUE(quads.empty());
        } else {
            ASSERT_EQ(quads.size(), 1u);
            expectColor(quads[0].color, {1, 0, 0, c.alpha});
        }
    }
}

TEST_F(UiDraw, ParentsComeBeforeChildrenAndSiblingsInDepthOrder) {
    // The reference in the return type matters: without it the lambda would return a sprite by
    // value, and the addresses compared below would not be those of the widgets in the scene.
    auto square = [&](const char* name, GameObject* parent, int depth) -> ui::Sprite& {
        ui::Sprite& s = ui::makeSprite(scene, name, parent, Vec3(0), "", {10, 10});
        s.depth = depth;
        return s;
    };
    ui::Sprite& top = square("top", &canvas, 2);
    ui::Sprite& back = square("back", &canvas, 1);
    // Its -5 is the lowest depth in the scene, yet it is expected after its parent and before
    // "top": a subtree is drawn as a whole at the place of its root among the siblings.
    ui::Sprite& backChild = square("backChild", &back.gameObject(), -5); // depth orders siblings only
    ui::Sprite& under = square("under", &canvas, 0);
    ui::Sprite& alsoUnder = square("alsoUnder", &canvas, 0); // equal depths keep creation order
    ui::Button& button = ui::makeButton(scene, "button", &canvas, Vec3(0), {100, 40});
    button.depth = 3;
    ui::Label& own = button.gameObject().addComponent<ui::Label>("OK"); // added after: still on top of it

    // Runs of quads from the same widget shrink to one entry, so the many quads of a button count
    // once. If another widget's quads came between them, the button would appear twice and the
    // comparison would fail.
    std::vector<const ui::Widget*> order;
    for (const UiQuad& q : build().quads)
        if (order.empty() || order.back() != q.widget) order.push_back(q.widget);
    const std::vector<const ui::Widget*> expected{&under, &alsoUnder, &back, &backChild, &top, &button, &own};
    EXPECT_EQ(order, expected);
}

TEST_F(UiDraw, AButtonIsARoundedImageOverItsDropShadowAndGreysOutWhenOff) {
    ui::Button& button = ui::makeButton(scene, "play", &canvas, {0, -200, 0}, {300, 80});
    button.color = {1, 1, 0.5f, 1};
    std::vector<UiQuad> quads = of(build(), button);
    ASSERT_EQ(quads.size(), 18u); // two 9-slices: shadow, then body
    // Both slices list their cells in the same order, so cell i of the shadow pairs with quad i +
    // 9 of the body, and the two differ in y by just the shadow offset.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(quads[i].part, Part::Shadow);
        expectColor(quads[i].color, {0, 0, 0, UiDrawListBuilder::kDropShadowAlpha});
        EXPECT_EQ(quads[i + 9].part, Part::Body);
        expectColor(quads[i + 9].color, button.color);
        EXPECT_FLOAT_EQ(quads[i].rect.y - quads[i + 9].rect.y, UiDrawListBuilder::kDropShadowOffset.y);
    }

    // This flag turns off the button's use but not its drawing. The body keeps its quads, and only
    // red, green and blue are multiplied by the shade: {1, 1, 0.5} becomes {k, k, 0.5k} with alpha
    // still 1.
    button.isEnabled = false;
    quads = of(build(), button, Part::Body);
    const float k = UiDrawListBuilder::kDisabledShade;
    expectColor(quads[0].color, {k, k, 0.5f * k, 1});

    // A sprite on the button's object is its picture: raised and greyed like the default one, and tinted and
    // faded with the button (the back button fades out under a goal banner).
    ui::Sprite& kick = button.gameObject().addComponent<ui::Sprite>("kickButtonBlue");
    const UiDrawList& list = build();
    // Once the sprite stands in for the default picture, the quads are listed under the sprite and
    // none under the button, so a search by the button finds nothing.
    EXPECT_TRUE(of(list, button).empty());
    quads = of(list, kick);
    ASSERT_EQ(quads.size(), 2u); // the kick button stretches whole: one quad each
    EXPECT_EQ(quads[0].part, Part::Shadow);
    expectColor(quads[1].color, {k, k, 0.5f * k, 1});
    button.isEnabled = true;
    // The button's alpha scales both layers: the picture gets 0.25 and the shadow 0.25 of its
    // usual alpha. Otherwise a faded button would leave a full shadow behind.
    button.color.a = 0.25f;
    quads = of(build(), kick);
    ASSERT_EQ(quads.size(), 2u);
    expectColor(quads[1].color, {1, 1, 0.5f, 0.25f});
    expectColor(quads[0].color, {0, 0, 0, 0.25f * UiDrawListBuilder::kDropShadowAlpha});
}

TEST_F(UiDraw, NineSlicedSpritesKeepTheirCornersAndShrinkThemInSmallRects) {
    // "panelLight" is 128 px with 48 px borders at 2 px a unit: 24-unit corners.
    ui::Sprite& wide = ui::makeSprite(scene, "wide", &canvas, Vec3(0), "panelLight", {300, 100});
    ui::Sprite& small = ui::makeSprite(scene, "small", &canvas, {400, 0, 0}, "panelLight", {20, 30});
    const UiDrawList& list = build();

    // Cells run left to right, from the bottom row up, so 0, 4 and 8 lie on the diagonal. The rect
    // spans -150 to 150 by -50 to 50; taking two 24-unit corners off each side leaves a middle of
    // 252 by 52.
    const std::vector<UiQuad> cells = of(list, wide);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[0].rect, (ui::Rect{-150, -50, 24, 24}));  // bottom-left corner
    EXPECT_EQ(cells[4].rect, (ui::Rect{-126, -26, 252, 52})); // the stretched middle
    EXPECT_EQ(cells[8].rect, (ui::Rect{126, 26, 24, 24}));    // top-right corner
    // The corner shows the image's corner: 48 of its 128 pixels, bottom rows (larger v) first.
    const UiUvRect& uv = cells[0].uv;
    // Multiplying a uv span by the page size turns it into atlas texels, which can be compared
    // with the border width in pixels.
    EXPECT_NEAR((uv.u1 - uv.u0) * UiAtlas::kPageSize, 48, 1e-3);
    EXPECT_GT(uv.v0, cells[8].uv.v0);

    // Too small for two corners: the corners halve to fit and the middle row and column go.
    const std::vector<UiQuad> tiny = of(list, small);
    // Two corners need 48 units each way, but the rect has only 20 by 30. Each corner becomes 10
    // by 15, nothing is left between them, and four cells remain. The rect is centred on x = 400,
    // so it starts at 390.
    ASSERT_EQ(tiny.size(), 4u);
    EXPECT_EQ(tiny[0].rect, (ui::Rect{390, -15, 10, 15}));
}

TEST_F(UiDraw, ANegativeXScaleMirrorsASpriteInItsOwnRect) {
    ui::Sprite& ahead = ui::makeSprite(scene, "ahead", &canvas, {-200, 0, 0}, "arrowRight", {80, 60});
    ui::Sprite& back = ui::makeSprite(scene, "back", &canvas, {-200, 0, 0}, "arrowRight", {80, 60});
    back.transform().setLocalScale({-1, 1, 1});
    // Under a mirrored parent: the place mirrors with the parent, the picture too.
    GameObject& turned = scene.create("turned", &canvas);
    turned.transform().setLocalScale({-1, 1, 1});
    // Local x 200 under a parent scaled by -1 lands at -200, the same spot as "ahead", so its quad
    // can be compared directly with that one.
    ui::Sprite& child = ui::makeSprite(scene, "child", &turned, {200, 0, 0}, "arrowRight", {80, 60});
    // A 9-sliced picture keeps its cells, swapped side to side.
    ui::Sprite& panel = ui::makeSprite(scene, "panel", &canvas, {300, 0, 0}, "panelLight", {300, 100});
    panel.transform().setLocalScale({-1, 1, 1});
    const UiDrawList& list = build();

    const std::vector<UiQuad> a = of(list, ahead), b = of(list, back), c = of(list, child);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    // Mirroring never shows in the rect, which keeps its position and a positive width. It is
    // carried by the texture coordinates alone: u0 and u1 trade places while v stays as it was.
    EXPECT_EQ(b[0].rect, a[0].rect);
    EXPECT_EQ(c[0].rect, a[0].rect);
    for (const UiQuad* q : {&b[0], &c[0]}) {
        EXPECT_FLOAT_EQ(q->uv.u0, a[0].uv.u1);
        EXPECT_FLOAT_EQ(q->uv.u1, a[0].uv.u0);
        EXPECT_FLOAT_EQ(q->uv.v0, a[0].uv.v0);
    }
    const std::vector<UiQuad> cells = of(list, panel);
    ASSERT_EQ(cells.size(), 9u);
    // The panel spans x from 150 to 450. Mirrored, the cell that shows the picture's left corner
    // starts at 450 - 24 = 426, and the last cell of the bottom row goes to 150. Swapping the
    // cells is not enough: each one's u range is reversed as well.
    EXPECT_EQ(cells[0].rect, (ui::Rect{426, -50, 24, 24})); // the bottom-left corner's picture, at the right
    EXPECT_GT(cells[0].uv.u0, cells[0].uv.u1);
    EXPECT_EQ(cells[2].rect, (ui::Rect{150, -50, 24, 24}));
}

TEST_F(UiDraw, SpritesWithoutAnImageArePlainRectsAndBannersCarryTheirWord) {
    ui::Sprite& plain = ui::makeSprite(scene, "plain", &canvas, {-300, 0, 0}, "", {40, 20});
    plain.color = kGreen;
    // A name that is not in the registry is handled like an empty one: the sprite still appears,
    // as a plain rect in its own colour.
    ui::Sprite& unknown = ui::makeSprite(scene, "unknown", &canvas, {-200, 0, 0}, "noSuchSprite", {40, 20});
    ui::Sprite& goal = ui::makeSprite(scene, "goal", &canvas, {200, 0, 0}, "blueGoal", {400, 200});
    const UiDrawList& list = build();

    for (const ui::Sprite* s : {&plain, &unknown}) {
        const std::vector<UiQuad> q = of(list, *s);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].rect, s->worldRect());
        EXPECT_EQ(q[0].uv.u0, q[0].uv.u1); // one texel of solid white, never a filtered edge
        expectColor(q[0].color, s->color);
    }
    // The word comes from the sprite's definition, with no label in the scene. Its glyphs are
    // listed under the sprite itself, once as text and once as shadow.
    EXPECT_EQ(glyphs(of(list, goal, Part::Text)), U"GOAL!");
    EXPECT_EQ(glyphs(of(list, goal, Part::TextShadow)), U"GOAL!");
    for (const UiQuad& q : of(list, goal, Part::Text)) {
        EXPECT_GT(q.rect.x, goal.worldRect().x);
        EXPECT_LT(q.rect.right(), goal.worldRect().right());
    }
}

TEST_F(UiDraw, AToggleShowsItsBoxAlwaysAndItsTickWhileOn) {
    ui::Toggle& toggle = scene.create("sound", &canvas).addComponent<ui::Toggle>(false);
    toggle.width = 200;
    toggle.height = 50;
    EXPECT_TRUE(of(build(), toggle, Part::Tick).empty());
    toggle.setValue(true);
    const UiDrawList& list = build();
    const std::vector<UiQuad> tick = of(list, toggle, Part::Tick);
    ASSERT_EQ(tick.size(), 1u);
    // The toggle is centred on the origin, so its left edge is at -100 and its bottom at -25. The
    // side of the square is the toggle's height, 50, whatever its width.
    EXPECT_EQ(tick[0].rect, (ui::Rect{-100, -25, 50, 50})); // a square at the left of the toggle
    EXPECT_FALSE(of(list, toggle, Part::Body).empty());
}

TEST_F(UiDraw, ATextFieldKeepsItsEndInViewAndBlinksItsCaretInRealTime) {
    ui::TextInput& input = scene.create("name", &canvas).addComponent<ui::TextInput>();
    input.width = 200;
    input.height = 50;
    // The text has 25 inked characters, so the limit of fewer than 20 below holds only if at least
    // six of them are left out.
    input.setValue("Çok uzun bir oyuncu adı yazdım");
    std::vector<UiQuad> text = of(build(), input, Part::Text);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back().glyph, U'm'); // the end shows, the start scrolled away
    EXPECT_LT(glyphs(text).size(), 20u);
    const ui::Rect field = input.worldRect();
    // Both sides are strict, with no slack: a glyph that would be cut by the edge of the field
    // must not be listed.
    for (const UiQuad& q : text) {
        EXPECT_GE(q.rect.x, field.x);
        EXPECT_LE(q.rect.right(), field.right());
    }

    input.setValue("Ali");
    HeadlessDriver driver(scene);
    struct Step {
        // Times are absolute, counted from the start of the loop, while the driver takes the
        // length of the next step.
        double at; // s of real time
        bool caret;
    };
    double now = 0;
    for (const Step step : {Step{0.1, true}, Step{0.6, false}, Step{1.2, true}}) {
        SCOPED_TRACE(step.at);
        driver.advance(step.at - now);
        // Read back from the scene instead of being set to the time asked for, so any difference
        // between the two is not carried into the next step.
        now = scene.time().realTime();
        const UiDrawList& list = build();
        // An assertion that stops the test is needed here, because the lines below index the first
        // caret quad.
        ASSERT_EQ(of(list, input, Part::Caret).size(), step.caret ? 1u : 0u);
        if (step.caret) {
            EXPECT_GT(of(list, input, Part::Caret)[0].rect.x,
                      of(list, input, Part::Text).back().rect.right() - 1);
        }
    }
    // The clock has not moved since the last step, when the caret was showing, so its absence now
    // is due to the group and not to the blink.
    input.gameObject().addComponent<ui::CanvasGroup>().interactable = false; // no typing: no caret
    EXPECT_TRUE(of(build(), input, Part::Caret).empty());
}

TEST_F(UiDraw, AShadowedLabelDrawsItsDarkCopyFirstDownAndRight) {
    ui::Label& label = ui::makeLabel(scene, "title", &canvas, Vec3(0), "Gol");
    label.fontSize = 50;
    label.shadow = true;
    const UiDrawList& list = build();
    // The unfiltered list shows the order across parts. With the shadow first and the text last,
    // the dark copy lies under the letters.
    const std::vector<UiQuad> all = of(list, label);
    const std::vector<UiQuad> shadow = of(list, label, Part::TextShadow), text = of(list, label, Part::Text);
    ASSERT_EQ(shadow.size(), 3u);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(all[0].part, Part::TextShadow);
    EXPECT_EQ(all.back().part, Part::Text);
    // The offset is a fraction of the font size, so larger text throws its shadow further. Canvas
    // y points up, which makes "down" a negative difference.
    const float o = 50 * UiDrawListBuilder::kTextShadowOffset;
    EXPECT_NEAR(shadow[0].rect.x - text[0].rect.x, o, 1e-4);
    EXPECT_NEAR(shadow[0].rect.y - text[0].rect.y, -o, 1e-4);
    expectColor(shadow[0].color, {0, 0, 0, UiDrawListBuilder::kTextShadowAlpha});
}

TEST_F(UiDraw, TextKeepsItsCanvasPlaceAtAnyWindowSizeWithSharperGlyphsOnLargerOnes) {
    ui::Label& label = ui::makeLabel(scene, "title", &canvas, {-100, 50, 0}, "Maç başlıyor");
    // The fit scale is 1 for the first size and 2 for the second. Quad rects are in canvas units
    // in both, so they should agree, and only the glyph images differ.
    const std::vector<UiQuad> small = of(build(1280, 720), label, Part::Text);
    const std::vector<UiQuad> large = of(build(2560, 1440), label, Part::Text);
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(small[i].rect.x, large[i].rect.x, 1.0f);
        EXPECT_NEAR(small[i].rect.top(), large[i].rect.top(), 1.0f);
        const float texelsSmall = (small[i].uv.u1 - small[i].uv.u0) * UiAtlas::kPageSize;
        const float texelsLarge = (large[i].uv.u1 - large[i].uv.u0) * UiAtlas::kPageSize;
        // Twice the scale should take about twice the texels for the same letter. The tolerance is
        // wide because in a narrow glyph a single texel already shifts the ratio noticeably.
        EXPECT_NEAR(texelsLarge / texelsSmall, 2.0f, 0.5f);
    }
}

TEST(UiCanvasFit, ScalesTheCanvasUniformlySoAllOfItShowsCentred) {
    struct Case {
        int width, height;
        float scale;
        Vec2 bottomLeft; // pixels of the canvas corner (-640, -360)
    };
    // The scale is the smaller of width / 1280 and height / 720. For 640x480 that is 0.5; the
    // canvas is then 360 pixels high and (480 - 360) / 2 = 60 are left below it. A size of 0x0
    // counts as 1x1: the scale is 1/1280, the canvas 0.5625 high, and 0.21875 is left below.
    const Case cases[] = {
        {1280, 720, 1, {0, 0}},
        {1920, 1080, 1.5f, {0, 0}},
        {640, 480, 0.5f, {0, 60}},          // taller: room above and below
        {2560, 720, 1, {640, 0}},           // wider: room left and right
        {0, 0, 1.0f / 1280, {0, 0.21875f}}, // a minimised window still maps to something
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const UiCanvasFit fit = UiCanvasFit::of(c.width, c.height);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        const Vec2 corner = fit.toPixels({-640, -360});
        EXPECT_NEAR(corner.x, c.bottomLeft.x, 1e-4);
        EXPECT_NEAR(corner.y, c.bottomLeft.y, 1e-4);
        // A window pixel (y down) comes back as the canvas point drawn there.
        const Vec2 p = fit.toPixels({100, -50});
        // The flip uses the height kept by the fit, not the one in the table, because for a window
        // of height 0 the fit works with 1.
        const Vec2 back = fit.fromWindow({p.x, static_cast<float>(fit.viewportHeight) - p.y});
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, -50, 1e-3);
    }
}

TEST_F(UiDraw, AHeldButtonAndItsLabelLookPressedInAndItsHeldSpriteGoesRoundIt) {
    auto& button = ui::makeButton(scene, "kick", &canvas, {100, 50, 0}, {200, 100});
    ui::makeLabel(scene, "kickText", &button.gameObject(), Vec3(0), "GO");
    button.heldSprite = "kickHeldRing";
    // Copied, since these quads are compared with those of a later build. They include the label's
    // glyphs, so the loop below checks the text along with the button.
    const std::vector<UiQuad> up = build().quads;
    ASSERT_TRUE(button.press());
    const std::vector<UiQuad> held = build().quads;
    ASSERT_EQ(held.size(), up.size() + 1) << "the ring comes on top";
    const Vec2 c{100, 50};
    for (std::size_t i = 0; i < up.size(); ++i) {
        SCOPED_TRACE(i);
        // Everything shrinks about the button's centre, not about its own: a glyph whose centre is
        // 40 units to the right of it moves to 40k. The shade darkens the colour and leaves alpha
        // alone.
        const float k = UiDrawListBuilder::kPressedScale, shade = UiDrawListBuilder::kPressedShade;
        EXPECT_NEAR(held[i].rect.width, up[i].rect.width * k, 1e-3);
        EXPECT_NEAR(held[i].rect.center().x - c.x, (up[i].rect.center().x - c.x) * k, 1e-3);
        EXPECT_NEAR(held[i].rect.center().y - c.y, (up[i].rect.center().y - c.y) * k, 1e-3);
        EXPECT_NEAR(held[i].color.r, up[i].color.r * shade, 1e-5);
        EXPECT_NEAR(held[i].color.a, up[i].color.a, 1e-5);
    }
    // The ring must be the last quad. The loop above relies on that too, as it pairs quads by
    // index and would be off by one if the ring came earlier.
    const UiQuad& ring = held.back();
    EXPECT_GT(ring.rect.width, button.width) << "round the button, not on it";
    EXPECT_NEAR(ring.rect.center().x, c.x, 1e-3);
    button.release();
    EXPECT_EQ(build().quads.size(), up.size());
}

} // namespace
} // namespace wb
