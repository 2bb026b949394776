/*
 * Injects made-up events into an InputSystem, runs a headless scene frame by frame and reads the
 * result back through Input. What a test reads after send is the state of the frame just run:
 * edges such as keyDown last for that frame, held state until something lets go. The later tests
 * bind one action to keys and pad buttons and tie a button to it through its shortcut. A journal
 * of "+" and "-" then shows the presses and releases the button got.
 */
#include "platform/input/InputSystem.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb {
namespace {

/// Counts the frames in which a component's update saw the back key.
class BackWatcher : public Component {
public:
    int backs = 0;
    // Overwritten every update, so it tells of the latest frame only, while backs adds up over
    // frames.
    bool sawDown = false;
    void update() override {
        if (Input::of(scene()).backPressed()) ++backs;
        sawDown = Input::of(scene()).keyDown(Key::Space);
    }
};

struct InputScene : ::testing::Test {
    // The order of these members matters: the driver and both references are built from the scene,
    // so it has to come first.
    Scene scene;
    HeadlessDriver driver{scene};
    InputSystem& input = scene.addSystem<InputSystem>();
    const Input& in = Input::of(scene);

    void send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events)
            input.inject(e);
        // One frame runs for the whole list, so events passed together share a frame and events in
        // separate sends do not.
        driver.frames(1);
    }
};

TEST_F(InputScene, AKeyIsDownForOneFrameHeldUntilItComesUpAndUpForOneFrame) {
    auto& watcher = scene.create("watcher").addComponent<BackWatcher>();
    send({InputEvent::keyDown(Key::Space)});
    EXPECT_TRUE(in.keyDown(Key::Space) && in.key(Key::Space) && !in.keyUp(Key::Space));
    EXPECT_TRUE(watcher.sawDown) << "components of the same frame see the key go down";
    driver.frames(1);
    EXPECT_TRUE(!in.keyDown(Key::Space) && in.key(Key::Space));
    send({InputEvent::keyDown(Key::Space)}); // a second down without an up: still one press
    EXPECT_FALSE(in.keyDown(Key::Space));
    send({InputEvent::keyUp(Key::Space)});
    EXPECT_TRUE(!in.key(Key::Space) && in.keyUp(Key::Space));
    driver.frames(1);
    EXPECT_FALSE(in.keyUp(Key::Space));
    // Down and up between two frames: both edges show, the key is not held.
    send({InputEvent::keyDown(Key::K), InputEvent::keyUp(Key::K)});
    EXPECT_TRUE(in.keyDown(Key::K) && in.keyUp(Key::K) && !in.key(Key::K));
}

TEST_F(InputScene, TheBackKeyIsEscapeAPhonesBackButtonOrAnyPadsBack) {
    auto& watcher = scene.create("watcher").addComponent<BackWatcher>();
    // Pad 42 is never announced with gamepadAdded, yet its Back button counts.
    const std::vector<InputEvent> backs = {InputEvent::keyDown(Key::Escape), InputEvent::keyDown(Key::Back),
                                           InputEvent::gamepadDown(42, GamepadButton::Back)};
    // None of the three is let go before the next goes down, so each new press must register while
    // the earlier ones are still held.
    for (const InputEvent& e : backs) {
        send({e});
        EXPECT_TRUE(in.backPressed());
        driver.frames(3); // held on: one press, not one a frame
    }
    EXPECT_EQ(watcher.backs, 3);
    // The nearest lookalikes, Backspace and a pad's B, must not count as back.
    send({InputEvent::keyDown(Key::Backspace), InputEvent::gamepadDown(42, GamepadButton::B)});
    EXPECT_FALSE(in.backPressed());
    EXPECT_EQ(watcher.backs, 3);
}

TEST_F(InputScene, WithoutAnInputSystemNothingIsEverPressed) {
    // A second scene without the system, since the fixture's own scene already has one. Input::of
    // must still answer for it.
    Scene bare;
    HeadlessDriver(bare).frames(1);
    EXPECT_FALSE(Input::of(bare).backPressed());
    EXPECT_TRUE(Input::of(bare).touches().empty());
    EXPECT_EQ(Input::of(bare).gamepadCount(), 0);
}

TEST_F(InputScene, PadsAreNumberedInTheOrderTheyCameAndALeavingPadFreesItsNumber) {
    // 100 and 7 are device ids. The numbers 0 and 1 that tests and bindings use come from the
    // order of arrival, so the pad with id 7 is number 1.
    send({InputEvent::gamepadAdded(100), InputEvent::gamepadAdded(7)});
    EXPECT_EQ(in.gamepadCount(), 2);
    send({InputEvent::gamepadDown(7, GamepadButton::A)});
    EXPECT_TRUE(in.gamepadButtonDown(GamepadButton::A, 1));
    EXPECT_FALSE(in.gamepadButtonDown(GamepadButton::A, 0));
    EXPECT_TRUE(in.gamepadButtonDown(GamepadButton::A)) << "any pad";

    send({InputEvent::gamepadRemoved(100)});
    EXPECT_FALSE(in.gamepadConnected(0));
    EXPECT_TRUE(in.gamepadButton(GamepadButton::A, 1)) << "the other pad keeps its number and its button";
    // Id 55 gets number 0, freed when 100 left, and not the next unused number 2.
    send({InputEvent::gamepadAdded(55)});
    EXPECT_TRUE(in.gamepadConnected(0)) << "a new pad takes the free number";
    // No gamepadUp was sent for the A held since before; the removal alone has to end it.
    send({InputEvent::gamepadRemoved(7)});
    EXPECT_FALSE(in.gamepadButton(GamepadButton::A));
}

