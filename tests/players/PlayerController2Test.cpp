/*
 * Puts PlayerController2 figures into a small physics scene and checks how they jump, swing leg
 * and arm, get stunned, react to kicks and right themselves. A test builds a WobbleRig, makes the
 * ball and then the figures, calls the controller or sets its flags by hand, and advances the
 * scene by steps, seconds or frames before it reads limits, velocities, flags and sound cues. Blue
 * has its goal at negative z and plays towards positive z, Red the other way round, so
 * expectations for the two sides are often mirrored. Many waits end just before or just after a
 * timed state changes, so a new duration in the controller needs new waits here.
 */
#include "players/PlayerController2.h"

#include "players/WobbleRig.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace wb::test {
namespace {

// Seconds per physics step. With the torso mass it turns a force into the speed gained in one
// step: 600 × 0.02 / 4 = 3 m/s. Both must match the rig, or the velocity expectations fail.
constexpr float kDt = 0.02f;
constexpr float kTorsoMass = 4; // kg, the rig's torso

// A press with a foot down does everything at once: force, cooldown, both sounds and the leg
// swing. The next test is its counterpart in the air.
TEST(PlayerController2, AHoldOnTheGroundHopsCoolsDownAndSwingsTheLegUp) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 2});
    Figure& striker = rig.figure("BluePlayer2", -3);
    PlayerController2& pc = striker.controller();
    rig.steps(25); // the figure settles on its feet: the sensors flag its legs
    ASSERT_TRUE(pc.leftLegOnGround || pc.rightLegOnGround);
    const float heightBefore = striker.torso->transform().position().y;

    rig.sounds->cues.clear(); // the landing of the first steps
    pc.KickHold();
    EXPECT_TRUE(pc.jumpOnCD);
    EXPECT_TRUE(pc.isShootingNow);
    EXPECT_GT(pc.lastJumpForce().y, 0);
    // The whole list is compared, so the order counts too: the jump sound comes before the swing
    // sound, and no other cue may slip in.
    EXPECT_EQ(rig.sounds->cues, (std::vector<std::string>{"PlayJump", "playJumpUp"}));
    EXPECT_TRUE(pc.isOnGroundCertainlyFlag); // armed for the landing sound

    rig.seconds(0.1);
    EXPECT_FALSE(pc.jumpOnCD);
    // With the 0.1 s above this makes 0.4 s, past the 0.35 s an upright swing takes, so the limits
    // have reached their end values exactly.
    rig.seconds(0.3);
    EXPECT_GT(striker.torso->transform().position().y, heightBefore + 0.1f);
    EXPECT_FLOAT_EQ(striker.legJoint().highTwistLimit().limit, 100);
    EXPECT_FLOAT_EQ(striker.legJoint().lowTwistLimit().limit, 98);
}

// Without a foot down the press keeps the swing and its sound but drops the jump force, the jump
// sound and the cooldown.
TEST(PlayerController2, AHoldInTheAirSwingsTheLegWithoutForceOrCooldown) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 2});
    Figure& striker = rig.figure("BluePlayer2", -3, 4); // high above the ground
    PlayerController2& pc = striker.controller();
    rig.steps(1);
    // Taken after one step of falling. Gravity alone makes the next reading lower, whereas an
    // upward jump force would make it higher.
    const float vy = striker.body().velocity().y;

    pc.KickHold();
    EXPECT_FALSE(pc.jumpOnCD);
    EXPECT_TRUE(pc.isShootingNow);
    EXPECT_EQ(rig.sounds->cues, (std::vector<std::string>{"playJumpUp"}));
    rig.steps(1);
    EXPECT_LT(striker.body().velocity().y, vy); // still falling freely
    rig.seconds(0.36);
    EXPECT_FLOAT_EQ(striker.legJoint().highTwistLimit().limit, 100);
}

