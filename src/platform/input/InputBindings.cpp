/*
 * Keeps the keys and pad buttons of each named action and lets the config file replace them. Both
 * config tables take the same path: applyTable() finds the action, namesOf() makes a list of the
 * value, and a parser passed in turns each name into a binding or a reason to refuse it. An entry
 * is taken whole or not at all. Actions and reserved keys must be in place before applyConfig(),
 * which checks entries against both.
 */
#include "platform/input/InputBindings.h"

#include "platform/config/ConfigFile.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace wb {

namespace {

/// The names of an entry: a string or an array of strings; nullopt otherwise.
std::optional<std::vector<std::string>> namesOf(const ConfigFile::Value& v) {
    using Type = ConfigFile::Value::Type;
    // A lone name becomes a list of one, so the caller handles a single form. An empty array comes
    // back as an empty list, not as nullopt: that is how [] unbinds an action.
    if (v.type == Type::String) return std::vector<std::string>{v.text};
    if (v.type != Type::Array) return std::nullopt;
    std::vector<std::string> names;
    for (const ConfigFile::Value& item : v.items) {
        // One item that is not a string refuses the whole array.
        if (item.type != Type::String) return std::nullopt;
        names.push_back(item.text);
    }
    return names;
}

// "0:A" gives pad 0 and button A; plain "A" leaves the pad at kAnyGamepad.
std::optional<GamepadBinding> gamepadBindingFrom(std::string_view name) {
    GamepadBinding b;
    if (const auto colon = name.find(':'); colon != std::string_view::npos) {
        const std::string_view pad = name.substr(0, colon);
        int n = -1;
        const auto r = std::from_chars(pad.data(), pad.data() + pad.size(), n);
        // The part before the colon must be a whole number from 0 up: ":A", "1x:A" and "-1:A" all
        // fail, so "any pad" can only be written by leaving the number out. There is no upper
        // limit here; a number beyond the last pad just never matches.
        if (pad.empty() || r.ec != std::errc() || r.ptr != pad.data() + pad.size() || n < 0)
            return std::nullopt;
        b.pad = n;
        name = name.substr(colon + 1);
    }
    const auto button = gamepadButtonFromName(name);
    if (!button) return std::nullopt;
    b.button = *button;
    return b;
}

void skipped(const ConfigFile& config, const ConfigFile::Entry& e, std::string_view why) {
    config.warn(e, "[" + e.table + "] " + e.key + " = " + e.value.toString() + " is skipped (" +
                       std::string(why) + "); the built-in binding stays");
}

void unknownAction(const ConfigFile& config, const ConfigFile::Entry& e) {
    config.warn(e, "[" + e.table + "] " + e.key + " is skipped: there is no such action");
}

/// One table of the config file: each entry names an action and a name or a list of names; `parse` turns a
/// name into a binding or says what is wrong with it. A bad entry is logged and its action keeps what it
/// had; a good one replaces that with its bindings, each once.
template <class Binding, class Parse>
void applyTable(const ConfigFile& config, std::string_view table, std::string_view expected,
                std::map<std::string, ActionBinding, std::less<>>& actions,
                std::vector<Binding> ActionBinding::*field, Parse parse) {
    for (const ConfigFile::Entry* e : config.table(table)) {
        const auto it = actions.find(e->key);
        if (it == actions.end()) {
            unknownAction(config, *e);
            continue;
        }
        // nullopt means the value has the wrong shape, and `expected` tells the player which shape
        // is wanted.
        const auto names = namesOf(e->value);
        if (!names) {
            skipped(config, *e, expected);
            continue;
        }
        // Collected apart from the action, so a bad third name cannot leave the first two half
        // applied.
        std::vector<Binding> bindings;
        std::string problem;
        for (const std::string& name : *names) {
            const std::optional<Binding> b = parse(name, problem);
            // A parser that returns nullopt must also fill `problem`: the test after the loop
            // looks at that text alone.
            if (!b) break;
            // Compares whole bindings: "A" twice is kept once, but "A" and "0:A" differ in their
            // pad and both stay.
            if (std::find(bindings.begin(), bindings.end(), *b) == bindings.end()) bindings.push_back(*b);
        }
        if (!problem.empty()) {
            skipped(config, *e, problem);
            continue;
        }
        // Replaces rather than adds, and only this field: a [gamepad] entry leaves the action's
        // keys alone.
        it->second.*field = std::move(bindings);
    }
}

} // namespace

// Replaces both keys and pad buttons of an action already there, so a call after applyConfig()
// would undo the player's overrides. Reserved keys are not checked here, only in the config file.
void InputBindings::set(std::string action, ActionBinding binding) {
    actions_[std::move(action)] = std::move(binding);
}

const ActionBinding* InputBindings::find(std::string_view action) const {
    const auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

void InputBindings::reserve(Key key) {
    // The test keeps doubles and the two back keys out of the list.
    if (!isReserved(key)) reserved_.push_back(key);
}

bool InputBindings::isReserved(Key key) const {
    return key == Key::Escape || key == Key::Back ||
           std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end();
}

std::string InputBindings::keyName(std::string_view action) const {
    const ActionBinding* b = find(action);
    // An action bound to pad buttons only has no key to show. Otherwise the order in the config
    // file decides: the first name listed becomes the hint.
    if (!b || b->keys.empty()) return {};
    return std::string(keyDisplayName(b->keys.front()));
}

void InputBindings::applyConfig(const ConfigFile& config) {
    applyKeys(config);
    applyGamepad(config);
}

void InputBindings::applyKeys(const ConfigFile& config) {
    applyTable(config, kKeysTable, "expected a key name or a list of them", actions_, &ActionBinding::keys,
               [this](const std::string& name, std::string& problem) -> std::optional<Key> {
                   // An unknown name is ruled out first, since the reserved check needs a key to
                   // look at.
                   const auto key = keyFromName(name);
                   if (!key)
                       problem = "unknown key \"" + name + "\"";
                   else if (isReserved(*key))
                       problem = "the game keeps " + std::string(wb::keyName(*key)) + " for itself";
                   return problem.empty() ? key : std::nullopt;
               });
}

void InputBindings::applyGamepad(const ConfigFile& config) {
    applyTable(config, kGamepadTable, "expected a gamepad button name or a list of them", actions_,
               &ActionBinding::gamepad,
               [](const std::string& name, std::string& problem) -> std::optional<GamepadBinding> {
                   // Back is refused with or without a pad number, because Input::backPressed()
                   // listens to it on every connected pad.
                   const auto b = gamepadBindingFrom(name);
                   if (!b)
                       problem = "unknown gamepad button \"" + name + "\"";
                   else if (b->button == GamepadButton::Back)
                       problem = "a gamepad's Back button is the back key";
                   return problem.empty() ? b : std::nullopt;
               });
}

} // namespace wb
