/*
 * Computes the one scale that fits the canvas in a viewport, and converts between canvas and pixel
 * points around the viewport's centre.
 */
#include "platform/render/UiCanvasFit.h"

#include "platform/ui/Widget.h"

#include <algorithm>

namespace wb {

UiCanvasFit UiCanvasFit::of(int viewportWidth, int viewportHeight) {
    UiCanvasFit fit;
    // At least 1 pixel a side keeps the scale above zero, since fromWindow() divides by it.
    fit.viewportWidth = std::max(1, viewportWidth);
    fit.viewportHeight = std::max(1, viewportHeight);
    // A 1600×720 viewport gives min(1.25, 1) = 1, leaving 160 pixels free left and right.
    fit.scale = std::min(static_cast<float>(fit.viewportWidth) / ui::kCanvasWidth,
                         static_cast<float>(fit.viewportHeight) / ui::kCanvasHeight);
    return fit;
}

Vec2 UiCanvasFit::toPixels(Vec2 canvas) const {
    return {static_cast<float>(viewportWidth) / 2 + canvas.x * scale,
            static_cast<float>(viewportHeight) / 2 + canvas.y * scale};
}

Vec2 UiCanvasFit::fromWindow(Vec2 windowPixel) const {
    return {(windowPixel.x - static_cast<float>(viewportWidth) / 2) / scale,
            (static_cast<float>(viewportHeight) / 2 - windowPixel.y) / scale};
}

} // namespace wb
