/*
 * Starts the computer player's press routines in a test match, lets time run, and judges them by
 * the journal of button holds and releases they leave. A typical test brings the match up with
 * playing(), sets flags or stored keys, starts a routine through regularPlay() or startSequence(),
 * advances with run() and reads the journal by label and time window. Tables whose rows change
 * keys or start routines build a fresh AiMatch per row, so nothing carries over. Flags and ball
 * positions changed after the start act on a routine already under way, so the order of those
 * lines matters.
 */
#include "ai/Player_AI.h"

#include "ai/AiFixture.h"
#include "match/goalScript.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wb::test {
namespace {

// Two frames rather than one, since a gap between two journal times can take in more than one
// wait, each with its own overrun.
constexpr double kSlack = 2 * AiMatch::kFrame; // a wait ends in the first frame at or after its time

TEST_F(AiFixture, InASinglePlayerMatchTheComputerPressesRedInARhythmOfShortHoldsAndLongPauses) {
    playing();
    regularPlay();
    run(30);

    const auto holds = buttons->times("Red hold");
    const auto releases = buttons->times("Red release");
    // Even at the longest gap checked below, 2.9 s, a 30 s run has room for ten holds (30 / 2.9 is
    // about 10.3).
    ASSERT_GE(holds.size(), 10u);
    EXPECT_EQ(buttons->count("Blue hold"), 0) << "the human's side is never pressed";
    // Pairs the i-th hold with the i-th release, which works only while the two alternate starting
    // with a hold. Both sizes bound the loop because the run may stop in the middle of a hold.
    for (std::size_t i = 0; i < holds.size() && i < releases.size(); ++i) {
        EXPECT_GE(releases[i] - holds[i], 0.1 - kSlack);
        EXPECT_LE(releases[i] - holds[i], 0.4 + kSlack);
    }
    // Gaps run from hold to hold, so they contain the hold itself: 0.1 + 1 = 1.1 s at the short
    // end, and 0.4 s of hold plus a pause of up to 2.5 s at the long end.
    for (double g : gaps(holds)) {
        EXPECT_GE(g, 1.1 - kSlack) << "hold 0.1 s at least, then a pause of 1 s at least";
        EXPECT_LE(g, 2.9 + kSlack);
    }
}

TEST(PlayerAiNearness, CountsOnlyTheDistanceAcrossAndUpNeverAlongThePitch) {
    struct Case {
        Vec3 player, ball;
        bool near;
    };
    // The limit is 5.5 and strict. The rows pick points where a wrong formula would differ: (4, 4)
    // passes a per-axis check but measures 5.66, and the last row is 18 apart along z yet only 7.4
    // - 2 = 5.4 in height, so it is near.
    const Case cases[] = {
        {{0, 0.36f, -3}, {0, 6.36f, 0}, false}, // 3 along z but 6 above: not near
        {{0, 0.36f, -3}, {0, 0.36f, 17}, true}, // 20 along z at the same height: near
        {{0, 0, 0}, {3, 4, 0}, true},           // 5 in the x–y plane
        {{0, 0, 0}, {0, 5.5f, 0}, false},       // exactly 5.5 is not below 5.5
        {{0, 0, 0}, {4, 4, 0}, false},          // 5.66: each axis alone would be near
        {{0.574f, 2, 9}, {0.574f, 7.4f, -9}, true},
    };
    Scene scene;
    Transform& p = scene.create("p").transform();
    Transform& b = scene.create("b").transform();
    for (const Case& c : cases) {
        p.setPosition(c.player);
        b.setPosition(c.ball);
        EXPECT_EQ(Player_AI::isNear(&p, &b), c.near) << c.ball.x << " " << c.ball.y << " " << c.ball.z;
    }
    EXPECT_FALSE(Player_AI::isNear(nullptr, &b)) << "no ball or no player: nothing is near";
}

TEST_F(AiFixture, ABallNearTheBluePlayersMakesRedPressEveryFewTenthsOfASecond) {
    playing();
    regularPlay();
    // Lets the slow rhythm get going first, so that moving the ball afterwards meets a routine
    // already in progress.
    run(3);
    ball->transform().setPosition(kBallNear);
    const double from = now();
    run(20);

    const auto holds = buttons->times("Red hold", from);
    ASSERT_FALSE(holds.empty());
    // The slow rhythm can pause for up to 2.5 s, so a hold within two frames of the move shows the
    // pause was cut short rather than run out.
    EXPECT_LE(holds.front() - from, kSlack) << "a near ball interrupts the pause at once";
    for (double g : gaps(holds)) {
        EXPECT_GE(g, 0.4 - kSlack);
        EXPECT_LE(g, 1.0 + kSlack);
    }
}

TEST_F(AiFixture, WithCpuModeOffNothingIsPressedWhateverTheBallDoes) {
    playing();
    main->cpuMode = false;
    regularPlay();
    // Near, far and near again takes the ball across the limit in both directions, so neither a
    // change of distance nor a steady position may trigger a press.
    for (const Vec3& at : {kBallNear, kBallFar, kBallNear}) {
        ball->transform().setPosition(at);
        run(5);
    }
    // An empty journal is stricter than a count of holds: releases are ruled out as well.
    EXPECT_TRUE(buttons->journal.empty());
    EXPECT_FALSE(ai->cpuFlag);
}

TEST_F(AiFixture, RightAfterAGoalTheRhythmSkipsItsHoldsButItsReleasesAndTimersGoOn) {
    playing();
    regularPlay();
    ball->transform().setPosition(kBallNear); // presses come every second at most
    run(2);
    ai->canJumpNow_ExternalFactor = false; // the goal detector's pause after a goal
    const double goal = now();
    // Runs for exactly the pause the goal script defines, so the test follows that constant if it
    // changes.
    run(goalScript::kNoJumpAfterGoal);
    ai->canJumpNow_ExternalFactor = true;
    const double resumed = now();
    run(3);

    EXPECT_EQ(buttons->count("Red hold", goal, resumed), 0);
    // The window opens 0.4 s plus slack after the goal, the longest a hold lasts. A release that
    // merely ends a hold begun before the goal therefore cannot satisfy the check.
    EXPECT_GE(buttons->count("Red release", goal + 0.4 + kSlack, resumed), 1)
        << "the rhythm went on releasing";
    const auto after = buttons->times("Red hold", resumed);
    ASSERT_FALSE(after.empty());
    EXPECT_LE(after.front() - resumed, 1.0 + kSlack) << "the near ball's next press holds again";
}

TEST_F(AiFixture, OfflineTheRhythmHoldsOnlyInANormalOrCupMatchWhileKickOffPressesAlwaysCome) {
    struct Case {
        int tournament;
        bool rhythmHolds;
    };
    // Values 0 and 1 let the rhythm hold; 2 and -1 stand for what lies outside that range on
    // either side. Releases are expected for all four, so a blocked rhythm is still a running one.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        AiMatch g;
        g.playing();
        g.set(keys::isThisTournamentMatch, c.tournament);
        g.regularPlay();
        g.run(8);
        EXPECT_EQ(g.buttons->count("Red hold") > 0, c.rhythmHolds) << c.tournament;
        EXPECT_GT(g.buttons->count("Red release"), 0) << c.tournament;

        // A Red kick-off: its presses and the single first kick hold whatever the cup value.
        g.ai->resetVariables();
        g.main->sira_Red = true;
        // Drops the rhythm's entries and the releases that resetVariables() itself writes, so the
        // counts below belong to the kick-off alone.
        g.buttons->journal.clear();
        g.ai->startSequence(Player_AI::kStartDelay, g.ai->startDelay(10));
        // Three seconds take in the holds at about 1.3, 1.8 and 2.8 s but end well before regular
        // play adds its own, 2.5 s after the last of them.
        g.run(3);
        EXPECT_EQ(g.buttons->count("Red hold"), 3) << c.tournament;

        // The first touch's hand-over kicks once too.
        g.ai->resetVariables();
        g.buttons->journal.clear();
        g.ai->defence_FirstRedAttack();
        // One second covers the single kick, due within about 0.42 s, and stops long before
        // regular play begins.
        g.run(1);
        EXPECT_EQ(g.buttons->count("Red hold"), 1) << c.tournament;
    }
}

