/*
 * Follows raw SDL events through InputSystem::handleEvent to what Input reports and what a button
 * receives. Small builders fill in key, finger and mouse events, and send hands one over and runs
 * a frame so that its effect can be read. Positions are turned from SDL's units into canvas units
 * by way of the window's size. The duplicates SDL makes, such as key repeats and a mouse derived
 * from a touch, have to be dropped on the way, or one action would count twice.
 */
#include "platform/input/SdlInputEvents.h"

#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

// SDL events made by hand, as the window's pump would hand them over; SDL itself is never started.
SDL_Event keyEvent(Uint32 type, SDL_Scancode s, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    e.key.repeat = repeat;
    return e;
}

// x and y are fractions of the window, from 0 to 1, as SDL reports fingers; the mouse events below
// carry pixels instead. Device and finger together tell one finger from another.
SDL_Event fingerEvent(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// which tells a real mouse, 0 by default here, from one SDL derives from touches, marked
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButtonEvent(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

struct SdlScene : ::testing::Test {
    Scene scene;
    HeadlessDriver driver{scene};
    InputSystem& input = scene.addSystem<InputSystem>();
    const Input& in = Input::of(scene);

    void send(const SDL_Event& e) {
        input.handleEvent(e);
        driver.frames(1);
    }
};

TEST_F(SdlScene, KeysComeByTheirPlaceAndRepeatsAreDropped) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    // A scancode stands for a place on the keyboard, whatever letter the layout puts there. Caps
    // Lock has no key of its own here and must give Unknown.
    const Case cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_KP_9, Key::Keypad9},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Back},
        {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyFromSdlScancode(c.scancode), c.key) << keyName(c.key);

    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(in.backPressed());
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1));
    EXPECT_FALSE(in.backPressed()) << "a held key's repeats are not presses";
    // The dropped repeat must not have ended the hold, or this up would find nothing to end and
    // show no edge.
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(in.keyUp(Key::Escape));
}

TEST_F(SdlScene, FingersAndTheMouseLandInCanvasUnitsThroughTheWindowsSize) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 2560;
    resize.window.data2 = 1440;
    // Passed on without running a frame: the size must already count for the finger that comes
    // next.
    input.handleEvent(resize);
    int presses = 0;
    ui::makeButton(scene, "kick", nullptr, {-500, -220, 0}, {240, 240}).onPress.add([&] { ++presses; });

    // (-500, -220) in canvas units is (280, 1160) in a 2560 × 1440 window: 2 pixels a unit.
    send(fingerEvent(SDL_FINGERDOWN, 3, 9, 280.0f / 2560, 1160.0f / 1440));
    ASSERT_EQ(in.touches().size(), 1u);
    // Compared with a tolerance, since the position went through a float fraction of the window
    // and back.
    EXPECT_NEAR(in.touches()[0].position.x, -500, 1e-3);
    EXPECT_NEAR(in.touches()[0].position.y, -220, 1e-3);
    EXPECT_EQ(presses, 1);
    // The same finger number on another touch screen is another finger.
    send(fingerEvent(SDL_FINGERDOWN, 4, 9, 0.5f, 0.5f));
    EXPECT_EQ(in.touches().size(), 2u);

    // Pixel (2560, 0) is the window's top right corner: (2560 - 1280) / 2 is 640 and (720 - 0) / 2
    // is 360. It lies off the button, so only the position matters here.
    send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 2560, 0));
    EXPECT_EQ(in.mousePosition(), Vec2(640, 360));
}

TEST_F(SdlScene, SdlsMadeUpMouseAndFingersDoNotPressTwice) {
    int presses = 0;
    ui::makeButton(scene, "kick", nullptr, Vec3(0), {240, 240}).onPress.add([&] { ++presses; });
    // A tap comes as a finger and as a mouse SDL makes up from it; a click as a mouse and a made-up finger.
    send(fingerEvent(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f));
    // Arrives while the real finger is still down. Were it taken as a mouse, it would add a second
    // hold that no mouse up in this test would end.
    send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(in.mouseButton(MouseButton::Left));
    // Ends the first press, so that the real mouse below can make a new one.
    send(fingerEvent(SDL_FINGERUP, 1, 1, 0.5f, 0.5f));
    send(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 640, 360));
    send(fingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
    EXPECT_TRUE(in.touches().empty());
    // One press from the real finger and one from the real mouse, none from the two derived
    // events.
    EXPECT_EQ(presses, 2);
}

TEST_F(SdlScene, LosingTheWindowsFocusLetsGoOfHeldKeys) {
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL_KEYUP is never sent for A, so the focus event has to end the hold.
    send(focus);
    EXPECT_FALSE(in.key(Key::A));
}

TEST_F(SdlScene, PadButtonsKeepTheirPlaces) {
    EXPECT_EQ(gamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), GamepadButton::A);
    EXPECT_EQ(gamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_BACK), GamepadButton::Back);
    EXPECT_EQ(gamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), GamepadButton::DpadRight);
    // A button without a counterpart in GamepadButton gives nullopt, so callers have to check
    // before using the result.
    EXPECT_EQ(gamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_MISC1), std::nullopt);
    SDL_Event back{};
    back.type = SDL_CONTROLLERBUTTONDOWN;
    // Controller 12 was never announced as added, yet its Back button must work as the back key.
    back.cbutton.which = 12;
    back.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    send(back);
    EXPECT_TRUE(in.backPressed());
}

} // namespace
} // namespace wb
