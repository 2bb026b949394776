#pragma once
// The keys and gamepad buttons the game can name, by their place on a US keyboard and a standard gamepad
// (the keyboard's layout does not move them), with the names that the config file and the key hints use.
// No SDL types here: the SDL side maps its codes onto these.

#include <cstdint>
#include <optional>
#include <string_view>

namespace wb {

// clang-format off
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Return, Space, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    Insert, Delete, Home, End, PageUp, PageDown,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma, Period, Slash,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadEnter,
    Back, // a phone's or remote's system back button
    Count
};
// clang-format on
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y, // the face buttons by their place: A bottom, B right, X left, Y top
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

enum class MouseButton : std::uint8_t { Left, Middle, Right, Count };
inline constexpr std::size_t kMouseButtonCount = static_cast<std::size_t>(MouseButton::Count);

/// The config file's name of a key ("A", "LeftShift", "Return", "F5"); "" for Unknown.
std::string_view keyName(Key key);
/// What a key hint shows on screen: short and readable ("A", "Shift", "Enter", "←").
std::string_view keyDisplayName(Key key);
/// A key from its config name, any case; a few common other spellings are taken too ("Enter",
/// "LShift", "RightArrow", "Esc"). nullopt for names we do not know.
std::optional<Key> keyFromName(std::string_view name);

std::string_view gamepadButtonName(GamepadButton button);
/// A gamepad button from its name, any case ("A", "LeftShoulder", "DpadLeft", "Select" for Back).
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);

} // namespace wb
