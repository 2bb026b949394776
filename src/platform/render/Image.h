#pragma once
// An RGBA picture in memory, 8 bits a channel, rows from the top: what the texture generators paint and
// what a screenshot reads back. Depends on platform/scene/Math only.

#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace wb {

class Image {
public:
    Image() = default;
    Image(int width, int height, const Color& fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// width × height × 4 bytes, RGBA, the top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    /// Outside the picture: transparent black.
    Color at(int x, int y) const;
    /// Outside the picture: nothing.
    void set(int x, int y, const Color& c);
    /// Paints c over what is there by c's alpha.
    void blend(int x, int y, const Color& c);
    /// The rectangle [x0, x1) × [y0, y1), clipped to the picture.
    void fillRect(int x0, int y0, int x1, int y1, const Color& c);
    void fill(const Color& c) { fillRect(0, 0, width_, height_, c); }
    /// Flips the rows (GL reads pictures bottom row first).
    void flipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace wb
