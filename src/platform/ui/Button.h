#pragma once
// A clickable widget. click() is what the input system calls on a hit, and what tests call directly.

#include "platform/ui/CallbackList.h"
#include "platform/ui/Widget.h"

namespace wb::ui {

class Button : public Cloneable<Button, Widget> {
public:
    CallbackList<> onClick;
    /// The hit area. Off, the button ignores clicks but still shows (a button hidden by a cover, say).
    bool colliderEnabled = true;
    /// The button's own on/off, shown greyed out when off; unrelated to the component's enabled().
    bool isEnabled = true;

    /// Everything a click needs: active and enabled, isEnabled, collider on, no CanvasGroup above forbidding.
    bool canClick() const;
    /// Calls onClick if canClick(); returns whether it did.
    bool click();
};

} // namespace wb::ui