// The four airborne presses come at 0, 0.2, 0.5 and 0.7 s. The gaps of 0.2 s count as spam and the
// gap of 0.3 s clears the flag, so each press judges only the time since the one before.
TEST(PlayerController2, PressesOneQuarterSecondApartAreSpamAndTheCooldownIsNotTimed) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 2});
    PlayerController2& air = rig.figure("RedPlayer2", 3, 4, false).controller();

    air.KickHold();
    rig.seconds(0.2);
    air.KickHold();
    EXPECT_TRUE(air.isSpamControlStarted);
    EXPECT_TRUE(air.isSpamming);
    rig.seconds(0.3);
    air.KickHold();
    EXPECT_FALSE(air.isSpamming);
    rig.seconds(0.2);
    air.KickHold();
    EXPECT_TRUE(air.isSpamming);

    // On the ground a press during the 0.1 s cooldown is not timed.
    PlayerController2& grounded = rig.figure("BluePlayer2", -3, 0.95f, false).controller();
    // Set by hand so that the first press counts as grounded and starts the cooldown; airborne
    // presses start none, which is why the ones above are all timed.
    grounded.leftLegOnGround = true;
    grounded.KickHold();
    rig.seconds(0.05);
    ASSERT_TRUE(grounded.jumpOnCD);
    // Comes 0.05 s after the first press, inside the 0.1 s cooldown. The gap is short enough for
    // spam, yet the timing must not even start.
    grounded.KickHold();
    EXPECT_FALSE(grounded.isSpamControlStarted);
    EXPECT_TRUE(grounded.isSpammingTurn2);
}

// One row of the jump table: who jumps, from where, how tilted, where the ball is, and the force
// that should result.
struct JumpCase {
    const char* player;
    float z;    // torso
    float tilt; // degrees
    Vec3 ball;
    bool spamming;
    // A function rather than a fixed vector, because zf (the controller's ziplama_factor) and the
    // torso's up direction can only be read once the row's rig exists and has made a step.
    std::function<Vec3(float zf, const Vec3& up)> expected;
};

