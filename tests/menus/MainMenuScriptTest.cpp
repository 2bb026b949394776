// The main menu on the real scene: every mode button reaches a running match through the shop's READY and
// the match settings' START, the spam guards of the ready and start buttons, online
// and cup starts, penalty mode, the cup screen, the "you" arrows, the spinning gold icons and the daily
// reward canvas.
#include "menus/MainMenuScript.h"

#include "match/MenuFixture.h"
#include "match/PenaltyShootout.h"
#include "match/ballStart.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <string>
#include <vector>

using namespace wb;

namespace {

// Drives the main menu by calling its methods on a real scene, then checks the match controller's
// flags, the widgets on screen and the calls noted in heard. A mode button opens the shop, READY
// swaps it for the match settings, and START sets the match running; penalty mode and an online
// start skip those two panels. The stored settings carry choices between the steps, so several
// tests write keys just before the step that reads them. Tests that loop over cases in one scene
// put the state back themselves before the next round. Fades are waited out with driver.advance,
// and guards and timers with gameSeconds.
class MainMenu : public wb::testing::MenuFixture {
protected:
    std::string label(const char* name) { return object(name).getComponent<ui::Label>()->text(); }
    // Both halves must agree: the ball accepts goals and the controller allows them. A start that
    // set just one of the two would still count as no match.
    bool matchRunning() { return object("SoccerBall").getComponent<ballStart>()->goalEnable && m->canGoal; }
    std::vector<bool> arrows() {
        std::vector<bool> on;
        for (GameObject* a : m->arrowIcons)
            on.push_back(a->activeSelf());
        return on;
    }
    // Gives the index of the first control layout that is both active and fully opaque. A layout
    // that is still fading counts as not shown, so callers let the fade run out first; -1 means
    // none is up.
    int shownLayout() {
        for (std::size_t i = 0; i < m->controlButtons.size(); ++i)
            if (m->controlButtons[i]->activeSelf() &&
                m->controlButtons[i]->getComponent<ui::Widget>()->alpha() == 1)
                return static_cast<int>(i);
        return -1;
    }
};

// Each case names the mode's method and the state expected once the match runs. The layout depends
// on mode and button count together: one player gets 0 or 2, two players 1 or 3, the computer
// match 9.
TEST_F(MainMenu, EveryModeButtonLeadsThroughTheShopAndTheMatchSettingsIntoARunningMatch) {
    struct Case {
        const char* mode;
        void (MainMenuScript::*button)();
        bool oneButton;
        bool onePlayer, twoPlayers, cpu, cpuMode;
        int layout;
        const char *blueName, *redName;
        std::vector<bool> arrows;
    } cases[] = {
        {"one player",
         &MainMenuScript::onePlayerStart,
         true,
         true,
         false,
         false,
         true,
         0,
         "YOU",
         "CPU",
         {false, false, true, true}},
        {"one player, two buttons",
         &MainMenuScript::onePlayerStart,
         false,
         true,
         false,
         false,
         true,
         2,
         "YOU",
         "CPU",
         {false, false, true, true}},
        {"two players",
         &MainMenuScript::twoPlayerStart,
         true,
         false,
         true,
         false,
         false,
         1,
         "",
         "",
         {true, true, true, true}},
        {"two players, two buttons",
         &MainMenuScript::twoPlayerStart,
         false,
         false,
         true,
         false,
         false,
         3,
         "",
         "",
         {true, true, true, true}},
        {"computer match",
         &MainMenuScript::cpuvscpuPlayerStart,
         true,
         false,
         false,
         true,
         true,
         9,
         "CPU",
         "CPU",
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set before the mode button is pressed, since the layout checked further down follows
        // from it: with one player, true leads to layout 0 and false to layout 2.
        m->oneButtonMode = c.oneButton;
        (menu->*c.button)();
        EXPECT_TRUE(m->redCostimizeEnable) << "the shop is open";
        EXPECT_FALSE(matchRunning());
        // A few idle frames show that nothing moves on to the match by itself; the next step needs
        // the READY call.
        driver.frames(3);
        EXPECT_FALSE(matchRunning()) << "the shop waits for its READY";
        menu->readyToGoMatchSettingsScreen();
        EXPECT_TRUE(m->matchSettingsEnable);
        driver.frames(3);
        EXPECT_FALSE(matchRunning()) << "the match settings wait for START";
        menu->StartAfterMatchSettings();
        EXPECT_TRUE(matchRunning());
        EXPECT_EQ(m->_1player, c.onePlayer);
        EXPECT_EQ(m->_2players, c.twoPlayers);
        EXPECT_EQ(m->_cpuvscpumode, c.cpu);
        EXPECT_EQ(m->cpuMode, c.cpuMode);
        EXPECT_FALSE(m->redCostimizeEnable || m->matchSettingsEnable) << "both panels closed";
        // Exactly one request per start. The count holds for every case because the recorded calls
        // are cleared at the end of each round.
        EXPECT_EQ(heard.count("requestIntAd"), 1);
        EXPECT_EQ(label("playerinfo_Blue"), c.blueName);
        EXPECT_EQ(label("playerinfo_Red"), c.redName);
        EXPECT_EQ(arrows(), c.arrows);
        driver.advance(0.25); // the shop fades out for 0.2 s
        // Asked only after the fade, because shownLayout accepts nothing below full alpha.
        EXPECT_EQ(shownLayout(), c.layout);
        EXPECT_FLOAT_EQ(alphaOf("MainMenuButtonsPanel"), 0);
        EXPECT_FALSE(object("onePlayerButton").getComponent<ui::Button>()->canClick())
            << "the faded-out menu takes no touch during the match";
        EXPECT_FALSE(object("blueCustPanel").activeSelf()) << "nor does the shop stay over it";
        // The stored set-up is 0 for one player and 2 for both the two-player and the computer
        // match, so the key alone does not tell those last two apart.
        EXPECT_EQ(keys::get(scene.settings(), keys::siraCustomizePanel), c.onePlayer ? 0 : 2);

        // The next case reuses this scene, so the match is left and the recorded calls are
        // dropped. The 2 s that follow outlast the 1.5 s guards on READY and START; without them
        // the next case's presses would be ignored.
        m->returnMenuinGame();
        heard.calls.clear();
        gameSeconds(2); // the spam guards open again
        EXPECT_TRUE(object("onePlayerButton").getComponent<ui::Button>()->canClick());
    }
}

// Penalty mode starts at once, with no shop or match settings in between. Each press() is the back
// key: the first one pauses, the second resumes.
TEST_F(MainMenu, PenaltyModePlaysAShootOutOnItsLayoutAndTheBackKeyPausesIt) {
    menu->penaltyMode();
    EXPECT_TRUE(m->_penaltymode);
    EXPECT_FALSE(m->_1player || m->_2players);
    EXPECT_TRUE(m->penaltyShootout->running()) << "PENALTY plays a shoot-out";
    driver.advance(0.2);
    EXPECT_EQ(shownLayout(), 4);
    press();
    EXPECT_TRUE(m->stoppedFlag);
    press();
    EXPECT_FALSE(m->stoppedFlag);
    driver.advance(0.2);
    EXPECT_EQ(shownLayout(), 4) << "resuming brings the penalty layout back";
    // Leaving has to stop the shoot-out as well as clear the mode flag; both are checked, and then
    // the menu must be fully opaque again.
    menu->turnToMainMenu();
    EXPECT_FALSE(m->_penaltymode);
    EXPECT_FALSE(m->penaltyShootout->running());
    driver.advance(0.2);
    EXPECT_FLOAT_EQ(alphaOf("MainMenuButtonsPanel"), 1);
}

TEST_F(MainMenu, ThePenaltyLayoutsMenuButtonHidesTheLayoutSoItCannotBringTheMenuOverALaterMatch) {
    menu->penaltyMode();
    driver.advance(0.2);
    // The position is taken while the penalty layout is up and kept as a plain point, so the same
    // spot can be tapped later when the button is no longer there.
    const Vec2 menuButton = object("penaltyMenuButton").getComponent<ui::Button>()->worldRect().center();
    // Goes through the hit test instead of clicking the button object, so only what lies under the
    // point now can react. If the press target is missing or is no button, the cast gives null and
    // the tap does nothing.
    auto tapMenuButton = [&] {
        if (auto* b = dynamic_cast<ui::Button*>(ui::pressTarget(ui::hitTest(scene, menuButton)))) b->click();
    };
    tapMenuButton();
    driver.advance(0.5);
    EXPECT_FLOAT_EQ(alphaOf("MainMenuButtonsPanel"), 1);
    EXPECT_FALSE(m->controlButtons[4]->activeSelf()) << "the penalty layout is gone with its MENU button";

    // An ordinary one-player match now runs with layout 0 up. If the penalty layout were still
    // active, its button would catch the second tap and bring back the menu.
    menu->onePlayerStart();
    menu->readyToGoMatchSettingsScreen();
    menu->StartAfterMatchSettings();
    driver.advance(0.25);
    ASSERT_TRUE(matchRunning());
    EXPECT_EQ(shownLayout(), 0);
    tapMenuButton(); // where the penalty layout's MENU button was
    driver.advance(0.2);
    EXPECT_TRUE(m->_1player) << "the match goes on";
    EXPECT_FLOAT_EQ(alphaOf("MainMenuButtonsPanel"), 0) << "with no menu over it";
}

TEST_F(MainMenu, TheReadyAndStartButtonsIgnoreASecondPressForOnePointFiveSeconds) {
    // Only the shop is open here, so START must be refused because of the closed panel, not
    // because of a recent press.
    menu->onePlayerStart();
    menu->StartAfterMatchSettings();
    EXPECT_FALSE(matchRunning()) << "the start button is deaf while the match settings are closed";

    menu->readyToGoMatchSettingsScreen();
    EXPECT_TRUE(m->matchSettingsEnable);
    // Puts the flags back by hand to the shop-open state. READY would be accepted in this state,
    // so only its time guard can explain the refusal.
    m->matchSettingsEnable = false;
    m->redCostimizeEnable = true;
    menu->readyToGoMatchSettingsScreen();
    EXPECT_FALSE(m->matchSettingsEnable) << "a second press within 1.5 s";
    // Just past the 1.5 s guard, so the same call with the same flags now gets through.
    gameSeconds(1.55);
    menu->readyToGoMatchSettingsScreen();
    EXPECT_TRUE(m->matchSettingsEnable);

    menu->StartAfterMatchSettings();
    EXPECT_TRUE(matchRunning());
    // The score serves as a marker: a start sets it to 0, so a 2 that survives proves that no
    // second match began. The settings flag is raised again so that only the time guard stands in
    // the way.
    m->blueTeamScore = 2;
    m->matchSettingsEnable = true;
    menu->StartAfterMatchSettings();
    EXPECT_EQ(m->blueTeamScore, 2) << "a second start within 1.5 s starts nothing";
    gameSeconds(1.55);
    menu->StartAfterMatchSettings();
    EXPECT_EQ(m->blueTeamScore, 0);
}

TEST_F(MainMenu, AnUnknownSetUpStartsNoMatch) {
    menu->onePlayerStart();
    menu->readyToGoMatchSettingsScreen();
    // Written right before START, after the shop and READY steps, so this is the value START
    // finds. The modes tested above leave 0 or 2 here; 7 matches neither.
    keys::set(scene.settings(), keys::siraCustomizePanel, 7);
    menu->StartAfterMatchSettings();
    EXPECT_FALSE(matchRunning());
    EXPECT_FALSE(m->_1player || m->_2players);
}

// Sides 0 and 1 start a match on layouts 5 and 7, and only side 0 closes the shop. Side 4 is
// unknown: no match and no layout, yet the network start is still called once and endless mode is
// still switched off.
TEST_F(MainMenu, OnlineMatchesPlayTheStoredSideAndCloseTheShopOnlyForRed) {
    struct Case {
        int side;
        bool started;
        int layout;
        int shopClosed;
    } cases[] = {{0, true, 5, 1}, {1, true, 7, 0}, {4, false, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        keys::set(scene.settings(), keys::isMultiplayer, 1);
        keys::set(scene.settings(), keys::currentSide, c.side);
        // Endless is turned on both in the store and in the controller, so the checks below show
        // that each copy is cleared.
        keys::set(scene.settings(), keys::endlessToggleStatus, 1);
        m->endlessMode = m->oneButtonMode = true;
        menu->onePlayergo();
        EXPECT_EQ(matchRunning(), c.started);
        EXPECT_EQ(m->_1player, c.started);
        EXPECT_EQ(m->cpuMode, c.started);
        EXPECT_EQ(heard.count("startnetworkControl"), 1);
        EXPECT_EQ(heard.count("successcloseCustomize"), c.shopClosed);
        EXPECT_FALSE(m->endlessMode) << "online is never endless";
        EXPECT_EQ(keys::get(scene.settings(), keys::endlessToggleStatus), 0);
        driver.advance(0.2);
        EXPECT_EQ(shownLayout(), c.layout);
        // Back to a clean state for the next side. The half second lets running fades end, so that
        // the last case can truly find no layout shown.
        m->resetAllVariablesForQuit();
        heard.calls.clear();
        driver.advance(0.5);
    }
}

TEST_F(MainMenu, ACupMatchStartsWithEndlessOffRecordsWhichMatchAndDressesRedAsTheCupOpponent) {
    SettingsStore& store = scene.settings();
    keys::set(store, keys::endlessToggleStatus, 1);
    m->endlessMode = true;
    keys::set(store, keys::isThisTournamentMatch, 1);
    // Only the second match is marked ready, and the start must turn that into match status 2.
    keys::set(store, keys::turnuvaReadyMatch1Start, 0);
    keys::set(store, keys::turnuvaReadyMatch2Start, 1);
    // Capturing begins before the start so that the line written while dressing the red team is
    // caught.
    log::LogCapture log;
    menu->onePlayerStart();
    menu->readyToGoMatchSettingsScreen();
    menu->StartAfterMatchSettings();
    EXPECT_TRUE(matchRunning());
    EXPECT_FALSE(m->endlessMode);
    EXPECT_EQ(keys::get(store, keys::endlessToggleStatus), 0);
    EXPECT_EQ(keys::get(store, keys::tournamentMatchStatus), 2);
    EXPECT_EQ(heard.count("randomCustFormsTournament"), 1);
    EXPECT_EQ(heard.count("randomCustFormsNormal"), 0);
    EXPECT_TRUE(log.contains("blueRandomCust Tournament"));
    EXPECT_FALSE(object("SettingsPanel").activeSelf()) << "opened only to switch endless off";
}

TEST_F(MainMenu, TheArrowsShowForFivePointTwoFiveSecondsAndANewTriggerStartsThemAgain) {
    const struct {
        int team;
        std::vector<bool> shown;
    } teams[] = {{0, {true, true, false, false}},
                 {1, {false, false, true, true}},
                 {2, {true, true, true, true}},
                 {5, {false, false, false, false}}};
    // Team 0 lights the first two arrows, 1 the last two and 2 all four; an unknown team such as 5
    // lights none. Stopping after each round means every case begins with the arrows off.
    for (const auto& t : teams) {
        SCOPED_TRACE(t.team);
        menu->arrowActivatorTrig(t.team);
        EXPECT_EQ(arrows(), t.shown);
        menu->arrowActivatorStop();
        EXPECT_EQ(arrows(), std::vector<bool>(4, false));
    }
    menu->arrowActivatorTrig(1);
    gameSeconds(3);
    // The second trigger comes at 3 s. The first timer would have ended at 5.25 s, but the arrows
    // must still show at 8.1 s, which is 5.1 s into the new run. Another 0.25 s makes 5.35 s, and
    // they are off.
    menu->arrowActivatorTrig(1);
    gameSeconds(5.1);
    EXPECT_EQ(arrows(), (std::vector<bool>{false, false, true, true})) << "8.1 s after the first trigger";
    gameSeconds(0.25);
    EXPECT_EQ(arrows(), std::vector<bool>(4, false));
}

TEST_F(MainMenu, TheGoldIconsSpinInTheMenuAndStandStillWhileAHumanPlays) {
    // Lists the sprite names the first icon goes through, leaving out repeats in a row. The size
    // is therefore the number of changes plus one, and a size of 1 means the icon stood still.
    auto frames = [this](double seconds) {
        std::vector<std::string> seen;
        const double end = scene.time().time() + seconds;
        while (scene.time().time() < end) {
            driver.frames(1);
            const std::string& s = menu->goldSpriteObjs.front()->spriteName;
            if (seen.empty() || seen.back() != s) seen.push_back(s);
        }
        return seen;
    };
    ASSERT_EQ(menu->goldSpriteObjs.size(), 7u);
    // At 0.1 s a frame, 2 s give about 20 changes; asking for 12 leaves room for coarse frame
    // steps.
    const std::vector<std::string> spin = frames(2);
    EXPECT_GE(spin.size(), 12u) << "a new frame every 0.1 s";
    // All seven icons must show the same frame at the same moment.
    for (ui::Sprite* s : menu->goldSpriteObjs)
        EXPECT_EQ(s->spriteName, menu->goldSpriteObjs.front()->spriteName);

    m->_1player = true;
    // The match flag does not stop a turn halfway, so this second is thrown away before standing
    // still is measured.
    frames(1); // the turn under way ends
    EXPECT_EQ(frames(2).size(), 1u) << "still during a one-player match";
    m->_1player = false;
    m->_cpuvscpumode = true;
    EXPECT_GE(frames(1).size(), 5u) << "spinning again in a computer match";
}

TEST_F(MainMenu, TheDailyCanvasFadesInAndOutAndTheClaimHoldsTheBackKey) {
    auto* group = menu->Canvas->getComponent<ui::CanvasGroup>();
    menu->dailyAc();
    driver.advance(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);

    // Raised by hand so that the back key at the end finds an open calendar to close.
    m->dailyRewardOpenFlag = true;
    // The sequence runs up to its first wait at once, so the lock and both texts can be checked
    // before any time passes. One label is compared with its colour codes, the other by its plain
    // text.
    menu->startSequence("claimclaim", menu->claimclaim(40));
    EXPECT_FALSE(m->dailyRewardcanClosable);
    EXPECT_EQ(menu->dailyrewLabelAmounthtext1->text(), "YOU GOT [FFff00]40 [-]COINS!!!");
    EXPECT_EQ(menu->dailyrewLabelAmounthtext2->plainText(), "YOU GOT 40 COINS!!!");
    // The coins are due between 0.2 s and 0.3 s after the claim, and by then the canvas is hidden.
    // It is back 1.5 s later, and only then may the calendar be closed.
    gameSeconds(0.2);
    EXPECT_EQ(heard.count("gainGoldAnimDailyRew 40"), 0);
    gameSeconds(0.1);
    EXPECT_EQ(heard.count("gainGoldAnimDailyRew 40"), 1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    gameSeconds(1.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(m->dailyRewardcanClosable);

    press(); // the back key closes the calendar now
    EXPECT_EQ(heard.count("dailyRewPanelClose"), 1);
    // Input is cut off at once, while the canvas still needs its fade to disappear.
    EXPECT_FALSE(group->interactable);
    driver.advance(0.4);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(m->dailyRewardOpenFlag);
}

// Outside a tournament all three cups can be pressed, whatever tier is stored, which is why the
// first case keeps a 2. Inside one, only the stored tier's cup stays enabled, and the others dim
// to alpha 0.3.
TEST_F(MainMenu, TheCupScreenLetsOnlyTheRunningTournamentsCupBePressed) {
    struct Case {
        int inTournament, which;
        std::vector<bool> enabled; // cup1, cup2, cup3
    } cases[] = {{0, 2, {true, true, true}},
                 {1, 1, {true, false, false}},
                 {1, 2, {false, true, false}},
                 {1, 3, {false, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inTournament) + "/" + std::to_string(c.which));
        // Both keys are set before the screen opens, because opening it is what updates the cups.
        keys::set(scene.settings(), keys::isInTournament, c.inTournament);
        keys::set(scene.settings(), keys::whichTournament, c.which);
        menu->playerTournamentMode();
        EXPECT_TRUE(m->tournamentOpenFlag);
        EXPECT_TRUE(object("chooseTournamentPanel").activeSelf());
        const ui::Button* cups[] = {m->cup1, m->cup2, m->cup3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cups[i]->colliderEnabled, c.enabled[static_cast<std::size_t>(i)]) << "cup " << i + 1;
            EXPECT_FLOAT_EQ(cups[i]->color.a, c.enabled[static_cast<std::size_t>(i)] ? 1 : 0.3f);
        }
        menu->closeTournamentModeScreen();
        EXPECT_FALSE(m->tournamentOpenFlag);
        // The flag drops at once but the panel goes a moment later, so the check waits.
        gameSeconds(0.15);
        EXPECT_FALSE(object("chooseTournamentPanel").activeSelf());
    }
    EXPECT_FLOAT_EQ(m->cup2->color.r, 0.8980392f) << "each cup keeps its colour";
    // The last case left only cup 3 enabled and the tournament flag set. With tier 9 that must
    // stay so: cup 1 off, cup 3 on.
    keys::set(scene.settings(), keys::whichTournament, 9); // an unknown tier leaves the cups as they are
    menu->playerTournamentMode();
    EXPECT_FALSE(m->cup1->colliderEnabled);
    EXPECT_TRUE(m->cup3->colliderEnabled);
}

} // namespace
