#pragma once
// An image from the UI atlas, tinted by the widget colour (white shows it as authored); a negative x scale
// shows it mirrored, in the same rect.

#include "platform/ui/Widget.h"

#include <string>

namespace wb::ui {

class Sprite : public Cloneable<Sprite, Widget> {
public:
    Sprite() = default;
    explicit Sprite(std::string name) : spriteName(std::move(name)) {}

    std::string spriteName; // atlas entry, e.g. "ball_icon"; empty draws a plain tinted rect
};

} // namespace wb::ui
