// Pause, quit, the settings toggles, the cameras and the back key on the real scene. The back key is pressed
// the way the input system hands it in (MatchKeys) and is seen by the next frame.
#include "match/InMatchMenu.h"

#include "match/MenuFixture.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/ui/Label.h"

#include <string>
#include <vector>

using namespace wb;

namespace {

// Shared ground for the back-key tests. GoogleTest builds a new fixture for each test, so flags
// and recorded calls do not carry over between tests, only between the steps of a loop inside one
// test.
class BackKey : public wb::testing::MenuFixture {
protected:
    // Sets the mode flags itself, then puts up the one-button layout and starts the round. The
    // recorded calls are cleared last, so a test that starts a match here counts only what happens
    // afterwards.
    void startOnePlayerMatch() {
        m->_1player = m->cpuMode = true;
        m->oneplayer_onebuttonIn();
        m->newRound();
        gameSeconds(6); // every window open again
        heard.calls.clear();
    }
    // Asks the menu which row would take the key right now, without pressing it. A null row means
    // that no row takes it, and becomes "nobody" so that tests can compare plain strings.
    std::string owner() {
        const InMatchMenu::BackKeyRow* row = m->inMatchMenu->owningRow();
        return row ? row->name : "nobody";
    }
    std::string label(const char* name) { return object(name).getComponent<ui::Label>()->text(); }
};

TEST_F(BackKey, InTheMenuItOpensTheQuitCountdownAndASecondPressQuits) {
    EXPECT_EQ(owner(), "menu");
    press();
    EXPECT_TRUE(m->quitFlag);
    EXPECT_TRUE(object("quitPanel").activeSelf());
    EXPECT_EQ(label("quittimercounter"), "3");
    EXPECT_FALSE(quitRequested());
    // Made between the two presses, so the message looked for below belongs to the second press
    // and not to the one that opened the countdown.
    log::LogCapture log;
    press();
    EXPECT_TRUE(quitRequested());
    EXPECT_TRUE(log.contains("App quit"));
}

TEST_F(BackKey, TheTopmostOpenPanelOwnsTheKeyAndNothingBelowItReacts) {
    // The member pointer lets one loop raise and lower flags of MainScript by table row. An empty
    // calls list means the key must reach no recorded function for that row, not that the row is
    // left unchecked.
    struct Row {
        const char* name;
        bool MainScript::*flag;
        std::vector<std::string> calls; // what the key does, in order
    };
    // The order of the rows is the expected priority, topmost panel first. Moving a row changes
    // what the test demands: a panel must win against every row after it.
    const std::vector<Row> rows = {
        {"firstRegistertoMultiplayer", &MainScript::firstRegistertoMultiplayer, {"firstRegisterClose"}},
        {"inClickGoldOpenFlag", &MainScript::inClickGoldOpenFlag, {"inGoldPanelClose"}},
        {"insufficientGoldFormOpenFlag", &MainScript::insufficientGoldFormOpenFlag, {"insuffGold_formClose"}},
        {"insufficientGoldOpenFlag", &MainScript::insufficientGoldOpenFlag, {"insuffGoldClose"}},
        {"dailyRewardOpenFlag", &MainScript::dailyRewardOpenFlag, {"dailyRewPanelClose"}},
        {"youcantrestartFlag", &MainScript::youcantrestartFlag, {"youCantRestartClose"}},
        {"tournamentSureQuitFlag", &MainScript::tournamentSureQuitFlag, {"tournamentSureQuitClose"}},
        {"inNeedCompleteAmateur", &MainScript::inNeedCompleteAmateur, {"amateurNeedClose"}},
        {"inNeedCompleteSenior", &MainScript::inNeedCompleteSenior, {"seniorNeedClose"}},
        {"inFixtureOpenFlag", &MainScript::inFixtureOpenFlag, {"FixturClose"}}, // then the cup screen opens
        {"inSelectCountryOpenFlag", &MainScript::inSelectCountryOpenFlag, {"chooseCountryClose"}},
        {"tournamentOpenFlag", &MainScript::tournamentOpenFlag, {}},
        {"redCostimizeEnable", &MainScript::redCostimizeEnable, {"closeCustomize"}},
        // back to the one-player shop (the stored set-up is 0)
        {"matchSettingsEnable",
         &MainScript::matchSettingsEnable,
         {"MatchSettingsPanelPanelOut", "requestVideoAdsFunc", "openCustomize"}},
        {"settingsOpenFlag", &MainScript::settingsOpenFlag, {}},
        {"leaderBoardFullFlag", &MainScript::leaderBoardFullFlag, {"leaderBoardFullMenuOut"}},
        {"multiRematchRequestFlag", &MainScript::multiRematchRequestFlag, {"RematchRequestMenuOut"}},
        {"multiplayerOpenFlag", &MainScript::multiplayerOpenFlag, {"MuliplayerMenuOut"}},
        {"connectionErrorOpenFlag", &MainScript::connectionErrorOpenFlag, {"connectionErrorFirstOut"}},
        {"firstconnectionErrorOpenFlag",
         &MainScript::firstconnectionErrorOpenFlag,
         {"firstconnectionErrorFirstOut"}},
        {"serverErrorOccurred", &MainScript::serverErrorOccurred, {"serverErrorOccurredFirstOut"}},
        {"joinRoomFlag", &MainScript::joinRoomFlag, {"openRoomsButtonOut"}},
        {"areyousureexitPanel", &MainScript::areyousureexitPanel, {}},
        {"inBigLeaderBoardFlag", &MainScript::inBigLeaderBoardFlag, {"openBigLeaderBoardButtonOut"}},
    };
    // Row i is tested with its own flag and all later ones raised. With i = 2, for example, rows 0
    // and 1 are closed and insufficientGoldFormOpenFlag must own the key although every panel
    // after it is open too.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        for (std::size_t k = i; k < rows.size(); ++k) // this row's panel and every one below it open
            m->*rows[k].flag = true;
        EXPECT_EQ(owner(), rows[i].name);
        // The menu is polled by frames, so open panels alone must not set anything off before a
        // key arrives.
        driver.frames(3);
        EXPECT_TRUE(heard.calls.empty()) << "without the key nothing happens";
        press();
        // Compares the whole list in order, so a call from a lower panel or a second call from the
        // right one fails as well.
        EXPECT_EQ(heard.names(), rows[i].calls);
        EXPECT_FALSE(m->quitFlag) << "the menu's quit countdown does not start";
        EXPECT_FALSE(object("quitPanel").activeSelf());
        // Lowers all flags and not just those of this row, because a press can open another panel:
        // the fixture row leads to the cup screen and the match settings lead back to the shop.
        for (const Row& r : rows)
            m->*r.flag = false;
        // The mode flags also decide who gets the key (the cup rows stand back in a one-player
        // match), so none may leak into the next row.
        m->_1player = m->_2players = m->_penaltymode = m->_cpuvscpumode = false;
        heard.calls.clear();
        // Lets work started by the press run out. The calls were cleared just before, so a late
        // one would be caught by the next row's check that nothing happens without the key.
        driver.frames(20);
    }
}

