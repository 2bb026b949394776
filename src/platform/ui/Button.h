#pragma once
// A clickable widget. The input system presses it when a pointer goes down on it and releases it when that
// pointer comes up (wherever it is then), and clicks it when the pointer comes up still over it; a key or
// gamepad button bound to the button's shortcut does the same. click() is also what tests call directly.
//
// A button held by several pointers at once (two fingers, a finger and a key) is pressed by the first and
// released by the last, so onPress and onRelease always come in pairs.

#include "platform/ui/CallbackList.h"
#include "platform/ui/Widget.h"

#include <string>

namespace wb::ui {

class Button : public Cloneable<Button, Widget> {
public:
    CallbackList<> onClick;
    CallbackList<> onPress;   // the first pointer or key went down on it
    CallbackList<> onRelease; // the last one holding it came up
    /// The hit area. Off, the button ignores clicks but still shows (a button hidden by a cover, say).
    bool colliderEnabled = true;
    /// The button's own on/off, shown greyed out when off; unrelated to the component's enabled().
    bool isEnabled = true;
    /// The input binding (an action of InputBindings) whose keys and gamepad buttons press this button
    /// while it is on screen; empty for none.
    std::string shortcut;
    /// A picture drawn round the button while it is held (empty: none); held buttons also look pressed in.
    std::string heldSprite;

    /// Everything a click needs: active and enabled, isEnabled, collider on, no CanvasGroup above forbidding.
    bool canClick() const;
    /// Calls onClick if canClick(); returns whether it did.
    bool click();

    /// One more holder, if canClick(); onPress runs for the first. Returns whether the press was taken.
    bool press();
    /// One holder fewer; onRelease runs when the last lets go, whatever the button's state by then (a
    /// raised leg always comes down). False when nobody held it.
    bool release();
    bool isHeld() const { return holders_ > 0; }

private:
    int holders_ = 0;
};

} // namespace wb::ui
