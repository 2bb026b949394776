/*
 * Checks the short burst of taps that fakeBotJumperAfterSingle() starts as a named sequence. The
 * call itself returns at once; the taps come while the match runs, so the tests advance time, read
 * the button journal and ask whether the sequence is still running.
 */
#include "ai/AiFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace wb::test {
namespace {

constexpr double kSlack = 2 * AiMatch::kFrame;
constexpr const char* kBurst = "fakeBotJumperAfterSingleNum";

TEST_F(AiFixture, TheTapBurstOfAComputerMatchTapsBothSidesOnceInTheOrderOfACoin) {
    std::set<std::string> firstSides;
    // Eight fixed seeds make the coin repeatable while leaving room for both outcomes, which the
    // set collects.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        AiMatch g(seed);
        g.main->_cpuvscpumode = true;
        const double t0 = g.now();
        g.main->fakeBotJumperAfterSingle();
        // Long enough for the slowest burst: 1.5 s of wait, two taps of 0.32 s, 0.42 s between
        // them and 0.5 s at the end make 3.06 s.
        g.run(3.5);
        ASSERT_EQ(g.buttons->journal.size(), 4u) << seed;
        const auto& j = g.buttons->journal;
        const std::string first = j[0].what.substr(0, j[0].what.find(' '));
        const std::string second = first == "Red" ? "Blue" : "Red";
        EXPECT_EQ(j[0].what, first + " hold");
        EXPECT_EQ(j[1].what, first + " release");
        EXPECT_EQ(j[2].what, second + " hold");
        EXPECT_EQ(j[3].what, second + " release");
        EXPECT_GE(j[0].t - t0, 0.3 - kSlack);
        EXPECT_LE(j[0].t - t0, 1.5 + kSlack);
        EXPECT_LE(j[1].t - j[0].t, 0.32 + kSlack);
        EXPECT_GE(j[2].t - j[1].t, 0.1 - kSlack);
        EXPECT_LE(j[2].t - j[1].t, 0.42 + kSlack);
        EXPECT_FALSE(g.main->isSequenceRunning(kBurst)) << "0.5 s after the last tap the burst ends";
        firstSides.insert(first);
    }
    EXPECT_EQ(firstSides.size(), 2u) << "the coin falls both ways";
}

TEST_F(AiFixture, TheTapBurstTapsBlueForANamedSinglePlayerAndOnlyWaitsOtherwise) {
    struct Case {
        int multiplayer, setUp;
        const char* nick;
        int blueTaps;
        bool starts;
    };
    // Set-up 2 or an empty nickname still starts the sequence but yields no tap, whereas a
    // multiplayer value of 1 keeps it from starting.
    const Case cases[] = {
        {0, 0, "Kaleci", 1, true}, {0, 1, "Kaleci", 1, true},  {0, 0, "", 0, true},
        {0, 2, "Kaleci", 0, true}, {1, 0, "Kaleci", 0, false},
    };
    for (const Case& c : cases) {
        AiMatch g;
        g.set(keys::isMultiplayer, c.multiplayer);
        g.set(keys::siraCustomizePanel, c.setUp);
        g.set(keys::myUserNickName, c.nick);
        g.main->fakeBotJumperAfterSingle();
        EXPECT_EQ(g.main->isSequenceRunning(kBurst), c.starts) << c.setUp << " " << c.nick;
        g.run(2.5);
        EXPECT_EQ(g.buttons->count("Blue hold"), c.blueTaps) << c.setUp << " " << c.nick;
        EXPECT_EQ(g.buttons->count("Blue release"), c.blueTaps);
        EXPECT_EQ(g.buttons->count("Red hold"), 0);
        EXPECT_FALSE(g.main->isSequenceRunning(kBurst));
    }
}

} // namespace
} // namespace wb::test