// Player name, position, ball and spam flag choose the force. For BluePlayer1 at z -9 tilted by 15
// degrees, up.y is about 0.966, so y is about 9000 × 0.966 = 8693 and z is 9000 × 1.06 = 9540,
// which one step turns into 47.7 m/s along z.
TEST(PlayerController2, TheJumpForceFollowsTheTableOfItsName) {
    // gk stands in for the figure's own ziplama_factor in the keepers' goal-area rows. g scales
    // the throw out of the goal area, v a keeper's lean and t a striker's lean. Changing the rig's
    // values means changing these.
    constexpr float gk = 9000, g = 1.06f, v = 1.16f, t = 1.3f; // the rig's tuning
    // A tilt of 345 is 15 degrees the other way from upright. Where a keeper jumps back, only the
    // size of the lean counts: at 15 degrees |up.z| is about 0.26, so z gets 0.26 × 1.16, about
    // 0.30 of ziplama_factor, with the sign set by the side.
    const std::vector<JumpCase> cases = {
        // Keepers in their own goal area are thrown forward out of it, wherever the ball is.
        {"BluePlayer1",
         -9,
         15,
         {0, 1, 5},
         false,
         [=](float, Vec3 up) { return Vec3(0, gk * std::abs(up.y), gk * g); }},
        {"RedPlayer1",
         9,
         345,
         {0, 1, -5},
         false,
         [=](float, Vec3 up) { return Vec3(0, gk * std::abs(up.y), -gk * g); }},
        // A keeper with the ball level or behind jumps back towards its goal; upright that is straight up.
        {"BluePlayer1",
         -7,
         15,
         {0, 1, -7},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), -zf * std::abs(up.z * v)); }},
        {"BluePlayer1", -7, 0, {0, 1, -7}, false, [=](float zf, Vec3) { return Vec3(0, zf, 0); }},
        {"RedPlayer1",
         7,
         345,
         {0, 1, 8},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * std::abs(up.z * v)); }},
        // With the ball ahead a keeper drifts the way it leans.
        {"BluePlayer1",
         -7,
         15,
         {0, 1, 0},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * up.z * v); }},
        {"RedPlayer1",
         7,
         15,
         {0, 1, 0},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * up.z * v); }},
        {"BluePlayer1", -7, 15, {0, 1, -4}, true, [](float, Vec3) { return Vec3(0); }}, // spam brake
        // Strikers.
        {"BluePlayer2",
         -9,
         15,
         {0, 1, 0},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * g); }},
        {"RedPlayer2",
         9,
         15,
         {0, 1, 0},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), -zf * g); }},
        {"BluePlayer2",
         -3,
         15,
         {0, 1, 0},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * up.z * t); }},
        {"RedPlayer2",
         3,
         345,
         {0, 1, 0},
         false,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * up.z * t); }},
        // The spam brake: hammering next to a low ball ahead (within 5 along z, below 2.5) swings without a
        // jump.
        {"BluePlayer2", -3, 15, {0, 1, 0}, true, [](float, Vec3) { return Vec3(0); }},
        {"RedPlayer2", 3, 345, {0, 1, 0}, true, [](float, Vec3) { return Vec3(0); }},
        {"BluePlayer2",
         -3,
         15,
         {0, 3, 0},
         true,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * up.z * t); }},
        {"BluePlayer2",
         -3,
         15,
         {0, 1, 2.5f},
         true,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * up.z * t); }},
        {"BluePlayer2",
         -3,
         15,
         {0, 1, -6},
         true,
         [=](float zf, Vec3 up) { return Vec3(0, zf * std::abs(up.y), zf * up.z * t); }},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " z " + std::to_string(c.z) + " ball z " +
                     std::to_string(c.ball.z) + " y " + std::to_string(c.ball.y) +
                     (c.spamming ? " spamming" : ""));
        // A new rig for each row, so that no cooldown, sound count or speed carries over from the
        // row before.
        WobbleRig rig;
        rig.makeBall(c.ball + Vec3(3, 0, 0)); // beside the figure's plane: only its y and z count
        // Without gravity the ball keeps the height and z of the row, on which the choice of the
        // force depends.
        bodyOf(*rig.ball).setUseGravity(false);
        Figure& f = rig.figure(c.player, c.z, 0.95f, false);
        f.setTilt(c.tilt);
        PlayerController2& pc = f.controller();
        // Foot and spam flag are set directly, so the rows depend neither on the leg sensors nor
        // on the timing of earlier presses.
        pc.leftLegOnGround = true;
        pc.isSpamming = c.spamming;
        rig.steps(1);
        // Read after the step and right before the press, so the expected force is worked out from
        // the same lean that KickHold sees.
        const Vec3 up = f.torso->transform().up();
        const Vec3 want = c.expected(pc.ziplama_factor, up);

        pc.KickHold();
        EXPECT_NEAR(pc.lastJumpForce().y, want.y, 0.5f);
        EXPECT_NEAR(pc.lastJumpForce().z, want.z, 0.5f);
        EXPECT_TRUE(pc.jumpOnCD); // a braked press still cools down and sounds
        EXPECT_EQ(rig.sounds->count("PlayJump"), 1);
        // The world turns the force into Δv = F·dt/m within the next step.
        rig.steps(1);
        // Must be read after exactly one step: a further one would cut a fast run down to the 8.2
        // m/s that the clamp test below expects.
        EXPECT_NEAR(f.body().velocity().z, want.z * kDt / kTorsoMass, 0.05f);
        EXPECT_NEAR(f.body().velocity().y, want.y * kDt / kTorsoMass, 0.05f);
    }
}

// One swing: the limits leg and arm must end at for a player at a given tilt. The low value may
// lie above the high one, as in the strikers' arm row 2 and 0.
struct SwingCase {
    const char* player;
    float tilt;
    float legLow, legHigh, armLow, armHigh, time; // degrees, s until the swing is over
    bool swingSound;
};

