// The human sides' rhythm of the headless match runner: what --human reads and when the button is down.
#include "app/HumanScript.h"

#include <gtest/gtest.h>

using namespace wb;

// The text is hold, colon, period, in seconds, and the button is down while the time into the
// current period is less than the hold. At 8.05 s ten periods of 0.8 s have passed and 0.05 s is
// left, so it is down; at 8.35 s 0.35 s is left, so it is up. Before time zero it stays up.
TEST(HumanScript, ARhythmHoldsTheButtonDownForItsHoldInEveryPeriod) {
    std::string error;
    const auto script = HumanScript::parse("0.3:0.8", error);
    ASSERT_TRUE(script) << error;
    struct Case {
        double t;
        bool down;
    } cases[] = {{0, true},    {0.29, true},  {0.31, false}, {0.79, false}, {0.8, true},
                 {1.09, true}, {1.11, false}, {8.05, true},  {8.35, false}, {-0.1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(script->isDown(c.t), c.down) << "at " << c.t << " s";
    EXPECT_EQ(script->text(), "0.3:0.8");

    // The word parses to a real script, equal to a default-built one, so a refusal is told apart
    // by the empty result.
    const auto never = HumanScript::parse("never", error);
    ASSERT_TRUE(never);
    EXPECT_FALSE(never->presses());
    for (double t : {0.0, 0.3, 100.0})
        EXPECT_FALSE(never->isDown(t));
    EXPECT_EQ(never->text(), "never");
    EXPECT_EQ(*never, HumanScript());
}

TEST(HumanScript, MalformedScriptsAreRefusedWithAReason) {
    // Both numbers must be finite and fill their whole field, and the hold must lie above zero and
    // below the period: 0.8:0.8 would never let go.
    const char* bad[] = {"",         "always", "0.3",      "0.3:",    ":0.8",    "0.3:0.8:1", "a:b",
                         "0.3:0.8x", "0:0.8",  "-0.1:0.8", "0.8:0.8", "0.9:0.8", "nan:1",     "0.3:inf"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(HumanScript::parse(text, error)) << text;
        EXPECT_NE(error.find('"' + std::string(text) + '"'), std::string::npos) << error;
    }
}
