#pragma once
// How the 1280×720 canvas sits in a window: scaled evenly to fit, centred, with bars on the sides that
// do not match its shape. Pixels are window pixels (origin top left, y down); canvas units have their
// origin at the centre, y up. The UI renderer draws and the input system hit-tests through the same
// mapping, so a finger lands on the widget drawn under it.

#include "platform/scene/Math.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace wb::ui {

struct CanvasViewport {
    int width = static_cast<int>(kCanvasWidth); // window pixels
    int height = static_cast<int>(kCanvasHeight);

    /// Pixels per canvas unit.
    float scale() const {
        return std::max(1e-6f, std::min(static_cast<float>(width) / kCanvasWidth,
                                        static_cast<float>(height) / kCanvasHeight));
    }
    Vec2 toCanvas(const Vec2& pixel) const {
        const float s = scale();
        return {(pixel.x - static_cast<float>(width) / 2) / s,
                (static_cast<float>(height) / 2 - pixel.y) / s};
    }
    Vec2 toPixels(const Vec2& canvas) const {
        const float s = scale();
        return {static_cast<float>(width) / 2 + canvas.x * s, static_cast<float>(height) / 2 - canvas.y * s};
    }
};

} // namespace wb::ui
