/*
 * Checks which figures each kick button moves and when a press is refused. The first fixture uses
 * a bare scene with the match controller, the buttons and four figures, and calls the buttons by
 * name or by method; its table crosses every button with several match states. The second loads
 * the real match scene to check which layout each mode fades in and that each button hangs on its
 * layout. Two rules run through the tests: presses pass a guard that depends on the match state,
 * while releases are never refused.
 */
#include "players/PlayerButtonControls.h"

#include "support/MatchSceneFixture.h"
#include "match/MainScript.h"
#include "menus/effectController.h"
#include "persistence/Keys.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Widget.h"
#include "players/PlayerController2.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace wb {
namespace {

// Blue comes before Red and the keeper, number 1, before the striker. When a single cue finds
// several newly raised figures, HoldOrder records them in this order.
const char* const kFigures[] = {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"};

/// The swing-up cue of every hold: notes which figure has just raised its leg, in order.
class HoldOrder : public effectController {
public:
    std::vector<std::string> raised;
    // The cue does not say whose it is, so the four figures are scanned for one that is shooting
    // and not yet noted. This relies on isShootingNow being set before the cue plays and on all
    // four figures being in the scene.
    void playJumpUp() override {
        for (const char* name : kFigures)
            if (scene().find(name)->getComponent<PlayerController2>()->isShootingNow &&
                !seen_.contains(name)) {
                seen_.insert(name);
                raised.push_back(name);
            }
    }
    // Both must go together: with seen_ left filled, a figure raised again would not be noted.
    void clear() {
        raised.clear();
        seen_.clear();
    }

private:
    // Figures already noted, so one that keeps its leg up through later cues is listed once.
    std::set<std::string> seen_;
};

/// The match controller, the buttons and four bodiless figures.
class ButtonsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        main = &scene.create(MainScript::kObjectName).addComponent<MainScript>();
        controls = &scene.create(PlayerButtonControls::kObjectName).addComponent<PlayerButtonControls>();
        GameObject& fx = scene.create("EffectSource");
        fx.tag = effectController::kTag;
        order = &fx.addComponent<HoldOrder>();
        for (const char* name : kFigures)
            scene.create(name).addComponent<PlayerController2>();
        driver.frames(1); // the controller's scene start has run; the tests set the match up after it
        // Shows that the buttons have found the controller during that first frame, which the
        // guards tested below depend on.
        ASSERT_EQ(controls->m, main);
    }

    // The legs that are up at this moment, in contrast to order->raised, which keeps the history
    // of raises since the last clear.
    std::set<std::string> raised() {
        std::set<std::string> out;
        for (const char* name : kFigures)
            if (figure(name).isShootingNow) out.insert(name);
        return out;
    }
    PlayerController2& figure(const char* name) {
        return *scene.find(name)->getComponent<PlayerController2>();
    }
    // The two one-button releases cover all four figures between them, and releases work in any
    // match state, so this gives a clean start whatever went before.
    void releaseAll() {
        controls->twoplayersBlue_onebuttonmodeKickRelease();
        controls->twoplayersRed_onebuttonmodeKickRelease();
        order->clear();
    }
    // Sets the three values the guards look at. `multiplayer` is stored as a plain int, so a test
    // can also try a value that is neither 0 nor 1.
    void state(int multiplayer, bool canGoal, bool decided) {
        keys::set(scene.settings(), keys::isMultiplayer, multiplayer);
        main->canGoal = canGoal;
        main->macBittimi = decided;
    }

    Scene scene;
    HeadlessDriver driver{scene};
    MainScript* main = nullptr;
    PlayerButtonControls* controls = nullptr;
    HoldOrder* order = nullptr;
};

TEST_F(ButtonsFixture, AOneButtonPressRaisesTheKeeperThenTheStrikerAndItsReleaseLowersBoth) {
    state(0, true, false);
    EXPECT_TRUE(controls->press("twoplayersBlue_onebuttonmodeKick"));
    EXPECT_EQ(order->raised, (std::vector<std::string>{"BluePlayer1", "BluePlayer2"}));
    EXPECT_TRUE(controls->release("twoplayersBlue_onebuttonmodeKick"));
    EXPECT_TRUE(raised().empty());

    controls->twoplayersRed_onebuttonmodeKickHold();
    // The list was not cleared after the first press, so Blue's two entries still stand before
    // Red's.
    EXPECT_EQ(order->raised,
              (std::vector<std::string>{"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"}));
    // press() returns whether it knows the name. A known button returns true even when its guard
    // refuses the press, as the table test below shows.
    EXPECT_FALSE(controls->press("noSuchButton"));
}