// Each row holds until the swing is over, then releases and expects the rest limits. The tilt
// decides between the full swing and the short scrape; face down means about 70 to 80 degrees for
// Blue and 280 to 290 for Red, its mirror image.
TEST(PlayerController2, TheLegAndArmSwingToTheirLimitsAndBack) {
    const SwingCase cases[] = {
        {"BluePlayer1", 0, 98, 100, 88, 90, 0.35f, true},
        {"RedPlayer1", 0, 98, 100, -92, -90, 0.35f, true},
        {"BluePlayer2", 0, 98, 100, 2, 0, 0.35f, true},
        {"RedPlayer2", 0, 98, 100, 2, 0, 0.35f, true},
        // Flat on its face a player only scrapes the leg forward, twice as fast, without the swing sound.
        {"BluePlayer2", 80, 36, 38, -47, 45, 0.175f, false},
        {"BluePlayer1", 70, 36, 38, -47, 45, 0.175f, false},
        {"RedPlayer1", 280, 36, 38, 45, 45, 0.175f, false},
        {"RedPlayer2", 290, 36, 38, 44, 45, 0.175f, false},
    };
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " tilt " + std::to_string(c.tilt));
        WobbleRig rig;
        rig.makeBall({0, 0.2f, 0});
        // Each side starts on its own half and 4 up, so the press makes no jump and only the swing
        // is at work.
        Figure& f = rig.figure(c.player, c.player[0] == 'B' ? -3.0f : 3.0f, 4);
        // The swing replaces only the angle of a limit.
        f.legJoint().setHighTwistLimit({5, 0.25f, 3});
        f.setTilt(c.tilt);
        PlayerController2& pc = f.controller();

        pc.KickHold();
        EXPECT_TRUE(pc.isShootingNow);
        EXPECT_EQ(rig.sounds->count("playJumpUp"), c.swingSound ? 1 : 0);
        // Half way the limit must lie strictly between rest and end. That shows a gradual swing
        // without fixing the shape of its curve.
        rig.seconds(c.time / 2);
        EXPECT_LT(f.legJoint().highTwistLimit().limit, c.legHigh); // on its way, eased
        EXPECT_GT(f.legJoint().highTwistLimit().limit, 5);
        // The extra 0.02 s is one physics step, so that the swing's last update has surely run
        // before the exact comparison.
        rig.seconds(c.time / 2 + 0.02);
        EXPECT_FLOAT_EQ(f.legJoint().lowTwistLimit().limit, c.legLow);
        EXPECT_FLOAT_EQ(f.legJoint().highTwistLimit().limit, c.legHigh);
        EXPECT_EQ(f.legJoint().highTwistLimit(), (SoftJointLimit{c.legHigh, 0.25f, 3}));
        EXPECT_FLOAT_EQ(f.armJoint().lowTwistLimit().limit, c.armLow);
        EXPECT_FLOAT_EQ(f.armJoint().highTwistLimit().limit, c.armHigh);

        // Remembered so that the check after the release proves the way back adds no sound.
        const std::size_t cues = rig.sounds->cues.size();
        pc.KickRelease();
        EXPECT_FALSE(pc.isShootingNow);
        // Just over 0.35 s for every row: the way back has to fit in this time even where the
        // swing up took only 0.175 s.
        rig.seconds(0.36);
        EXPECT_EQ(rig.sounds->cues.size(), cues);
        EXPECT_FLOAT_EQ(f.legJoint().lowTwistLimit().limit, -5);
        EXPECT_FLOAT_EQ(f.legJoint().highTwistLimit().limit, 5);
        // The arm's rest range is mirrored by side, -92 to -90 for Blue and 88 to 90 for Red. An
        // upright keeper's hold moves its arm to the range where the other side's arm rests.
        const bool blue = c.player[0] == 'B';
        EXPECT_FLOAT_EQ(f.armJoint().lowTwistLimit().limit, blue ? -92 : 88);
        EXPECT_FLOAT_EQ(f.armJoint().highTwistLimit().limit, blue ? -90 : 90);
    }
}

// Releases in mid-swing, and with isRed2Arm cleared checks that the same press and release leave
// the arm alone.
TEST(PlayerController2, AReleaseStopsTheSwingUpAndAPlayerWithoutArmFlagKeepsItsArm) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 0});
    Figure& f = rig.figure("RedPlayer2", 3, 4);
    PlayerController2& pc = f.controller();
    pc.isRed2Arm = false;
    const SoftJointLimit armBefore = f.armJoint().highTwistLimit();
    pc.KickHold();
    // Well short of the 0.35 s swing, so the release meets a swing that is still running.
    rig.seconds(0.1);
    pc.KickRelease();
    // Long enough for the way back and also for the 0.25 s the swing up had left, so a leftover
    // swing would show in the limit.
    rig.seconds(0.5);
    // Had the swing up kept running beside the release, the leg would end at 100.
    EXPECT_FLOAT_EQ(f.legJoint().highTwistLimit().limit, 5);
    EXPECT_EQ(f.armJoint().highTwistLimit(), armBefore);
}