TEST_F(BackKey, ClosesTheCupScreensAndTheSettingsPanelThemselves) {
    m->inFixtureOpenFlag = true;
    press();
    EXPECT_EQ(heard.count("FixturClose"), 1);
    EXPECT_TRUE(m->tournamentOpenFlag) << "from the fixture back to the cup screen";
    m->inFixtureOpenFlag = false; // as the fixture's own close does
    press();
    EXPECT_FALSE(m->tournamentOpenFlag);
    m->settingsMenuIn();
    EXPECT_TRUE(m->settingsOpenFlag);
    press();
    EXPECT_FALSE(m->settingsOpenFlag);
    // Just past the 0.3 s after which a closed panel is deactivated; the flag above falls at once,
    // the object only now.
    gameSeconds(0.35);
    EXPECT_FALSE(object("SettingsPanel").activeSelf());
}

TEST_F(BackKey, APanelReopenedJustAfterClosingStaysOpen) {
    // Closing deactivates a panel 0.3 s later; reopening meanwhile must not lose it to that.
    gameSeconds(0.5); // past the start-up's own closing of the settings panel
    m->settingsMenuIn();
    m->settingsMenuOut();
    gameSeconds(0.1);
    // Counted from the first opening, the settings panel closes at 0 s and reopens at 0.1 s, and
    // the leave question closes at 0.1 s and reopens at 0.2 s. Their delayed deactivations would
    // fall at 0.3 s and 0.4 s, and the checks run at about 0.7 s, after both.
    m->settingsMenuIn();
    m->areyousureexitButtonIn();
    m->areyousureexitButtonOut();
    gameSeconds(0.1);
    m->areyousureexitButtonIn();
    gameSeconds(0.5);
    EXPECT_TRUE(m->settingsOpenFlag);
    EXPECT_TRUE(object("SettingsPanel").activeSelf());
    // The panel must be visible as well as active: a fade-out left running from the closing would
    // bring the alpha down.
    EXPECT_FLOAT_EQ(alphaOf("SettingsPanel"), 1);
    EXPECT_TRUE(m->areyousureexitPanel && object("areyousureexit").activeSelf());
}