TEST_F(ButtonsFixture, EachButtonDrivesItsFiguresWhenItsGuardLetsThePressThrough) {
    using Names = std::set<std::string>;
    const Names blue{"BluePlayer1", "BluePlayer2"}, red{"RedPlayer1", "RedPlayer2"};
    // The two guards, as the states below pin them down. Mode acts offline at any time, online
    // while canGoal holds and the match is undecided, and for any other stored value not at all.
    // Live looks at canGoal alone.
    enum Guard { Mode, Live };
    struct Button {
        const char* name;
        Names offline; // the figures it drives offline (online too, unless `online` says otherwise)
        Guard guard;
        // Left empty when the button drives the same figures online as offline.
        Names online;
    };
    const Button buttons[] = {
        {"oneplayer_onebuttonmodeKick", blue, Mode, red}, // online the one-player pair is Red's
        {"oneplayerRed_twobuttonsmode1Kick", {"BluePlayer2"}, Mode, {}},
        {"oneplayerRed_twobuttonsmode2Kick", {"BluePlayer1"}, Mode, {}},
        {"twoplayersBlue_onebuttonmodeKick", blue, Mode, {}},
        {"twoplayersRed_onebuttonmodeKick", red, Mode, {}},
        {"twoplayersBlue_twobuttonsmode1Kick", {"BluePlayer2"}, Mode, {}},
        {"twoplayersBlue_twobuttonsmode2Kick", {"BluePlayer1"}, Mode, {}},
        {"twoplayersRed_twobuttonsmode1Kick", {"RedPlayer2"}, Mode, {}},
        {"twoplayersRed_twobuttonsmode2Kick", {"RedPlayer1"}, Mode, {}},
        {"multiplayer_onebuttonBluemodeKick", blue, Live, {}},
        {"multiplayer_onebuttonRedmodeKick", red, Live, {}},
        {"multiplayerBlue_twobuttonsmode1Kick", {"BluePlayer2"}, Live, {}},
        {"multiplayerBlue_twobuttonsmode2Kick", {"BluePlayer1"}, Live, {}},
        {"multiplayerRed_twobuttonsmode1Kick", {"RedPlayer2"}, Live, {}},
        {"multiplayerRed_twobuttonsmode2Kick", {"RedPlayer1"}, Live, {}},
        // with no shoot-out running no figure is in play (PenaltyShootoutTest presses it in one)
        {"penaltyKickButton", {}, Mode, {}},
    };
    struct State {
        int multiplayer;
        bool canGoal, decided;
        // The expected verdict of each guard in this state, written out by hand so that the test
        // does not repeat the guard's own logic.
        bool modeActs, liveActs;
    };
    const State states[] = {
        {0, true, false, true, true},    // offline, live
        {0, false, false, true, false},  // offline while a goal shows: only Live refuses
        {0, true, true, true, true},     // offline, decided: Mode does not look at the end offline
        {1, true, false, true, true},    // online, live
        {1, true, true, false, true},    // online, decided: Mode refuses, Live only looks at canGoal
        {1, false, false, false, false}, // online while a goal shows
        {2, true, false, false, true},   // an unknown stored value: Mode never acts
    };
    // A button added to the bindings without a row in this table fails here. With 16 buttons and 7
    // states the loops make 112 presses.
    EXPECT_EQ(PlayerButtonControls::bindings().size(), std::size(buttons));
    for (const State& s : states)
        for (const Button& b : buttons) {
            releaseAll();
            state(s.multiplayer, s.canGoal, s.decided);
            ASSERT_TRUE(controls->press(b.name)) << b.name;
            const bool acts = b.guard == Mode ? s.modeActs : s.liveActs;
            // The override counts only for the stored value 1. The one-player one-button kick then
            // expects Red, while for 0 it expects Blue; for 2 its guard refuses, so nobody is
            // expected.
            const Names& driven = (s.multiplayer == 1 && !b.online.empty()) ? b.online : b.offline;
            EXPECT_EQ(raised(), acts ? driven : Names{})
                << b.name << " isMultiplayer_ " << s.multiplayer << " canGoal " << s.canGoal << " decided "
                << s.decided;
            controls->release(b.name);
            EXPECT_TRUE(raised().empty()) << b.name << ": a release lowers what its press raised";
        }
}

TEST_F(ButtonsFixture, OnlineAfterTheDecidingGoalPressesAreRefusedButReleasesStillLowerTheLegs) {
    state(1, true, false);
    controls->twoplayersRed_onebuttonmodeKickHold();
    // Both buttons now hold the same two figures, hence two raised legs below and not four.
    controls->oneplayer_onebuttonmodeKickHold(); // online this is Red's pair as well
    ASSERT_EQ(raised().size(), 2u);
    main->macBittimi = true;
    controls->twoplayersBlue_onebuttonmodeKickHold();
    EXPECT_EQ(figure("BluePlayer1").isSpammingTime1, 0) << "the refused press left no trace";
    // One release is enough although two buttons were pressed: a hold is a state of the figure,
    // not a count of the buttons holding it.
    controls->oneplayer_onebuttonmodeKickRelease();
    EXPECT_TRUE(raised().empty());

    // A press refused while a goal shows, released later: harmless.
    state(0, false, false);
    // This button has the Live guard, so it is refused offline too while canGoal is false. Its
    // release then finds a leg that was not raised.
    controls->multiplayerRed_twobuttonsmode2KickHold();
    controls->multiplayerRed_twobuttonsmode2KickRelease();
    EXPECT_TRUE(raised().empty());
}

