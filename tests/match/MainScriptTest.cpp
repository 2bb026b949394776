// The match controller on the real scene: kick-offs, goals, outs and their windows, the end of a match and
// where it goes, leaving a match, and the scene start. Goals and outs are reported the way the arena's
// triggers report them (through the ball's goalScript); the arena's own triggers are switched off so that a
// loose ball cannot score on its own while time runs.
#include "match/MainScript.h"

#include "ads/adsManager.h"
#include "ai/Player_AI.h"
#include "economy/GoldRewards.h"
#include "economy/LocalDateTime.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "online/ApiClass_.h"
#include "online/MultiplayerMatch.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "support/MatchSceneFixture.h"
#include "tournaments/CupTournaments.h"

#include <cmath>
#include <string>
#include <vector>

using namespace wb;

namespace {

using wb::testing::Heard;
using wb::testing::HeardAds;
using wb::testing::HeardEffects;

// Takes the place of the real gold rewards and only writes down what was asked for. The amount is
// part of the recorded name, so a test can count "gainGoldAnim 50" and would miss a different sum.
struct HeardGold : GoldRewards {
    Heard* heard = nullptr;
    Sequence gainGoldAnim(int amounth) override {
        heard->add("gainGoldAnim " + std::to_string(amounth));
        // This makes the function a coroutine, which it must be to return a Sequence; it finishes
        // without waiting for anything.
        co_return;
    }
    void dailyRewPanelOpen() override { heard->add("dailyRewPanelOpen"); }
};
// The overrides do not call the base class, so no cup screen opens or changes state behind a test.
struct HeardCups : CupTournaments {
    Heard* heard = nullptr;
    void tournamentCheck() override { heard->add("tournamentCheck"); }
    void redWinsTournament_InFunction() override { heard->add("redWinsTournament_InFunction"); }
    void blueWinsTournament_InFunction() override { heard->add("blueWinsTournament_InFunction"); }
    void youCantRestartOpen() override { heard->add("youCantRestartOpen"); }
    void FixturClose() override { heard->add("FixturClose"); }
};
// The winning side goes into the recorded name: the tests below expect 1 for Blue and 0 for Red.
struct HeardOnline : MultiplayerMatch {
    Heard* heard = nullptr;
    void MultiEnds_InFunction(int winnerTeam) override {
        heard->add("MultiEnds_InFunction " + std::to_string(winnerTeam));
    }
};
struct HeardBallSounds : effectControllerBall {
    Heard* heard = nullptr;
    void PlayBasket() override { heard->add("PlayBasket"); }
};

// Drives MainScript through whole matches on the loaded scene. Calls to gold, cups, online play,
// advertisements and effects end in one shared record, heard, which keeps growing until a test
// clears it.
class MatchFlow : public wb::testing::MatchSceneFixture {
protected:
    MainScript* m = nullptr;

    void SetUp() override {
        heard.scene = &scene;
        prepareStore(scene.settings());
        loadMatchScene([this](Scene& s) { listenIn(s); });
        m = object("MainObj").getComponent<MainScript>();
        driver.frames(10); // past the start-up sequence
    }

    /// Store contents before the scene first starts.
    virtual void prepareStore(SettingsStore&) {}

    /// In the builder, before anything awakes: stand-ins that listen take the places of the silent ones.
    void listenIn(Scene& s) {
        // MainScript holds direct pointers to these three, so pointing them at the listening
        // components is enough.
        auto& main = *s.findIncludingInactive("MainObj")->getComponent<MainScript>();
        GameObject& mainObj = main.gameObject();
        main.goldRewards = listen(mainObj.addComponent<HeardGold>());
        main.cupTournaments = listen(mainObj.addComponent<HeardCups>());
        main.multiplayerMatch = listen(mainObj.addComponent<HeardOnline>());
        // Found by name and tag: the stand-ins move to objects of their own under the same name and tag.
        GameObject* plugins = s.findIncludingInactive("PluginDeposu");
        // Renamed so that a search for PluginDeposu finds the new object created next. That one
        // carries a Player_AI of its own, and the old one is switched off below so that two do not
        // run side by side.
        plugins->name = "PluginDeposu (silent)";
        GameObject& heardPlugins = s.create("PluginDeposu");
        heardPlugins.addComponent<Player_AI>();
        listen(heardPlugins.addComponent<HeardAds>());
        plugins->getComponent<Player_AI>()->setEnabled(false);
        listen(wb::testing::swapTagged<HeardEffects>(s, effectController::kTag, "HeardEffects"));
        listen(wb::testing::swapTagged<HeardBallSounds>(s, effectControllerBall::kTag, "HeardBallEffects"));
        wb::testing::silenceGoalTriggers(s);
    }