TEST_F(AiFixture, ARedKickOffPressesRedTwiceThenKicksOnceAndHandsOverToRegularPlay) {
    playing();
    main->sira_Red = true;
    const double t0 = now();
    ai->startSequence(Player_AI::kStartDelay, ai->startDelay(10));
    run(8);

    const auto holds = buttons->times("Red hold");
    const auto releases = buttons->times("Red release");
    // The size checks are fatal because the lines below index into both lists.
    ASSERT_GE(holds.size(), 4u);
    ASSERT_GE(releases.size(), 2u);
    EXPECT_NEAR(holds[0] - t0, 1.3, kSlack);
    EXPECT_NEAR(releases[0] - holds[0], kFrame, kFrame / 2) << "released at the end of the next frame";
    // Measured from the first release, not the first hold, which puts the second press at about
    // 1.8 s.
    EXPECT_NEAR(holds[1] - releases[0], 0.5, kSlack);
    EXPECT_NEAR(holds[2] - holds[1], 1.0, kSlack) << "the single first kick after a 1 s hold";
    // The second release belongs to the third hold: the press at about 1.8 s is still down when
    // the first kick holds again at about 2.8 s, with no release in between.
    EXPECT_GE(releases[1] - holds[2], 0.1 - kSlack);
    EXPECT_LE(releases[1] - holds[2], 0.4 + kSlack);
    // Regular play starts 2.5 s after the first kick: the next hold is the rhythm's.
    EXPECT_GE(holds[3] - holds[2], 2.5 - kSlack);
    // Together with the lower bound this pins the fourth hold to about 5.3 s after the start, so
    // regular play opens with a hold and not with a pause.
    EXPECT_LE(holds[3] - holds[2], 2.5 + kSlack);
    EXPECT_EQ(buttons->count("Blue hold"), 0);
}

