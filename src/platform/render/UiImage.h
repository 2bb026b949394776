#pragma once
// A small RGBA picture made on the CPU: a generated sprite or a rasterised glyph on its way into the UI
// atlas. Pixels are premultiplied by alpha, so linear filtering never darkens an edge; rows run top first.

#include "platform/scene/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

struct UiImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width × height × 4 bytes: r, g, b, a

    UiImage() = default;
    UiImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    /// The pixel as a straight-alpha colour (what a test compares against).
    Color colorAt(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        const float a = p[3] / 255.0f;
        if (a <= 0) return {0, 0, 0, 0};
        return {p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a, a};
    }
};

} // namespace wb