    /// The ball enters a trigger with this tag: goalScript checks the windows and starts the sequence.
    void ballEnters(const char* tag) {
        // goalScript goes by the tag of what the ball touched, so an otherwise empty object with
        // the right tag stands for the arena's trigger.
        GameObject& probe = scene.create(std::string("probe ") + tag);
        probe.tag = tag;
        object("SoccerBall").getComponent<goalScript>()->onTriggerEnter(probe);
    }
    // A goal counts for the other side: the ball in Red's goal is a point for Blue.
    void blueScores() { ballEnters("redGoalTrigger"); }
    void redScores() { ballEnters("blueGoalTrigger"); }
    // A failed ASSERT here leaves only this helper. The failure is reported, but the calling test
    // runs on with its next line.
    void gameSeconds(double t) { ASSERT_TRUE(driver.advanceGameTime(t)); }

    void startOnePlayerMatch() {
        m->_1player = true;
        m->cpuMode = true;
        m->newRound();
    }
    /// Back to the menu, then a new match of a set-up: neither one nor two players is a computer match.
    void startMatchAfterLeaving(bool onePlayer, bool twoPlayers, int tournament, int online) {
        // The reset comes first because it clears the mode flags and sets the stored match keys to
        // 0; the keys are therefore written at the very end. With onePlayer and twoPlayers both
        // false, cpuMode and _cpuvscpumode are both true. The half second lets the old control
        // layouts go, which takes 0.3 s.
        m->resetAllVariablesForQuit();
        gameSeconds(0.5);
        m->_1player = onePlayer;
        m->_2players = twoPlayers;
        m->cpuMode = !twoPlayers;
        m->_cpuvscpumode = !onePlayer && !twoPlayers;
        m->newRound();
        keys::set(scene.settings(), keys::isThisTournamentMatch, tournament);
        keys::set(scene.settings(), keys::isMultiplayer, online);
    }
    ballStart& ball() { return *object("SoccerBall").getComponent<ballStart>(); }
    const std::string& label(const char* name) { return object(name).getComponent<ui::Label>()->text(); }
    float z(const char* name) { return object(name).transform().position().z; }
};

TEST_F(MatchFlow, ANewMatchPutsThePlayersOnTheirMarksAndBlueKicksOffFromAboveItsStriker) {
    startOnePlayerMatch();
    EXPECT_TRUE(ball().goalEnable);
    EXPECT_FALSE(m->sira_Red);
    EXPECT_TRUE(m->blueAttacking);
    EXPECT_FALSE(m->redttacking);
    // The marks mirror each other across the middle of the pitch, at 7.36 and 3.0 on each side,
    // with Blue on the negative one.
    EXPECT_FLOAT_EQ(z("BluePlayer1"), -7.36f);
    EXPECT_FLOAT_EQ(z("BluePlayer2"), -3.0f);
    EXPECT_FLOAT_EQ(z("RedPlayer1"), 7.36f);
    EXPECT_FLOAT_EQ(z("RedPlayer2"), 3.0f);
    EXPECT_EQ(heard.count("PlayhakemDudukKisa"), 1);

    driver.frames(1);
    gameSeconds(0.1);
    const Vec3 p = object("SoccerBall").transform().position();
    EXPECT_NEAR(p.y, 5.85f, 0.05f) << "the ball hangs still while it blinks";
    // The ball hangs 1.5 in front of the striker towards the middle: from -3.0 that gives a z of
    // -1.5.
    EXPECT_NEAR(p.z, z("BluePlayer2") + 1.5f, 0.05f);
    EXPECT_TRUE(ball().body()->isKinematic());
    EXPECT_TRUE(ball().balllastHitTagName.empty());
    // Together with the 0.1 s above this makes 1.3 s, past the blink of 1.12 s. Until then the
    // body is kinematic, so gravity does not pull the ball down.
    gameSeconds(1.2);
    EXPECT_FALSE(ball().body()->isKinematic()) << "released after its 1.12 s blink";
}

TEST_F(MatchFlow, TheSideThatConcededOrThatTheOutNamesKicksOffNext) {
    // Goals and outs differ in how long they take and in how the side follows from the trigger.
    // After a goal the side whose goal was hit kicks off, and after an out it is the side named in
    // the tag, so both red triggers lead to a kick-off by Red.
    struct Case {
        const char* trigger;
        double sequence; // s of game time until the next round
        bool redKicksOff;
    } cases[] = {
        {"redGoalTrigger", 3.7, true},   // Blue scored: Red kicks off
        {"blueGoalTrigger", 3.7, false}, // Red scored: Blue kicks off
        {"redAutTrigger", 2.9, true},
        {"blueAutTrigger", 2.9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        startOnePlayerMatch();
        gameSeconds(6); // every window open again
        // Starts from the opposite side, so the flag has to change for the case to pass. If it
        // already held the expected value, a sequence that never ran would go unnoticed.
        m->sira_Red = !c.redKicksOff;
        ballEnters(c.trigger);
        // Checks shortly before and after the change. For a goal that is at 3.6 s and 3.85 s
        // around the expected 3.7 s.
        gameSeconds(c.sequence - 0.1);
        EXPECT_EQ(m->sira_Red, !c.redKicksOff) << "not yet";
        gameSeconds(0.25);
        EXPECT_EQ(m->sira_Red, c.redKicksOff);
        EXPECT_EQ(m->redttacking, c.redKicksOff);
        EXPECT_EQ(m->blueAttacking, !c.redKicksOff);
        // Red's ball hangs at 3.0 - 1.5 = 1.5 and Blue's at -3.0 + 1.5 = -1.5, both on the middle
        // side of the striker.
        const float striker = c.redKicksOff ? z("RedPlayer2") - 1.5f : z("BluePlayer2") + 1.5f;
        EXPECT_NEAR(object("SoccerBall").transform().position().z, striker, 0.05f);
        EXPECT_NEAR(object("SoccerBall").transform().position().y, 5.85f, 0.05f);
    }
}

TEST_F(MatchFlow, AGoalWithinFiveSecondsOfAGoalOrThreePointSixOfAnOutDoesNotCount) {
    // The gaps lie just inside and just outside each window. A goal shuts out goals and outs alike
    // for 5 s, so an out after 4.9 s is lost; an out does the same for 3.6 s, so a goal after 3.5
    // s is lost and one after 3.7 s counts.
    struct Case {
        const char* first;
        const char* second;
        double gap;
        int goals, outs; // counted in all
    } cases[] = {
        {"redGoalTrigger", "blueGoalTrigger", 4.9, 1, 0}, {"redGoalTrigger", "blueGoalTrigger", 5.1, 2, 0},
        {"redGoalTrigger", "redAutTrigger", 4.9, 1, 0},   {"redAutTrigger", "redGoalTrigger", 3.5, 0, 1},
        {"redAutTrigger", "redGoalTrigger", 3.7, 1, 1},   {"redAutTrigger", "blueAutTrigger", 3.5, 0, 1},
        {"redAutTrigger", "blueAutTrigger", 3.7, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second + " after " + std::to_string(c.gap));
        startOnePlayerMatch();
        gameSeconds(6);
        ballEnters(c.first);
        gameSeconds(c.gap);
        ballEnters(c.second);
        // These are totals and not differences, so starting a match has to bring them back to 0.
        // The second case ends with two goals and the third expects one.
        EXPECT_EQ(m->totalGoalCount, c.goals);
        EXPECT_EQ(m->totalBoundCount, c.outs);
        // Lets the last sequence finish and the windows open before the next match starts, or the
        // cases would disturb each other.
        gameSeconds(6);
    }
}

TEST_F(MatchFlow, AGoalScoresSlowsPlayShowsTheBannerAndNothingCountsOnceDecided) {
    startOnePlayerMatch();
    gameSeconds(6);
    blueScores();
    EXPECT_EQ(m->blueTeamScore, 1);
    EXPECT_EQ(label("blueScoreLabel"), "1");
    EXPECT_EQ(keys::get(scene.settings(), keys::blueScorePref), 1);
    // A goal slows play to three quarters of the match's own speed; once the banner is gone the
    // full scale is back, as checked below.
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale * 0.75f);
    EXPECT_TRUE(m->goalWidgetEnable);
    EXPECT_FALSE(m->canClickBack);
    EXPECT_EQ(heard.count("PlayBasket"), 1);
    EXPECT_EQ(heard.count("PlaymacSonu"), 0);
    gameSeconds(0.3);
    EXPECT_TRUE(object("GoalPanel").activeInHierarchy());
    EXPECT_EQ(object("goalSprite").getComponent<ui::Sprite>()->spriteName, "blueGoal");
    EXPECT_FLOAT_EQ(object("GoalPanel").getComponent<ui::Panel>()->alpha(), 1);
    // 3.8 s after the goal, just past the 3.7 s its sequence takes, so everything the goal changed
    // has to be back.
    gameSeconds(3.5);
    EXPECT_FALSE(object("GoalPanel").activeSelf());
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    EXPECT_FALSE(m->goalWidgetEnable);
    EXPECT_TRUE(m->canClickBack);

    // Set by hand to make the next goal the third one. The 2 s that follow bring the time since
    // the first goal to 5.8 s, past the 5 s in which another would not count.
    m->blueTeamScore = 2;
    gameSeconds(2);
    blueScores();
    EXPECT_TRUE(m->macBittimi) << "set at the deciding goal itself";
    // Past the end of the sequence, where gameEndFlag is set, and also past the 5 s window. The
    // goal and the out that follow are turned down because the match is decided and not because a
    // window is shut.
    gameSeconds(6);
    ASSERT_TRUE(m->gameEndFlag);
    redScores();
    ballEnters("redAutTrigger");
    EXPECT_EQ(m->redTeamScore, 0);
    EXPECT_EQ(m->totalBoundCount, 0);
}

TEST_F(MatchFlow, OnceDecidedNoOutCountsAndNoRoundStartsBehindTheEndInAnyMode) {
    // Each row ends a match in another way. The ends differ in what they open or call, but none of
    // them may let a later trigger count or start a round.
    struct Case {
        const char* what;
        bool onePlayer, twoPlayers, endless;
        int tournament, online;
    } cases[] = {
        {"one player", true, false, false, 0, 0},
        {"two players", false, true, false, 0, 0},
        {"computer against computer", false, false, false, 0, 0},
        {"endless, at 500", true, false, true, 0, 0},
        {"cup", true, false, false, 1, 0},
        {"online", true, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->endlessMode = c.endless;
        startMatchAfterLeaving(c.onePlayer, c.twoPlayers, c.tournament, c.online);
        driver.frames(1); // the goal limit follows the endless toggle
        // One goal short of the limit of this mode: 2 of 3 normally and 499 of 500 in endless
        // mode, so the next goal decides the match.
        m->blueTeamScore = m->goalThreshold - 1;
        gameSeconds(6);
        blueScores();
        gameSeconds(3.8);
        ASSERT_TRUE(m->gameEndFlag);
        gameSeconds(1.3); // 5.1 s after the deciding goal: both windows are open again
        // Guards the point of the test. With a window still shut the triggers below would be
        // ignored anyway, and the checks would prove nothing about the decided match.
        ASSERT_TRUE(m->canGoal && m->canAutTrig);
        // Remembered instead of expected as a fixed value, because the modes do not all end behind
        // the win panel, which is what hides the back buttons.
        const bool canClickBack = m->canClickBack;
        // The whistle of this match's own kick-off was recorded too and must not be counted below.
        heard.calls.clear();
        for (const char* trigger : {"redAutTrigger", "blueAutTrigger", "redGoalTrigger", "blueGoalTrigger"})
            ballEnters(trigger);
        gameSeconds(4); // past an out's sequence and the kick-off it would lead to
        EXPECT_EQ(m->blueTeamScore, m->goalThreshold);
        EXPECT_EQ(m->redTeamScore, 0);
        EXPECT_EQ(m->totalBoundCount, 0);
        EXPECT_EQ(heard.count("PlayhakemDudukKisa"), 0) << "no out and no kick-off whistle";
        EXPECT_FALSE(object("AutPanel").activeSelf());
        EXPECT_FALSE(ball().body()->isKinematic()) << "no ball hoisted for a kick-off";
        EXPECT_EQ(m->canClickBack, canClickBack) << "pausing stays as the end of the match left it";
        EXPECT_TRUE(m->gameEndFlag);
        // Only some rows opened the win panel. It is closed the way a rematch closes it, then
        // switched off at once so that the next row does not have to wait for the slide-out.
        if (object("EndGamePanel").activeSelf()) m->whoWins_OutFunctionforRematch();
        object("EndGamePanel").setActive(false);
    }
}

TEST_F(MatchFlow, TheThirdGoalWhistlesAtOnceAndEndsTheMatchThreePointSevenSecondsLater) {
    startOnePlayerMatch();
    m->blueTeamScore = 2;
    gameSeconds(6);
    heard.calls.clear();
    // Taken in game time just before the goal, to compare with the moment at which the
    // advertisement was asked for.
    const double goal = scene.time().time();
    blueScores();
    EXPECT_EQ(heard.count("PlaymacSonu"), 1);
    EXPECT_EQ(heard.count("PlayBasket"), 1);
    gameSeconds(3.6);
    EXPECT_FALSE(m->gameEndFlag);
    EXPECT_FALSE(object("EndGamePanel").activeSelf());
    // The match has to end between 3.6 s and 3.75 s after the goal, which brackets the 3.7 s of
    // the goal sequence.
    gameSeconds(0.15);
    EXPECT_TRUE(m->gameEndFlag);
    EXPECT_TRUE(object("EndGamePanel").activeSelf());
    EXPECT_FALSE(m->canClickBack) << "the win panel hides the back buttons";
    // Long enough for the 1 s slide-in of the panel's parts, so the winner's sprite has come from
    // y 700 to y 178 while the loser's is still parked.
    gameSeconds(1.1);
    EXPECT_EQ(object("BlueWins").transform().localPosition(), Vec3(0, 178, 0));
    EXPECT_EQ(object("rematchButtonEndGame").transform().localPosition(), Vec3(0, -44, 0));
    EXPECT_EQ(object("RedWins").transform().localPosition(), Vec3(0, 700, 0)) << "the loser's stays hidden";
    EXPECT_NEAR(heard.at("showIntAd") - goal, 3.75, 0.03);
    EXPECT_EQ(heard.count("showIntAd"), 1);
    EXPECT_EQ(heard.count("gainGoldAnim 50"), 1);
}

TEST_F(MatchFlow, FiftyGoldOnlyForAOnePlayerMatchWonByBlueOutsideCupsAndOnline) {
    // Gold is due in the first row only; each other row changes the winner, the mode, the cup or
    // the online key. The cup handler expected for a Blue win is the one with red in its name, and
    // the other way round. The last row stores an online value of 2, for which neither the win
    // panel nor a handler is expected.
    struct Case {
        const char* what;
        bool onePlayer, twoPlayers, blueWins;
        int tournament, online;
        int gold;
        const char* handler; // what ends the match instead of or beside the win panel, if anything
    } cases[] = {
        {"one player, Blue wins", true, false, true, 0, 0, 1, "BlueWins"},
        {"one player, Red wins", true, false, false, 0, 0, 0, "RedWins"},
        {"two players, Blue wins", false, true, true, 0, 0, 0, "BlueWins"},
        {"computer match, Blue wins", false, false, true, 0, 0, 0, "BlueWins"},
        {"cup, Blue wins", true, false, true, 1, 0, 0, "redWinsTournament_InFunction"},
        {"cup, Red wins", true, false, false, 1, 0, 0, "blueWinsTournament_InFunction"},
        {"online, Blue wins", true, false, true, 0, 1, 0, "MultiEnds_InFunction 1"},
        {"online, Red wins", true, false, false, 0, 1, 0, "MultiEnds_InFunction 0"},
        {"unknown online value", true, false, true, 0, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cup and online keys are written after the round has started, so the end of the match
        // has to read them when it comes.
        startMatchAfterLeaving(c.onePlayer, c.twoPlayers, c.tournament, c.online);
        (c.blueWins ? m->blueTeamScore : m->redTeamScore) = 2;
        gameSeconds(6);
        heard.calls.clear();
        c.blueWins ? blueScores() : redScores();
        gameSeconds(3.8);
        EXPECT_TRUE(m->gameEndFlag);
        EXPECT_EQ(heard.count("gainGoldAnim 50"), c.gold);
        EXPECT_EQ(heard.count("showIntAd"), 1) << "every match ends with an advertisement";
        // Tells the two kinds of handler text apart: "BlueWins" and "RedWins" name parts of the
        // win panel, while the function names end in "InFunction" or a number. The null test comes
        // first because a std::string must not be made from a null pointer.
        const bool panel = c.handler && std::string(c.handler).ends_with("Wins");
        EXPECT_EQ(object("EndGamePanel").activeSelf(), panel);
        if (c.handler && !panel) {
            EXPECT_EQ(heard.count(c.handler), 1);
        }
        // Adds up the calls of all the handlers, so a second one running beside the expected one
        // fails too, as does any of them running beside the win panel.
        int handlers = 0;
        for (const char* h : {"redWinsTournament_InFunction", "blueWinsTournament_InFunction",
                              "MultiEnds_InFunction 1", "MultiEnds_InFunction 0"})
            handlers += heard.count(h);
        EXPECT_EQ(handlers, c.handler && !panel ? 1 : 0);
        if (object("EndGamePanel").activeSelf()) m->whoWins_OutFunctionforRematch();
        object("EndGamePanel").setActive(false);
    }
}

TEST_F(MatchFlow, OnlineGoalsDoNotSlowTime) {
    startOnePlayerMatch();
    keys::set(scene.settings(), keys::isMultiplayer, 1);
    gameSeconds(6);
    blueScores();
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    // Still inside the goal sequence, as the banner flag below shows, so time is checked at the
    // goal itself and again while the banner is up.
    gameSeconds(2);
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    EXPECT_TRUE(m->goalWidgetEnable);
}

TEST_F(MatchFlow, EndlessModeAsksForAnAdvertisementEverySeventhGoalAndEndsSilentlyAtFiveHundred) {
    m->endlessMode = true;
    startOnePlayerMatch();
    // The limit is set by a frame and not by the start of the match, so one has to pass before it
    // reads 500.
    driver.frames(1);
    EXPECT_EQ(m->goalThreshold, 500);
    // The goal adds one to before: 6 brings no advertisement, 7 and 14 do, and 15 does not. 500 is
    // no multiple of 7 (71 times 7 is 497), so the one in the last row belongs to the end of the
    // match.
    struct Case {
        int before; // Blue's score before the goal
        bool advertisement, ends;
    } cases[] = {
        {5, false, false}, {6, true, false}, {13, true, false}, {14, false, false}, {499, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        m->blueTeamScore = c.before;
        gameSeconds(6);
        heard.calls.clear();
        blueScores();
        gameSeconds(3.8);
        EXPECT_EQ(heard.count("showIntAd"), c.advertisement ? 1 : 0);
        // The deciding goal in endless mode has neither the goal sound nor the final whistle, and
        // macBittimi stays down. The end shows only in gameEndFlag and the win panel.
        EXPECT_EQ(heard.count("PlayBasket"), c.ends ? 0 : 1);
        EXPECT_EQ(heard.count("PlaymacSonu"), 0);
        EXPECT_FALSE(m->macBittimi);
        EXPECT_EQ(m->gameEndFlag, c.ends);
        EXPECT_EQ(object("EndGamePanel").activeSelf(), c.ends);
        EXPECT_EQ(heard.count("gainGoldAnim 50"), 0) << "an endless match pays nothing here";
    }
}

TEST_F(MatchFlow, TheGoalLimitFollowsTheEndlessToggleAndALimitBelowTheScoreStillEndsTheMatch) {
    m->endlessMode = true;
    startOnePlayerMatch();
    m->blueTeamScore = 5;
    driver.frames(1);
    EXPECT_EQ(m->goalThreshold, 500);
    // The new limit of 3 is already below the score of 5. The next goal makes 6, which never
    // equals 3, so the end has to be tested with "at least" and not with "equal".
    m->endlessMode = false; // switched off in the middle of a match
    driver.frames(1);
    EXPECT_EQ(m->goalThreshold, 3);
    gameSeconds(6);
    blueScores();
    gameSeconds(3.8);
    EXPECT_TRUE(m->gameEndFlag) << "6 goals against a limit of 3: the match ends instead of running forever";
    EXPECT_TRUE(object("EndGamePanel").activeSelf());
}

TEST_F(MatchFlow, LeavingAMatchClearsEveryModeFlagButThePreferencesAndThePerMatchKeys) {
    // These three are choices of the player and must outlive the reset, unlike the mode flags
    // raised in the next line.
    m->endlessMode = m->oneButtonMode = m->replayMode = true;
    m->_1player = m->_2players = m->_penaltymode = m->_cpuvscpumode = m->cpuMode = m->powerUps = true;
    m->newRound();
    m->weatherStatus_ = "rain";
    m->blueTeamScore = 2;
    m->totalGoalCount = 2;
    m->gameEndFlag = m->macBittimi = m->stoppedFlag = m->settingsOpenFlag = m->matchSettingsEnable = true;
    // Lowered on purpose: the reset has to open these again, whereas it has to clear the flags set
    // above.
    m->canAutTrig = m->canClickBack = false;
    m->controlButtons[0]->setActive(true);
    object("playerinfo_Blue").getComponent<ui::Label>()->setText("YOU");
    // One entry at the start of a list and one far into the other, so clearing only the first
    // entry would not pass.
    auto* api = object("Online Root").getComponent<ApiClass_>();
    api->opponentName[0] = "Kaleci";
    api->opponentScores[49] = "120";
    for (auto key : {keys::isMultiplayer, keys::isThisTournamentMatch, keys::turnuvaReadyMatch1Start,
                     keys::turnuvaReadyMatch2Start})
        keys::set(scene.settings(), key, 1);

    // Everything up to here leaves the match as untidy as possible, so each check below can only
    // pass if the reset itself did the work.
    m->resetAllVariablesForQuit();

    for (bool flag : {m->_1player, m->_2players, m->_penaltymode, m->_cpuvscpumode, m->cpuMode, m->powerUps,
                      m->gameEndFlag, m->macBittimi, m->stoppedFlag, m->settingsOpenFlag,
                      m->matchSettingsEnable, m->blueAttacking, m->redttacking})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(m->endlessMode && m->oneButtonMode && m->replayMode) << "preferences survive";
    EXPECT_TRUE(m->canGoal && m->canAutTrig && m->canClickBack);
    EXPECT_FALSE(ball().goalEnable) << "back in the menu nothing scores";
    EXPECT_TRUE(m->weatherStatus_.empty());
    EXPECT_EQ(m->blueTeamScore + m->totalGoalCount, 0);
    EXPECT_EQ(label("blueScoreLabel"), "0");
    EXPECT_EQ(label("playerinfo_Blue"), "");
    EXPECT_EQ(api->opponentName[0], "");
    EXPECT_EQ(api->opponentScores[49], "");
    for (auto key : {keys::isMultiplayer, keys::isThisTournamentMatch, keys::turnuvaReadyMatch1Start,
                     keys::turnuvaReadyMatch2Start})
        EXPECT_EQ(keys::get(scene.settings(), key), 0) << key.name;
    EXPECT_TRUE(object("MainMenuButtonsPanel").activeSelf());
    // The layouts get time to fade, so they are still active right after the reset and are gone
    // only once the delay has passed.
    EXPECT_TRUE(m->controlButtons[0]->activeSelf()) << "the layouts go 0.3 s later";
    gameSeconds(0.35);
    for (GameObject* layout : m->controlButtons)
        EXPECT_FALSE(layout->activeSelf()) << layout->name;
}

TEST_F(MatchFlow, LeavingAMatchStopsItsOutNextRoundAndKickOffSoNothingHoistsTheBallInTheMenu) {
    // The moments follow the sequence of an out. The next round begins 2.9 s after it, so 2.92 s
    // falls just behind the whistle and 3.5 s into the 1.12 s blink, with the ball hanging in the
    // air. Leaving must stop whichever step is waiting at that moment.
    struct Case {
        const char* what;
        double left; // s after the out
    } cases[] = {
        {"the out banner up", 1.0},
        {"the banner gone", 2.5},
        {"the kick-off's whistle", 2.92},
        {"the ball blinking", 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOnePlayerMatch();
        gameSeconds(6);
        ballEnters("redAutTrigger");
        gameSeconds(c.left);
        // Cleared after the wait, since in the two later cases the kick-off has already whistled.
        // Only a whistle after leaving counts against the test.
        heard.calls.clear();
        m->returnMenuinGame();
        gameSeconds(0.3);
        EXPECT_FALSE(ball().body()->isKinematic()) << "let go";
        EXPECT_TRUE(ball().meshRendererEnabled) << "and shown";
        EXPECT_FALSE(object("AutPanel").activeSelf());
        // Even in the earliest case this reaches 4.3 s after the out, past the 2.9 s at which the
        // next round would start and the blink behind it.
        gameSeconds(3);
        EXPECT_EQ(heard.count("PlayhakemDudukKisa"), 0) << "no kick-off in the menu";
        EXPECT_FALSE(ball().body()->isKinematic());
        EXPECT_TRUE(ball().meshRendererEnabled);
        // A ball waiting for a kick-off hangs at 5.85, so anything below 5 means it was not
        // lifted.
        EXPECT_LT(object("SoccerBall").transform().position().y, 5) << "not hoisted";
        EXPECT_EQ(m->totalBoundCount, 0);
        EXPECT_TRUE(m->canClickBack);
    }
}

TEST_F(MatchFlow, ARematchFromTheWinPanelStartsANewMatchButACupMatchCannotBeRestarted) {
    startOnePlayerMatch();
    m->redTeamScore = 2;
    gameSeconds(6);
    redScores();
    gameSeconds(3.8);
    ASSERT_TRUE(m->gameEndFlag);

    // Set only after the match has ended, so the match ended with the ordinary win panel and just
    // the two rematch buttons see a cup match.
    keys::set(scene.settings(), keys::isThisTournamentMatch, 1);
    {
        log::LogCapture log;
        m->rematchButtonFunction_EndGame();
        // The button of the pause panel has to refuse as well as the one of the win panel, hence
        // the two log lines and two calls expected below.
        m->rematchButtonFunction_InGame();
        EXPECT_EQ(log.count("turnuvada rematch calısmaz"), 2);
    }
    EXPECT_EQ(heard.count("youCantRestartOpen"), 2);
    EXPECT_TRUE(m->gameEndFlag) << "the cup match stays decided";
    EXPECT_EQ(m->redTeamScore, 3);

    keys::set(scene.settings(), keys::isThisTournamentMatch, 0);
    heard.calls.clear();
    // Pressed while the win panel is still sliding in. The rematch has to stop that movement, or
    // it would go on and bring the panel's parts back over the new match.
    m->rematchButtonFunction_EndGame();
    EXPECT_EQ(heard.count("requestIntAd"), 1);
    EXPECT_FALSE(m->gameEndFlag);
    EXPECT_FALSE(m->macBittimi);
    EXPECT_EQ(m->redTeamScore, 0);
    EXPECT_FALSE(m->sira_Red) << "Blue kicks off a rematch";
    EXPECT_TRUE(m->_1player) << "the set-up stays";
    gameSeconds(0.5);
    EXPECT_FALSE(object("EndGamePanel").activeSelf());
    EXPECT_EQ(object("RedWins").transform().localPosition(), Vec3(0, 700, 0))
        << "taken 0.1 s into the panel's 1 s slide-in, the rematch still hides it";
}

// Starts the scene from a store that looks as if the last run had stopped in the middle of an
// online cup match, with another camera chosen and endless mode on.
class SceneStart : public MatchFlow {
protected:
    void prepareStore(SettingsStore& store) override {
        for (auto key : {keys::isMultiplayer, keys::isThisTournamentMatch, keys::turnuvaReadyMatch1Start,
                         keys::turnuvaReadyMatch2Start})
            keys::set(store, key, 1);
        // Differs from the 1 that a start stores, so the check on the camera shows that the value
        // was really overwritten.
        keys::set(store, keys::currentCam, 2);
        keys::set(store, keys::endlessToggleStatus, 1);
        // Today's daily reward already taken: only the first-launch rule opens the calendar.
        keys::set(store, keys::lastRewardTime, LocalDateTime::now().toRoundTrip());
    }
};

TEST_F(SceneStart, ClearsThePerMatchKeysAndAppliesTheFirstStartDefaultsOnce) {
    // The same store serves both starts, so this reference is used again after the reload.
    const SettingsStore& store = scene.settings();
    for (auto key : {keys::isMultiplayer, keys::isThisTournamentMatch, keys::turnuvaReadyMatch1Start,
                     keys::turnuvaReadyMatch2Start})
        EXPECT_EQ(keys::get(store, key), 0) << key.name;
    EXPECT_EQ(keys::get(store, keys::currentCam), 1);
    EXPECT_EQ(keys::get(store, keys::twoButtonsToggleStatus), 1);
    EXPECT_EQ(keys::get(store, keys::replaysToggleStatus), 0);
    // Marks the first-start defaults as given. The second start below finds it and leaves the
    // player's own choices alone.
    EXPECT_EQ(keys::get(store, keys::firstStartStatus), 1);
    EXPECT_TRUE(m->oneButtonMode) << "a fresh install plays with one button";
    EXPECT_FALSE(m->replayMode);
    EXPECT_TRUE(m->endlessMode) << "the stored endless toggle";
    EXPECT_EQ(m->goalThreshold, 500);
    // The first start has the menu up and no match running, so a ball rolling into a goal must not
    // count.
    EXPECT_FALSE(ball().goalEnable) << "nothing scores while the menu shows";
    EXPECT_EQ(scene.time().targetFrameRate(), 60);
    EXPECT_TRUE(scene.time().keepScreenAwake());
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    EXPECT_EQ(heard.count("dailyRewPanelOpen"), 1);
    EXPECT_TRUE(m->dailyRewardOpenFlag);
    EXPECT_EQ(heard.count("tournamentCheck"), 1);
    EXPECT_FALSE(object("SettingsPanel").activeSelf());

    // The player picks two buttons and replays, then the scene starts again: the choices stay, and the
    // daily calendar does not open by itself a second time.
    keys::set(scene.settings(), keys::twoButtonsToggleStatus, 0);
    keys::set(scene.settings(), keys::replaysToggleStatus, 1);
    // Only asks for the reload; the frames that follow carry it out and run the start-up sequence
    // again.
    scene.requestReload();
    driver.frames(10);
    // Has to be looked up again, because the old pointer belongs to the scene that was replaced.
    m = object("MainObj").getComponent<MainScript>();
    EXPECT_EQ(keys::get(store, keys::twoButtonsToggleStatus), 0);
    EXPECT_FALSE(m->oneButtonMode);
    EXPECT_TRUE(m->replayMode);
    // The record was not cleared in between, so a count of 1 covers both starts: the first opened
    // the calendar and the second did not.
    EXPECT_EQ(heard.count("dailyRewPanelOpen"), 1);
    EXPECT_FALSE(m->dailyRewardOpenFlag);
}

} // namespace