TEST(PlayerController2, AHeadHitStunsForTwoSecondsAndIsIgnoredMeanwhile) {
    for (const char* player : {"BluePlayer2", "RedPlayer1"}) {
        SCOPED_TRACE(player);
        const bool blue = player[0] == 'B';
        WobbleRig rig;
        rig.makeBall({0, 0.2f, 0});
        Figure& f = rig.figure(player, blue ? -3.0f : 3.0f, 0.95f, false);
        PlayerController2& pc = f.controller();
        // With a foot down, the press during the stun would otherwise jump, so its refusal can
        // only come from the stun.
        pc.leftLegOnGround = true;

        pc.yikilFunc();
        EXPECT_TRUE(pc.isStunnedKafaPunch);
        EXPECT_FALSE(pc.balanceToBalance);
        // A stun raises the spin limit so that the body can tumble; the end of the stun must bring
        // back 1.85.
        EXPECT_FLOAT_EQ(pc.maxAngular, 5);
        // One hit plays the cue twice, so a count still at 2 after the second hit shows that it
        // was ignored.
        EXPECT_EQ(rig.sounds->count("PlaykafaPunch"), 2);
        rig.steps(1);
        // Thrown backwards, towards its own goal: Blue turns about -x, Red about +x.
        EXPECT_GT(f.body().angularVelocity().x * (blue ? -1 : 1), 5);

        rig.seconds(1);
        pc.yikilFunc(); // ignored: does not restart the 2 s
        EXPECT_EQ(rig.sounds->count("PlaykafaPunch"), 2);
        pc.KickHold(); // neither jumps nor swings
        EXPECT_FALSE(pc.jumpOnCD);
        EXPECT_FALSE(pc.isShootingNow);
        rig.seconds(0.95);
        EXPECT_TRUE(pc.isStunnedKafaPunch);
        rig.seconds(0.1);
        EXPECT_FALSE(pc.isStunnedKafaPunch);
        EXPECT_TRUE(pc.balanceToBalance);
        EXPECT_FLOAT_EQ(pc.maxAngular, 1.85f);
    }
}

TEST(PlayerController2, AKickOffResetDuringAStunEndsItTheWayAStunEnds) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 0});
    Figure& f = rig.figure("BluePlayer1", -7, 0.95f, false);
    PlayerController2& pc = f.controller();
    // Set beforehand so that the reset has something to clear; the flags would otherwise prove
    // nothing.
    pc.isSpamming = pc.isSpamControlStarted = true;
    pc.yikilFunc();
    rig.seconds(0.5);

    pc.resetPlayerPhysicsValues();
    EXPECT_FALSE(pc.isStunnedKafaPunch);
    EXPECT_TRUE(pc.balanceToBalance);
    EXPECT_FLOAT_EQ(pc.maxAngular, 1.85f); // not the stun's 5
    EXPECT_FALSE(pc.isSpamming);
    EXPECT_FALSE(pc.isSpamControlStarted);
    EXPECT_TRUE(pc.isSpammingTurn1);
    EXPECT_EQ(f.body().velocity(), Vec3(0));
    EXPECT_EQ(f.body().angularVelocity(), Vec3(0));
    // Runs to 2.5 s after the hit, past the moment the stun would have ended by itself, so a timer
    // left over from it would show up here.
    rig.seconds(2);
    EXPECT_FALSE(pc.isStunnedKafaPunch); // the cut stun does not come back
    EXPECT_FLOAT_EQ(pc.maxAngular, 1.85f);
}

// A timed switch: act closes it, flag reads it (true means open) and off is how long it stays
// closed.
struct SwitchCase {
    const char* what;
    std::function<void(PlayerController2&)> act;
    std::function<bool(const PlayerController2&)> flag;
    double off; // s
};