TEST_F(AiFixture, ABlueKickOffLeavesRedStillForThreeSecondsThenOneKick) {
    playing();
    main->sira_Red = false;
    const double t0 = now();
    ai->startSequence(Player_AI::kStartDelay, ai->startDelay(0.5f));
    run(4);
    const auto holds = buttons->times("Red hold");
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_NEAR(holds[0] - t0, 3.0, kSlack);
    // At 4 s the kick is 1 s old and the flag still stands; the next run reaches 6 s, past the
    // hand-over at 3.0 + 2.5 = 5.5 s.
    EXPECT_TRUE(ai->startWaitFlag);
    run(2);
    EXPECT_FALSE(ai->startWaitFlag) << "2.5 s after the first kick";
}

TEST_F(AiFixture, TheRedKickOffPressesHangOnTheOnlineSideAndNotOnAStoredSideOffline) {
    struct Case {
        int multiplayer;
        int currentSide;
        int kickOffHolds; // Red holds in the first 2.9 s: two kick-off presses and the first kick, or it
    };
    // The offline rows differ in the stored side alone and expect the same three holds, which
    // shows that the key counts only when isMultiplayer is 1.
    for (const Case c : {Case{1, 1, 1}, Case{1, 0, 2}, Case{0, 1, 3}, Case{0, 0, 3}}) {
        AiMatch g;
        g.playing();
        g.set(keys::isMultiplayer, c.multiplayer);
        g.set(keys::currentSide, c.currentSide);
        g.set(keys::netStatus, "NetVerified");
        g.main->sira_Red = true;
        const double t0 = g.now();
        g.ai->startSequence(Player_AI::kStartDelay, g.ai->startDelay(10));
        // Ends just after the last kick-off hold at about 1.3 + 0.5 + 1.0 = 2.8 s, so a shorter
        // window would lose it.
        g.run(2.9);
        EXPECT_EQ(g.buttons->count("Red hold"), c.kickOffHolds) << c.multiplayer << " " << c.currentSide;
        if (c.multiplayer == 1 && c.currentSide == 1) {
            // The human holds Blue: the presses are skipped and the single first kick comes at 1.3 s.
            EXPECT_NEAR(g.buttons->times("Red hold")[0] - t0, 1.3, kSlack);
        }
    }
}

TEST_F(AiFixture, TheFirstTouchOfAKickOffHandsOverToRegularPlayAboutThreeSecondsLater) {
    playing();
    main->sira_Red = true;
    ai->startSequence(Player_AI::kStartDelay, ai->startDelay(10));
    // Half a second is before the first kick-off press at 1.3 s, so the sequence is stopped before
    // it has pressed anything.
    run(0.5);
    ai->stopSequence(Player_AI::kStartDelay); // as the ball does on the first touch
    const double touch = now();
    ai->defence_FirstRedAttack();
    run(2.7);
    const auto holds = buttons->times("Red hold", touch);
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_GE(holds[0] - touch, 0.32 - kSlack);
    EXPECT_LE(holds[0] - touch, 0.42 + kSlack);
    // The kick comes 0.32 to 0.42 s after the touch and the wait ends 2.5 s later, at 2.82 to 2.92
    // s. The flag is read at 2.7 and 3.0 s, one on each side of that span.
    EXPECT_TRUE(ai->startWaitFlag);
    run(0.3);
    EXPECT_FALSE(ai->startWaitFlag);
}

