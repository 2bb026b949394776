/*
 * Turns SDL events into the input system's own InputEvents and queues them for the next input
 * phase. handleEvent sorts by event type, maps SDL codes through the lookup functions, converts
 * positions to canvas units and passes the result to inject; codes without a counterpart are
 * dropped. Two things happen at once instead of waiting in the queue: a new window size reaches
 * the viewport, and game controllers are opened or closed. Controllers send events only after
 * startSdlGamepads has succeeded and handleEvent has opened them.
 */
#include "platform/input/SdlInputEvents.h"

#include "platform/log/Log.h"

#include <array>
#include <map>
#include <string>

namespace wb {

// Owns the open controllers, one SDL open for each entry. InputSystem can hold it by shared_ptr
// while the header only declares the type, because make_shared is called here, where the type is
// complete.
struct InputSystem::SdlPads {
    // Keyed by joystick instance id, which stays with a pad while it is connected, unlike the
    // device index.
    std::map<SDL_JoystickID, SDL_GameController*> open;

    ~SdlPads() {
        // SDL_Quit closes them itself; closing after it would free them twice.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
        for (auto& [id, controller] : open)
            SDL_GameControllerClose(controller);
    }
};

namespace {

// A pair for scancodes that do not fall in the runs keyFromSdlScancode works out by arithmetic. A
// key added to Key outside those runs needs a row here to be heard from SDL.
struct ScancodeKey {
    SDL_Scancode scancode;
    Key key;
};

// clang-format off
constexpr std::array kScancodes{
    ScancodeKey{SDL_SCANCODE_RETURN, Key::Return}, ScancodeKey{SDL_SCANCODE_ESCAPE, Key::Escape},
    ScancodeKey{SDL_SCANCODE_BACKSPACE, Key::Backspace}, ScancodeKey{SDL_SCANCODE_TAB, Key::Tab},
    ScancodeKey{SDL_SCANCODE_SPACE, Key::Space}, ScancodeKey{SDL_SCANCODE_MINUS, Key::Minus},
    ScancodeKey{SDL_SCANCODE_EQUALS, Key::Equals}, ScancodeKey{SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    ScancodeKey{SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket}, ScancodeKey{SDL_SCANCODE_BACKSLASH, Key::Backslash},
    ScancodeKey{SDL_SCANCODE_SEMICOLON, Key::Semicolon}, ScancodeKey{SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    ScancodeKey{SDL_SCANCODE_GRAVE, Key::Grave}, ScancodeKey{SDL_SCANCODE_COMMA, Key::Comma},
    ScancodeKey{SDL_SCANCODE_PERIOD, Key::Period}, ScancodeKey{SDL_SCANCODE_SLASH, Key::Slash},
    ScancodeKey{SDL_SCANCODE_INSERT, Key::Insert}, ScancodeKey{SDL_SCANCODE_DELETE, Key::Delete},
    ScancodeKey{SDL_SCANCODE_HOME, Key::Home}, ScancodeKey{SDL_SCANCODE_END, Key::End},
    ScancodeKey{SDL_SCANCODE_PAGEUP, Key::PageUp}, ScancodeKey{SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    ScancodeKey{SDL_SCANCODE_RIGHT, Key::Right}, ScancodeKey{SDL_SCANCODE_LEFT, Key::Left},
    ScancodeKey{SDL_SCANCODE_DOWN, Key::Down}, ScancodeKey{SDL_SCANCODE_UP, Key::Up},
    ScancodeKey{SDL_SCANCODE_KP_ENTER, Key::KeypadEnter}, ScancodeKey{SDL_SCANCODE_KP_0, Key::Keypad0},
    ScancodeKey{SDL_SCANCODE_LCTRL, Key::LeftCtrl}, ScancodeKey{SDL_SCANCODE_LSHIFT, Key::LeftShift},
    ScancodeKey{SDL_SCANCODE_LALT, Key::LeftAlt}, ScancodeKey{SDL_SCANCODE_RCTRL, Key::RightCtrl},
    ScancodeKey{SDL_SCANCODE_RSHIFT, Key::RightShift}, ScancodeKey{SDL_SCANCODE_RALT, Key::RightAlt},
    ScancodeKey{SDL_SCANCODE_AC_BACK, Key::Back},
};
// clang-format on

template <class E> E offset(E first, int by) {
    // Works only while the enumerators from first onwards are consecutive and in SDL's order:
    // Key::A plus 2 is Key::C. Inserting a value inside such a run in Key would shift every key
    // after it.
    return static_cast<E>(static_cast<int>(first) + by);
}

// Joins device and finger into one id. Down, motion and up events of one finger give the same
// result, which is what ties them together. The arithmetic is unsigned so that the product may
// wrap, and on one device the XOR keeps different fingers different.
std::int64_t fingerKey(SDL_TouchID device, SDL_FingerID finger) {
    // Finger ids are unique per touch device only; two screens' fingers must not meet.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(device) * 0x9E3779B97F4A7C15ull ^
                                     static_cast<std::uint64_t>(finger));
}

} // namespace

bool InputSystem::startSdlGamepads() {
    // Repeated calls succeed without starting the subsystem again, since SDL counts each start and
    // would want as many stops.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
    log::warning(std::string("gamepads are off: ") + SDL_GetError());
    return false;
}

// Letters, digits 1 to 9, F1 to F12 and keypad 1 to 9 are consecutive in both enums, so they are
// mapped by distance from the first. SDL_SCANCODE_C is 2 past SDL_SCANCODE_A and gives Key::C. The
// rest go through the table.
Key keyFromSdlScancode(SDL_Scancode s) {
    const int code = static_cast<int>(s);
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return offset(Key::A, code - SDL_SCANCODE_A);
    // SDL counts the number row 1 … 9, 0.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return offset(Key::Num1, code - SDL_SCANCODE_1);
    // SDL puts 0 after 9, but Key puts Num0 before Num1, so it cannot join the run above. Keypad 0
    // differs in the same way and sits in kScancodes.
    if (s == SDL_SCANCODE_0) return Key::Num0;
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return offset(Key::F1, code - SDL_SCANCODE_F1);
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return offset(Key::Keypad1, code - SDL_SCANCODE_KP_1);
    for (const ScancodeKey& e : kScancodes)
        if (e.scancode == s) return e.key;
    return Key::Unknown;
}

// Spelled out case by case so that neither enum's order matters to the other. SDL's further
// buttons, such as paddles, give nullopt and are ignored by handleEvent.
std::optional<GamepadButton> gamepadButtonFromSdl(int b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// SDL numbers these from 1 and MouseButton from 0, so a plain cast would be wrong. The extra side
// buttons give nullopt.
std::optional<MouseButton> mouseButtonFromSdl(int b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

void InputSystem::handleEvent(const SDL_Event& e) {
    const auto pixels = [](int x, int y) { return Vec2(static_cast<float>(x), static_cast<float>(y)); };
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key therefore queues one keyDown, and nothing more until its keyUp.
        if (e.key.repeat) return;
        const Key k = keyFromSdlScancode(e.key.keysym.scancode);
        if (k != Key::Unknown) inject(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
        return;
    }
    case SDL_TEXTINPUT:
        // Typed text arrives as its own UTF-8 event, after the keyboard layout has been applied,
        // so it is independent of the scancode-based key events.
        inject(InputEvent::typed(e.text.text));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        inject(InputEvent::mouseMove(viewport_.toCanvas(pixels(e.motion.x, e.motion.y))));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        const auto b = mouseButtonFromSdl(e.button.button);
        if (!b) return;
        // Positions are converted on arrival, with the viewport's size at that moment, and not
        // when the queue is read.
        const Vec2 p = viewport_.toCanvas(pixels(e.button.x, e.button.y));
        inject(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(p, *b) : InputEvent::mouseUp(p, *b));
        return;
    }
    // The scaling gives window pixels first, as toCanvas expects: x 0.25 in a window 800 wide is
    // pixel 200.
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        // Finger positions are 0..1 across the window.
        const Vec2 p = viewport_.toCanvas({e.tfinger.x * static_cast<float>(viewport_.width),
                                           e.tfinger.y * static_cast<float>(viewport_.height)});
        const std::int64_t id = fingerKey(e.tfinger.touchId, e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
            inject(InputEvent::touchDown(id, p));
        else if (e.type == SDL_FINGERUP)
            inject(InputEvent::touchUp(id, p));
        else
            inject(InputEvent::touchMove(id, p));
        return;
    }
    case SDL_WINDOWEVENT:
        // Applied at once, so pointer events handled after this one use the new size. SDL may send
        // both events for one change; the second only stores the same size again. Focus loss is
        // queued instead, which keeps its place after the key and pointer events that came before
        // it.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            setWindowSize(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            inject(InputEvent::focusLost());
        return;
    case SDL_CONTROLLERDEVICEADDED: {
        // In the added event `which` is a device index, good only for opening. In the removed and
        // button events it is the instance id.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) {
            log::warning(std::string("a gamepad could not be opened: ") + SDL_GetError());
            return;
        }
        // The instance id is what later events carry, so both the map and the queued events use
        // it.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (!sdlPads_) sdlPads_ = std::make_shared<SdlPads>();
        if (sdlPads_->open.contains(id)) {
            SDL_GameControllerClose(c); // the same pad again: SDL counts opens
            return;
        }
        sdlPads_->open[id] = c;
        log::info(std::string("gamepad connected: ") +
                  (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
        inject(InputEvent::gamepadAdded(id));
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const SDL_JoystickID id = e.cdevice.which;
        if (sdlPads_) {
            // The pad may have no entry if opening it failed. The removal is queued either way.
            if (const auto it = sdlPads_->open.find(id); it != sdlPads_->open.end()) {
                SDL_GameControllerClose(it->second);
                sdlPads_->open.erase(it);
            }
        }
        inject(InputEvent::gamepadRemoved(id));
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto b = gamepadButtonFromSdl(e.cbutton.button);
        if (!b) return;
        inject(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::gamepadDown(e.cbutton.which, *b)
                                                  : InputEvent::gamepadUp(e.cbutton.which, *b));
        return;
    }
    default:
        return;
    }
}

} // namespace wb
