#pragma once
// What the UI looks like this frame, as textured quads in draw order, built on the CPU from the scene's
// widgets (UiDrawListBuilder) and submitted to GL by UiRenderer. Tests read it without any GL.

#include "platform/render/UiAtlas.h"
#include "platform/render/UiCanvasFit.h"
#include "platform/scene/Math.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace wb {

namespace ui {
class Widget;
}

struct UiQuad {
    /// What the quad is of its widget.
    enum class Part { Shadow, Body, Tick, Caret, TextShadow, Text };

    ui::Rect rect;          // canvas units, y up
    UiUvRect uv;            // on the atlas page
    int page = 0;           // atlas page
    Color color;            // straight alpha, effective alpha included; multiplies the texture
    bool pixelSnap = false; // glyphs: the corner lands on a whole pixel so that text stays sharp
    const ui::Widget* widget = nullptr;
    Part part = Part::Body;
    char32_t glyph = 0; // the character, for text quads
};

struct UiDrawList {
    UiCanvasFit fit;
    std::vector<UiQuad> quads;
};

} // namespace wb
