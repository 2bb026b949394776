#include "ai/Player_AI.h"
#include "support/MatchSceneFixture.h"
#include "match/MainScript.h"

#include <gtest/gtest.h>

namespace wb::testing {
namespace {

/// A computer-against-computer match on the real scene, started as the menu starts one.
class ComputerMatch : public MatchSceneFixture {
protected:
    void start(std::uint64_t seed) {
        scene.random().setSeed(seed);
        driver.frames(1);
        m = object(MainScript::kObjectName).getComponent<MainScript>();
        m->_cpuvscpumode = true;
        m->cpuMode = true;
        m->newRound();
    }
    static bool pressed(const PlayerController2& p) { return p.isSpammingTime1 > 0 || p.isSpammingTime2 > 0; }
    MainScript* m = nullptr;
};

TEST_F(ComputerMatch, BothSidesPlayAndTheBallIsMovedAbout) {
    start(3);
    // Watched all along: a kick-off after a goal clears the press times, so a look at the end alone would
    // miss the presses of a side that scored or conceded in the last seconds.
    const char* names[] = {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"};
    bool everPressed[4] = {};
    for (int step = 0; step < 200; ++step) {
        ASSERT_TRUE(driver.advanceGameTime(0.1));
        for (int i = 0; i < 4; ++i) everPressed[i] = everPressed[i] || pressed(player(names[i]));
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(everPressed[i]) << names[i] << " was never pressed";
    const Vec3 b = object("SoccerBall").transform().position();
    EXPECT_TRUE(std::isfinite(b.y) && std::isfinite(b.z));
    EXPECT_EQ(physicsFaults(), 0);
}

Vec3 ballAfter(std::uint64_t seed, double seconds) {
    struct Run : ComputerMatch {
        void TestBody() override {}
        Vec3 play(std::uint64_t s, double t) {
            SetUp();
            start(s);
            driver.advanceGameTime(t);
            return object("SoccerBall").transform().position();
        }
    } run;
    return run.play(seed, seconds);
}

TEST(ComputerMatchSeed, TheSameSeedPlaysTheSameMatch) {
    const Vec3 a = ballAfter(11, 12);
    const Vec3 b = ballAfter(11, 12);
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace wb::testing
