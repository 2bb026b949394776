#pragma once
// How the 1280×720 reference canvas sits in a viewport: scaled by one factor so that all of it shows, and
// centred ("fit"). A wider viewport leaves room left and right, a taller one above and below; no bars are
// painted there (the 3D view fills the whole window), and a widget placed past the canvas edge still shows
// where the viewport has room. One canvas unit is `scale` pixels.

#include "platform/scene/Math.h"

namespace wb {

struct UiCanvasFit {
    float scale = 1; // pixels per canvas unit
    int viewportWidth = 1280;
    int viewportHeight = 720;

    static UiCanvasFit of(int viewportWidth, int viewportHeight);

    /// A canvas point (origin at the centre, y up) in viewport pixels from the bottom-left corner.
    Vec2 toPixels(Vec2 canvas) const;
    /// A window pixel (origin top-left, y down, as mouse and touch report them) in canvas units.
    Vec2 fromWindow(Vec2 windowPixel) const;
};

} // namespace wb