// One call may close several switches for different times: an opponent's kick shuts the kick guard
// for 0.2 s and the balance for 0.5 s, hence its two rows.
TEST(PlayerController2, TimedSwitchesCloseForTheirTime) {
    const SwitchCase cases[] = {
        {"opponent kick: kick guard", [](PlayerController2& p) { p.shootSoundFuncChanger(); },
         [](const PlayerController2& p) { return p.kickSoundEnableFlag; }, 0.2},
        {"opponent kick: balance", [](PlayerController2& p) { p.shootSoundFuncChanger(); },
         [](const PlayerController2& p) { return p.balanceToBalance2; }, 0.5},
        {"teammate kick", [](PlayerController2& p) { p.shootFriendSoundFuncChanger(); },
         [](const PlayerController2& p) { return p.kickFriendSoundEnableFlag; }, 0.2},
        {"critical shot", [](PlayerController2& p) { p.shootForceFuncChanger(); },
         [](const PlayerController2& p) { return p.shootForceEnableFlag; }, 1.5},
        {"landing", [](PlayerController2& p) { p.balanceFlagFuncChanger(); },
         [](const PlayerController2& p) { return p.balanceToBalance3; }, 0.3},
        {"reset", [](PlayerController2& p) { p.resetPlayerPhysicsValues(); },
         [](const PlayerController2& p) { return p.balanceToBalance4; }, 0.3},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        WobbleRig rig;
        rig.makeBall({0, 0.2f, 0});
        PlayerController2& pc = rig.figure("BluePlayer2", -3, 0.95f, false).controller();
        rig.steps(1);
        c.act(pc);
        EXPECT_FALSE(c.flag(pc));
        c.act(pc); // a second call while closed does not stretch the time
        // Checks just before and just after the due time. For 0.2 s the switch is still closed at
        // 0.15 s and open again at 0.22 s.
        rig.seconds(c.off - 0.05);
        EXPECT_FALSE(c.flag(pc));
        rig.seconds(0.07);
        EXPECT_TRUE(c.flag(pc));
    }
}

// The exception to the landing row above: an upright figure loses the torque for 0.3 s, a leaning
// one keeps it.
TEST(PlayerController2, ALandingWhileLeaningKeepsTheRestoringTorqueOn) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 0});
    Figure& f = rig.figure("BluePlayer2", -3, 0.95f, false);
    f.setTilt(30);
    rig.steps(1);
    PlayerController2& pc = f.controller();
    // The lean flag comes from the tilt during the step above. Without it the call below would
    // take the ordinary landing path.
    ASSERT_TRUE(pc.oneYatik);
    pc.balanceFlagFuncChanger();
    EXPECT_TRUE(pc.balanceToBalance3);
}

// One kick received: byOpponent picks the method to call, dv is the speed the torso should have
// one step later.
struct KickedCase {
    const char* player;
    bool byOpponent;
    Vec3 dv; // m/s after one step
};

// An opponent's kick mirrors y as well as z: Blue gets -1.5 and -3 m/s, Red +1.5 and +3. A
// teammate's kick has no y part and pushes towards the other goal, at 3 m/s.
TEST(PlayerController2, AKickedPlayerIsPushedBackByOpponentsAndForwardByTeammates) {
    const float s = kDt / kTorsoMass; // the rig's tekmeYemeFactor is (0, 300, 600)
    const KickedCase cases[] = {
        {"BluePlayer1", true, {0, -300 * s, -600 * s}},
        {"RedPlayer1", true, {0, 300 * s, 600 * s}},
        {"BluePlayer2", false, {0, 0, 600 * s}},
        {"RedPlayer2", false, {0, 0, -600 * s}},
    };
    for (const KickedCase& c : cases) {
        SCOPED_TRACE(c.player);
        WobbleRig rig;
        rig.makeBall({0, 0.2f, 0});
        Figure& f = rig.figure(c.player, 0, 0.95f, false);
        rig.steps(1);
        if (c.byOpponent)
            f.controller().shootSoundFuncChanger();
        else
            f.controller().shootFriendSoundFuncChanger();
        rig.steps(1);
        EXPECT_NEAR(f.body().velocity().y, c.dv.y, 1e-3);
        EXPECT_NEAR(f.body().velocity().z, c.dv.z, 1e-3);
        if (c.byOpponent) { // and turned backwards by tekmeTorque
            EXPECT_GT(f.body().angularVelocity().x * (c.player[0] == 'B' ? -1 : 1), 0.1f);
        } else {
            EXPECT_EQ(f.body().angularVelocity().x, 0);
        }
        // The guard holds a second kick of the same kind back.
        const Vec3 v = f.body().velocity();
        if (c.byOpponent)
            f.controller().shootSoundFuncChanger();
        else
            f.controller().shootFriendSoundFuncChanger();
        // This kick follows the first by 0.02 s, inside the 0.2 s guard, so the speed along z must
        // stay as it was.
        rig.steps(1);
        EXPECT_NEAR(f.body().velocity().z, v.z, 1e-3);
    }
}

