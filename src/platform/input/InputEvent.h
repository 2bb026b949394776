#pragma once
// One thing that happened on a device, as the input system queues it until the frame's input phase. The
// SDL side makes these from SDL events; tests make them directly (InputSystem::inject) to play a finger,
// a key or a pad without any window. Positions are already in canvas units.

#include "platform/input/Key.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>

namespace wb {

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        GamepadAdded,
        GamepadRemoved,
        GamepadDown,
        GamepadUp,
        FocusLost, // the window lost the keyboard: everything held is let go
        Text,      // characters typed (UTF-8, as the keyboard layout and input method make them)
    };

    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    MouseButton mouseButton = MouseButton::Left;
    GamepadButton gamepadButton = GamepadButton::A;
    int device = 0;          // a gamepad's id while it is connected (not its number in Input)
    std::int64_t finger = 0; // a touch's id while the finger is down
    Vec2 position{0};        // canvas units
    std::string text{};      // Text: what was typed

    static InputEvent typed(std::string t) { return {.type = Type::Text, .text = std::move(t)}; }
    static InputEvent keyDown(Key k) { return {.type = Type::KeyDown, .key = k}; }
    static InputEvent keyUp(Key k) { return {.type = Type::KeyUp, .key = k}; }
    static InputEvent mouseMove(Vec2 p) { return {.type = Type::MouseMove, .position = p}; }
    static InputEvent mouseDown(Vec2 p, MouseButton b = MouseButton::Left) {
        return {.type = Type::MouseDown, .mouseButton = b, .position = p};
    }
    static InputEvent mouseUp(Vec2 p, MouseButton b = MouseButton::Left) {
        return {.type = Type::MouseUp, .mouseButton = b, .position = p};
    }
    static InputEvent touchDown(std::int64_t id, Vec2 p) {
        return {.type = Type::TouchDown, .finger = id, .position = p};
    }
    static InputEvent touchMove(std::int64_t id, Vec2 p) {
        return {.type = Type::TouchMove, .finger = id, .position = p};
    }
    static InputEvent touchUp(std::int64_t id, Vec2 p) {
        return {.type = Type::TouchUp, .finger = id, .position = p};
    }
    static InputEvent gamepadAdded(int device) { return {.type = Type::GamepadAdded, .device = device}; }
    static InputEvent gamepadRemoved(int device) { return {.type = Type::GamepadRemoved, .device = device}; }
    static InputEvent gamepadDown(int device, GamepadButton b) {
        return {.type = Type::GamepadDown, .gamepadButton = b, .device = device};
    }
    static InputEvent gamepadUp(int device, GamepadButton b) {
        return {.type = Type::GamepadUp, .gamepadButton = b, .device = device};
    }
    static InputEvent focusLost() { return {.type = Type::FocusLost}; }
};

} // namespace wb
