/*
 * Turns queued device events into the state that Input shows for a frame, and works the UI's
 * buttons and toggles from the same events. input() clears the last frame's ups and downs, then
 * applies the events in order. Key and pad changes lead to updateActions(), which presses or
 * releases the buttons with an action's shortcut; the left mouse button and the fingers go through
 * pointerDown() and pointerUp(). pointers_ and actionButtons_ hold the pressed widgets in between,
 * so objectDestroyed() must drop those of an object that goes away.
 */
#include "platform/input/InputSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace wb {

InputSystem::~InputSystem() = default;

void InputSystem::setBindings(InputBindings bindings) {
    // Buttons pressed under the old bindings are let go first, as the new ones may no longer lead
    // to them. A key still held makes its new action go down at the next key or pad change.
    for (const std::string& action : state_.actionHeld_)
        actionReleased(action);
    state_.actionHeld_.clear();
    state_.bindings_ = std::move(bindings);
}

void InputSystem::input(Scene& scene) {
    beginFrame();
    // An event's handlers may queue more (a test's button that injects): those wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const InputEvent& e : events)
        apply(scene, e);
}

// Lets go of what is held, so that no button stays pressed meanwhile; from then on actionPressed()
// leaves the buttons alone, though actions are still tracked in the state.
void InputSystem::suspend(Scene& scene) {
    releaseEverything(scene);
    suspended_ = true;
}

// Clears what lasts one frame only; held keys, buttons and actions carry over. It must run before
// the frame's events, which set these bits anew.
void InputSystem::beginFrame() {
    state_.keyDown_.reset();
    state_.keyUp_.reset();
    state_.typed_.clear();
    state_.mouseDown_.reset();
    state_.mouseUp_.reset();
    // A finger that came up stayed in the list for one frame so that the game could see it end.
    std::erase_if(state_.touches_, [](const Touch& t) { return t.ended; });
    for (Touch& t : state_.touches_)
        t.began = false;
    for (Input::Pad& p : state_.pads_) {
        p.down.reset();
        p.up.reset();
    }
    state_.actionDown_.clear();
    state_.actionUp_.clear();
}

void InputSystem::apply(Scene& scene, const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown:
        return key(scene, e.key, true);
    case T::KeyUp:
        return key(scene, e.key, false);
    case T::MouseMove:
        state_.mouse_ = e.position;
        return;
    case T::MouseDown:
        return mouse(scene, e, true);
    case T::MouseUp:
        return mouse(scene, e, false);
    case T::TouchDown:
        return touch(scene, e, true);
    case T::TouchUp:
        return touch(scene, e, false);
    case T::TouchMove:
        // Skips a finger that has ended, whose id may already belong to a new touch in the same
        // list.
        for (Touch& t : state_.touches_)
            if (t.id == e.finger && !t.ended) t.position = e.position;
        return;
    case T::GamepadAdded:
        return gamepadAdded(e.device);
    case T::GamepadRemoved:
        return gamepadRemoved(scene, e.device);
    case T::GamepadDown:
        return gamepad(scene, e.device, e.gamepadButton, true);
    case T::GamepadUp:
        return gamepad(scene, e.device, e.gamepadButton, false);
    case T::FocusLost:
        return releaseEverything(scene);
    case T::Text:
        state_.typed_ += e.text;
        return;
    }
}

void InputSystem::key(Scene& scene, Key k, bool down) {
    const auto i = static_cast<std::size_t>(k);
    // A key reported down again while held, as keyboards do when repeating, is no new press; a key
    // that comes up after releaseEverything() let it go is ignored too.
    if (k == Key::Unknown || k == Key::Count || state_.keyHeld_[i] == down) return;
    state_.keyHeld_[i] = down;
    (down ? state_.keyDown_ : state_.keyUp_)[i] = true;
    // Runs after each change, not once a frame, so a key that goes down and up within one frame
    // still presses and releases its action.
    updateActions(scene);
}

