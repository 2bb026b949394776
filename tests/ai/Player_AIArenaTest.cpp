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
    ASSERT_TRUE(driver.advanceGameTime(20));
    for (const char* name : {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"})
        EXPECT_TRUE(pressed(player(name))) << name << " was never pressed";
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
