/*
 * Feeds TOML text to ConfigFile, as a string through parse or from disk through load, and checks
 * the entries, errors and log lines that come out. Entries are looked up by table and key, with ""
 * for the top level, and listed in file order. A file with a syntax error yields one error and no
 * entries, so callers never see half a config. Errors are logged while parsing, so a test that
 * checks them sets up its LogCapture before the call.
 */
#include "platform/config/ConfigFile.h"

#include "platform/log/Log.h"
#include "platform/settings/ScratchDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb {
namespace {

// Covers the value types side by side: 1_600 reads as the integer 1600, and single and double
// quotes both give plain text. toString writes an array back on one line with double quotes,
// dropping the line breaks, comments and trailing comma of the source.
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
    ASSERT_EQ(c.table("keys").size(), 4u);
    EXPECT_EQ(c.table("keys")[3]->key, "empty") << "in file order";
    // The key exists, but under [window]: a lookup does not fall through to other tables.
    EXPECT_EQ(c.find("keys", "width"), nullptr);
}

// The input is a raw string, so the backslashes reach the parser as written. It resolves them in
// double quotes and leaves them alone in single quotes.
TEST(ConfigFile, StringsKeepTheirEscapes) {
    const ConfigFile c = ConfigFile::parse(R"(a = "say \"hi\"\tthen\\go"
b = 'C:\path\no escapes'
c = "\u00e9\U0001F600"
d = "# not a comment" # a comment
)");
    EXPECT_TRUE(c.errors().empty());
    EXPECT_EQ(c.find("", "a")->text, "say \"hi\"\tthen\\go");
    EXPECT_EQ(c.find("", "b")->text, "C:\\path\\no escapes");
    // U+00E9 becomes the two UTF-8 bytes C3 A9, and U+1F600 the four bytes F0 9F 98 80.
    EXPECT_EQ(c.find("", "c")->text, "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(c.find("", "d")->text, "# not a comment");
}

TEST(ConfigFile, ASyntaxErrorKeepsEveryBuiltInSettingAndIsLoggedOnceWithItsLineAndColumn) {
    struct Case {
        const char* line;
        // Only a prefix of the report, so a case can pin line and column, the line alone, or just
        // the file name.
        const char* at; // where the report points
    };
    const Case cases[] = {
        {"blue = A", "test.toml:3:8: "},
        {"blue = \"A", "test.toml:3:"},
        {"blue", "test.toml:3:"},
        {"blue = ", "test.toml:3:"},
        {"blue = \"A\" \"B\"", "test.toml:3:"},
        {"blue = [\"A\" \"B\"]", "test.toml:3:"},
        {"blue = \"\\q\"", "test.toml:3:"},
        {"[bad table]", "test.toml:3:"},
        {"blue = 1__0", "test.toml:3:"},
        {"blue = 99999999999999999999", "test.toml:3:"},
        {"red = \"P\"", "test.toml:3:"},                           // set twice
        {"blue = [\n  \"A\",\n  B,\n  \"C\",\n]", "test.toml:5:"}, // the line of the bad item in the array
        {"blue = [\"A\",", "test.toml:"},                          // still open at the end of the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log::LogCapture capture;
        const ConfigFile f = ConfigFile::parse(
            std::string("[keys]\nred = \"L\"\n") + c.line + "\nred_keeper = \"U\"\n", "test.toml");
        ASSERT_EQ(f.errors().size(), 1u);
        // rfind with position 0 can match only at the start, so this asks whether the report
        // begins with the expected place.
        EXPECT_EQ(f.errors()[0].rfind(c.at, 0), 0u) << f.errors()[0];
        EXPECT_NE(f.errors()[0].find("the built-in settings stay"), std::string::npos) << f.errors()[0];
        EXPECT_EQ(capture.lines(), f.errors()) << "logged once";
        EXPECT_TRUE(f.entries().empty()) << "nothing of a broken file counts";
    }
}

TEST(ConfigFile, ReadsTheRestOfTomlAsTablesOfEntries) {
    const ConfigFile c = ConfigFile::parse(R"(keys.blue = "Z"
gamepad = { red = "1:A" }
[game]
developer = true
[a.b]
when = 2026-12-25
)");
    ASSERT_TRUE(c.errors().empty()) << c.errors()[0];
    EXPECT_EQ(c.find("keys", "blue")->text, "Z") << "a dotted key is a key of its table";
    EXPECT_EQ(c.find("gamepad", "red")->text, "1:A") << "an inline table is a table";
    EXPECT_TRUE(c.find("game", "developer")->flag);
    // Nested tables are found under their full dotted name, not one level at a time.
    ASSERT_NE(c.find("a.b", "when"), nullptr);
    // Types the game has no use for are kept as their source text under Other, and are not an
    // error.
    EXPECT_EQ(c.find("a.b", "when")->type, ConfigFile::Value::Type::Other);
    EXPECT_EQ(c.find("a.b", "when")->toString(), "2026-12-25");
    std::vector<int> lines;
    for (const ConfigFile::Entry& e : c.entries())
        lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 6})) << "in file order";
}