void InputSystem::mouse(Scene& scene, const InputEvent& e, bool down) {
    state_.mouse_ = e.position;
    const auto i = static_cast<std::size_t>(e.mouseButton);
    if (e.mouseButton == MouseButton::Count || state_.mouseHeld_[i] == down) return;
    state_.mouseHeld_[i] = down;
    (down ? state_.mouseDown_ : state_.mouseUp_)[i] = true;
    if (e.mouseButton != MouseButton::Left) return; // only the main button works the UI
    // The mouse is {false, 0} and a finger {true, id}, so finger 0 and the mouse never share an
    // entry in pointers_.
    if (down)
        pointerDown(scene, {false, 0}, e.position);
    else
        pointerUp(scene, {false, 0}, e.position);
}

void InputSystem::touch(Scene& scene, const InputEvent& e, bool down) {
    // An ended touch keeps its id until the next frame, so only one that is still down counts as
    // this finger.
    const auto live = std::find_if(state_.touches_.begin(), state_.touches_.end(),
                                   [&](const Touch& t) { return t.id == e.finger && !t.ended; });
    if (down) {
        // A finger that went down twice without coming up (a lost event): the first comes up here.
        if (live != state_.touches_.end()) touch(scene, InputEvent::touchUp(e.finger, live->position), false);
        state_.touches_.push_back({e.finger, e.position, true, false});
        pointerDown(scene, {true, e.finger}, e.position);
        return;
    }
    // A finger that was never seen going down, or was already let go by releaseEverything(), has
    // nothing to end.
    if (live == state_.touches_.end()) return;
    live->position = e.position;
    live->ended = true;
    pointerUp(scene, {true, e.finger}, e.position);
}

void InputSystem::pointerDown(Scene& scene, PointerId id, Vec2 position) {
    Pressed pressed;
    ui::Widget* target = ui::pressTarget(ui::hitTest(scene, position));
    if (auto* b = dynamic_cast<ui::Button*>(target); b && b->press()) pressed.button = b;
    if (auto* t = dynamic_cast<ui::Toggle*>(target); t && t->isInteractableInHierarchy()) pressed.toggle = t;
    // Nothing is stored for a press beside the widgets or on one that refuses it, so the matching
    // pointerUp() does nothing.
    if (pressed.button || pressed.toggle) pointers_[id] = pressed;
}

void InputSystem::pointerUp(Scene& scene, PointerId id, Vec2 position) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const Pressed pressed = it->second;
    pointers_.erase(it);
    // Looked up before the release runs: its handlers may move or hide the button.
    ui::Widget* under = ui::pressTarget(ui::hitTest(scene, position));
    if (pressed.button) {
        pressed.button->release();
        // The release comes in any case, the click only if the pointer is still over the same
        // widget: sliding off before letting go cancels it.
        if (under == pressed.button) pressed.button->click();
    }
    if (pressed.toggle && under == pressed.toggle) pressed.toggle->click();
}

void InputSystem::gamepadAdded(int device) {
    if (padNumbers_.contains(device)) return;
    // Takes the lowest free number: with pads 0 and 1 connected, when 0 leaves, the next to arrive
    // becomes 0 and 1 keeps its number. With all numbers taken the device gets none.
    for (int n = 0; n < Input::kMaxGamepads; ++n) {
        Input::Pad& pad = state_.pads_[static_cast<std::size_t>(n)];
        if (pad.connected) continue;
        // Wipes the bits that the number's previous pad left behind.
        pad = Input::Pad{};
        pad.connected = true;
        padNumbers_[device] = n;
        return;
    }
}

void InputSystem::gamepadRemoved(Scene& scene, int device) {
    const int n = padNumber(device);
    if (n < 0) return;
    Input::Pad& pad = state_.pads_[static_cast<std::size_t>(n)];
    pad.up |= pad.held;
    pad.held.reset();
    // Must come before updateActions(): a pad that is not connected holds nothing, so actions held
    // by it alone come up now.
    pad.connected = false;
    padNumbers_.erase(device);
    updateActions(scene);
}

void InputSystem::gamepad(Scene& scene, int device, GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    if (padNumber(device) < 0) gamepadAdded(device); // a pad whose arrival we missed
    const int n = padNumber(device);
    // All numbers are taken. The device is tried again at its next button event, so it gets in
    // once a number is free.
    if (n < 0) return;
    Input::Pad& pad = state_.pads_[static_cast<std::size_t>(n)];
    const auto i = static_cast<std::size_t>(button);
    if (pad.held[i] == down) return;
    pad.held[i] = down;
    (down ? pad.down : pad.up)[i] = true;
    updateActions(scene);
}

