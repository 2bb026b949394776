/*
 * Stores the new value before onChange runs, and tells nobody when the value stays the same.
 */
#include "platform/ui/Toggle.h"

namespace wb::ui {

void Toggle::setValue(bool on) {
    if (on == value_) return;
    value_ = on;
    onChange.invoke(on);
}

bool Toggle::click() {
    if (!isInteractableInHierarchy()) return false;
    setValue(!value_);
    return true;
}

} // namespace wb::ui
