/*
 * Moves a floating ball into goal and out triggers and checks which sequence the match controller
 * is asked to start, and for how long further entries are refused. An entry that counts closes a
 * window on the controller, and a later entry is judged by those windows and by the flags for a
 * decided match. Times are measured from the step of the entry, which enter() records. Two short
 * tests at the end cover the camera's shakes and the kick guards.
 */
#include "match/goalScript.h"

#include "players/WobbleRig.h"

#include <gtest/gtest.h>

namespace wb::test {
namespace {

/// The ball floating beside four trigger boxes; `enter` puts it into one and takes it out again.
struct GoalRig : WobbleRig {
    GameObject* redGoal;
    GameObject* blueGoal;
    GameObject* redAut;
    GameObject* blueAut;
    GoalRig() {
        makeBall({0, 1, 0});
        bodyOf(*ball).setUseGravity(false);
        redGoal = &trigger("redGoalTrigger", {0, 1, 10.5f}, {3, 2, 1});
        blueGoal = &trigger("blueGoalTrigger", {0, 1, -10.5f}, {3, 2, 1});
        redAut = &trigger("redAutTrigger", {6, 1, 0}, {1, 2, 20});
        blueAut = &trigger("blueAutTrigger", {-6, 1, 0}, {1, 2, 20});
        driver.frames(1);
        bs->goalEnable = true; // the scene opened on the menu, where nothing scores: a match is on
    }
    double entered = 0; // s of game time of the step in which the ball last went in
    // Takes four steps: two with the ball inside and two back at the centre, clear of all the
    // boxes. Without the way out, a second call for the same box would not be a new entry.
    void enter(GameObject& t) {
        bodyOf(*ball).setPosition(t.transform().position());
        steps(1);
        entered = scene.time().time();
        steps(1);
        bodyOf(*ball).setPosition({0, 1, 0});
        steps(2);
    }
};

TEST(goalScript, ABallInRedsGoalStartsBluesGoalAndClosesTheWindowForFiveSeconds) {
    GoalRig rig;
    const Vec3 cam = rig.camera->transform().position();
    rig.enter(*rig.redGoal);
    const double goal = rig.entered;
    // Runs on to t seconds after the goal. The wait is worked out from the current time, so the
    // steps spent in enter() are included and do not add up to a drift.
    auto at = [&](double t) { rig.seconds(goal + t - rig.scene.time().time()); };
    EXPECT_EQ(rig.main->sequences, (std::vector<std::string>{"blueGoal_InFunction"}));
    EXPECT_FALSE(rig.main->canGoal);
    EXPECT_FALSE(rig.ai->canJumpNow_ExternalFactor);
    EXPECT_NE(rig.camera->transform().position(), cam); // the goal shake

    at(1.5);
    EXPECT_FALSE(rig.ai->canJumpNow_ExternalFactor);
    at(1.6);
    EXPECT_TRUE(rig.ai->canJumpNow_ExternalFactor);
    EXPECT_EQ(rig.camera->transform().position(), cam); // 1.35 s, back in place

    rig.enter(*rig.blueGoal); // 1.7 s after the goal: closed
    rig.enter(*rig.redAut);
    EXPECT_EQ(rig.main->sequences.size(), 1u);
    at(4.95);
    EXPECT_FALSE(rig.main->canGoal);
    at(5.05);
    EXPECT_TRUE(rig.main->canGoal);
    rig.enter(*rig.blueGoal);
    EXPECT_EQ(rig.main->sequences.back(), "redGoal_InFunction");
}

// An out leaves canGoal true, yet the goal entered next is refused: a goal needs the out window
// open too. The last wait ends 3.65 s after the out, just past the 3.6 s.
TEST(goalScript, AnOutStartsItsSequenceAndClosesGoalsAndOutsForThreePointSixSeconds) {
    GoalRig rig;
    const Vec3 cam = rig.camera->transform().position();
    rig.enter(*rig.redAut);
    const double out = rig.entered;
    EXPECT_EQ(rig.main->sequences, (std::vector<std::string>{"redAut_InFunction"}));
    EXPECT_FALSE(rig.main->canAutTrig);
    EXPECT_TRUE(rig.main->canGoal);
    EXPECT_TRUE(rig.ai->canJumpNow_ExternalFactor);
    EXPECT_EQ(rig.camera->transform().position(), cam);

    rig.enter(*rig.blueAut);
    rig.enter(*rig.redGoal);
    EXPECT_EQ(rig.main->sequences.size(), 1u);
    rig.seconds(out + 3.55 - rig.scene.time().time());
    EXPECT_FALSE(rig.main->canAutTrig);
    rig.seconds(0.1);
    rig.enter(*rig.blueAut);
    EXPECT_EQ(rig.main->sequences.back(), "blueAut_InFunction");
}

struct GateCase {
    const char* what;
    bool canGoal, canAutTrig, gameEndFlag, macBittimi, goalEnable;
    bool goalCounts, outCounts;
};

TEST(goalScript, GoalsAndOutsCountOnlyWhileTheirWindowsAreOpenAndTheMatchIsUndecided) {
    const GateCase cases[] = {
        {"open", true, true, false, false, true, true, true},
        {"goal window closed", false, true, false, false, true, false, false},
        {"out window closed", true, false, false, false, true, false, false},
        // Both windows open again 5 s after the deciding goal, while the win panel shows.
        {"match decided and handled", true, true, true, true, true, false, false},
        {"deciding goal scored", true, true, false, true, true, false, false},
        {"endless match decided (no macBittimi)", true, true, true, false, true, false, false},
        {"menu showing", true, true, false, false, false, false, false},
    };
    for (const GateCase& c : cases) {
        for (bool goal : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (goal ? " goal" : " out"));
            GoalRig rig;
            rig.main->canGoal = c.canGoal;
            rig.main->canAutTrig = c.canAutTrig;
            rig.main->gameEndFlag = c.gameEndFlag;
            rig.main->macBittimi = c.macBittimi;
            rig.bs->goalEnable = c.goalEnable;
            const Vec3 cam = rig.camera->transform().position();
            rig.enter(goal ? *rig.blueGoal : *rig.blueAut);
            const bool counts = goal ? c.goalCounts : c.outCounts;
            EXPECT_EQ(rig.main->sequences.size(), counts ? 1u : 0u);
            // Only a goal that counts shakes the camera; an out never does, and a refused goal
            // must not either.
            EXPECT_EQ(rig.camera->transform().position() != cam, goal && counts);
        }
    }
}

// Calls the handler twice with no step between, so the first call itself must close the window;
// closing it a frame later would score twice.
TEST(goalScript, TwoEntriesInOneStepScoreOnce) {
    GoalRig rig;
    rig.goals->onTriggerEnter(*rig.redGoal);
    rig.goals->onTriggerEnter(*rig.redGoal);
    EXPECT_EQ(rig.main->sequences.size(), 1u);
}

// The sequence that gives jumping back belongs to goalScript, so stopping the controller's
// sequences must not end it, or canJumpNow_ExternalFactor would stay false.
TEST(goalScript, TheSequencesRunOnTheBallSoTheyOutliveTheMatchControllersOwnSequences) {
    GoalRig rig;
    rig.enter(*rig.redGoal);
    rig.main->stopAllSequences(); // the windows are the controller's; the goal sequence is not
    EXPECT_TRUE(rig.goals->isSequenceRunning(goalScript::kCanJumpChanger));
}

TEST(FPSDisplay, ANewShakeFirstPutsTheCameraBackWhereTheLastOneStarted) {
    WobbleRig rig;
    FPSDisplay& fps = componentOf<FPSDisplay>(*rig.camera);
    const Vec3 cam = rig.camera->transform().position();
    fps.ShakeCam();
    rig.seconds(0.3);
    // Starts 0.3 s into a shake of 1.35 s, with the camera off its place. If the new shake took
    // that spot as its start, it would end there and the camera would stay displaced.
    fps.ShakeCamDirek();
    rig.seconds(0.25);
    EXPECT_EQ(rig.camera->transform().position(), cam);
    fps.ShakeCam();
    rig.seconds(1.4);
    EXPECT_EQ(rig.camera->transform().position(), cam);
}

TEST(MainScript, TheKickGuardsCloseForThreeQuartersOfASecond) {
    WobbleRig rig;
    MainScript& m = *rig.main;
    m.kickFlagFuncChanger();
    m.kickFriendFlagFuncChanger();
    EXPECT_FALSE(m.kickFlagEnable);
    EXPECT_FALSE(m.kickFriendFlagEnable);
    rig.seconds(0.7);
    // If this call started the time again, the guard would stay closed until 1.45 s and the check
    // at 0.77 s would fail.
    m.kickFlagFuncChanger(); // closed: does not start again
    rig.seconds(0.07);
    EXPECT_TRUE(m.kickFlagEnable);
    EXPECT_TRUE(m.kickFriendFlagEnable);
}

} // namespace
} // namespace wb::test
