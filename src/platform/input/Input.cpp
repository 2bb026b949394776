/*
 * Answers the game's questions about pads and the back key from the state that InputSystem fills
 * in. Questions about a pad's buttons go through anyPad(), which picks the pads to look at, while
 * the caller picks which set of bits is read.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"

namespace wb {

const Input& Input::of(const Scene& scene) {
    // Shared by all scenes without an input system; being static, it outlives the call, so a
    // reference to it can be returned.
    static const Input nothing;
    const auto* system = scene.system<InputSystem>();
    return system ? system->state() : nothing;
}

template <class Bits> bool Input::anyPad(int pad, GamepadButton b, Bits Pad::*bits) const {
    const auto i = static_cast<std::size_t>(b);
    // A number outside 0..7 answers false before the array is indexed, so a binding to pad 9 is
    // harmless and never held.
    if (pad != kAnyGamepad)
        return pad >= 0 && pad < kMaxGamepads && pads_[static_cast<std::size_t>(pad)].connected &&
               (pads_[static_cast<std::size_t>(pad)].*bits)[i];
    for (const Pad& p : pads_)
        if (p.connected && (p.*bits)[i]) return true;
    return false;
}

// kAnyGamepad is no pad number here and gives false; gamepadCount() tells whether there is one at
// all.
bool Input::gamepadConnected(int pad) const {
    return pad >= 0 && pad < kMaxGamepads && pads_[static_cast<std::size_t>(pad)].connected;
}

int Input::gamepadCount() const {
    int n = 0;
    for (const Pad& p : pads_)
        n += p.connected ? 1 : 0;
    return n;
}

bool Input::gamepadButtonDown(GamepadButton b, int pad) const {
    return anyPad(pad, b, &Pad::down);
}

bool Input::gamepadButton(GamepadButton b, int pad) const {
    return anyPad(pad, b, &Pad::held);
}

bool Input::gamepadButtonUp(GamepadButton b, int pad) const {
    return anyPad(pad, b, &Pad::up);
}

// Reads only what went down this frame, so holding the key does not go back again and again.
bool Input::backPressed() const {
    return keyDown(Key::Escape) || keyDown(Key::Back) || gamepadButtonDown(GamepadButton::Back);
}

} // namespace wb
