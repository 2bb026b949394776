// Measuring and placing text on the CPU, as hit rects and tests use it without a window.

#include "platform/render/UiTextLayout.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>
#include <string>

namespace wb {
namespace {

const UiFont& font() {
    return UiFont::shared();
}

TEST(UiTextLayout, MeasuresATextAtALineHeight) {
    ASSERT_TRUE(font().loaded()) << "the UI font comes with fonts-dejavu-core";
    const Vec2 play = UiTextLayout::measure("Play", 32);
    EXPECT_FLOAT_EQ(play.y, 32); // one line: the line height
    EXPECT_GT(play.x, 32 * 1.5f);
    EXPECT_LT(play.x, 32 * 3.0f);
    // Widths grow with the line height and the text, and never depend on a window.
    EXPECT_NEAR(UiTextLayout::measure("Play", 64).x, 2 * play.x, 0.01f);
    EXPECT_GT(UiTextLayout::measure("Play again", 32).x, play.x);
    EXPECT_EQ(UiTextLayout::measure("", 32), (Vec2{0, 32}));
    EXPECT_EQ(UiTextLayout::measure("a\nbb\n", 24).y, 72); // three lines, the last one empty
}

TEST(UiTextLayout, TurkishLettersAreTheFontsOwnAndMissingOnesShowAsAQuestionMark) {
    const UiTextBlock block = UiTextLayout::layout({{"ğşıİ\u00e7\ue000", std::nullopt}}, 32, 0);
    ASSERT_EQ(block.glyphs.size(), 6u);
    const std::u32string expected = U"ğşıİç?";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(block.glyphs[i].code, expected[i]);
        EXPECT_GT(font().advance(expected[i], 32), 0);
    }
    // The dotless ı is narrower than the ğ beside it: real metrics, not a fixed width.
    EXPECT_LT(font().advance(U'ı', 32), font().advance(U'ğ', 32));
}

TEST(UiTextLayout, PlacesGlyphsWithKerningAcrossRunsAndAlignsLines) {
    // "AV" sits tighter than its two advances.
    const float a = font().advance(U'A', 64), v = font().advance(U'V', 64);
    EXPECT_LT(UiTextLayout::measure("AV", 64).x, a + v);
    // A colour change in the middle of a word does not change where its letters go.
    const UiTextBlock split = UiTextLayout::layout(ui::parseLabelMarkup("A[ff0000]V[-]"), 64, 0);
    EXPECT_FLOAT_EQ(split.width, UiTextLayout::measure("AV", 64).x);
    EXPECT_EQ(split.glyphs[1].run, 1u);

    const UiTextBlock block = UiTextLayout::layout({{"WWWW\nI", std::nullopt}}, 40, 0.5f);
    ASSERT_EQ(block.glyphs.size(), 5u);
    const UiPlacedGlyph& i = block.glyphs[4];
    EXPECT_EQ(i.line, 1u);
    EXPECT_FLOAT_EQ(i.pen.x, (block.width - block.lineWidths[1]) / 2);
    EXPECT_FLOAT_EQ(block.glyphs[0].pen.y - i.pen.y, 40); // one line height further down
    EXPECT_LT(block.glyphs[0].pen.y, 0);                  // baselines sit below the block's top
}

TEST(UiTextLayout, ALabelsTextRectFollowsItsPositionPivotAndScale) {
    Scene scene;
    ui::Label& label = ui::makeLabel(scene, "score", nullptr, {100, 50, 0}, "[00ff00]Score[-] 3");
    label.fontSize = 40;
    const Vec2 size = UiTextLayout::measure("Score 3", 40);

    ui::Rect r = UiTextLayout::labelTextRect(label);
    EXPECT_FLOAT_EQ(r.width, size.x); // markup takes no room
    EXPECT_FLOAT_EQ(r.height, 40);
    EXPECT_NEAR(r.center().x, 100, 1e-3);
    EXPECT_NEAR(r.center().y, 50, 1e-3);

    label.pivot = {0, 1}; // text hangs right and down from the position
    r = UiTextLayout::labelTextRect(label);
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.top(), 50);

    GameObject& parent = scene.create("banner");
    parent.transform().setLocalScale({2, 0.5f, 1});
    label.gameObject().setParent(&parent, false);
    r = UiTextLayout::labelTextRect(label);
    EXPECT_NEAR(r.width, 2 * size.x, 1e-3);
    EXPECT_NEAR(r.height, 20, 1e-3);
}

TEST(UiTextLayout, DecodesUtf8AndReplacesWhatIsNotACharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ascii", "Gol!", U"Gol!"},
        {"turkish", "ğüşıöçİ", U"ğüşıöçİ"},
        {"four bytes", "\xF0\x9F\x8E\x89", U"\U0001F389"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"cut short at the end", "a\xC4", U"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
    }
}

} // namespace
} // namespace wb