TEST_F(AiFixture, ResetDropsEveryLegStopsTheKickOffAndSendsBothBrainsBackToWaiting) {
    playing(true);
    main->sira_Red = true;
    ai->startSequence(Player_AI::kStartDelay, ai->startDelay(10));
    ai->startSequence(Player_AI::kStartDelay_, ai->startDelay_(10));
    // At 1.9 s the press begun at about 1.8 s is held until about 2.8 s, which gives the reset a
    // leg that is really up. Changing this time can break the assertion below.
    run(1.9); // Red's second kick-off press is up
    ASSERT_TRUE(figure("RedPlayer1").isShootingNow);
    // Moves these flags away from their reset values; otherwise the check after resetVariables()
    // would pass even if it left them alone.
    ai->canKick = ai->canKick2_ = false;
    ai->startWaitFlag = false;
    buttons->journal.clear();

    ai->resetVariables();
    EXPECT_EQ(buttons->count("Blue release"), 2);
    EXPECT_EQ(buttons->count("Red release"), 2);
    EXPECT_FALSE(figure("RedPlayer1").isShootingNow);
    EXPECT_TRUE(ai->canKick && ai->canKick2_ && ai->startWaitFlag && ai->startWaitFlag_);
    EXPECT_FALSE(ai->isSequenceRunning(Player_AI::kStartDelay));
    EXPECT_FALSE(ai->isSequenceRunning(Player_AI::kStartDelay_));
    // Ten seconds exceed the kick-off times and the rhythm's longest gap, so a sequence or rhythm
    // that survived the reset would show up as a hold.
    run(10);
    EXPECT_EQ(buttons->count("Red hold") + buttons->count("Blue hold"), 0) << "waiting for the next kick-off";
}

TEST_F(AiFixture, OnlineTheRhythmPressesTheSideTheHumanDoesNotHoldOnlyOnAVerifiedConnection) {
    struct Case {
        int multiplayer;
        const char* net;
        int currentSide;
        const char* pressed; // the side the rhythm holds, or "" for none
    };
    // Online, side 0 makes the rhythm press Blue and side 1 Red. A status other than
    // "NetVerified", a multiplayer value of 2 or a side of 5 leaves both buttons alone, while the
    // offline row presses Red without any status.
    const Case cases[] = {
        {0, "", 1, "Red"}, {1, "NetVerified", 0, "Blue"}, {1, "NetVerified", 1, "Red"}, {1, "Offline", 1, ""},
        {1, "", 0, ""},    {2, "NetVerified", 1, ""},     {1, "NetVerified", 5, ""},
    };
    for (const Case& c : cases) {
        AiMatch g;
        g.playing();
        g.set(keys::isMultiplayer, c.multiplayer);
        g.set(keys::netStatus, c.net);
        g.set(keys::currentSide, c.currentSide);
        g.regularPlay();
        // Six seconds are longer than two of the rhythm's longest gaps (2 * 2.9 = 5.8).
        g.run(6);
        const std::string label =
            std::to_string(c.multiplayer) + " " + c.net + " " + std::to_string(c.currentSide);
        const std::string pressed = c.pressed;
        EXPECT_EQ(g.buttons->count("Blue hold") > 0, pressed == "Blue") << label;
        EXPECT_EQ(g.buttons->count("Red hold") > 0, pressed == "Red") << label;
    }
}

TEST_F(AiFixture, OnceTheMatchIsDecidedEveryRhythmReleaseDropsBothSidesAndOnlinePressesDoNotLand) {
    playing();
    set(keys::isMultiplayer, 1);
    set(keys::netStatus, "NetVerified");
    set(keys::currentSide, 0); // the computer plays Blue
    regularPlay();
    main->macBittimi = true;
    run(6);
    EXPECT_GT(buttons->count("Blue hold"), 0);
    // Blue is released twice per rhythm release, once as the computer's side and once with both
    // sides, and Red once. Three such releases give 6 Blue and 3 Red, hence the half.
    EXPECT_EQ(buttons->count("Red release"), buttons->count("Blue release") / 2)
        << "each rhythm release: the computer side, then both sides";
    EXPECT_FALSE(figure("BluePlayer1").isShootingNow);
    // The journal counts the attempts, the figure shows their effect. Holds are logged above, yet
    // the figure's counter stays 0.
    EXPECT_EQ(figure("BluePlayer1").isSpammingTime1, 0) << "the Mode guard refused every online hold";
}

