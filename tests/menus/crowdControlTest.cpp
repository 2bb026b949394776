// The crowd's stands: the rows bob between their two places in half-bobs of the side's speed, Red's stand
// 0.12 s behind Blue's, a new speed showing from the next cycle, and the read-outs drawing uses.
#include "menus/crowdControl.h"

#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wb;

namespace {

using Side = crowdControl::Side;

struct Stands {
    Scene scene;
    HeadlessDriver driver{scene};
    crowdControl* crowd = nullptr;

    Stands() {
        GameObject& plugins = scene.create("PluginDeposu");
        crowd = &plugins.addComponent<crowdControl>();
        auto row = [&](const char* name, const Vec3& at) {
            GameObject& o = scene.create(name);
            o.transform().setLocalPosition(at);
            return &o;
        };
        crowd->crowd1 = row("crowd1", crowdControl::kCrowd1Up);
        crowd->crowd1_1 = row("crowd1_1", crowdControl::kCrowd1_1Down);
        crowd->crowd2 = row("crowd2", crowdControl::kCrowd2Up);
        crowd->crowd2_1 = row("crowd2_1", crowdControl::kCrowd2_1Down);
    }
    float y(GameObject* row) const { return row->transform().localPosition().y; }
};

constexpr float kNear = 1e-4f;
// A wait ends on a frame, so a half-bob may end a frame late: one frame of travel of the front row.
constexpr float kFrameOfTravel = crowdControl::kBobHeight / (0.6f * 60.0f) + kNear;

TEST(crowdControl, TheRowsBobInTurnBetweenTheirPlacesAndRedsStandFollowsBlues) {
    Stands s;
    s.driver.frames(36); // the loops start in the first frame; one half-bob is 0.6 s, 36 frames
    EXPECT_NEAR(s.y(s.crowd->crowd1), crowdControl::kCrowd1Down.y, kNear) << "Blue's front row down";
    EXPECT_NEAR(s.y(s.crowd->crowd1_1), crowdControl::kCrowd1_1Up.y, kNear) << "its back row up";
    EXPECT_EQ(s.crowd->crowd1->transform().localPosition().x, crowdControl::kCrowd1Down.x);
    EXPECT_EQ(s.crowd->crowd1->transform().localPosition().z, crowdControl::kCrowd1Down.z);
    // Red started 0.12 s later: still on its way down.
    EXPECT_LT(s.y(s.crowd->crowd2), crowdControl::kCrowd2Up.y - 0.05f);
    EXPECT_GT(s.y(s.crowd->crowd2), crowdControl::kCrowd2Down.y + 0.01f);
    s.driver.frames(8);
    EXPECT_NEAR(s.y(s.crowd->crowd2), crowdControl::kCrowd2Down.y, kNear);
    EXPECT_NEAR(s.y(s.crowd->crowd2_1), crowdControl::kCrowd2_1Up.y, kNear);

    s.driver.frames(36 - 8); // the second half-bob brings Blue back up
    EXPECT_NEAR(s.y(s.crowd->crowd1), crowdControl::kCrowd1Up.y, kFrameOfTravel);
    EXPECT_NEAR(s.y(s.crowd->crowd1_1), crowdControl::kCrowd1_1Down.y, kFrameOfTravel);
    EXPECT_EQ(s.crowd->cyclesStarted(Side::Blue), 1);
    s.driver.frames(4); // each half-bob's wait ends on a frame: a frame or two late by now
    EXPECT_EQ(s.crowd->cyclesStarted(Side::Blue), 2) << "and straight into the next cycle";
}

TEST(crowdControl, ASpeedChangeInMidBobShowsFromTheNextCycle) {
    Stands s;
    s.driver.frames(18);
    s.crowd->blueCrowdSpeed = 0.085f; // a goal for Blue
    s.driver.frames(18);
    EXPECT_NEAR(s.y(s.crowd->crowd1), crowdControl::kCrowd1Down.y, kNear)
        << "this half-bob still takes 0.6 s";
    s.driver.frames(35);
    EXPECT_EQ(s.crowd->cyclesStarted(Side::Blue), 1);
    EXPECT_FLOAT_EQ(s.crowd->cycleSpeed(Side::Blue), 0.6f);
    s.driver.frames(5);
    EXPECT_FLOAT_EQ(s.crowd->cycleSpeed(Side::Blue), 0.085f);
    const long before = s.crowd->cyclesStarted(Side::Blue);
    // 1.7 s: ten cycles of 0.17 s, or eight and a half at 60 frames a second (a 0.085 s wait ends on
    // the sixth frame); the calm stand would not have finished two.
    s.driver.frames(102);
    EXPECT_GE(s.crowd->cyclesStarted(Side::Blue) - before, 8);
    EXPECT_LE(s.crowd->cyclesStarted(Side::Blue) - before, 10);
    EXPECT_FLOAT_EQ(s.crowd->cycleSpeed(Side::Red), 0.6f) << "Red's stand is not cheering";
}

TEST(crowdControl, PhaseAndOffsetFollowTheFrontRowForDrawing) {
    Stands s;
    EXPECT_FLOAT_EQ(s.crowd->bobOffset(Side::Blue), crowdControl::kBobHeight) << "up before it starts";
    // The read-outs and the tweened rows may differ by one frame of movement at most.
    for (int f = 0; f < 150; ++f) {
        s.driver.frames(1);
        for (Side side : {Side::Blue, Side::Red}) {
            GameObject* front = side == Side::Blue ? s.crowd->crowd1 : s.crowd->crowd2;
            const float lowest =
                (side == Side::Blue ? crowdControl::kCrowd1Down : crowdControl::kCrowd2Down).y;
            ASSERT_NEAR(s.crowd->bobOffset(side), s.y(front) - lowest, kFrameOfTravel) << "frame " << f;
            ASSERT_GE(s.crowd->bobPhase(side), 0.0f);
            ASSERT_LE(s.crowd->bobPhase(side), 1.0f);
        }
    }
}

} // namespace
