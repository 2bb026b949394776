#pragma once
// An on/off switch (sound, music, vibration). onChange hears every change of the value except those made
// with setValueWithoutNotify, which the settings screen uses to show stored values without re-saving them.

#include "platform/ui/CallbackList.h"
#include "platform/ui/Widget.h"

namespace wb::ui {

class Toggle : public Cloneable<Toggle, Widget> {
public:
    Toggle() = default;
    explicit Toggle(bool on) : value_(on) {}

    CallbackList<bool> onChange;

    bool value() const { return value_; }
    /// Sets the value; onChange runs if it changed.
    void setValue(bool on);
    void setValueWithoutNotify(bool on) { value_ = on; }
    /// Flips the value as a click would; ignored (false) when inactive or under a non-interactable group.
    bool click();

private:
    bool value_ = false;
};

} // namespace wb::ui
