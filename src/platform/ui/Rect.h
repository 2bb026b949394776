#pragma once
// An axis-aligned rectangle in canvas units (x, y is the bottom-left corner; y up).

#include "platform/scene/Math.h"

namespace wb::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float right() const { return x + width; }
    float top() const { return y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    /// Edges included, so a click on a shared border hits both neighbours' tests.
    bool contains(const Vec2& p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace wb::ui
