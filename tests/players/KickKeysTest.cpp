/*
 * Sends keys, touches, mouse presses and pad buttons through the input system of the full match
 * scene and checks which figures raise a leg. A test picks a mode with show(), injects events with
 * send(), which also runs the frame that handles them, and compares raised() with the expected set
 * of names. Later parts check the key hints on the buttons, the built-in bindings, and bindings
 * read from config text. For those the input system must be in the scene before the match scene is
 * built, so their fixtures add it ahead of the base SetUp.
 */
#include "players/KickKeys.h"

#include "support/MatchSceneFixture.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "persistence/Keys.h"
#include "platform/config/ConfigFile.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "players/PlayerButtonControls.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace wb {
namespace {

using Figures = std::set<std::string>;
const Figures kBlue{"BluePlayer1", "BluePlayer2"};
const Figures kRed{"RedPlayer1", "RedPlayer2"};

/// The real match scene, a mode's layout on show, and input sent through the scene's input system.
class KickInput : public testing::MatchSceneFixture {
protected:
    // A frame has to run before the tests touch the controller, so that the scene's start does not
    // overwrite the state they set.
    void SetUp() override {
        MatchSceneFixture::SetUp();
        driver.frames(1);
        main = object(MainScript::kObjectName).getComponent<MainScript>();
        input = scene.system<InputSystem>();
        ASSERT_NE(input, nullptr) << "the match scene brings one";
    }

