// Timed presses for screenshots and demos: read from the flag, handed out in time order as time passes.
#include "app/PressScript.h"

#include <gtest/gtest.h>

using namespace wb;

// Parses scripts of comma-separated TIME:NAME[:ACTION] entries and checks both what comes out and
// what is refused. A parsed script works as a queue sorted by time: due hands over the presses
// reached by the given time and not yet given out, and finished turns true once none remain. A
// refused script yields no value and an exact message.
TEST(PressScript, ReadsTimedPressesAndHandsThemOutAsTimePasses) {
    std::string error;
    auto script = PressScript::parse(
        "1.2:twoplayersBlue_onebuttonmodeKick:up,1.0:twoplayersBlue_onebuttonmodeKick:down,1.0:resumeButton",
        error);
    ASSERT_TRUE(script) << error;
    using A = PressScript::Action;
    const std::vector<PressScript::Press> expected = {{1.0, "twoplayersBlue_onebuttonmodeKick", A::Down},
                                                      {1.0, "resumeButton", A::Click},
                                                      {1.2, "twoplayersBlue_onebuttonmodeKick", A::Up}};
    EXPECT_EQ(script->presses(), expected); // by time; the same time in the order written
    EXPECT_TRUE(script->due(0.99).empty());
    EXPECT_EQ(script->due(1.0).size(), 2u);
    EXPECT_TRUE(script->due(1.1).empty()); // never twice
    EXPECT_FALSE(script->finished());
    // The press at 1.2 is handed out late, so a jump in time loses nothing.
    EXPECT_EQ(script->due(5).size(), 1u);
    EXPECT_TRUE(script->finished());
}

TEST(PressScript, BadScriptsSayWhatIsWrong) {
    // Entries are numbered from 1 and an empty one still counts. The nan case matters because NaN
    // fails every comparison, so a check for below 0 or above 86400 alone would let it through.
    const std::pair<const char*, const char*> cases[] = {
        {"", "the script has no presses"},
        {"kick", "entry 1 (\"kick\") is not TIME:NAME[:ACTION]"},
        {"1:a,,2:b", "entry 2 (\"\") is not TIME:NAME[:ACTION]"},
        {"soon:kick",
         "entry 1 (\"soon:kick\"): the time \"soon\" is not a number of seconds from 0 to 86400"},
        {"-1:kick", "entry 1 (\"-1:kick\"): the time \"-1\" is not a number of seconds from 0 to 86400"},
        {"nan:kick", "entry 1 (\"nan:kick\"): the time \"nan\" is not a number of seconds from 0 to 86400"},
        {"1:", "entry 1 (\"1:\"): \"\" is not a button name"},
        {"1:rm -rf;x", "entry 1 (\"1:rm -rf;x\"): \"rm -rf;x\" is not a button name"},
        {"1:kick:hold", "entry 1 (\"1:kick:hold\"): the action \"hold\" is not down, up or click"},
    };
    for (const auto& [text, why] : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_FALSE(PressScript::parse(text, error)) << text;
        EXPECT_EQ(error, why) << text;
    }
}