// A parser that calls itself for each level would run out of stack at 60,000 levels. Arrays,
// inline tables, dotted headers and dotted keys each nest in their own way, so each has its own
// input, and all must end in one ordinary error.
TEST(ConfigFile, DeepNestingIsASyntaxErrorNotACrash) {
    const std::size_t n = 60'000;
    // The longest of these comes to about 300,000 bytes, well below the size limit, so it is the
    // depth that gets them refused.
    std::string dottedHeader = "[a", dottedKey = "a", inlineTables = "a = ";
    for (std::size_t i = 0; i < n; ++i) {
        dottedHeader += ".a";
        dottedKey += ".a";
        inlineTables += "{b = ";
    }
    const std::string files[] = {"blue = " + std::string(n, '['), "blue = [" + std::string(n, '[') + "]",
                                 inlineTables, dottedHeader + "]\n", dottedKey + " = 1\n"};
    for (const std::string& file : files) {
        SCOPED_TRACE(file.substr(0, 40));
        log::LogCapture capture;
        const ConfigFile c = ConfigFile::parse(file, "deep.toml");
        ASSERT_EQ(c.errors().size(), 1u);
        EXPECT_EQ(c.errors()[0].rfind("deep.toml:1:", 0), 0u) << c.errors()[0];
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(c.entries().empty());
    }
    // The same long dotted text inside quotes and after a # must pass, so the depth check has to
    // know strings and comments and cannot simply count dots.
    const ConfigFile inAString =
        ConfigFile::parse("x = \"" + dottedKey + "\" # " + dottedKey + "\nblue = 1\n");
    EXPECT_TRUE(inAString.errors().empty()) << "a string or a comment is no name";
    EXPECT_EQ(inAString.find("", "blue")->integer, 1);
}

TEST(ConfigFile, AFileLargerThanAMegabyteIsNotReadAndSaysSoOnce) {
    test::ScratchDir dir;
    {
        // The inner scope closes the stream, so everything is on disk before load looks at it. The
        // text is not valid TOML either, so a size message as the only error shows that the
        // contents were not parsed.
        std::ofstream out(dir / "config.toml");
        for (int i = 0; out.tellp() <= static_cast<std::streamoff>(2 * ConfigFile::kMaxBytes); ++i)
            out << "this is not toml " << i << "\n";
    }
    log::LogCapture capture;
    const ConfigFile c = ConfigFile::load(dir / "config.toml");
    ASSERT_EQ(c.errors().size(), 1u);
    EXPECT_NE(c.errors()[0].find("larger than 1 MB"), std::string::npos) << c.errors()[0];
    EXPECT_EQ(capture.lines(), c.errors());

    // Two characters in front, kMaxBytes - 3 in the middle and one line end make exactly
    // kMaxBytes, which is still accepted; one byte more is refused. The limit holds for parse as
    // well as load.
    const std::string justFits = "# " + std::string(ConfigFile::kMaxBytes - 3, 'x') + "\n";
    EXPECT_TRUE(ConfigFile::parse(justFits).errors().empty());
    EXPECT_EQ(ConfigFile::parse(justFits + "\n").errors().size(), 1u);
}

// Readers report bad entries through warn, which adds file and line. After kMaxWarnings lines
// comes a single closing notice, hence the + 1, and the remaining calls log nothing.
TEST(ConfigFile, ReadersWarningsStopAfterAScreenful) {
    std::string file = "[keys]\n";
    for (int i = 0; i < 1000; ++i)
        file += "unknown" + std::to_string(i) + " = \"A\"\n";
    const ConfigFile c = ConfigFile::parse(file, "config.toml");
    ASSERT_EQ(c.table("keys").size(), 1000u);
    // Set up after the parse, so it holds only what the warn calls log.
    log::LogCapture capture;
    for (const ConfigFile::Entry* e : c.table("keys"))
        c.warn(*e, "[keys] " + e->key + " is skipped");
    ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(ConfigFile::kMaxWarnings) + 1);
    EXPECT_EQ(capture.lines()[0], "config.toml:2: [keys] unknown0 is skipped");
    EXPECT_EQ(capture.lines().back(), "config.toml: further warnings suppressed");
}

// Neither the folder nor the file exists, and that counts as a player without a config: no
// entries, no error and no log line.
TEST(ConfigFile, AMissingFileIsAnEmptyConfigAndNoError) {
    test::ScratchDir dir;
    log::LogCapture capture;
    const ConfigFile c = ConfigFile::load(dir / "nothing" / "config.toml");
    EXPECT_TRUE(c.entries().empty());
    EXPECT_TRUE(c.errors().empty());
    EXPECT_TRUE(capture.lines().empty());

    // The temporary stream closes at the end of this statement, so the text is written out before
    // the load below.
    std::ofstream(dir / "config.toml") << "[keys]\r\nblue = \"Q\"\r\n";
    const ConfigFile file = ConfigFile::load(dir / "config.toml");
    EXPECT_TRUE(file.errors().empty()) << "Windows line ends are fine";
    EXPECT_EQ(file.find("keys", "blue")->text, "Q");
}

TEST(ConfigFile, LivesUnderTheXdgConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before the variable is changed, as the text behind getenv's pointer may not survive
    // setenv; afterwards the old pointer serves only to tell whether it was set.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(ConfigFile::defaultPath(), std::filesystem::path("/tmp/xdg-test/wobbleball/config.toml"));
    // A relative path does not count, so the default falls back to .config under the home folder.
    // The new value takes effect at once because the path is worked out on each call.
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