    struct Mode {
        const char* name; // "1player", "2players"
        int online;       // isMultiplayer_
        int side;         // currentSide online: 1 Blue, 0 Red
        bool oneButton;
    };
    // Puts the match into `mode` with its layout faded in. The flags and stored keys come before
    // controlLayoutIn(), which chooses the layout from them. Hiding every layout first lets a test
    // call this repeatedly without an earlier mode's buttons still taking input.
    void show(const Mode& mode) {
        // A match is on: the menu has gone, as a start from it leaves it, and so has the daily calendar that
        // a fresh save opens over the menu.
        main->MainMenuButtonsPanel_->setActive(false);
        if (main->dailyRewardOpenFlag) main->mainMenu()->closeDailyFull();
        main->controlLayoutsOut();
        for (GameObject* l : main->controlButtons)
            l->setActive(false);
        const std::string name = mode.name;
        main->_1player = name == "1player";
        main->_2players = name == "2players";
        main->oneButtonMode = mode.oneButton;
        keys::set(scene.settings(), keys::isMultiplayer, mode.online);
        keys::set(scene.settings(), keys::currentSide, mode.side);
        // Together these two say that a match is live, which online presses require.
        main->canGoal = true;
        main->macBittimi = false;
        main->controlLayoutIn();
        driver.advanceGameTime(0.4); // the layout's fade in, the calendar's fade out
    }
    // Queues the whole list before running one frame, so the events of one call arrive together,
    // as two fingers landing at once do. Events that must be seen one after the other need
    // separate calls.
    void send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events)
            input->inject(e);
        driver.frames(1);
    }
    // Reads the state of the legs now, not a history. The result is a set, so comparisons do not
    // depend on the order in which the figures moved.
    Figures raised() {
        Figures out;
        for (const char* name : {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"})
            if (player(name).isShootingNow) out.insert(name);
        return out;
    }

    MainScript* main = nullptr;
    InputSystem* input = nullptr;
};

// Each case lists the keys that must work in a layout and some that belong to another layout and
// must do nothing. With two players and two buttons, for instance, U raises RedPlayer1 alone while
// A, the one-button key of Blue, raises nobody.
TEST_F(KickInput, EachLayoutsKeysDriveTheFiguresOfItsButtons) {
    struct Press {
        Key key;
        Figures raised;
    };
    struct Case {
        Mode mode;
        std::vector<Press> presses;
    };
    const Figures none;
    const Case cases[] = {
        {{"1player", 0, 0, true}, {{Key::A, kBlue}, {Key::LeftShift, kBlue}, {Key::L, none}, {Key::Q, none}}},
        {{"1player", 0, 0, false},
         {{Key::Q, {"BluePlayer2"}}, {Key::E, {"BluePlayer1"}}, {Key::A, none}, {Key::U, none}}},
        {{"2players", 0, 0, true},
         {{Key::A, kBlue}, {Key::L, kRed}, {Key::RightShift, kRed}, {Key::O, none}}},
        {{"2players", 0, 0, false},
         {{Key::Q, {"BluePlayer2"}},
          {Key::E, {"BluePlayer1"}},
          {Key::U, {"RedPlayer1"}},
          {Key::O, {"RedPlayer2"}},
          {Key::A, none},
          {Key::L, none}}},
        {{"1player", 1, 0, true}, {{Key::L, kRed}, {Key::A, none}}},
        {{"1player", 1, 0, false}, {{Key::U, {"RedPlayer1"}}, {Key::O, {"RedPlayer2"}}, {Key::Q, none}}},
        {{"1player", 1, 1, true}, {{Key::A, kBlue}, {Key::L, none}}},
        {{"1player", 1, 1, false}, {{Key::Q, {"BluePlayer2"}}, {Key::E, {"BluePlayer1"}}, {Key::O, none}}},
    };
    for (const Case& c : cases) {
        show(c.mode);
        for (const Press& p : c.presses) {
            // The cases share one loop body, so the trace names the mode and the key of a failing
            // press.
            SCOPED_TRACE(std::string(c.mode.name) + " online " + std::to_string(c.mode.online) + " side " +
                         std::to_string(c.mode.side) + (c.mode.oneButton ? " one-button " : " two-button ") +
                         std::string(keyName(p.key)));
            send({InputEvent::keyDown(p.key)});
            EXPECT_EQ(raised(), p.raised);
            // Each key is let go before the next goes down; otherwise a leg still held would show
            // up in the next key's result.
            send({InputEvent::keyUp(p.key)});
            EXPECT_EQ(raised(), none) << "the release lowers what the press raised";
        }
    }
}

TEST_F(KickInput, TwoFingersHoldBothSidesKickButtonsOnOneScreen) {
    show({"2players", 0, 0, true});
    // The two points lie on the kick buttons at the left, Blue's, and at the right, Red's. The
    // finger numbers 1 and 2 tie each later touchUp to its own press.
    send({InputEvent::touchDown(1, {-500, -220}), InputEvent::touchDown(2, {500, -220})});
    EXPECT_EQ(raised(), (Figures{"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"}));
    driver.advanceGameTime(0.5);
    EXPECT_EQ(raised().size(), 4u) << "held while the fingers stay down";
    // Lifting finger 1 must lower Blue alone, since finger 2 still holds Red's button.
    send({InputEvent::touchUp(1, {-500, -220})});
    EXPECT_EQ(raised(), kRed);
    send({InputEvent::touchUp(2, {500, -220})});
    EXPECT_TRUE(raised().empty());

    // The mouse presses the same buttons.
    send({InputEvent::mouseDown({-500, -300})});
    EXPECT_EQ(raised(), kBlue);
    send({InputEvent::mouseUp({-500, -300})});
    EXPECT_TRUE(raised().empty());
}

TEST_F(KickInput, TheFirstPadPlaysBlueTheSecondRedAndTwoCanShareTheFirst) {
    show({"2players", 0, 0, true});
    // Sides follow the order in which pads are added, so 30 becomes the first pad and 31 the
    // second.
    send({InputEvent::gamepadAdded(30), InputEvent::gamepadAdded(31)});
    send({InputEvent::gamepadDown(30, GamepadButton::A)});
    EXPECT_EQ(raised(), kBlue);
    // Pad 30 still holds its button, so this press adds Red's two figures to Blue's two.
    send({InputEvent::gamepadDown(31, GamepadButton::A)});
    EXPECT_EQ(raised().size(), 4u);
    send({InputEvent::gamepadUp(30, GamepadButton::A), InputEvent::gamepadUp(31, GamepadButton::A)});
    EXPECT_TRUE(raised().empty());
    send({InputEvent::gamepadDown(30, GamepadButton::RightShoulder)});
    EXPECT_EQ(raised(), kRed) << "the first pad's right shoulder is Red's";
    send({InputEvent::gamepadUp(30, GamepadButton::RightShoulder)});

    // The pads stay connected when the layout changes, so they are not added again.
    show({"2players", 0, 0, false});
    send({InputEvent::gamepadDown(30, GamepadButton::X), InputEvent::gamepadDown(31, GamepadButton::B)});
    EXPECT_EQ(raised(), (Figures{"BluePlayer2", "RedPlayer2"})) << "the outer buttons: both strikers";
    send({InputEvent::gamepadUp(30, GamepadButton::X), InputEvent::gamepadUp(31, GamepadButton::B)});
    EXPECT_TRUE(raised().empty());
}

TEST_F(KickInput, APausedMatchsHiddenLayoutsTakeNeitherFingersNorKeys) {
    show({"2players", 0, 0, true});
    main->controlLayoutsOut(); // every layout stays active, faded out
    // Lets the fade-out finish, so the buttons are still active but fully transparent when the
    // input arrives.
    driver.advanceGameTime(0.15);
    // The touch lands where Blue's button was, and L is Red's key, so one frame tries both routes
    // on both sides.
    send({InputEvent::touchDown(1, {-500, -220}), InputEvent::keyDown(Key::L)});
    EXPECT_TRUE(raised().empty());
    send({InputEvent::touchUp(1, {-500, -220}), InputEvent::keyUp(Key::L)});
}

TEST_F(KickInput, AKickHeldWhenTheMatchStopsStillComesDown) {
    show({"1player", 1, 1, true}); // online: presses need a live match, releases never do
    send({InputEvent::keyDown(Key::A)});
    EXPECT_EQ(raised(), kBlue);
    // The match stops between press and release: scoring is closed and the layout fades away while
    // A is still down. The release must get through all the same, or the legs would stay up.
    main->canGoal = false;
    main->controlLayoutsOut();
    driver.advanceGameTime(0.15);
    send({InputEvent::keyUp(Key::A)});
    EXPECT_TRUE(raised().empty());
}

// Goes through the button table itself, so a button added to it is covered without a change here.
// For each one the name gives the action, the action must be the button's shortcut, and the hint
// label must show the action's first built-in key. The "?" at the end stands for an action outside
// the six.
TEST_F(KickInput, EveryKickButtonShowsItsFirstKey) {
    for (const PlayerButtonControls::Binding& b : PlayerButtonControls::bindings()) {
        // Most layouts are inactive at this point, so the search has to include inactive objects.
        GameObject* button = scene.findIncludingInactive(b.button);
        ASSERT_NE(button, nullptr) << b.button;
        const std::string_view action = KickKeys::actionOf(b.button);
        EXPECT_EQ(button->getComponent<ui::Button>()->shortcut, action) << b.button;
        GameObject* hint = button->child("keyHint");
        ASSERT_NE(hint, nullptr) << b.button;
        const std::string expected = action == KickKeys::kBlue          ? "A"
                                     : action == KickKeys::kRed         ? "L"
                                     : action == KickKeys::kBlueStriker ? "Q"
                                     : action == KickKeys::kBlueKeeper  ? "E"
                                     : action == KickKeys::kRedKeeper   ? "U"
                                     : action == KickKeys::kRedStriker  ? "O"
                                                                        : "?";
        EXPECT_EQ(hint->getComponent<ui::Label>()->text(), expected) << b.button;
    }
}

TEST(KickKeys, BuiltInKeysLeaveTheGamesOwnKeysFreeAndFitTheButtonsSides) {
    const InputBindings b = KickKeys::defaults();
    EXPECT_EQ(b.actions().size(), 6u);
    // Checks the reservation from both ends: no kick key is reserved or one of the five named
    // here, and further down each of those five is reported as reserved.
    for (const auto& [action, binding] : b.actions())
        for (Key k : binding.keys) {
            EXPECT_FALSE(b.isReserved(k)) << action;
            for (Key own : {Key::K, Key::Y, Key::Space, Key::Right, Key::Escape})
                EXPECT_NE(k, own) << action;
        }
    for (Key own : {Key::K, Key::Y, Key::Space, Key::Right, Key::Escape})
        EXPECT_TRUE(b.isReserved(own));
    EXPECT_EQ(KickKeys::actionOf("oneplayerRed_twobuttonsmode1Kick"), KickKeys::kBlueStriker)
        << "one-player buttons drive Blue";
    EXPECT_EQ(KickKeys::actionOf("multiplayer_onebuttonRedmodeKick"), KickKeys::kRed);
    // A button that is not a kick button has no action, which shows as an empty name.
    EXPECT_EQ(KickKeys::actionOf("backButton"), "");
}

/// A scene whose input system was set up from a config file before the match scene was built, as the
/// program does.
class ConfiguredKickInput : public KickInput {
protected:
    // The input system goes in first and the base SetUp builds the match scene afterwards, so the
    // hints are made from these bindings. KickInput::SetUp then fetches the same system from the
    // scene.
    void SetUp() override {
        InputBindings keys = KickKeys::defaults();
        keys.applyConfig(ConfigFile::parse("[keys]\nblue = [\"Z\", \"Space\"]\nred = \"NoSuchKey\"\n"));
        scene.addSystem<InputSystem>(std::move(keys));
        KickInput::SetUp();
    }
};

TEST_F(ConfiguredKickInput, TheConfigFilesKeysPressTheButtonsAndShowOnThem) {
    // The Blue entry names Space, which the game keeps: the whole entry is skipped, A stays.
    EXPECT_EQ(object("twoplayersBlue_onebuttonmodeKick").child("keyHint")->getComponent<ui::Label>()->text(),
              "A");
    // Red's entry names a key that does not exist; it is dropped as well, and L stays.
    EXPECT_EQ(object("twoplayersRed_onebuttonmodeKick").child("keyHint")->getComponent<ui::Label>()->text(),
              "L");
    show({"2players", 0, 0, true});
    // The config text asked for Space as a Blue key, so this shows that the skipped entry has no
    // effect on presses either, not just on the hint.
    send({InputEvent::keyDown(Key::Space)});
    EXPECT_TRUE(raised().empty());
    send({InputEvent::keyUp(Key::Space)});
}

class MovedKickInput : public KickInput {
protected:
    // Gives one valid key as a plain string instead of a list. The entry replaces Blue's built-in
    // keys and leaves the other actions alone.
    void SetUp() override {
        InputBindings keys = KickKeys::defaults();
        keys.applyConfig(ConfigFile::parse("[keys]\nblue = \"Z\"\n"));
        scene.addSystem<InputSystem>(std::move(keys));
        KickInput::SetUp();
    }
};

TEST_F(MovedKickInput, AMovedKeyPressesTheButtonAndShowsOnIt) {
    EXPECT_EQ(object("twoplayersBlue_onebuttonmodeKick").child("keyHint")->getComponent<ui::Label>()->text(),
              "Z");
    show({"2players", 0, 0, true});
    send({InputEvent::keyDown(Key::A)});
    EXPECT_TRUE(raised().empty()) << "A no longer kicks";
    // A goes up and Z goes down in the same frame, so the raised legs must come from Z.
    send({InputEvent::keyUp(Key::A), InputEvent::keyDown(Key::Z)});
    EXPECT_EQ(raised(), kBlue);
    send({InputEvent::keyUp(Key::Z)});
    EXPECT_TRUE(raised().empty());
}

} // namespace
} // namespace wb