// ---- the layouts, on the real scene ----

class ControlLayouts : public testing::MatchSceneFixture {
protected:
    void SetUp() override {
        MatchSceneFixture::SetUp();
        driver.frames(1);
        main = object(MainScript::kObjectName).getComponent<MainScript>();
        // The tests below compare with vectors of ten entries and index them by layout, so the
        // count is settled first.
        ASSERT_EQ(main->controlButtons.size(), 10u);
    }
    // The -1 keeps an inactive layout apart from one that is active but faded to 0, a difference
    // the pausing test depends on. Entries follow the order of controlButtons.
    std::vector<float> shown() { // effective alpha of each layout, -1 when inactive
        std::vector<float> out;
        for (GameObject* l : main->controlButtons)
            out.push_back(l->activeInHierarchy() ? l->getComponent<ui::Widget>()->effectiveAlpha() : -1);
        return out;
    }
    MainScript* main = nullptr;
};

TEST_F(ControlLayouts, EachModeShowsItsOwnLayoutAndPausingHidesThemAllButLeavesThemActive) {
    struct Case {
        const char* mode;
        int multiplayer, currentSide;
        bool oneButton;
        // Index into controlButtons of the one layout the mode should show. Online, `currentSide`
        // matters too: with one button, side 0 gives layout 5 and side 1 gives layout 7.
        int layout;
    };
    const Case cases[] = {
        {"1player", 0, 0, true, 0},   {"1player", 0, 0, false, 2}, {"2players", 0, 0, true, 1},
        {"2players", 0, 0, false, 3}, {"penalty", 0, 0, true, 4},  {"cpuvscpu", 0, 0, false, 9},
        {"1player", 1, 0, true, 5},   {"1player", 1, 0, false, 6}, {"1player", 1, 1, true, 7},
        {"1player", 1, 1, false, 8},
    };
    for (const Case& c : cases) {
        // The previous case ended with every layout active at alpha 0. Without this reset the
        // unused ones would read 0 where -1 is expected.
        for (GameObject* l : main->controlButtons)
            l->setActive(false);
        const std::string mode = c.mode;
        main->_1player = mode == "1player";
        main->_2players = mode == "2players";
        main->_penaltymode = mode == "penalty";
        main->_cpuvscpumode = mode == "cpuvscpu";
        main->oneButtonMode = c.oneButton;
        keys::set(scene.settings(), keys::isMultiplayer, c.multiplayer);
        keys::set(scene.settings(), keys::currentSide, c.currentSide);

        main->controlLayoutIn();
        driver.advanceGameTime(0.15);
        std::vector<float> expected(10, -1);
        expected[static_cast<std::size_t>(c.layout)] = 1;
        EXPECT_EQ(shown(), expected) << c.mode << " online " << c.multiplayer << " side " << c.currentSide;

        main->controlLayoutsOut();
        driver.advanceGameTime(0.15);
        // Only one layout was active before the call, so controlLayoutsOut() has to activate the
        // other nine as well as fade out the one on show.
        EXPECT_EQ(shown(), std::vector<float>(10, 0)) << "every layout active and transparent";
    }
}

TEST_F(ControlLayouts, TheOnePlayerOneButtonLayoutShowsNothingDuringAnOnlineMatch) {
    keys::set(scene.settings(), keys::isMultiplayer, 1);
    // Called directly, past the choice controlLayoutIn() makes, to show that the method itself
    // declines online. The -1 in each entry means that no layout was even activated.
    main->oneplayer_onebuttonIn();
    driver.advanceGameTime(0.15);
    EXPECT_EQ(shown(), std::vector<float>(10, -1));
}

TEST_F(ControlLayouts, EveryButtonSitsOnItsLayoutAndAPressOnItDrivesTheFigures) {
    auto* controls = object(PlayerButtonControls::kObjectName).getComponent<PlayerButtonControls>();
    ASSERT_NE(controls, nullptr);
    for (const PlayerButtonControls::Binding& b : PlayerButtonControls::bindings()) {
        GameObject* button = scene.findIncludingInactive(b.button);
        ASSERT_NE(button, nullptr) << b.button;
        // The binding's layout number and the button's parent in the scene are kept in separate
        // places; comparing them catches a button that was moved in one and not the other.
        EXPECT_EQ(&button->transform().parent()->gameObject(),
                  main->controlButtons[static_cast<std::size_t>(b.layout)])
            << b.button;
    }
    main->canGoal = true;
    // Uses the real scene's figures, so this also covers the link from the button through to the
    // players that the bare fixture builds by hand.
    controls->press("twoplayersRed_onebuttonmodeKick");
    EXPECT_TRUE(player("RedPlayer1").isShootingNow && player("RedPlayer2").isShootingNow);
    controls->release("twoplayersRed_onebuttonmodeKick");
    EXPECT_FALSE(player("RedPlayer1").isShootingNow || player("RedPlayer2").isShootingNow);
}

} // namespace
} // namespace wb