// ---- actions and shortcuts ----

struct ShortcutScene : InputScene {
    // Set in SetUp, which gtest runs before each test body.
    ui::Button* kick = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        InputBindings b;
        // Pad button A counts on pad 0 only, the left shoulder on any pad; the tests below depend
        // on that difference.
        b.set("blue", {{Key::A, Key::LeftShift},
                       {{0, GamepadButton::A}, {kAnyGamepad, GamepadButton::LeftShoulder}}});
        input.setBindings(b);
        kick = &ui::makeButton(scene, "kick", nullptr, {-500, -220, 0}, {240, 240});
        // The shortcut names an action, not a key, so any key or pad button bound to "blue"
        // presses this button.
        kick->shortcut = "blue";
        kick->onPress.add([this] { journal.push_back("+"); });
        kick->onRelease.add([this] { journal.push_back("-"); });
    }
};

TEST_F(ShortcutScene, AnActionIsHeldWhileAnyOfItsKeysOrPadButtonsIsAndPressesItsButton) {
    send({InputEvent::keyDown(Key::A)});
    EXPECT_TRUE(in.actionDown("blue") && in.action("blue"));
    send({InputEvent::keyDown(Key::LeftShift)});
    // A comes up while Left Shift is down, so the action goes on and the journal still holds the
    // first "+" alone: neither a second key nor the loss of one of two is an edge of the action.
    send({InputEvent::keyUp(Key::A)});
    EXPECT_TRUE(in.action("blue")) << "Left Shift still holds it";
    EXPECT_EQ(journal, std::vector<std::string>{"+"});
    send({InputEvent::keyUp(Key::LeftShift)});
    EXPECT_TRUE(in.actionUp("blue"));
    EXPECT_EQ(journal, (std::vector<std::string>{"+", "-"}));

    // Pads: pad 0's A, or any pad's left shoulder.
    send({InputEvent::gamepadAdded(1), InputEvent::gamepadAdded(2)});
    // Ids 1 and 2 became pads 0 and 1, so this A is on pad 1 and misses the binding for pad 0.
    send({InputEvent::gamepadDown(2, GamepadButton::A)});
    EXPECT_FALSE(in.action("blue")) << "A of the second pad is not bound";
    send({InputEvent::gamepadDown(2, GamepadButton::LeftShoulder)});
    EXPECT_TRUE(in.action("blue"));
    send({InputEvent::gamepadRemoved(2)});
    EXPECT_FALSE(in.action("blue")) << "a pad that leaves lets go of what it held";
    EXPECT_EQ(journal, (std::vector<std::string>{"+", "-", "+", "-"}));
}

TEST_F(ShortcutScene, AKeyAndAFingerOnOneButtonMakeOnePressAndOneRelease) {
    send({InputEvent::keyDown(Key::A)});
    // The finger joins a button the key already holds. Lifting the key then leaves the finger's
    // hold, and only the last of the two to let go brings the release.
    send({InputEvent::touchDown(1, {-500, -220})});
    send({InputEvent::keyUp(Key::A)});
    EXPECT_TRUE(kick->isHeld());
    send({InputEvent::touchUp(1, {-500, -220})});
    EXPECT_EQ(journal, (std::vector<std::string>{"+", "-"}));
}

TEST_F(ShortcutScene, AShortcutPressesOnlyAButtonOnShow) {
    // Hidden layouts stay active but transparent: their buttons must not answer the keys.
    ui::Panel& layout = ui::makePanel(scene, "hiddenLayout", nullptr);
    // Shares the action with kick, so a single key press tries both buttons: one transparent
    // through its panel, the other disabled.
    ui::Button& hidden = ui::makeButton(scene, "hiddenKick", &layout.gameObject(), Vec3(0), {240, 240});
    hidden.shortcut = "blue";
    int hiddenPresses = 0;
    hidden.onPress.add([&] { ++hiddenPresses; });
    layout.setAlpha(0);
    kick->isEnabled = false; // greyed out: the key does nothing either
    send({InputEvent::keyDown(Key::A)});
    send({InputEvent::keyUp(Key::A)});
    EXPECT_EQ(hiddenPresses, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(in.actionUp("blue")) << "the action itself still shows";
}

TEST_F(ShortcutScene, ABindingChangeWhileHeldLetsGoFirst) {
    send({InputEvent::keyDown(Key::A)});
    // The new bindings have no "blue", so the later key up could not find the action to end it.
    // The checks follow without another frame: the release happens within this call.
    input.setBindings(InputBindings{});
    EXPECT_FALSE(kick->isHeld());
    EXPECT_EQ(journal, (std::vector<std::string>{"+", "-"}));
}

TEST_F(ShortcutScene, LosingFocusLetsGoOfKeysAndPads) {
    send({InputEvent::gamepadAdded(3), InputEvent::keyDown(Key::A),
          InputEvent::gamepadDown(3, GamepadButton::LeftShoulder)});
    // The key and the pad's shoulder both hold "blue" here. One event ends both, with no key or
    // button up sent, and the button gets a single release.
    send({InputEvent::focusLost()});
    EXPECT_FALSE(in.key(Key::A));
    EXPECT_TRUE(in.keyUp(Key::A));
    EXPECT_FALSE(in.gamepadButton(GamepadButton::LeftShoulder));
    EXPECT_FALSE(kick->isHeld());
    EXPECT_EQ(journal, (std::vector<std::string>{"+", "-"}));
}

} // namespace
} // namespace wb
