/*
 * Tests the contact sensor that sits on a figure's body parts. Some tests let physics run until a
 * figure lands or a thrown leg hits; the others build a Collision by hand and pass it straight to
 * the sensor's callbacks. Either way the outcome is read from the player's controller, the match
 * script's kick flags, the recorded sounds and the smoke in the scene. The kick tests share
 * KickRig, which holds four figures still, so that a single hit is the one thing that changes.
 */
#include "match/CheckOnGorund.h"

#include "players/WobbleRig.h"

#include <gtest/gtest.h>

namespace wb::test {
namespace {

TEST(CheckOnGorund, FeetOnTheGroundFlagTheLegsAndTheFirstLandingSounds) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 5});
    Figure& f = rig.figure("RedPlayer2", 3, 1.2f); // drops onto its feet
    PlayerController2& pc = f.controller();
    // Steps one at a time and stops at the first step with both legs down. The limit of 100 makes
    // a figure that never lands fail the checks below instead of hanging the test.
    for (int i = 0; i < 100 && !(pc.leftLegOnGround && pc.rightLegOnGround); ++i)
        rig.steps(1);
    EXPECT_TRUE(pc.leftLegOnGround);
    EXPECT_TRUE(pc.rightLegOnGround);
    // The two similar names hold opposite values once the figure has landed, so one can't stand in
    // for the other.
    EXPECT_FALSE(pc.isOnGroundCertainlyFlag);
    EXPECT_TRUE(pc.isOnGroundCertainly);
    EXPECT_EQ(rig.sounds->count("playJumpDown"), 1); // only the first leg after a jump
    EXPECT_FALSE(pc.spineOnGround);

    // A leg whose contact start went unseen is flagged again by the contact going on.
    pc.leftLegOnGround = false;
    rig.steps(1);
    EXPECT_TRUE(pc.leftLegOnGround);

    // Lifted off the ground, the flags drop.
    f.body().setPosition({0, 3, 3});
    // Zeroed so that no speed left from before the move counts in the next two steps, which are
    // far too few to fall back from a height of 3.
    f.body().setVelocity(Vec3(0));
    rig.steps(2);
    EXPECT_FALSE(pc.leftLegOnGround);
    EXPECT_FALSE(pc.rightLegOnGround);
}

TEST(CheckOnGorund, EachPartSetsItsOwnFlagAndOnlyLegsKeepItOnContactStay) {
    struct PartCase {
        const char* what;
        std::function<void(CheckOnGorund&)> setup;
        // Returns a reference into the controller. The lambdas spell out -> bool& because they
        // would otherwise return a copy, leaving the reference to refer to a dead temporary.
        std::function<bool&(PlayerController2&)> flag;
        bool keptByStay;
    };
    const PartCase cases[] = {
        {"left leg", [](CheckOnGorund& s) { s.isThisLeg = true, s.thisLegName = "Left"; },
         [](PlayerController2& p) -> bool& { return p.leftLegOnGround; }, true},
        {"right arm", [](CheckOnGorund& s) { s.isThisArm = true, s.thisArmName = "Right"; },
         [](PlayerController2& p) -> bool& { return p.rightArmOnGround; }, false},
        {"spine", [](CheckOnGorund& s) { s.isThisSpine = true; },
         [](PlayerController2& p) -> bool& { return p.spineOnGround; }, false},
        {"head", [](CheckOnGorund& s) { s.isThisHead = true; },
         [](PlayerController2& p) -> bool& { return p.headOnGround; }, false},
        {"leg and head: the leg counts",
         [](CheckOnGorund& s) { s.isThisLeg = true, s.thisLegName = "Right", s.isThisHead = true; },
         [](PlayerController2& p) -> bool& { return p.rightLegOnGround; }, true},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.what);
        WobbleRig rig;
        rig.makeBall({0, 0.2f, 5});
        Figure& f = rig.figure("BluePlayer1", -7, 3, false);
        // The part hangs under the torso and carries a player's tag. The stray object in the next
        // test has neither, and its sensor ends up with no controller.
        GameObject& part = rig.scene.create("part", f.torso);
        part.tag = "player1_1";
        CheckOnGorund& sensor = part.addComponent<CheckOnGorund>();
        c.setup(sensor);
        // The part's fields are set before this frame runs, so the sensor starts up knowing which
        // part it is.
        rig.driver.frames(1);
        Collision ground;
        ground.other = rig.ground;
        PlayerController2& pc = f.controller();

        sensor.onCollisionEnter(ground);
        EXPECT_TRUE(c.flag(pc));
        // Also guards the combined case: its sensor is marked as leg and head, yet headOnGround
        // must stay false. The std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(pc.headOnGround, std::string(c.what) == "head");
        sensor.onCollisionExit(ground);
        EXPECT_FALSE(c.flag(pc));
        // Exit has just cleared the flag, so a true value here can only come from the stay
        // callback. Legs get it back; the arm, spine and head stay false until a new enter.
        sensor.onCollisionStay(ground);
        EXPECT_EQ(c.flag(pc), c.keptByStay);
    }
}