// One situation for the restoring torque. onGround, switchOn and spamming are written straight
// into the controller's flags before the step.
struct BalanceCase {
    const char* what;
    float tilt;
    bool onGround, switchOn, spamming;
    float ballZ;
    int sign; // of the spin about x after one step: -1, 0, +1
};

// A tilt of 30 is turned back by a negative spin and 330 by a positive one, each the short way to
// upright; 180 lies in neither range. Hammering replaces the foot on the ground only while the
// ball is ahead: for the figure at -3 that is 5, not -9.
TEST(PlayerController2, TheRestoringTorquePullsTheTiltBackOnlyOnTheGroundOrWhileHammering) {
    const BalanceCase cases[] = {
        {"forward tilt on the ground", 30, true, true, false, 5, -1},
        {"tilt just under 360 on the ground", 330, true, true, false, 5, +1},
        {"in the air", 30, false, true, false, 5, 0},
        {"settling after a landing", 30, true, false, false, 5, 0},
        {"hammering in the air, ball ahead", 30, false, true, true, 5, -1},
        {"hammering in the air, ball behind", 30, false, true, true, -9, 0},
        {"outside both ranges", 180, true, true, false, 5, 0},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        WobbleRig rig;
        rig.makeBall({0, 0.2f, c.ballZ});
        bodyOf(*rig.ball).setUseGravity(false);
        Figure& f = rig.figure("BluePlayer2", -3, 0.95f, false);
        f.setTilt(c.tilt);
        PlayerController2& pc = f.controller();
        pc.leftLegOnGround = c.onGround;
        pc.balanceToBalance3 = c.switchOn;
        pc.isSpamming = c.spamming;
        rig.steps(1);
        const float w = f.body().angularVelocity().x;
        if (c.sign == 0) {
            // Exactly zero, not merely small: no torque may have been applied at all.
            EXPECT_EQ(w, 0);
        } else {
            // Multiplying by the expected sign lets one comparison serve both directions: a spin
            // of -0.02 with sign -1 gives 0.02 and passes.
            EXPECT_GT(w * static_cast<float>(c.sign), 0.01f);
        }
    }
}

// A run of 20 m/s comes out of one step as 8.2 and a spin of -6 as about -1.4. After a stun the
// same step leaves a run of -20 as it is.
TEST(PlayerController2, TheTorsoSpinAndRunAreClampedUnlessStunned) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 0});
    Figure& f = rig.figure("BluePlayer2", -3, 0.95f, false);
    f.body().setVelocity({0, 0, 20});
    f.body().setAngularVelocity({-6, 0, 0});
    rig.steps(1);
    EXPECT_NEAR(f.body().velocity().z, 8.2f, 1e-3);
    EXPECT_NEAR(f.body().angularVelocity().x, -1.4f, 0.05f);

    f.controller().yikilFunc();
    f.body().setVelocity({0, 0, -20});
    rig.steps(1);
    EXPECT_NEAR(f.body().velocity().z, -20, 1e-3); // a stunned body flies freely
}

// A single frame runs both the start and the first update, so recorded masses, doubled masses and
// the shadow's first position can be checked together.
TEST(PlayerController2, StartTakesTheMassesDetachesTheShadowAndDoublesThePartsEveryFrame) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 0});
    Figure& f = rig.figure("RedPlayer2", 3);
    GameObject& shadow = rig.scene.create("playerShadow_", f.torso);
    // Must be set before the first frame, which already places the shadow with this offset.
    f.controller().shadowProjectorFollowVector = {0.1f, 0, 0.2f};
    rig.driver.frames(1);
    PlayerController2& pc = f.controller();
    EXPECT_EQ(pc.partsMassValue, (std::vector<float>{5, 1, 5, 0.6f}));
    // Twice the 1 recorded above: partsMassValue keeps the masses from the start while the bodies
    // carry the doubled ones.
    EXPECT_FLOAT_EQ(bodyOf(*f.head).mass(), 2);
    EXPECT_FLOAT_EQ(bodyOf(*f.arm).maxAngularVelocity(), 70);
    EXPECT_EQ(pc.shadowProjector, &shadow);
    EXPECT_EQ(shadow.name, "playerShadow_RedPlayer2");
    EXPECT_EQ(shadow.transform().parent(), nullptr);
    EXPECT_TRUE(pc.shadowFollowEnabled);
    const Vec3 p = f.torso->transform().position();
    const Vec3 s = shadow.transform().position();
    // The shadow slides off by the torso's height along both x and z, then by the follow vector,
    // and stays just above the ground. With the torso at (0, 1, 3) it would lie at (-1.1, 0.01,
    // 1.8).
    EXPECT_NEAR(s.x, p.x - p.y - 0.1f, 1e-4);
    EXPECT_NEAR(s.y, 0.01f, 1e-6);
    EXPECT_NEAR(s.z, p.z - p.y - 0.2f, 1e-4);
}