int InputSystem::padNumber(int device) const {
    const auto it = padNumbers_.find(device);
    return it == padNumbers_.end() ? -1 : it->second;
}

bool InputSystem::actionHeldNow(const ActionBinding& binding) const {
    for (Key k : binding.keys)
        if (state_.key(k)) return true;
    // A binding without a number has kAnyGamepad here, which asks every connected pad.
    for (const GamepadBinding& g : binding.gamepad)
        if (state_.gamepadButton(g.button, g.pad)) return true;
    return false;
}

void InputSystem::updateActions(Scene& scene) {
    for (const auto& [action, binding] : state_.bindings_.actions()) {
        const bool now = actionHeldNow(binding);
        // Only a change counts. With A and LeftShift both bound, pressing the second or letting go
        // of the first changes nothing; the action comes up with the last of them.
        if (now == state_.actionHeld_.contains(action)) continue;
        if (now) {
            state_.actionHeld_.insert(action);
            state_.actionDown_.insert(action);
            actionPressed(scene, action);
        } else {
            state_.actionHeld_.erase(action);
            state_.actionUp_.insert(action);
            actionReleased(action);
        }
    }
}

void InputSystem::actionPressed(Scene& scene, const std::string& action) {
    if (suspended_) return; // the game's buttons are under what holds the screen
    std::vector<ui::Button*>& pressed = actionButtons_[action];
    for (ui::Widget* w : ui::widgetsInDrawOrder(scene)) {
        // Every visible button with this shortcut that accepts the press is remembered, so exactly
        // those are released later, even if shortcuts or visibility change meanwhile.
        auto* b = dynamic_cast<ui::Button*>(w);
        // Only a button on show: hidden layouts stay active, faded out, with the same shortcuts.
        if (b && b->shortcut == action && b->isVisible() && b->press()) pressed.push_back(b);
    }
}

void InputSystem::actionReleased(const std::string& action) {
    const auto it = actionButtons_.find(action);
    // No entry means that the action went down while suspended, so there is no button to let go.
    if (it == actionButtons_.end()) return;
    const std::vector<ui::Button*> pressed = std::move(it->second);
    actionButtons_.erase(it);
    for (ui::Button* b : pressed) {
        b->release();
        // Unlike pointerUp(), this clicks without a hit test: a key has no position that could
        // slide off the button.
        b->click();
    }
}

void InputSystem::releaseEverything(Scene& scene) {
    // What is held is copied to the "up" bits before it is cleared; the other way round, no
    // release would be seen.
    state_.keyUp_ |= state_.keyHeld_;
    state_.keyHeld_.reset();
    state_.mouseUp_ |= state_.mouseHeld_;
    const bool mouseHeld = state_.mouseHeld_[static_cast<std::size_t>(MouseButton::Left)];
    state_.mouseHeld_.reset();
    // The pointer comes up where it was last seen, as the event that led here has no position of
    // its own.
    if (mouseHeld) pointerUp(scene, {false, 0}, state_.mouse_);
    for (Touch& t : state_.touches_)
        if (!t.ended) {
            t.ended = true;
            pointerUp(scene, {true, t.id}, t.position);
        }
    for (Input::Pad& p : state_.pads_) {
        p.up |= p.held;
        p.held.reset();
    }
    // Nothing is held any more, so this brings up every action that still was. Pads stay connected
    // and keep their numbers.
    updateActions(scene);
}

void InputSystem::objectDestroyed(GameObject& object) {
    const auto on = [&object](const ui::Widget* w) { return w && &w->gameObject() == &object; };
    // The pointer's entry goes with its widget, so a later pointerUp() finds nothing and leaves
    // the destroyed object alone.
    std::erase_if(pointers_, [&](const auto& p) { return on(p.second.button) || on(p.second.toggle); });
    for (auto& [action, buttons] : actionButtons_)
        std::erase_if(buttons, on);
}

} // namespace wb