// With no controller found, both callbacks have to return before touching one, so getting through
// them without a crash is part of the check.
TEST(CheckOnGorund, APartOfNoPlayerDoesNothing) {
    WobbleRig rig;
    rig.makeBall({0, 0.2f, 5});
    GameObject& stray = rig.scene.create("stray");
    CheckOnGorund& sensor = stray.addComponent<CheckOnGorund>();
    sensor.isThisLeg = true;
    sensor.thisLegName = "Left";
    rig.driver.frames(1);
    Collision ground;
    ground.other = rig.ground;
    sensor.onCollisionEnter(ground);
    sensor.onCollisionStay(ground);
    EXPECT_EQ(sensor.thisParent, nullptr);
    EXPECT_EQ(sensor.pc, nullptr);
}

/// All four figures on their marks (floating torsos with their kicking legs), a smoke template on the match.
struct KickRig : WobbleRig {
    Figure* blue1;
    Figure* blue2;
    Figure* red1;
    Figure* red2;
    GameObject* smoke;
    // Along the pitch the marks are -7.36 and -3 for Blue, 3 and 7.36 for Red. Each striker
    // therefore stands ahead of his own keeper, which the teammate cases rely on.
    KickRig() {
        makeBall({0, 0.2f, 0});
        blue1 = &figure("BluePlayer1", -7.36f, 3);
        blue2 = &figure("BluePlayer2", -3, 3);
        red1 = &figure("RedPlayer1", 7.36f, 3);
        red2 = &figure("RedPlayer2", 3, 3);
        // Frozen before the first frame, so the figures hold their height of 3 instead of
        // dropping.
        for (Figure* f : {blue1, blue2, red1, red2})
            f->controller().freezePlayer();
        smoke = &scene.create("HitSmoke");
        smoke->setActive(false);
        main->hitSmokeObj = smoke;
        driver.frames(1);
    }
    // There is no figure to return for an unknown name, so a misspelt name in a case table ends
    // the whole test program.
    Figure& byName(const std::string& n) {
        for (Figure* f : {blue1, blue2, red1, red2})
            if (f->torso->name == n) return *f;
        std::abort();
    }
    // The template has the same name but is switched off, so only active objects count and the
    // result is 0 until a kick registers.
    int smokes() const {
        int n = 0;
        for (const auto& o : scene.objects())
            if (o->name == "HitSmoke" && o->activeSelf() && !o->isDestroyed()) ++n;
        return n;
    }
};

struct KickCase {
    const char* what;
    const char* struck; // its torso's sensor feels the leg
    const char* kicker;
    const char* leg; // name of the leg that touches
    bool shooting;
    bool opponentKick, friendKick; // what should register
};