TEST_F(BackKey, TheShopTakesYAsItsAcceptAndTheCupRowsStandBackInAOnePlayerMatch) {
    m->redCostimizeEnable = true;
    // The shop row answers two keys differently: Y calls successcloseCustomize, while the back key
    // calls closeCustomize, as the table of rows above expects.
    press(MatchKeys::Key::Y);
    EXPECT_EQ(heard.names(), std::vector<std::string>{"successcloseCustomize"});
    EXPECT_FALSE(m->redCostimizeEnable);

    startOnePlayerMatch();
    // Both cup flags are up, yet the match row must own the key, so the press pauses the match
    // instead of closing a cup screen.
    m->inFixtureOpenFlag = m->tournamentOpenFlag = true;
    EXPECT_EQ(owner(), "match");
    press();
    EXPECT_TRUE(m->stoppedFlag);
}

TEST_F(BackKey, DoesNothingWhileSwitchedOffOrWhileTheNetworkProblemPanelShows) {
    // Two separate ways to silence the key, each tried with the daily calendar open. The open
    // calendar matters: it would otherwise own the key, so "nobody" shows that the whole table is
    // skipped and not just the menu row.
    for (bool netProblem : {false, true}) {
        SCOPED_TRACE(netProblem ? "network problem" : "switched off");
        if (netProblem)
            m->netProblemDetectFlag = true;
        else
            m->escapeButtonStatusDisable();
        m->dailyRewardOpenFlag = true;
        EXPECT_EQ(owner(), "nobody");
        press();
        EXPECT_TRUE(heard.calls.empty());
        EXPECT_FALSE(m->quitFlag);
        // Runs in both passes so that each leaves the key switched on again, which the
        // escCanClickable check after the loop needs to stand on its own.
        m->escapeButtonStatusEnable();
        m->netProblemDetectFlag = m->dailyRewardOpenFlag = false;
    }
    m->escCanClickable = false; // the online service's own screens are up
    press();
    EXPECT_FALSE(m->quitFlag);
}

TEST_F(BackKey, TheDailyCalendarClosesOnlyWhenClosable) {
    m->dailyRewardOpenFlag = true;
    // A row may decline the key even though its flag is up. The search then goes on downwards, and
    // here it ends at the menu, which starts the quit countdown.
    m->dailyRewardcanClosable = false; // a claim is being shown
    press();
    EXPECT_EQ(heard.count("dailyRewPanelClose"), 0);
    EXPECT_TRUE(m->quitFlag) << "the row stands back, so the key reaches the menu";
}

// ---- the quit countdown ----

TEST_F(BackKey, TheQuitCountdownCountsDownInSixPointFourSecondsAndThenCloses) {
    press();
    // The moments below are measured from here, and each wait is worked out from the current time.
    // A wait that ends a little late therefore shortens the next one instead of adding up over the
    // ten moments.
    const double t0 = scene.time().time();
    // The moments stand in pairs around each change: the number drops near 1.4, 3.4 and 5.4 s,
    // quitFlag falls near 6.4 s, and the panel is deactivated about 0.3 s after that. Between the
    // last two the panel is still active although nothing counts any more.
    struct Moment {
        double at; // s after the key
        const char* shown;
        bool counting, active;
    } moments[] = {
        // Each wait ends on the first frame past it, so the steps may come up to a frame late each.
        {1.35, "3", true, true},  {1.5, "2", true, true},   {3.35, "2", true, true}, {3.5, "1", true, true},
        {5.35, "1", true, true},  {5.5, "0", true, true},   {6.35, "0", true, true}, {6.5, "0", false, true},
        {6.65, "0", false, true}, {6.8, "0", false, false},
    };
    for (const Moment& mo : moments) {
        SCOPED_TRACE(mo.at);
        gameSeconds(t0 + mo.at - scene.time().time());
        EXPECT_EQ(label("quittimercounter"), mo.shown);
        EXPECT_EQ(m->quitFlag, mo.counting);
        EXPECT_EQ(object("quitPanel").activeSelf(), mo.active);
    }
    // quitFlag is down by now, so this press counts as a first one. Had the flag stayed up, it
    // would quit the application.
    press();
    EXPECT_FALSE(quitRequested()) << "after the countdown a back key starts a new one";
    EXPECT_TRUE(m->quitFlag);
    EXPECT_EQ(label("quittimercounter"), "3");
}

