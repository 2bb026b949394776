#pragma once
// Named input actions ("blue", "red_keeper", …) and the keys and gamepad buttons bound to each. The game
// gives every action its built-in keys; the config file's [keys] and [gamepad] tables override them one
// action at a time:
//
//   [keys]
//   blue = ["A", "LeftShift"]   # any of these holds the action; [] binds no key
//   red = "L"                   # one name alone is fine too
//   [gamepad]
//   blue = ["0:A", "LeftShoulder"]   # "N:" picks the N-th pad connected (from 0); without it, any pad
//
// An entry that names an unknown action, an unknown key or button, a key the game keeps for itself
// (reserved) or is not a name or a list of names is logged and skipped, and the action keeps its keys.
// No SDL types here.

#include "platform/input/Key.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class ConfigFile;

inline constexpr int kAnyGamepad = -1;

struct GamepadBinding {
    int pad = kAnyGamepad; // the pad's number in connection order (0 first), or kAnyGamepad
    GamepadButton button = GamepadButton::A;
    friend bool operator==(const GamepadBinding&, const GamepadBinding&) = default;
};

struct ActionBinding {
    std::vector<Key> keys;
    std::vector<GamepadBinding> gamepad;
};

class InputBindings {
public:
    static constexpr std::string_view kKeysTable = "keys";
    static constexpr std::string_view kGamepadTable = "gamepad";

    void set(std::string action, ActionBinding binding);
    const ActionBinding* find(std::string_view action) const;
    const std::map<std::string, ActionBinding, std::less<>>& actions() const { return actions_; }

    /// Keys that no action may take from the config file: the game reads them itself. Escape always is.
    void reserve(Key key);
    bool isReserved(Key key) const;

    /// What a key hint shows for the action: its first key's display name, or "" without keys.
    std::string keyName(std::string_view action) const;

    /// Overrides from the config file's [keys] and [gamepad] tables; bad entries are logged and skipped.
    void applyConfig(const ConfigFile& config);

private:
    void applyKeys(const ConfigFile& config);
    void applyGamepad(const ConfigFile& config);

    std::map<std::string, ActionBinding, std::less<>> actions_;
    std::vector<Key> reserved_; // besides the back keys, which are always the game's
};

} // namespace wb