// The table spells out the rule: Blue kicks with the right leg, Red with the left, and only while
// shooting. An opponent can be hit from either mark, a teammate only if he stands ahead: Blue's
// keeper at -7.36 kicks his striker at -3, but not the other way round.
TEST(CheckOnGorund, SwingingLowerLegsKickOpponentsAndTeammatesAhead) {
    const KickCase cases[] = {
        {"blue striker's right leg on red", "RedPlayer2", "BluePlayer2", "BluePlayer2LowerLeg_Right_jnt",
         true, true, false},
        {"blue keeper's right leg on red", "RedPlayer1", "BluePlayer1", "BluePlayer1LowerLeg_Right_jnt", true,
         true, false},
        {"red striker's left leg on blue", "BluePlayer2", "RedPlayer2", "RedPlayer2LowerLeg_Left_jnt", true,
         true, false},
        {"red keeper's left leg on blue", "BluePlayer1", "RedPlayer1", "RedPlayer1LowerLeg_Left_jnt", true,
         true, false},
        {"a leg that is not swinging", "RedPlayer2", "BluePlayer2", "BluePlayer2LowerLeg_Right_jnt", false,
         false, false},
        {"blue's left leg", "RedPlayer2", "BluePlayer2", "BluePlayer2LowerLeg_Left_jnt", true, false, false},
        {"red's right leg", "BluePlayer2", "RedPlayer2", "RedPlayer2LowerLeg_Right_jnt", true, false, false},
        {"blue keeper on his striker ahead", "BluePlayer2", "BluePlayer1", "BluePlayer1LowerLeg_Right_jnt",
         true, false, true},
        {"blue striker on his keeper behind", "BluePlayer1", "BluePlayer2", "BluePlayer2LowerLeg_Right_jnt",
         true, false, false},
        {"red keeper on his striker ahead", "RedPlayer2", "RedPlayer1", "RedPlayer1LowerLeg_Left_jnt", true,
         false, true},
        {"red striker on his keeper behind", "RedPlayer1", "RedPlayer2", "RedPlayer2LowerLeg_Left_jnt", true,
         false, false},
        {"teammate not swinging", "BluePlayer2", "BluePlayer1", "BluePlayer1LowerLeg_Right_jnt", false, false,
         false},
    };
    for (const KickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, because a registered kick closes the match-wide flag for a
        // while and would swallow the next case's kick.
        KickRig rig;
        Figure& struck = rig.byName(c.struck);
        Figure& kicker = rig.byName(c.kicker);
        kicker.controller().isShootingNow = c.shooting;
        GameObject& leg = *rig.scene.find(c.leg);
        Collision hit;
        hit.other = &leg;
        hit.contacts.push_back({{0.1f, 2.9f, -1.25f}, {0, 0, 1}, -0.01f});
        // A second contact at another point shows that the smoke goes to the first one, (0.1, 2.9,
        // -1.25), and not to the last or to an average.
        hit.contacts.push_back({{0.2f, 3.0f, -1.2f}, {0, 0, 1}, -0.01f});

        componentOf<CheckOnGorund>(*struck.torso).onCollisionEnter(hit);
        const bool any = c.opponentKick || c.friendKick;
        EXPECT_EQ(rig.sounds->count("playPunch"), any ? 1 : 0);
        // These flags read as "a kick may still register": they are true at rest and drop when one
        // does, hence the negation. The struck player and the match script each keep their own
        // pair.
        EXPECT_EQ(struck.controller().kickSoundEnableFlag, !c.opponentKick);
        EXPECT_EQ(rig.main->kickFlagEnable, !c.opponentKick);
        EXPECT_EQ(struck.controller().kickFriendSoundEnableFlag, !c.friendKick);
        EXPECT_EQ(rig.main->kickFriendFlagEnable, !c.friendKick);
        EXPECT_EQ(rig.smokes(), c.opponentKick ? 1 : 0); // teammates' kicks raise no smoke
        if (c.opponentKick) {
            GameObject* puff = rig.scene.find("HitSmoke");
            ASSERT_NE(puff, nullptr);
            EXPECT_EQ(puff->transform().position(), hit.contacts[0].point);
            EXPECT_EQ(puff->transform().rotation(), Quat(1, 0, 0, 0));
        }
    }
}