TEST_F(BackKey, CancellingTheCountdownStopsItAndTheNextKeyStartsAgain) {
    press();
    // Two seconds in, the label has gone from 3 to 2 and the next change is due near 3.4 s. The
    // five seconds after the cancel would carry a running countdown past its end, so a label still
    // at 2 shows that it was stopped.
    gameSeconds(2);
    log::LogCapture log;
    m->quitBackFunction();
    EXPECT_TRUE(log.contains("quit iptal edildi"));
    EXPECT_FALSE(m->quitFlag);
    gameSeconds(5);
    EXPECT_EQ(label("quittimercounter"), "2") << "the countdown stopped where it was";
    EXPECT_FALSE(object("quitPanel").activeSelf());
    press();
    EXPECT_FALSE(quitRequested());
    EXPECT_EQ(label("quittimercounter"), "3");
}

// ---- pause ----

TEST_F(BackKey, PausesAndResumesAnOfflineMatch) {
    // Chosen before the match starts so that onePlayer_oneButtonMode is the layout whose alpha is
    // followed through pause and resume below.
    m->oneButtonMode = true;
    startOnePlayerMatch();
    press();
    EXPECT_TRUE(m->stoppedFlag);
    EXPECT_FLOAT_EQ(scene.time().timeScale(), 0);
    EXPECT_FALSE(m->canClickBack);
    // The time scale is 0 here, so game time stands still and waiting for it would get nowhere.
    // The wait has to be in real time.
    driver.advance(0.5); // the pause panel moves on real time
    EXPECT_TRUE(object("InGamePanel").activeSelf());
    EXPECT_FLOAT_EQ(alphaOf("InGamePanel"), 1);
    EXPECT_EQ(object("resumeButton").transform().localPosition(), Vec3(0, 97, 0));
    EXPECT_EQ(object("menuButton").transform().localPosition(), Vec3(0, -100, 0));
    EXPECT_FLOAT_EQ(alphaOf("playerinfo_Blue"), 0);
    EXPECT_FLOAT_EQ(alphaOf("onePlayer_oneButtonMode"), 0) << "the kick buttons go with the pause";

    press();
    EXPECT_FALSE(m->stoppedFlag);
    // Resuming goes back to the match's own _timeScale, which need not be 1.
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    EXPECT_TRUE(m->canClickBack);
    driver.advance(0.5);
    EXPECT_FALSE(object("InGamePanel").activeSelf());
    // The buttons are back at their parked places above the panel; resumeButton, for example,
    // returns from y 97 to y 537, ready to slide in at the next pause.
    EXPECT_EQ(object("resumeButton").transform().localPosition(), Vec3(0, 537, 0));
    EXPECT_EQ(object("rematchButton").transform().localPosition(), Vec3(0, 638, 0));
    EXPECT_FLOAT_EQ(alphaOf("onePlayer_oneButtonMode"), 1) << "the mode's layout comes back";
    EXPECT_FLOAT_EQ(alphaOf("playerinfo_Red"), 1);
}

TEST_F(BackKey, NeitherPausesNorResumesDuringAGoalOrOnceTheMatchIsDecided) {
    startOnePlayerMatch();
    for (bool MainScript::*flag : {&MainScript::goalWidgetEnable, &MainScript::gameEndFlag}) {
        m->*flag = true;
        press();
        EXPECT_FALSE(m->stoppedFlag);
        // The key cannot pause in this state, so the paused flag is set by hand to try the
        // resuming half as well.
        m->stoppedFlag = true;
        press();
        EXPECT_TRUE(m->stoppedFlag) << "nor resumes";
        m->stoppedFlag = false;
        m->*flag = false;
    }
}

