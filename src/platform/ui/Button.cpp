/*
 * Turns clicks and counted holds into listener calls, refusing new clicks and presses while the
 * button cannot be clicked.
 */
#include "platform/ui/Button.h"

namespace wb::ui {

bool Button::canClick() const {
    return isEnabled && colliderEnabled && isInteractableInHierarchy();
}

bool Button::click() {
    if (!canClick()) return false;
    onClick.invoke();
    return true;
}

bool Button::press() {
    if (!canClick()) return false;
    // Counted before the listeners run, so isHeld() is already true inside onPress.
    if (holders_++ == 0) onPress.invoke();
    return true;
}

bool Button::release() {
    if (holders_ == 0) return false;
    if (--holders_ == 0) onRelease.invoke();
    return true;
}

} // namespace wb::ui
