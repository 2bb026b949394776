/*
 * Translates keys and gamepad buttons to and from text by searching constant tables. The
 * enum-to-text functions match on the enum value and return an empty view when there is no entry.
 * The text-to-enum functions compare names without regard to case and return nullopt when nothing
 * matches. A key's config name and its on-screen name are separate columns, and only the config
 * name is read back. Returned views point at string literals, so they stay valid for the whole
 * run.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace wb {

namespace {

// One row of kKeys. The name column is what keyFromName matches, while display is only handed out:
// "PgUp" is shown for PageUp but is not accepted as a name. Row order does not matter, because
// lookups compare the key itself and not its index.
struct KeyEntry {
    Key key;
    std::string_view name;
    std::string_view display;
};

// clang-format off
constexpr std::array kKeys{
    KeyEntry{Key::A, "A", "A"}, KeyEntry{Key::B, "B", "B"}, KeyEntry{Key::C, "C", "C"},
    KeyEntry{Key::D, "D", "D"}, KeyEntry{Key::E, "E", "E"}, KeyEntry{Key::F, "F", "F"},
    KeyEntry{Key::G, "G", "G"}, KeyEntry{Key::H, "H", "H"}, KeyEntry{Key::I, "I", "I"},
    KeyEntry{Key::J, "J", "J"}, KeyEntry{Key::K, "K", "K"}, KeyEntry{Key::L, "L", "L"},
    KeyEntry{Key::M, "M", "M"}, KeyEntry{Key::N, "N", "N"}, KeyEntry{Key::O, "O", "O"},
    KeyEntry{Key::P, "P", "P"}, KeyEntry{Key::Q, "Q", "Q"}, KeyEntry{Key::R, "R", "R"},
    KeyEntry{Key::S, "S", "S"}, KeyEntry{Key::T, "T", "T"}, KeyEntry{Key::U, "U", "U"},
    KeyEntry{Key::V, "V", "V"}, KeyEntry{Key::W, "W", "W"}, KeyEntry{Key::X, "X", "X"},
    KeyEntry{Key::Y, "Y", "Y"}, KeyEntry{Key::Z, "Z", "Z"},
    KeyEntry{Key::Num0, "0", "0"}, KeyEntry{Key::Num1, "1", "1"}, KeyEntry{Key::Num2, "2", "2"},
    KeyEntry{Key::Num3, "3", "3"}, KeyEntry{Key::Num4, "4", "4"}, KeyEntry{Key::Num5, "5", "5"},
    KeyEntry{Key::Num6, "6", "6"}, KeyEntry{Key::Num7, "7", "7"}, KeyEntry{Key::Num8, "8", "8"},
    KeyEntry{Key::Num9, "9", "9"},
    KeyEntry{Key::Escape, "Escape", "Esc"}, KeyEntry{Key::Return, "Return", "Enter"},
    KeyEntry{Key::Space, "Space", "Space"}, KeyEntry{Key::Backspace, "Backspace", "Backspace"},
    KeyEntry{Key::Tab, "Tab", "Tab"},
    KeyEntry{Key::LeftShift, "LeftShift", "L-Shift"}, KeyEntry{Key::RightShift, "RightShift", "R-Shift"},
    KeyEntry{Key::LeftCtrl, "LeftCtrl", "L-Ctrl"}, KeyEntry{Key::RightCtrl, "RightCtrl", "R-Ctrl"},
    KeyEntry{Key::LeftAlt, "LeftAlt", "L-Alt"}, KeyEntry{Key::RightAlt, "RightAlt", "R-Alt"},
    KeyEntry{Key::Up, "Up", "Up"}, KeyEntry{Key::Down, "Down", "Down"},
    KeyEntry{Key::Left, "Left", "Left"}, KeyEntry{Key::Right, "Right", "Right"},
    KeyEntry{Key::Insert, "Insert", "Ins"}, KeyEntry{Key::Delete, "Delete", "Del"},
    KeyEntry{Key::Home, "Home", "Home"}, KeyEntry{Key::End, "End", "End"},
    KeyEntry{Key::PageUp, "PageUp", "PgUp"}, KeyEntry{Key::PageDown, "PageDown", "PgDn"},
    KeyEntry{Key::Minus, "Minus", "-"}, KeyEntry{Key::Equals, "Equals", "="},
    KeyEntry{Key::LeftBracket, "LeftBracket", "["}, KeyEntry{Key::RightBracket, "RightBracket", "]"},
    KeyEntry{Key::Backslash, "Backslash", "\\"}, KeyEntry{Key::Semicolon, "Semicolon", ";"},
    KeyEntry{Key::Apostrophe, "Apostrophe", "'"}, KeyEntry{Key::Grave, "Grave", "`"},
    KeyEntry{Key::Comma, "Comma", ","}, KeyEntry{Key::Period, "Period", "."},
    KeyEntry{Key::Slash, "Slash", "/"},
    KeyEntry{Key::F1, "F1", "F1"}, KeyEntry{Key::F2, "F2", "F2"}, KeyEntry{Key::F3, "F3", "F3"},
    KeyEntry{Key::F4, "F4", "F4"}, KeyEntry{Key::F5, "F5", "F5"}, KeyEntry{Key::F6, "F6", "F6"},
    KeyEntry{Key::F7, "F7", "F7"}, KeyEntry{Key::F8, "F8", "F8"}, KeyEntry{Key::F9, "F9", "F9"},
    KeyEntry{Key::F10, "F10", "F10"}, KeyEntry{Key::F11, "F11", "F11"}, KeyEntry{Key::F12, "F12", "F12"},
    KeyEntry{Key::Keypad0, "Keypad0", "Num 0"}, KeyEntry{Key::Keypad1, "Keypad1", "Num 1"},
    KeyEntry{Key::Keypad2, "Keypad2", "Num 2"}, KeyEntry{Key::Keypad3, "Keypad3", "Num 3"},
    KeyEntry{Key::Keypad4, "Keypad4", "Num 4"}, KeyEntry{Key::Keypad5, "Keypad5", "Num 5"},
    KeyEntry{Key::Keypad6, "Keypad6", "Num 6"}, KeyEntry{Key::Keypad7, "Keypad7", "Num 7"},
    KeyEntry{Key::Keypad8, "Keypad8", "Num 8"}, KeyEntry{Key::Keypad9, "Keypad9", "Num 9"},
    KeyEntry{Key::KeypadEnter, "KeypadEnter", "Num Enter"},
    KeyEntry{Key::Back, "Back", "Back"},
};
// clang-format on
static_assert(kKeys.size() == kKeyCount - 1, "every key but Unknown has a name");

// Another accepted spelling of a key. Aliases are read but never written: "Enter" gives
// Key::Return, whose keyName is still "Return".
struct Alias {
    std::string_view name;
    Key key;
};
// Kept apart from kKeys so that the size check there still means one row per key, and so that each
// key has a single name to give back.
constexpr std::array kKeyAliases{
    Alias{"Enter", Key::Return},
    Alias{"Esc", Key::Escape},
    Alias{"LShift", Key::LeftShift},
    Alias{"RShift", Key::RightShift},
    Alias{"LCtrl", Key::LeftCtrl},
    Alias{"RCtrl", Key::RightCtrl},
    Alias{"LAlt", Key::LeftAlt},
    Alias{"RAlt", Key::RightAlt},
    Alias{"UpArrow", Key::Up},
    Alias{"DownArrow", Key::Down},
    Alias{"LeftArrow", Key::Left},
    Alias{"RightArrow", Key::Right},
    Alias{"KeypadReturn", Key::KeypadEnter},
};

// The text of one gamepad button. There is no display column here, unlike KeyEntry.
struct PadEntry {
    GamepadButton button;
    std::string_view name;
};
constexpr std::array kPadButtons{
    PadEntry{GamepadButton::A, "A"},
    PadEntry{GamepadButton::B, "B"},
    PadEntry{GamepadButton::X, "X"},
    PadEntry{GamepadButton::Y, "Y"},
    PadEntry{GamepadButton::Back, "Back"},
    PadEntry{GamepadButton::Guide, "Guide"},
    PadEntry{GamepadButton::Start, "Start"},
    PadEntry{GamepadButton::LeftStick, "LeftStick"},
    PadEntry{GamepadButton::RightStick, "RightStick"},
    PadEntry{GamepadButton::LeftShoulder, "LeftShoulder"},
    PadEntry{GamepadButton::RightShoulder, "RightShoulder"},
    PadEntry{GamepadButton::DpadUp, "DpadUp"},
    PadEntry{GamepadButton::DpadDown, "DpadDown"},
    PadEntry{GamepadButton::DpadLeft, "DpadLeft"},
    PadEntry{GamepadButton::DpadRight, "DpadRight"},
};
// GamepadButton has no Unknown value, so the sizes must match exactly, without the minus one used
// for kKeys. Only the count is compared, so a new button needs a row of its own.
static_assert(kPadButtons.size() == kGamepadButtonCount);

// Compares whole names without regard to case: "lshift" equals "LShift", but "Back" does not equal
// "Backspace".
bool sameName(std::string_view a, std::string_view b) {
    // The loop indexes b by a's length, so unequal lengths must be turned away first.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Linear search for a key's row. Unknown and Count have no row and give nullptr, which the two
// callers turn into an empty view. A pointer that is found refers to static storage and does not
// expire.
const KeyEntry* entryOf(Key key) {
    for (const KeyEntry& e : kKeys)
        if (e.key == key) return &e;
    return nullptr;
}

} // namespace

std::string_view keyName(Key key) {
    const KeyEntry* e = entryOf(key);
    return e ? e->name : std::string_view{};
}

std::string_view keyDisplayName(Key key) {
    const KeyEntry* e = entryOf(key);
    return e ? e->display : std::string_view{};
}

// Tries the config names first and then the aliases, so a config name wins if an alias is ever
// spelled the same. For example "esc" misses "Escape" on length and is then found as an alias. The
// digit keys are named "0" to "9", so "Num0" gives nullopt, as does an empty string.
std::optional<Key> keyFromName(std::string_view name) {
    for (const KeyEntry& e : kKeys)
        if (sameName(e.name, name)) return e.key;
    for (const Alias& a : kKeyAliases)
        if (sameName(a.name, name)) return a.key;
    return std::nullopt;
}

std::string_view gamepadButtonName(GamepadButton button) {
    for (const PadEntry& e : kPadButtons)
        if (e.button == button) return e.name;
    return {};
}

// Searches only the pad table, so "A" here is the face button, while keyFromName gives the
// keyboard's A.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    for (const PadEntry& e : kPadButtons)
        if (sameName(e.name, name)) return e.button;
    // The one alias for pads, too few to need a table. It reads as Back, and gamepadButtonName
    // gives "Back" in return.
    if (sameName(name, "Select")) return GamepadButton::Back;
    return std::nullopt;
}

} // namespace wb