// The second hit is on a player whose own flag is still up, so it is the match script's flag that
// turns it away. After 0.76 s, just past the limit, the same hit on him registers.
TEST(CheckOnGorund, OneRegisteredKickClosesKicksEverywhereForThreeQuartersOfASecond) {
    KickRig rig;
    rig.blue2->controller().isShootingNow = true;
    Collision hit;
    hit.other = rig.scene.find("BluePlayer2LowerLeg_Right_jnt");
    componentOf<CheckOnGorund>(*rig.red2->torso).onCollisionEnter(hit);
    componentOf<CheckOnGorund>(*rig.red1->torso).onCollisionEnter(hit); // another player, at once
    EXPECT_EQ(rig.sounds->count("playPunch"), 1);
    EXPECT_TRUE(rig.red1->controller().kickSoundEnableFlag);
    rig.seconds(0.76);
    componentOf<CheckOnGorund>(*rig.red1->torso).onCollisionEnter(hit);
    EXPECT_EQ(rig.sounds->count("playPunch"), 2);
    EXPECT_FALSE(rig.red1->controller().kickSoundEnableFlag);
}

TEST(CheckOnGorund, FriendlyFireOffSparesTeammates) {
    KickRig rig;
    rig.blue1->controller().isShootingNow = true;
    // Set on the struck player, not the kicker. The same keeper-on-striker kick registers in the
    // table above, so this setting is all that stops it here.
    rig.blue2->controller().FriendlyFireTekme = false;
    Collision hit;
    hit.other = rig.scene.find("BluePlayer1LowerLeg_Right_jnt");
    componentOf<CheckOnGorund>(*rig.blue2->torso).onCollisionEnter(hit);
    EXPECT_TRUE(rig.sounds->cues.empty());
    EXPECT_TRUE(rig.main->kickFriendFlagEnable);
}

TEST(CheckOnGorund, ARealSwingingLegMeetingAnOpponentRaisesSmokeWhereTheyTouch) {
    KickRig rig;
    GameObject& recorded = *rig.red2->torso;
    // Sits on the same torso as the sensor and keeps the collisions it receives, so the smoke can
    // be compared with the exact contact point.
    ContactRecorder& contacts = recorded.addComponent<ContactRecorder>();
    rig.blue2->controller().isShootingNow = true;
    // The blue striker's kicking leg, let go of its body, is thrown into the red striker's torso.
    GameObject& leg = *rig.blue2->kickLeg;
    // Joint and parent both have to go, or the leg would stay tied to its frozen body. It must
    // still count as the blue striker's leg after that.
    componentOf<CharacterJoint3D>(leg).setEnabled(false);
    leg.setParent(nullptr);
    Rigidbody3D& legBody = bodyOf(leg);
    legBody.setKinematic(false);
    legBody.setUseGravity(false);
    // Starts 0.8 short of the torso's mark at 3 and flies level at 5 a second. At 50 steps a
    // second that is 0.1 a step, so it hits within about 8 of the 50 steps allowed.
    legBody.setPosition({0, 3, 2.2f});
    legBody.setVelocity({0, 0, 5});
    for (int i = 0; i < 50 && rig.smokes() == 0; ++i)
        rig.steps(1);
    ASSERT_EQ(rig.smokes(), 1);
    ASSERT_FALSE(contacts.enters.empty());
    const Collision* withLeg = nullptr;
    // The torso may have met other things too, so the leg's own collision is picked out.
    for (const Collision& c : contacts.enters)
        if (c.other == &leg) withLeg = &c;
    ASSERT_NE(withLeg, nullptr);
    ASSERT_FALSE(withLeg->contacts.empty());
    EXPECT_EQ(rig.scene.find("HitSmoke")->transform().position(), withLeg->contacts[0].point);
    EXPECT_EQ(rig.sounds->count("playPunch"), 1);
}

} // namespace
} // namespace wb::test
