#include "platform/ui/Label.h"
#include "platform/ui/LabelMarkup.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace wb::ui {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct MarkupCase {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

TEST(UiLabelMarkup, ParsesColourCodesIntoRuns) {
    const std::optional<Color> plain;
    const MarkupCase cases[] = {
        {"plain", "GOAL!", {{"GOAL!", plain}}},
        {"empty", "", {}},
        {"one colour", "a[ff0000]b[-]c", {{"a", plain}, {"b", kRed}, {"c", plain}}},
        {"nested", "[ff0000]r[00ff00]g[-]r[-]", {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
        {"unclosed runs to the end", "x[0000FF]blue", {{"x", plain}, {"blue", kBlue}}},
        {"extra [-] is dropped", "a[-]b[ff0000]c[-][-]d", {{"ab", plain}, {"c", kRed}, {"d", plain}}},
        {"malformed stays literal", "[zz]x[ff00]y[ff00zz]", {{"[zz]x[ff00]y[ff00zz]", plain}}},
        {"unknown tags stay literal", "[b]bold[/b]", {{"[b]bold[/b]", plain}}},
        {"score bonus", "[00ff00] + 25[-]", {{" + 25", kGreen}}},
        {"empty colour spans vanish", "a[ff0000][-]b", {{"ab", plain}}},
        {"same colour twice merges", "[ff0000]a[-][ff0000]b[-]", {{"ab", kRed}}},
        {"brackets around a code", "[[ff0000]x]", {{"[", plain}, {"x]", kRed}}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLabelMarkup(c.text), c.runs);
    }
}

TEST(UiLabelMarkup, HexDigitsGiveChannelsInZeroToOne) {
    const auto runs = parseLabelMarkup("[80C0ff]x");
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_TRUE(runs[0].color.has_value());
    EXPECT_NEAR(runs[0].color->r, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(runs[0].color->g, 192 / 255.0f, 1e-6);
    EXPECT_EQ(runs[0].color->b, 1);
    EXPECT_EQ(runs[0].color->a, 1);
}

TEST(UiLabel, SettingTextRefreshesRunsAndPlainText) {
    Label label("Score [ffff00]3[-] - 1");
    EXPECT_EQ(label.plainText(), "Score 3 - 1");
    EXPECT_EQ(label.runs().size(), 3u);
    label.setText("[ff0000]Red wins[-]");
    EXPECT_EQ(label.text(), "[ff0000]Red wins[-]");
    EXPECT_EQ(label.plainText(), "Red wins");
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_EQ(label.runs()[0].color, kRed);
    label.setText("");
    EXPECT_TRUE(label.runs().empty());
    EXPECT_EQ(label.plainText(), "");
}

} // namespace
} // namespace wb::ui
