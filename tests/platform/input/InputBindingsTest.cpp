/*
 * Applies small config texts to InputBindings and checks which bindings change, which stay and
 * what is logged. The binding tests start from the same two built-in actions, so a replaced list
 * can be told from an untouched one. Keys and pad buttons are handled apart: a good entry replaces
 * the whole list of its own kind, and a refused one leaves it alone. The last test checks that
 * names lead back to the keys and buttons they came from.
 */
#include "platform/input/InputBindings.h"

#include "platform/config/ConfigFile.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb {
namespace {

InputBindings builtIn() {
    InputBindings b;
    // Setting Space aside is what makes the bad-entry table's Space case fail; Escape is refused
    // there without a call like this one.
    b.reserve(Key::Space);
    b.set("blue", {{Key::A, Key::LeftShift}, {{0, GamepadButton::A}}});
    b.set("red", {{Key::L}, {{1, GamepadButton::A}}});
    return b;
}

TEST(InputBindings, TheConfigFileMovesAnActionsKeysAndPadButtons) {
    InputBindings b = builtIn();
    b.applyConfig(ConfigFile::parse(R"([keys]
blue = ["z", "enter", "Z"]   # any case, other spellings, a repeat kept once
[gamepad]
red = ["RightShoulder", "1:y"]
)"));
    // Three entries make two keys: "enter" reads as Return, and "Z" is the same key as "z". The
    // order written is kept.
    EXPECT_EQ(b.find("blue")->keys, (std::vector<Key>{Key::Z, Key::Return}));
    EXPECT_EQ(b.find("blue")->gamepad, (std::vector<GamepadBinding>{{0, GamepadButton::A}})) << "untouched";
    EXPECT_EQ(b.find("red")->keys, std::vector<Key>{Key::L}) << "untouched";
    // A name without a number binds to any pad, while "1:y" binds to pad 1 only.
    EXPECT_EQ(
        b.find("red")->gamepad,
        (std::vector<GamepadBinding>{{kAnyGamepad, GamepadButton::RightShoulder}, {1, GamepadButton::Y}}));
    // The name shown for an action with several keys is that of its first, here Z and not Return.
    EXPECT_EQ(b.keyName("blue"), "Z");
}

TEST(InputBindings, ABadEntryIsLoggedAndTheBuiltInBindingStays) {
    struct Case {
        const char* entry;
        const char* why;
    };
    // Each entry puts its setting on the second line, so one expected prefix, config.toml:2,
    // serves the whole table.
    const Case cases[] = {
        {"[keys]\nblue = [\"A\", \"NoSuchKey\"]", "unknown key \"NoSuchKey\""},
        {"[keys]\nblue = \"Space\"", "the game keeps Space for itself"},
        {"[keys]\nblue = \"Escape\"", "the game keeps Escape for itself"},
        {"[keys]\nblue = 5", "expected a key name or a list of them"},
        {"[keys]\nblue = [\"A\", 5]", "expected a key name or a list of them"},
        {"[gamepad]\nblue = \"Trigger\"", "unknown gamepad button \"Trigger\""},
        {"[gamepad]\nblue = \"x:A\"", "unknown gamepad button \"x:A\""},
        {"[gamepad]\nblue = \"-1:A\"", "unknown gamepad button"},
        {"[gamepad]\nblue = \"Back\"", "a gamepad's Back button is the back key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        InputBindings b = builtIn();
        // Made before applyConfig and anew for each case, so the single line counted below belongs
        // to this entry alone.
        log::LogCapture capture;
        b.applyConfig(ConfigFile::parse(c.entry, "config.toml"));
        // A list is taken whole or not at all: in ["A", "NoSuchKey"] the valid A does not replace
        // the two built-in keys.
        EXPECT_EQ(b.find("blue")->keys, (std::vector<Key>{Key::A, Key::LeftShift}));
        EXPECT_EQ(b.find("blue")->gamepad, (std::vector<GamepadBinding>{{0, GamepadButton::A}}));
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& line = capture.lines()[0];
        EXPECT_EQ(line.rfind("config.toml:2: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_NE(line.find("the built-in binding stays"), std::string::npos) << line;
    }
}

TEST(InputBindings, AnUnknownActionIsLoggedAndChangesNothing) {
    InputBindings b = builtIn();
    log::LogCapture capture;
    b.applyConfig(ConfigFile::parse("[keys]\ngreen = \"G\"\n", "config.toml"));
    EXPECT_TRUE(capture.contains("config.toml:2: [keys] green is skipped: there is no such action"));
    EXPECT_EQ(b.find("green"), nullptr);
    EXPECT_EQ(b.actions().size(), 2u);
}

TEST(InputBindings, AnEmptyListUnbindsAndTheHintGoesBlank) {
    InputBindings b = builtIn();
    b.applyConfig(ConfigFile::parse("[keys]\nblue = []\n"));
    // An unbound action still exists: find returns it with no keys, whereas an unknown action
    // gives nullptr.
    EXPECT_TRUE(b.find("blue")->keys.empty());
    EXPECT_EQ(b.keyName("blue"), "");
    EXPECT_EQ(b.keyName("nothing"), "");
}

TEST(KeyNames, EveryKeyAndPadButtonReadsBackFromItsOwnName) {
    // Value 0 is left out of the key round trip; the pad buttons below are checked from 0.
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        const auto k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
        EXPECT_FALSE(keyDisplayName(k).empty());
    }
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
        const auto g = static_cast<GamepadButton>(i);
        EXPECT_EQ(gamepadButtonFromName(gamepadButtonName(g)), g);
    }
    EXPECT_EQ(keyFromName("RightArrow"), Key::Right);
    EXPECT_EQ(keyFromName(""), std::nullopt);
    EXPECT_EQ(keyDisplayName(Key::LeftShift), "L-Shift");
}

} // namespace
} // namespace wb