// The capsule is solid while the ball is ahead of it and turns into a trigger, which the ball
// passes through, once the ball is behind.
TEST(PlayerController2, TheStrikersCapsuleBlocksTheBallOnlyFromAhead) {
    for (const char* player : {"BluePlayer2", "RedPlayer2"}) {
        SCOPED_TRACE(player);
        const bool blue = player[0] == 'B';
        WobbleRig rig;
        rig.makeBall({0, 0.2f, 0});
        Figure& f = rig.figure(player, blue ? -3.0f : 3.0f, 0.95f, false);
        GameObject& puck = rig.scene.create("puck", f.torso);
        auto& capsule = puck.addComponent<CapsuleCollider>();
        f.controller().thisPuckObjs = {&puck};
        rig.driver.frames(1);
        EXPECT_FALSE(capsule.isTrigger()); // the ball is ahead of the capsule: blocked
        // Puts the ball 3 behind the figure, on the side of its own goal.
        rig.ball->transform().setPosition({0, 0.2f, blue ? -6.0f : 6.0f});
        rig.driver.frames(1);
        EXPECT_TRUE(capsule.isTrigger());
    }
}

// Both sides get the same tilt in the same scene. They face each other, so a lean that is forward
// for Blue is backward for Red, and the flags are expected crosswise.
TEST(PlayerController2, LeanFlagsFollowTheTiltForEachSide) {
    // The expected flags are written from Blue's side; Red's are read with the two swapped.
    struct Lean {
        float tilt;
        bool blueForward, blueBack;
    };
    // 5 and 355 are too close to upright to count as a lean, and 180 is too far over for either
    // direction.
    for (const Lean c : {Lean{45, true, false}, Lean{300, false, true}, Lean{5, false, false},
                         Lean{355, false, false}, Lean{180, false, false}}) {
        SCOPED_TRACE(c.tilt);
        WobbleRig rig;
        rig.makeBall({0, 0.2f, 0});
        Figure& blue = rig.figure("BluePlayer1", -7, 0.95f, false);
        Figure& red = rig.figure("RedPlayer1", 7, 0.95f, false);
        blue.setTilt(c.tilt);
        red.setTilt(c.tilt);
        rig.driver.frames(1);
        EXPECT_EQ(blue.controller().oneYatik, c.blueForward);
        EXPECT_EQ(blue.controller().arkayaYatik, c.blueBack);
        EXPECT_EQ(red.controller().oneYatik, c.blueBack);
        EXPECT_EQ(red.controller().arkayaYatik, c.blueForward);
    }
}

// Started 3 up, so the figure would fall at once if a freeze left it to gravity.
TEST(PlayerController2, FreezeHoldsEveryPartStill) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 0});
    Figure& f = rig.figure("BluePlayer2", -3, 3);
    f.controller().freezePlayer();
    // Each part has a body of its own; one left dynamic would go on falling and pull at the
    // joints.
    for (GameObject* part : {f.torso, f.head, f.kickLeg, f.supportLeg, f.arm})
        EXPECT_TRUE(bodyOf(*part).isKinematic()) << part->name;
    const float y = f.torso->transform().position().y;
    rig.seconds(0.5);
    EXPECT_FLOAT_EQ(f.torso->transform().position().y, y);
    f.controller().unfreezePlayer();
    rig.seconds(0.2);
    // Falling again shows that the bodies are handed back to the physics and not just flagged as
    // free.
    EXPECT_LT(f.torso->transform().position().y, y);
}

} // namespace
} // namespace wb::test