TEST_F(BackKey, AnOnlineMatchAsksWhetherToLeaveInsteadOfPausingAndOnlyWhileGoalsCount) {
    startOnePlayerMatch();
    // Written after the round has started: the key press reads the stored value at that moment, so
    // the same running match now counts as online.
    keys::set(scene.settings(), keys::isMultiplayer, 1);
    m->canGoal = false;
    press();
    EXPECT_FALSE(m->areyousureexitPanel);
    m->canGoal = true;
    press();
    EXPECT_FALSE(m->stoppedFlag);
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    EXPECT_TRUE(m->areyousureexitPanel);
    EXPECT_TRUE(object("areyousureexit").activeSelf());
    // The question is now an open panel with a row of its own, ahead of the match, so the second
    // press closes it and does not ask again.
    press();
    EXPECT_FALSE(m->areyousureexitPanel) << "the key closes the question again";
    gameSeconds(0.4);
    EXPECT_FALSE(object("areyousureexit").activeSelf());
}

TEST_F(BackKey, LeavingAPausedMatchRestoresTimeAndAskedForAnAdvertisementUnlessDecided) {
    startOnePlayerMatch();
    press();
    m->returnMenuinGame();
    EXPECT_FLOAT_EQ(scene.time().timeScale(), m->_timeScale);
    EXPECT_FALSE(m->_1player || m->stoppedFlag);
    EXPECT_EQ(heard.count("showIntAd"), 1);
    EXPECT_EQ(owner(), "menu");
    // Real time again: the pause panel slides out and the main menu fades in.
    driver.advance(0.6);
    EXPECT_FALSE(object("InGamePanel").activeSelf());
    EXPECT_FLOAT_EQ(alphaOf("MainMenuButtonsPanel"), 1);

    // Starting anew clears the recorded calls, so tournamentSureQuitOpen is counted for this match
    // alone. The cup key is set afterwards and makes the same function refuse to leave.
    startOnePlayerMatch();
    keys::set(scene.settings(), keys::isThisTournamentMatch, 1);
    log::LogCapture log;
    m->returnMenuinGame();
    EXPECT_TRUE(log.contains("turnuvada cıkılamaz"));
    EXPECT_EQ(heard.count("tournamentSureQuitOpen"), 1);
    EXPECT_TRUE(m->_1player) << "a cup match cannot be left";
}

// ---- settings ----

TEST_F(BackKey, EachToggleFlipsItsStoredKeyItsTickAndItsSetting) {
    // The tick is not simply the stored value. For effects and two buttons a stored 0 shows the
    // tick and 1 hides it; for replays and endless it is the reverse. The starting values 5 and 3
    // show that anything but 0 counts as on and flips to 0. The music press leaves its 0 as it
    // was.
    struct Case {
        const char* tick;
        void (MainScript::*press)();
        keys::IntKey key;
        int before, after;
        bool tickShown;
    } cases[] = {
        {"effectsToggleSprite", &MainScript::effectToggleFunction, keys::effectToggleStatus, 0, 1, false},
        {"effectsToggleSprite", &MainScript::effectToggleFunction, keys::effectToggleStatus, 1, 0, true},
        {"replaysToggleSprite", &MainScript::replaysToggleFunction, keys::replaysToggleStatus, 0, 1, true},
        {"replaysToggleSprite", &MainScript::replaysToggleFunction, keys::replaysToggleStatus, 1, 0, false},
        {"twoButtonsToggleSprite", &MainScript::twoButtonsToggleFunction, keys::twoButtonsToggleStatus, 1, 0,
         true},
        {"twoButtonsToggleSprite", &MainScript::twoButtonsToggleFunction, keys::twoButtonsToggleStatus, 5, 0,
         true},
        {"twoButtonsToggleSprite", &MainScript::twoButtonsToggleFunction, keys::twoButtonsToggleStatus, 0, 1,
         false},
        {"endlessToggleSprite", &MainScript::endlessToggleFunction, keys::endlessToggleStatus, 0, 1, true},
        {"endlessToggleSprite", &MainScript::endlessToggleFunction, keys::endlessToggleStatus, 3, 0, false},
        {"musicToggleSprite", &MainScript::musicToggleFunction, keys::musicToggleStatus, 0, 0, true},
    };
    m->settingsMenuIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tick) + " from " + std::to_string(c.before));
        // Each case writes its own starting value, so it does not depend on what the previous
        // press left behind.
        keys::set(scene.settings(), c.key, c.before);
        (m->*c.press)();
        EXPECT_EQ(keys::get(scene.settings(), c.key), c.after);
        driver.advance(0.15);
        EXPECT_FLOAT_EQ(alphaOf(c.tick), c.tickShown ? 1 : 0);
        // A hidden tick is faded out and blown up to twice its size, a shown one is back at size
        // 1, so both ends of the animation are checked.
        EXPECT_EQ(object(c.tick).transform().localScale(), Vec3(c.tickShown ? 1.0f : 2.0f));
        const int s = c.after;
        if (c.key.name == keys::replaysToggleStatus.name) {
            EXPECT_EQ(m->replayMode, s == 1);
        }
        if (c.key.name == keys::twoButtonsToggleStatus.name) {
            // The sense is turned round: a stored 0 means two buttons, so any other value turns
            // the one-button mode on.
            EXPECT_EQ(m->oneButtonMode, s != 0);
        }
        if (c.key.name == keys::endlessToggleStatus.name) {
            EXPECT_EQ(m->endlessMode, s != 0);
        }
        if (c.key.name == keys::effectToggleStatus.name) {
            // A stored 0 leaves the sounds on. The check looks at the first component of each
            // tagged object, so it depends on the effect component being in front.
            for (const char* tag : {effectController::kTag, effectControllerBall::kTag})
                EXPECT_EQ(scene.findWithTag(tag)->components().front()->enabled(), s == 0) << tag;
        }
    }
}

