#pragma once
// Input as the game reads it: what the keyboard, the mouse, the fingers and the gamepads did, read once at
// the start of each frame (the frame's input phase, see Scene.h), so every component sees the same
// picture all frame long. "Down" and "up" mean "went down / came up this frame"; "held" is the state now.
// Mouse and touch positions are in canvas units (1280×720, origin at the centre, y up).
//
// The on-screen buttons need no code here: the input system presses, releases and clicks the UI's buttons
// itself, by pointer and by their shortcuts (ui::Button::shortcut). This is for what is not a button: the
// back key, the few keys the game reads itself, a look at the bindings for key hints.
//
// Game code includes this header only: no SDL types, no InputSystem.
// Depends on platform/scene (Math, Scene) and the input's Key and InputBindings.

#include "platform/input/InputBindings.h"
#include "platform/input/Key.h"
#include "platform/scene/Math.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Scene;

struct Touch {
    std::int64_t id = 0; // stays the same while the finger is down
    Vec2 position{0};    // canvas units
    bool began = false;  // went down this frame
    bool ended = false;  // came up this frame (it is gone next frame)
};

class Input {
public:
    static constexpr int kMaxGamepads = 8;

    /// The input of a scene, or an input where nothing is ever pressed when the scene has no input
    /// system (some tools and tests).
    static const Input& of(const Scene& scene);

    bool keyDown(Key key) const { return at(keyDown_, key); }
    bool key(Key key) const { return at(keyHeld_, key); }
    bool keyUp(Key key) const { return at(keyUp_, key); }

    Vec2 mousePosition() const { return mouse_; }
    bool mouseButtonDown(MouseButton b) const { return mouseDown_[index(b)]; }
    bool mouseButton(MouseButton b) const { return mouseHeld_[index(b)]; }
    bool mouseButtonUp(MouseButton b) const { return mouseUp_[index(b)]; }

    /// The fingers down now, and those that came up this frame (ended).
    const std::vector<Touch>& touches() const { return touches_; }

    /// Pads are numbered 0, 1, … in the order they were connected; a pad that leaves frees its number.
    bool gamepadConnected(int pad) const;
    int gamepadCount() const;
    /// kAnyGamepad asks every connected pad.
    bool gamepadButtonDown(GamepadButton b, int pad = kAnyGamepad) const;
    bool gamepadButton(GamepadButton b, int pad = kAnyGamepad) const;
    bool gamepadButtonUp(GamepadButton b, int pad = kAnyGamepad) const;

    /// An action of the bindings: held while any of its keys or pad buttons is held.
    bool actionDown(std::string_view action) const { return actionDown_.contains(action); }
    bool action(std::string_view action) const { return actionHeld_.contains(action); }
    bool actionUp(std::string_view action) const { return actionUp_.contains(action); }
    const InputBindings& bindings() const { return bindings_; }

    /// What was typed this frame (UTF-8): letters as the keyboard layout makes them, for text fields.
    /// Backspace and Enter come as keys.
    const std::string& typedText() const { return typed_; }

    /// The back key went down this frame: Escape, a phone's back button or a gamepad's Back.
    bool backPressed() const;

private:
    friend class InputSystem;
    using KeyBits = std::bitset<kKeyCount>;
    using PadBits = std::bitset<kGamepadButtonCount>;
    struct Pad {
        bool connected = false;
        PadBits held, down, up;
    };

    static bool at(const KeyBits& bits, Key key) { return bits[static_cast<std::size_t>(key)]; }
    static std::size_t index(MouseButton b) { return static_cast<std::size_t>(b); }
    template <class Bits> bool anyPad(int pad, GamepadButton b, Bits Pad::*bits) const;

    KeyBits keyHeld_, keyDown_, keyUp_;
    std::string typed_;
    Vec2 mouse_{0};
    std::bitset<kMouseButtonCount> mouseHeld_, mouseDown_, mouseUp_;
    std::vector<Touch> touches_;
    std::array<Pad, kMaxGamepads> pads_{};
    std::set<std::string, std::less<>> actionHeld_, actionDown_, actionUp_;
    InputBindings bindings_;
};

} // namespace wb
