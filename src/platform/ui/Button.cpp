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

} // namespace wb::ui