// The first start stores 1 for two buttons and 0 for replays. Since the two ticks read their
// values in opposite senses, both end up hidden, and the game begins with one button and without
// replays.
TEST_F(BackKey, AfterAFreshInstallTheTwoButtonsAndReplaysTicksAreHidden) {
    // The fixture's store is a fresh one but for the daily calendar.
    EXPECT_FLOAT_EQ(alphaOf("twoButtonsToggleSprite"), 0);
    EXPECT_EQ(object("twoButtonsToggleSprite").transform().localScale(), Vec3(2));
    EXPECT_FLOAT_EQ(alphaOf("replaysToggleSprite"), 0);
    EXPECT_FLOAT_EQ(alphaOf("effectsToggleSprite"), 1);
    EXPECT_FLOAT_EQ(alphaOf("musicToggleSprite"), 1);
    EXPECT_TRUE(m->oneButtonMode);
    EXPECT_FALSE(m->replayMode);
}

// ---- cameras ----

TEST_F(BackKey, TheCameraButtonCyclesTheThreeCamerasAndTheSoundFollows) {
    auto active = [this] {
        std::vector<bool> on;
        for (GameObject* c : {m->cam1_, m->cam2_, m->cam3_})
            on.push_back(c->activeSelf());
        return on;
    };
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false})) << "every start shows the second";
    // The stored number counts from 0, so 0 is cam1_ and 2 is cam3_. The start has 1 stored, and
    // three presses go 1, 2, 0, 1, which includes the wrap from the last camera to the first.
    const struct {
        int stored;
        std::vector<bool> shown;
    } cycle[] = {{2, {false, false, true}}, {0, {true, false, false}}, {1, {false, true, false}}};
    for (const auto& step : cycle) {
        m->ChangeCam();
        EXPECT_EQ(keys::get(scene.settings(), keys::currentCam), step.stored);
        EXPECT_EQ(active(), step.shown);
        GameObject* cam = step.stored == 0 ? m->cam1_ : step.stored == 1 ? m->cam2_ : m->cam3_;
        // The sound sources have to move with the view, or the match would be heard from the
        // previous camera's place.
        EXPECT_EQ(m->soundSources_->transform().position(), cam->transform().position());
    }
    keys::set(scene.settings(), keys::currentCam, 7); // not a camera: nothing changes
    m->ChangeCam();
    m->CheckCam();
    EXPECT_EQ(keys::get(scene.settings(), keys::currentCam), 7);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
    // CheckCam shows the stored camera without stepping on, while ChangeCam steps first. After the
    // stray 7, a valid value is enough to get the cameras going again.
    keys::set(scene.settings(), keys::currentCam, 0);
    m->CheckCam();
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
}

} // namespace
