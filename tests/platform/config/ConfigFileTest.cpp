#include "platform/config/ConfigFile.h"

#include "platform/log/Log.h"
#include "platform/settings/ScratchDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace wb {
namespace {

TEST(ConfigFile, ReadsTablesKeysAndTheValuesTheGameUses) {
    const ConfigFile c = ConfigFile::parse(R"(# the window and the keys
title = "Wobble ball"
[window]
width = 1_600          # canvas is scaled to fit
fullscreen = false
scale = 1.5
[keys]
blue = ["A", "LeftShift"]
"red" = 'L'
red_keeper = [
    "U",   # the inner button
    "Keypad4",
]
empty = []
)");
    EXPECT_TRUE(c.errors().empty());
    using T = ConfigFile::Value::Type;
    ASSERT_NE(c.find("", "title"), nullptr);
    EXPECT_EQ(c.find("", "title")->text, "Wobble ball");
    EXPECT_EQ(c.find("window", "width")->type, T::Integer);
    EXPECT_EQ(c.find("window", "width")->integer, 1600);
    EXPECT_EQ(c.find("window", "fullscreen")->type, T::Bool);
    EXPECT_DOUBLE_EQ(c.find("window", "scale")->number, 1.5);
    EXPECT_EQ(c.find("keys", "blue")->toString(), R"(["A", "LeftShift"])");
    EXPECT_EQ(c.find("keys", "red")->text, "L");
    EXPECT_EQ(c.find("keys", "red_keeper")->toString(), R"(["U", "Keypad4"])");
    EXPECT_EQ(c.find("keys", "red_keeper")->items.size(), 2u);
    EXPECT_EQ(c.find("keys", "empty")->items.size(), 0u);
    EXPECT_EQ(c.table("keys").size(), 4u);
    EXPECT_EQ(c.find("keys", "width"), nullptr);
}

TEST(ConfigFile, StringsKeepTheirEscapes) {
    const ConfigFile c = ConfigFile::parse(R"(a = "say \"hi\"\tthen\\go"
b = 'C:\path\no escapes'
c = "\u00e9\U0001F600"
d = "# not a comment" # a comment
)");
    EXPECT_TRUE(c.errors().empty());
    EXPECT_EQ(c.find("", "a")->text, "say \"hi\"\tthen\\go");
    EXPECT_EQ(c.find("", "b")->text, "C:\\path\\no escapes");
    EXPECT_EQ(c.find("", "c")->text, "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(c.find("", "d")->text, "# not a comment");
}

TEST(ConfigFile, ABadLineIsReportedWithItsNumberAndSkippedAndTheRestIsRead) {
    struct Case {
        const char* line;
        const char* error; // part of the report
    };
    const Case cases[] = {
        {"blue = A", "cannot read the value A"},
        {"blue = \"A", "the string is not closed"},
        {"blue", "expected '='"},
        {"blue = ", "expected a value"},
        {"blue = \"A\" \"B\"", "unexpected text after the value"},
        {"blue = [\"A\" \"B\"]", "expected ',' or ']'"},
        {"blue = { key = \"A\" }", "inline tables are not read"},
        {"keys.blue = \"A\"", "dotted keys are not read"},
        {"blue = \"\\q\"", "unknown escape"},
        {"blue = \"\"\"A\"\"\"", "multi-line strings are not read"},
        {"[[keys]]", "arrays of tables"},
        {"[bad table]", "a table name is"},
        {"blue = 1__0", "cannot read the value"},
        {"blue = 99999999999999999999", "cannot read the value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log::LogCapture capture;
        const ConfigFile f = ConfigFile::parse(
            std::string("[keys]\nred = \"L\"\n") + c.line + "\nred_keeper = \"U\"\n", "test.toml");
        ASSERT_EQ(f.errors().size(), 1u);
        EXPECT_EQ(f.errors()[0].rfind("test.toml:3: ", 0), 0u) << f.errors()[0];
        EXPECT_NE(f.errors()[0].find(c.error), std::string::npos) << f.errors()[0];
        EXPECT_TRUE(capture.contains(f.errors()[0])) << "logged";
        EXPECT_NE(f.find("keys", "red"), nullptr);
        EXPECT_NE(f.find("keys", "red_keeper"), nullptr) << "the line after is read";
        EXPECT_EQ(f.find("keys", "blue"), nullptr);
    }
}

TEST(ConfigFile, ABrokenArrayOverSeveralLinesCostsOnlyThatEntry) {
    const ConfigFile c = ConfigFile::parse("[keys]\nblue = [\n  \"A\",\n  B,\n  \"C\",\n]\nred = \"L\"\n");
    ASSERT_EQ(c.errors().size(), 1u);
    EXPECT_NE(c.errors()[0].find(":4: "), std::string::npos) << "the line of the bad item: " << c.errors()[0];
    EXPECT_EQ(c.find("keys", "blue"), nullptr);
    ASSERT_NE(c.find("keys", "red"), nullptr);
    EXPECT_EQ(c.find("keys", "red")->text, "L");
    const ConfigFile open = ConfigFile::parse("blue = [\"A\",\n");
    EXPECT_EQ(open.errors().size(), 1u) << "an array open at the end of the file";
}

TEST(ConfigFile, ASecondValueForTheSameKeyIsAnErrorAndTheFirstStays) {
    const ConfigFile c = ConfigFile::parse("[keys]\nblue = \"A\"\nblue = \"B\"\n[gamepad]\nblue = \"A\"\n");
    ASSERT_EQ(c.errors().size(), 1u);
    EXPECT_NE(c.errors()[0].find("set twice"), std::string::npos);
    EXPECT_EQ(c.find("keys", "blue")->text, "A");
    EXPECT_NE(c.find("gamepad", "blue"), nullptr) << "the same key in another table is another entry";
}

TEST(ConfigFile, AMissingFileIsAnEmptyConfigAndNoError) {
    test::ScratchDir dir;
    log::LogCapture capture;
    const ConfigFile c = ConfigFile::load(dir / "nothing" / "config.toml");
    EXPECT_TRUE(c.entries().empty());
    EXPECT_TRUE(c.errors().empty());
    EXPECT_TRUE(capture.lines().empty());

    std::ofstream(dir / "config.toml") << "[keys]\r\nblue = \"Q\"\r\n";
    const ConfigFile file = ConfigFile::load(dir / "config.toml");
    EXPECT_TRUE(file.errors().empty()) << "Windows line ends are fine";
    EXPECT_EQ(file.find("keys", "blue")->text, "Q");
}

TEST(ConfigFile, LivesUnderTheXdgConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(ConfigFile::defaultPath(), std::filesystem::path("/tmp/xdg-test/wobbleball/config.toml"));
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(ConfigFile::defaultPath(), std::filesystem::path(home) / ".config/wobbleball/config.toml");
    }
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace wb