TEST_F(AiFixture, InAComputerMatchTheSecondBrainPlaysBlueSoBothSidesPlay) {
    playing(true);
    regularPlay();
    run(30);
    EXPECT_GE(buttons->count("Red hold"), 10);
    EXPECT_GE(buttons->count("Blue hold"), 10);

    // The control run: the same 30 s without the computer-match switch, so the Blue holds above
    // can be put down to that switch.
    AiMatch single;
    single.playing(false);
    single.regularPlay();
    single.run(30);
    EXPECT_EQ(single.buttons->count("Blue hold"), 0) << "the second brain sleeps outside computer matches";
}

TEST_F(AiFixture, SecondBrainKickOffPressesTheSideThatDoesNotKickOff) {
    struct Case {
        bool redKicksOff;
        const char* pressed; // the kick-off presses
        double firstKick;    // s: the single first kick (Blue) of the second brain
    };
    // The presses are alike in both rows, but the first kick is not: 2.2 + 0.5 + 1.0 = 3.7 s when
    // Blue kicks off, and 3 s later when Red does.
    for (const Case c : {Case{false, "Red", 3.7}, Case{true, "Blue", 6.7}}) {
        AiMatch g;
        g.playing(true);
        // The round reset starts the routine before the kick-off names its side: sira_Red still tells the
        // previous kick-off for a frame.
        g.main->sira_Red = !c.redKicksOff;
        const double t0 = g.now();
        g.ai->startSequence(Player_AI::kStartDelay_, g.ai->startDelay_(10));
        // One frame with the old side is enough to catch a routine that reads sira_Red at its
        // start instead of when it presses.
        g.driver.frames(1);
        g.main->sira_Red = c.redKicksOff;
        g.run(c.firstKick + 0.1);
        const std::string side = c.pressed;
        const auto holds = g.buttons->times(side + " hold");
        const auto releases = g.buttons->times(side + " release");
        ASSERT_GE(holds.size(), 2u) << side;
        ASSERT_GE(releases.size(), 2u) << side;
        EXPECT_NEAR(holds[0] - t0, 2.2, kSlack) << side;
        // Unlike the first brain's opening press, which lasts until the next frame, this one ends
        // in the frame it began.
        EXPECT_NEAR(releases[0], holds[0], 1e-9) << "released at the end of the same frame";
        EXPECT_NEAR(holds[1] - holds[0], 0.5, kSlack) << side;
        EXPECT_NEAR(releases[1] - holds[1], 1.0, kSlack) << side;
        // The window starts 0.1 s before the kick because, in the row where Red kicks off, the
        // kick-off presses at 2.2 and 2.7 s are Blue holds too.
        const auto blue = g.buttons->times("Blue hold", t0 + c.firstKick - 0.1);
        ASSERT_EQ(blue.size(), 1u) << side;
        EXPECT_NEAR(blue[0] - t0, c.firstKick, 2 * kSlack) << side;
        EXPECT_TRUE(g.ai->startWaitFlag_);
        g.run(1.5);
        EXPECT_FALSE(g.ai->startWaitFlag_) << "1.5 s after its first kick";
    }
}

TEST_F(AiFixture, TheSameSeedPressesTheSameWayAnotherSeedDoesNot) {
    auto journal = [](std::uint64_t seed) {
        AiMatch g(seed);
        g.playing(true);
        g.regularPlay();
        for (int i = 0; i < 6; ++i) {
            // Starts far and swaps every 3 s, so the comparison covers both rhythms and the
            // switches between them.
            g.ball->transform().setPosition(i % 2 ? AiMatch::kBallNear : AiMatch::kBallFar);
            g.run(3);
        }
        std::vector<std::pair<long, std::string>> out;
        // Times are rounded to whole milliseconds, which makes the journals comparable with plain
        // equality.
        for (const SidePress& p : g.buttons->journal)
            out.emplace_back(std::lround(p.t * 1000), p.what);
        return out;
    };
    const auto a = journal(42);
    // Guards the next check, which two empty journals would also pass.
    EXPECT_GT(a.size(), 20u);
    EXPECT_EQ(a, journal(42));
    EXPECT_NE(a, journal(43));
}

} // namespace
} // namespace wb::test
