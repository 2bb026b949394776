// The two flat figures' ground sensors read two different tags: the kicker's feet "Ground", the puncher's
// legs "ground" (lower case); neither sees the other's.
#include "players/FlatFigureRig.h"

#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

TEST(FlatGroundSensors, EachFigureSeesOnlyItsOwnGroundTag) {
    struct Case {
        const char* tag;
        bool kickerDown, puncherDown;
    } cases[] = {{"Ground", true, false}, {"ground", false, true}, {"Untagged", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        FlatScene s;
        s.ground("Floor", 0, c.tag);
        Kicker k(s, "RedPlayer2", -2);
        Puncher p(s, 2);
        s.driver.advance(1);
        EXPECT_EQ(k.pc.leftOnGround, c.kickerDown);
        EXPECT_EQ(k.pc.rightOnGround, c.kickerDown);
        EXPECT_EQ(p.ps.leftOnGraund, c.puncherDown);
        EXPECT_EQ(p.ps.rightOnGraound, c.puncherDown);
        EXPECT_EQ(p.ps.onGraound, c.puncherDown);
    }
}

TEST(FlatGroundSensors, LeavingTheGroundClearsTheFlagsAndLandingSetsThemAgain) {
    FlatScene s;
    s.ground("Pitch", 0, "Ground");
    s.ground("Turf", 0, "ground"); // both tags, one surface on the other, as the practice pitch has it
    Kicker k(s, "BluePlayer2", -2);
    Puncher p(s, 2);
    s.driver.advance(1);
    ASSERT_TRUE(k.pc.leftOnGround || k.pc.rightOnGround);
    ASSERT_TRUE(p.ps.leftOnGraund || p.ps.rightOnGraound);

    k.pc.KickHold();
    s.press(Key::Right);
    s.driver.advance(0.15);
    EXPECT_FALSE(k.pc.leftOnGround || k.pc.rightOnGround);
    EXPECT_FALSE(p.ps.leftOnGraund || p.ps.rightOnGraound);
    k.pc.KickRelease();
    s.release(Key::Right);
    s.driver.advance(2);
    EXPECT_TRUE(k.pc.leftOnGround || k.pc.rightOnGround);
    EXPECT_TRUE(p.ps.leftOnGraund || p.ps.rightOnGraound);
}
