/*
 * Drives the ball's component in a rig with four figures and reads back velocities, flags, sounds,
 * logs and the camera. Contact rules are mostly tested through touch(), which calls the collision
 * handler directly, so the velocity read next is the handler's own result with no solver in
 * between. Rules that work per step or over time are tested by advancing the rig. The component
 * keeps its flags from one touch to the next, so the tables of cases build a new rig for each row.
 */
#include "match/ballStart.h"

#include "platform/log/Log.h"
#include "players/WobbleRig.h"

#include <gtest/gtest.h>
#include <string>

namespace wb::test {
namespace {

/// The ball and four floating torsos on their kick-off marks.
struct BallRig : WobbleRig {
    Figure* blue1;
    Figure* blue2;
    Figure* red1;
    Figure* red2;
    explicit BallRig(const Vec3& ballAt = {0, 1, 0}, bool gravity = false) {
        makeBall(ballAt);
        bodyOf(*ball).setUseGravity(gravity);
        blue1 = &figure("BluePlayer1", -7.36f, 0.95f, false);
        blue2 = &figure("BluePlayer2", -3, 0.95f, false);
        red1 = &figure("RedPlayer1", 7.36f, 0.95f, false);
        red2 = &figure("RedPlayer2", 3, 0.95f, false);
        for (Figure* f : {blue1, blue2, red1, red2}) {
            Transform& t = f->torso->transform();
            // Only x changes. The z marks must stay, because the midfield minimum and the keeper's
            // clearance depend on where the players stand along the pitch.
            t.setLocalPosition({3, t.localPosition().y, t.localPosition().z}); // out of the way
        }
        driver.frames(1);
    }
    Rigidbody3D& ballBody() { return bodyOf(*ball); }
    /// The ball touches `other` now, at the ball's speed v.
    void touch(GameObject& other, const Vec3& v) {
        // The velocity has to be set before the handler runs, since the handler judges the ball's
        // speed and direction and may scale them. No physics step follows, so a test can compare
        // the velocity exactly.
        ballBody().setVelocity(v);
        Collision c;
        c.other = &other;
        c.contacts.push_back({ball->transform().position(), {0, 1, 0}, 0});
        bs->onCollisionEnter(c);
    }
    // A bare object without a collider: it reaches the ball's component only when a test passes it
    // to touch(). What counts is its name, tag, layer and z.
    GameObject& part(const std::string& name, const std::string& tag, float z) {
        GameObject& p = scene.create(name);
        p.tag = tag;
        p.transform().setPosition({3, 1, z});
        return p;
    }
};

// Outlasts every test that starts it, so if such a sequence is no longer running, something
// stopped it.
Sequence waitLong() {
    co_await seconds(100);
}

TEST(ballStart, SpeedsAlongThePitchAndUpwardsAreCappedFallsAreNot) {
    struct Cap {
        Vec3 in, out;
    };
    // Each axis is cut on its own: 14 up and -14 along the pitch become 12.5 and -12.5, not a
    // vector shortened to a length of 12.5. Along z the cap holds both ways, but on y only
    // upwards, so a fall at -20 stays.
    for (const Cap& c : {Cap{{0, 0, 20}, {0, 0, 12.5f}}, Cap{{0, 0, -20}, {0, 0, -12.5f}},
                         Cap{{0, 15, 0}, {0, 12.5f, 0}}, Cap{{0, -20, 0}, {0, -20, 0}},
                         Cap{{0, 14, -14}, {0, 12.5f, -12.5f}}, Cap{{0, 3, 11}, {0, 3, 11}}}) {
        SCOPED_TRACE(testing::Message() << c.in.y << " " << c.in.z);
        // At a height of 30 with gravity off, the single step meets no ground and adds no fall, so
        // a change in speed comes from the cap.
        BallRig rig({0, 30, 0});
        rig.ballBody().setVelocity(c.in);
        rig.steps(1);
        EXPECT_NEAR(rig.ballBody().velocity().y, c.out.y, 1e-3);
        EXPECT_NEAR(rig.ballBody().velocity().z, c.out.z, 1e-3);
    }
}

TEST(ballStart, AShotAt20LeavesTheContactAt12AndAHalf) {
    BallRig rig({0, 1, 0});
    // A kinematic boot swept into the ball.
    GameObject& boot = rig.scene.create("boot");
    boot.transform().setPosition({0, 1, -0.6f});
    auto& b = boot.addComponent<Rigidbody3D>();
    b.setKinematic(true);
    boot.addComponent<SphereCollider>().setRadius(0.3f);
    rig.ballBody().setVelocity({0, 0, -20}); // the ball flies into it and bounces back fast
    rig.ball->getComponent<SphereCollider>()->material.bounciness = 1;
    boot.getComponent<SphereCollider>()->material.bounciness = 1;
    rig.steps(10);
    // The ball came in with negative z, so the lower bound proves that it bounced back; the upper
    // bound shows the cap also holds for speed gained in a contact.
    EXPECT_GT(rig.ballBody().velocity().z, 12);
    EXPECT_LE(rig.ballBody().velocity().z, 12.5f + 1e-3);
}

struct MidfieldCase {
    const char* what;
    float z, vz;
    bool bounced, touched, minZSync;
    float expected; // v.z after one step
};

// The minimum is 5.5 in the direction the ball already rolls, with a standstill counted as rolling
// towards positive z: 0 becomes 5.5 and -2 becomes -5.5. It needs all three flags, a place in
// midfield (4.5 and -4.6 are already outside) and a ball that is not past the outermost players at
// 7.36 and -7.36. Where one of these fails, the speed stays as it was.
TEST(ballStart, ALooseBallInMidfieldKeepsRollingAtTheMinimum) {
    const MidfieldCase cases[] = {
        {"dead in midfield rolls towards Red's goal", 0, 0, true, true, true, 5.5f},
        {"slow towards Blue's goal", 1, -2, true, true, true, -5.5f},
        {"fast enough already", 0, 7, true, true, true, 7},
        {"in a goal area", 4.5f, 0, true, true, true, 0},
        {"in the other goal area", -4.6f, 1, true, true, true, 1},
        {"beyond all four players", 8, 0, true, true, true, 0},
        {"short of all four players", -8, 0, true, true, true, 0},
        {"before the first ground contact", 0, 0, false, true, true, 0},
        {"before the first player touch", 0, 0, true, false, true, 0},
        {"just after a right-leg kick", 0, 1, true, true, false, 1},
    };
    for (const MidfieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        BallRig rig({0, 1, c.z});
        rig.bs->topYereCarpti = c.bounced;
        // Inverted because ilkVurus is true until a player has touched the ball.
        rig.bs->ilkVurus = !c.touched;
        rig.bs->ballMinZSync = c.minZSync;
        rig.ballBody().setVelocity({0, 0, c.vz});
        rig.steps(1);
        EXPECT_NEAR(rig.ballBody().velocity().z, c.expected, 1e-3);
    }
}

TEST(ballStart, TheKickOffHoldsBlinksAndDropsAndTheFirstBounceMakesItLighter) {
    BallRig rig({0.574f, 5.85f, -1.5f}, true);
    // Both flags start opposite to what startFade must leave, so the checks below cannot pass by
    // chance.
    rig.bs->ilkVurus = false;
    rig.bs->topYereCarpti = true;
    rig.bs->stopFade();
    rig.bs->startFade();
    EXPECT_TRUE(rig.ballBody().isKinematic());
    EXPECT_FLOAT_EQ(rig.ballBody().mass(), 1.55f);
    EXPECT_TRUE(rig.bs->ilkVurus);
    EXPECT_TRUE(rig.bs->ilkCarpis);
    EXPECT_FALSE(rig.bs->topYereCarpti);
    // Vanishes three times for 0.16 s: off at 0.16, 0.48, 0.80; on again at 0.32, 0.64, 0.96.
    const bool pattern[] = {true, false, true, false, true, false, true};
    // The samples fall at 0.08, 0.24, 0.40 and so on to 1.04 s, each midway between two switches,
    // so a step of rounding in the timing cannot flip a result.
    for (int i = 0; i < 7; ++i) {
        rig.seconds(i == 0 ? 0.08 : 0.16);
        EXPECT_EQ(rig.bs->meshRendererEnabled, pattern[i]) << i;
    }
    // Still held at 1.10 s, free at 1.14 s: the release must fall between these two, after the
    // last blink has ended at 0.96 s.
    rig.seconds(1.10 - 1.04);
    EXPECT_TRUE(rig.ballBody().isKinematic());
    EXPECT_FLOAT_EQ(rig.ball->transform().position().y, 5.85f);
    rig.seconds(0.04);
    EXPECT_FALSE(rig.ballBody().isKinematic());

    rig.ballSounds->cues.clear();
    // Stops at the step of the first ground contact, so the mass and the sound count are read
    // before a second bounce could add to them. The bound of 200 steps ends the loop if the ball
    // never lands.
    for (int i = 0; i < 200 && !rig.bs->topYereCarpti; ++i)
        rig.steps(1);
    EXPECT_TRUE(rig.bs->topYereCarpti);
    EXPECT_FLOAT_EQ(rig.ballBody().mass(), 1.25f);
    EXPECT_EQ(rig.ballSounds->count("PlayTopYereCarpma"), 1);
    EXPECT_EQ(rig.bs->balllastHitTagName, "Ground");
    EXPECT_FALSE(rig.bs->ilkCarpis);
}

TEST(ballStart, TouchesRecordTheSideTheToucherAndTheSounds) {
    BallRig rig;
    GameObject& blueLeg = rig.part("BluePlayer2LowerLeg_Right_jnt", "player1_2", -1);
    GameObject& redLeftLeg = rig.part("RedPlayer2LowerLeg_Left_jnt", "player2_2", 1);
    GameObject& pad = rig.part("pad", "Untagged", 0);
    pad.layer = 27;

    rig.touch(blueLeg, {0, 0, 3});
    EXPECT_EQ(rig.pu->lastHit, "blue");
    EXPECT_FALSE(rig.bs->ilkVurus);
    EXPECT_FALSE(rig.bs->ballMinZSync); // a right-leg kick: the minimum pauses for 0.2 s
    EXPECT_EQ(rig.ballSounds->count("BallKickSound"), 1);
    EXPECT_EQ(rig.bs->balllastHitTagName, "player1_2");
    // Just past the 0.2 s pause, so the next kick starts from an active minimum and its own pause
    // can be seen.
    rig.seconds(0.22);
    EXPECT_TRUE(rig.bs->ballMinZSync);

    rig.touch(redLeftLeg, {0, 0, 3});
    EXPECT_EQ(rig.pu->lastHit, "red");
    EXPECT_FALSE(rig.bs->ballMinZSync); // Red kicks with its left leg
    rig.seconds(0.22);
    // The pad belongs to neither side: lastHit must keep "red", while balllastHitTagName follows
    // every touch and becomes "Untagged".
    rig.touch(pad, {0, 0, 3});
    EXPECT_EQ(rig.ballSounds->count("PlayPuckCarpma"), 1);
    EXPECT_EQ(rig.pu->lastHit, "red");
    EXPECT_EQ(rig.bs->balllastHitTagName, "Untagged");
}

// A kicking leg needs the right joint name and a tag of the same side: Blue kicks with the right
// leg, Red with the left. The row with a Blue right leg tagged "player2_2" shows that the name
// alone is not enough.
TEST(ballStart, EachSidesKickingLegsAndOnlyThoseSuspendTheMidfieldMinimum) {
    const struct {
        const char* joint;
        const char* tag;
        bool kicks;
    } cases[] = {
        {"BluePlayer1UpperLeg_Right_jnt", "player1_1", true},
        {"BluePlayer1LowerLeg_Right_jnt", "player1_1", true},
        {"BluePlayer2UpperLeg_Right_jnt", "player1_2", true},
        {"BluePlayer2LowerLeg_Right_jnt", "player1_2", true},
        {"RedPlayer1UpperLeg_Left_jnt", "player2_1", true},
        {"RedPlayer1LowerLeg_Left_jnt", "player2_1", true},
        {"RedPlayer2UpperLeg_Left_jnt", "player2_2", true},
        {"RedPlayer2LowerLeg_Left_jnt", "player2_2", true},
        {"BluePlayer2LowerLeg_Left_jnt", "player1_2", false},
        {"RedPlayer2LowerLeg_Right_jnt", "player2_2", false},
        {"RedPlayer1UpperLeg_Right_jnt", "player2_1", false},
        {"BluePlayer2LowerLeg_Right_jnt", "player2_2", false},
        {"Head_jnt", "player2_2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.joint) + " " + c.tag);
        BallRig rig;
        rig.touch(rig.part(c.joint, c.tag, 0), {0, 0, 3});
        EXPECT_EQ(rig.bs->ballMinZSync, !c.kicks);
    }
}

TEST(ballStart, TheCrossbarRingsTwiceAndShakesTheCameraBriefly) {
    BallRig rig;
    GameObject& bar = rig.part("bar", "kaleDirekUst", 9.74f);
    const Vec3 cam = rig.camera->transform().position();
    rig.touch(bar, {0, 0, 5});
    // Two cues from a single touch.
    EXPECT_EQ(rig.ballSounds->count("PlayTopDirek"), 2);
    // The camera must be off its place after a few frames and back at exactly the same position
    // once the shake is over; the comparison has no tolerance, so the shake may leave no drift.
    rig.driver.frames(3);
    EXPECT_NE(rig.camera->transform().position(), cam);
    rig.seconds(0.25);
    EXPECT_EQ(rig.camera->transform().position(), cam);
}

struct HeaderCase {
    const char* what;
    std::string headTag, lastTag;
    float vz;
    bool firstContact;
    bool knocked;
};

// The speed limit lies between 6.9 and 7.5 and ignores direction, as -7.5 and -8 knock down too.
// The previous toucher must be a player other than the one heading; a teammate counts as much as
// an opponent.
TEST(ballStart, AHardHeaderKnocksDownOnlyAfterAnotherPlayersTouch) {
    const HeaderCase cases[] = {
        {"opponent's shot", "player1_2", "player2_2", 8, false, true},
        {"teammate's pass", "player1_2", "player1_1", -8, false, true},
        {"red header of a blue shot", "player2_1", "player1_2", -7.5f, false, true},
        {"own kick headed", "player1_2", "player1_2", 8, false, false},
        {"off the ground", "player1_2", "Ground", 8, false, false},
        {"soft ball", "player1_2", "player2_2", 6.9f, false, false},
        {"first contact after the kick-off", "player1_2", "player2_2", 8, true, false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        BallRig rig;
        GameObject& head = rig.part("Head_jnt", c.headTag, 0);
        // Stands for the touch before the header. It must be set before touch(), which replaces it
        // with the head's own tag.
        rig.bs->balllastHitTagName = c.lastTag;
        rig.bs->ilkCarpis = c.firstContact;
        rig.touch(head, {0, 0, c.vz});
        int stunned = 0;
        // All four figures are counted, so knocking down the wrong player, or a second one, fails
        // as well as knocking down nobody.
        for (Figure* f : {rig.blue1, rig.blue2, rig.red1, rig.red2}) {
            if (f->controller().isStunnedKafaPunch) {
                ++stunned;
                EXPECT_EQ(tagOf(f->torso->name), c.headTag);
            }
        }
        EXPECT_EQ(stunned, c.knocked ? 1 : 0);
    }
}

struct BoostCase {
    const char* what;
    std::string tag, name; // of the touching part
    // The ball must be ahead of the touching part in the side's direction of attack: a greater z
    // for Blue, a smaller one for Red.
    float partZ, ballZ;
    Vec3 v;
    bool shooting;
    Vec3 out;   // the ball's velocity right after the touch
    bool spent; // the player's critical shot is used up
};

// A boost multiplies y and z by the vector's parts and always sends the ball upwards: Blue's {0,
// -2, 5} becomes 2 * 1.5 = 3 up and 5 * 1.2 = 6 forward. The striker has to be swinging and touch
// with something other than the head; the keeper needs no swing. Both need the ball ahead and
// moving forward, otherwise the velocity is untouched and the shot is kept.
TEST(ballStart, StrikerPowerShotsAndKeeperClearances) {
    const Vec3 s{0, 1.5f, 1.2f}; // strikerCritShootVector
    const Vec3 g{0, 1.4f, 1.6f}; // gkCritShootVector
    const BoostCase cases[] = {
        {"blue striker shoots forward",
         "player1_2",
         "BluePlayer2LowerLeg_Right_jnt",
         -3,
         -2,
         {0, -2, 5},
         true,
         {0, 2 * s.y, 5 * s.z},
         true},
        {"red striker, the mirror",
         "player2_2",
         "RedPlayer2LowerLeg_Left_jnt",
         3,
         2,
         {0, 2, -5},
         true,
         {0, 2 * s.y, -5 * s.z},
         true},
        {"striker not swinging", "player1_2", "x", -3, -2, {0, 2, 5}, false, {0, 2, 5}, false},
        {"ball behind the striker", "player1_2", "x", -3, -4, {0, 2, 5}, true, {0, 2, 5}, false},
        {"ball moving back", "player1_2", "x", -3, -2, {0, 2, -5}, true, {0, 2, -5}, false},
        {"striker's head", "player1_2", "Head_jnt", -3, -2, {0, 2, 5}, true, {0, 2, 5}, false},
        {"blue keeper behind his striker clears",
         "player1_1",
         "x",
         -7.36f,
         -7,
         {0, -1, 4},
         false,
         {0, 1 * g.y, 4 * g.z},
         true},
        {"red keeper clears", "player2_1", "x", 7.36f, 7, {0, 1, -4}, false, {0, 1 * g.y, -4 * g.z}, true},
        {"keeper clearing backwards", "player1_1", "x", -7.36f, -7, {0, 1, -4}, false, {0, 1, -4}, false},
        {"ball behind the keeper", "player1_1", "x", -7.36f, -8, {0, 1, 4}, false, {0, 1, 4}, false},
    };
    for (const BoostCase& c : cases) {
        SCOPED_TRACE(c.what);
        BallRig rig({0, 1, c.ballZ});
        log::LogCapture logs;
        rig.bs->externalEffectsStriker = true;
        rig.bs->strikerCritShootVector = s;
        rig.bs->gkCritShootVector = g;
        Figure* player = c.tag == "player1_2"   ? rig.blue2
                         : c.tag == "player2_2" ? rig.red2
                         : c.tag == "player1_1" ? rig.blue1
                                                : rig.red1;
        player->controller().isShootingNow = c.shooting;
        rig.touch(rig.part(c.name, c.tag, c.partZ), c.v);
        const Vec3 v = rig.ballBody().velocity();
        EXPECT_NEAR(v.y, c.out.y, 1e-4);
        EXPECT_NEAR(v.z, c.out.z, 1e-4);
        // The flag is true while the critical shot is available, so an unboosted touch must leave
        // it set.
        EXPECT_EQ(player->controller().shootForceEnableFlag, !c.spent);
        // The log is wider than the boost: a striker's touch is logged even without a swing or
        // with the ball moving back, and the keeper's as soon as the ball is ahead of him. Only
        // the velocity and the flag tell whether a boost was given.
        EXPECT_EQ(logs.contains("yo blue2"), c.tag == "player1_2" && c.name != "Head_jnt");
        EXPECT_EQ(logs.contains("yo blue1 gk"), c.tag == "player1_1" && c.ballZ > c.partZ);
        EXPECT_EQ(logs.contains("yo red1 gk"), c.tag == "player2_1");
    }
}

TEST(ballStart, APowerShotSpinsTheBallAndIsGrantedOncePerSecondAndAHalf) {
    BallRig rig({0, 1, -2});
    rig.bs->externalEffectsStriker = true;
    rig.bs->strikerCritShootVector = {0, 1, 2};
    rig.blue2->controller().isShootingNow = true;
    GameObject& leg = rig.part("BluePlayer2LowerLeg_Right_jnt", "player1_2", -3);
    rig.touch(leg, {0, 0, 3});
    EXPECT_FLOAT_EQ(rig.ballBody().velocity().z, 6);
    // The spin is read after a step, unlike the velocity, which changes within the touch.
    rig.steps(1);
    EXPECT_GT(glm::length(rig.ballBody().angularVelocity()), 1);
    // The same touch that gave 3 * 2 = 6 a step earlier now leaves 3, because the shot comes back
    // only after 1.5 s.
    rig.touch(leg, {0, 0, 3});
    EXPECT_FLOAT_EQ(rig.ballBody().velocity().z, 3); // spent
    rig.seconds(1.55);
    rig.touch(leg, {0, 0, 3});
    EXPECT_FLOAT_EQ(rig.ballBody().velocity().z, 6);
}

TEST(ballStart, AKeeperFarFromHisStrikerOrAheadOfHimGetsNoClearance) {
    // The keeper stands at -7.36. A striker at 0 is 7.36 ahead of him, too far, while the 4.36 of
    // the usual mark at -3 allows the clearance; a striker at -8 is behind him. With the factor of
    // 2 a clearance would give 8 instead of 4.
    for (float strikerZ : {0.0f, -8.0f}) {
        SCOPED_TRACE(strikerZ);
        BallRig rig({0, 1, -7});
        rig.blue2->body().setPosition({3, 0.95f, strikerZ});
        rig.bs->gkCritShootVector = {0, 2, 2};
        rig.touch(rig.part("x", "player1_1", -7.36f), {0, 1, 4});
        EXPECT_FLOAT_EQ(rig.ballBody().velocity().z, 4);
    }
}

struct FirstTouchCase {
    const char* what;
    std::string tag;
    bool siraRed, afterGround;
    int red, blue; // hand-overs called
};

// The hand-over needs the side whose kick-off it is to make the very first contact. It then calls
// that side's function once and stops that side's waiting sequence; the other side's goes on.
TEST(ballStart, TheFirstTouchAfterTheKickOffHandsTheComputerOver) {
    const FirstTouchCase cases[] = {
        {"red touches first at a red kick-off", "player2_2", true, false, 1, 0},
        {"blue touches first at a blue kick-off", "player1_1", false, false, 0, 1},
        {"blue touches first at a red kick-off", "player1_2", true, false, 0, 0},
        {"the ground came first", "player2_2", true, true, 0, 0},
    };
    for (const FirstTouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        BallRig rig;
        log::LogCapture logs;
        rig.main->sira_Red = c.siraRed;
        rig.ai->startSequence(Player_AI::kStartDelay, waitLong());
        rig.ai->startSequence(Player_AI::kStartDelay_, waitLong());
        // A ground contact uses up the first-contact window, so the player's touch after it no
        // longer counts as the first.
        if (c.afterGround) rig.touch(*rig.ground, {0, 0, 0});
        rig.touch(rig.part("x", c.tag, 0), {0, 0, 1});
        EXPECT_EQ(rig.ai->firstRedAttack, c.red);
        EXPECT_EQ(rig.ai->firstRedAttack_, c.blue);
        EXPECT_EQ(rig.ai->isSequenceRunning(Player_AI::kStartDelay), c.red == 0);
        EXPECT_EQ(rig.ai->isSequenceRunning(Player_AI::kStartDelay_), c.blue == 0);
        EXPECT_EQ(logs.contains("kırmızı ilk carpıs yaptı"), c.red == 1);
        EXPECT_EQ(logs.contains("mavi ilk carpıs yaptı"), c.blue == 1);
    }
}

// Both objects have the same tag and layer, so the name alone makes the difference.
TEST(ballStart, TheAwwwwwwwObjectLeavesTheFirstContactWindowOpen) {
    BallRig rig;
    rig.touch(rig.part("awwwwwww", "Untagged", 0), {0, 0, 1});
    EXPECT_TRUE(rig.bs->ilkCarpis);
    rig.touch(rig.part("post", "Untagged", 0), {0, 0, 1});
    EXPECT_FALSE(rig.bs->ilkCarpis);
}

TEST(ballStart, TheBounceAndTheShadowFollowTheBall) {
    struct Bounce {
        float y, vy, bounciness;
    };
    // Vertical speeds of 0 and 0.9 give the livelier 0.98, while 3 up and 2 down give 0.86. The
    // shadow slides away with height: a still ball at (1, 2, 2) puts it at x = 1 - 1.3 = -0.3 and
    // z = 2 - 1.3 = 0.7, at a fixed 0.02 above zero.
    for (const Bounce& c :
         {Bounce{2, 0, 0.98f}, Bounce{2, 0.9f, 0.98f}, Bounce{2, 3, 0.86f}, Bounce{0.4f, -2, 0.86f}}) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.vy);
        BallRig rig({1, c.y, 2});
        GameObject& shadow = rig.scene.create("ballShadow");
        rig.bs->_ballShadow = &shadow.transform();
        rig.ballBody().setVelocity({0, c.vy, 0});
        rig.driver.frames(1);
        const Vec3 p = rig.ball->transform().position();
        EXPECT_FLOAT_EQ(rig.ball->getComponent<SphereCollider>()->material.bounciness, c.bounciness);
        EXPECT_NEAR(shadow.transform().position().x, p.x - 0.65f * p.y, 1e-4);
        EXPECT_FLOAT_EQ(shadow.transform().position().y, 0.02f);
        EXPECT_NEAR(shadow.transform().position().z, p.z - 0.65f * p.y, 1e-4);
    }
}

TEST(ballStart, TheBallSpinsAtMost25) {
    BallRig rig({0, 30, 0});
    EXPECT_FLOAT_EQ(rig.ballBody().maxAngularVelocity(), 25);
}

} // namespace
} // namespace wb::test
