/*
 * Drives Player_AI2 on a bare match and judges it by the journal of side presses, whose times are
 * game time. A test either starts the kick-off routine through startSequence or clears
 * startWaitFlag by hand to put the brain straight into regular play. The bare match brings its own
 * Player_AI along; nothing here starts its kick-off routines or clears its wait flags, so the
 * presses counted are those of the brain under test.
 */
#include "ai/Player_AI2.h"

#include "ai/AiFixture.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace wb::test {
namespace {

// Presses can only land on frame boundaries, so a measured time may miss its nominal value by a
// frame or so.
constexpr double kSlack = 2 * AiMatch::kFrame;

/// The bare match with the Blue brain and the ball it follows, "Top" (far from everyone to begin with).
class BlueBrain : public ::testing::Test, public AiMatch {
protected:
    void SetUp() override {
        top = &scene.create(Player_AI2::kBallName);
        top->transform().setPosition(kBallFar);
        brain = &scene.create("Brain2").addComponent<Player_AI2>();
        // The bare match ran its first frame before this brain existed, so the brain needs one of
        // its own for its start to run before the match is set in play.
        driver.frames(1);
        playing();
    }
    GameObject* top = nullptr;
    Player_AI2* brain = nullptr;
};

TEST_F(BlueBrain, WithoutAKickOffRoutineItWaitsAndPressesNothing) {
    top->transform().setPosition(kBallNear);
    run(10);
    EXPECT_TRUE(buttons->journal.empty());
    EXPECT_TRUE(brain->startWaitFlag);
}

TEST_F(BlueBrain, ABlueKickOffPressesBlueTwiceThenKicksOnceAndStartsRegularPlay) {
    log::LogCapture logs;
    main->sira_Red = false;
    const double t0 = now();
    brain->startSequence(Player_AI2::kStartDelay, brain->startDelay(0.5f));
    // No frame has run yet: the routine's first stretch executes inside startSequence itself.
    EXPECT_TRUE(logs.contains("sira_Red: false"));
    run(6);
    const auto holds = buttons->times("Blue hold");
    const auto releases = buttons->times("Blue release");
    ASSERT_GE(holds.size(), 3u);
    EXPECT_NEAR(holds[0] - t0, 2.2, kSlack);
    EXPECT_NEAR(releases[0], holds[0], 1e-9) << "released at the end of the same frame";
    EXPECT_NEAR(holds[1] - holds[0], 0.5, kSlack);
    EXPECT_NEAR(holds[2] - holds[1], 1.0, kSlack) << "the single first kick";
    EXPECT_TRUE(brain->startWaitFlag);
    run(0.3);
    EXPECT_FALSE(brain->startWaitFlag) << "2.5 s after the first kick";
    EXPECT_EQ(buttons->count("Red hold"), 0);
}

TEST_F(BlueBrain, ARedKickOffOnlyWaitsThreeSecondsBeforeTheFirstKick) {
    main->sira_Red = true;
    const double t0 = now();
    brain->startSequence(Player_AI2::kStartDelay, brain->startDelay(10));
    run(5);
    const auto holds = buttons->times("Blue hold");
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_NEAR(holds[0] - t0, 3.0, kSlack);
    // 5.6 s in all, just past the 3.0 + 2.5 s at which the wait ends.
    run(0.6);
    EXPECT_FALSE(brain->startWaitFlag);
}

TEST_F(BlueBrain, WithCpuModeClearItNeverPresses) {
    main->cpuMode = false;
    brain->startWaitFlag = false;
    top->transform().setPosition(kBallNear);
    run(8);
    brain->defence_FirstRedAttack(); // the hand-over's first kick needs cpuMode too
    run(4);
    EXPECT_TRUE(buttons->journal.empty());
    EXPECT_FALSE(brain->cpuFlag);
}

TEST_F(BlueBrain, ItsSidePerPressAndTheRhythmsHoldConditions) {
    struct Case {
        int multiplayer, currentSide, tournament;
        bool decided;
        const char* pressed;
    };
    const Case cases[] = {
        {0, 1, 0, false, "Blue"}, {0, 0, 1, false, "Blue"}, {0, 0, 1, true, ""}, {0, 0, 2, false, ""},
        {1, 0, 0, false, "Blue"}, {1, 1, 0, false, "Red"},  {1, 1, 0, true, ""}, {2, 0, 0, false, ""},
    };
    // Each case gets a match of its own, so journal and stored settings start fresh. It holds no
    // "Top", which leaves the rhythm as the only source of presses.
    for (const Case& c : cases) {
        AiMatch g;
        Player_AI2& b = g.scene.create("Brain2").addComponent<Player_AI2>();
        g.driver.frames(1);
        g.playing();
        g.set(keys::isMultiplayer, c.multiplayer);
        g.set(keys::currentSide, c.currentSide);
        g.set(keys::isThisTournamentMatch, c.tournament);
        g.main->macBittimi = c.decided;
        b.startWaitFlag = false;
        g.run(6);
        const std::string pressed = c.pressed;
        const std::string label = std::to_string(c.multiplayer) + " side " + std::to_string(c.currentSide) +
                                  " cup " + std::to_string(c.tournament) + (c.decided ? " decided" : "");
        EXPECT_EQ(g.buttons->count("Blue hold") > 0, pressed == "Blue") << label;
        EXPECT_EQ(g.buttons->count("Red hold") > 0, pressed == "Red") << label;
    }
}

TEST_F(BlueBrain, ItFollowsTopNotTheMatchBall) {
    brain->startWaitFlag = false;
    ball->transform().setPosition(kBallNear); // the match ball means nothing to it
    run(1);
    const double from = now();
    run(12);
    // The two bounds do not overlap: at least 1.1 s between holds with "Top" far, at most 1.0 s
    // with it near, so a brain following the match ball would fail here.
    for (double g : gaps(buttons->times("Blue hold", from)))
        EXPECT_GE(g, 1.1 - kSlack);

    top->transform().setPosition(kBallNear);
    const double near = now();
    run(8);
    const auto holds = buttons->times("Blue hold", near);
    ASSERT_GE(holds.size(), 8u);
    for (double g : gaps(holds))
        EXPECT_LE(g, 1.0 + kSlack);

    top->setActive(false); // no "Top": the rhythm alone goes on
    run(6);
    EXPECT_GT(buttons->count("Blue hold", now() - 6), 1);
}

TEST_F(BlueBrain, ResetReleasesBlueTwiceAndSendsItBackToWaiting) {
    brain->startWaitFlag = false;
    run(3);
    // Emptied so that the counts below cover only the releases resetVariables makes during the
    // call, before any frame runs.
    buttons->journal.clear();
    brain->resetVariables();
    EXPECT_EQ(buttons->count("Blue release"), 2);
    EXPECT_EQ(buttons->count("Red release"), 0);
    EXPECT_TRUE(brain->startWaitFlag && brain->canKick && brain->canKick2);
    run(6);
    EXPECT_EQ(buttons->count("Blue hold"), 0);
}

} // namespace
} // namespace wb::test
