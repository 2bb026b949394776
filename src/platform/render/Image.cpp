/*
 * Keeps a picture as RGBA bytes while callers work in float colours. Single pixels go through at
 * and set, which hold the bounds checks and the byte conversion; blend, fillRect and the
 * constructor's fill build on them. Only flipVertically moves raw bytes.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

// Clamping first keeps an out-of-range channel from wrapping; 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

// Negative sizes become 0. The buffer's size is computed from the clamped members, which are
// declared, and so initialised, before pixels_.
Image::Image(int width, int height, const Color& fillColor)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    fill(fillColor);
}

Color Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::set(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

// Alpha accumulates: 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75.
void Image::blend(int x, int y, const Color& c) {
    const Color d = at(x, y);
    const float a = clamp01(c.a);
    set(x, y, {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, a + d.a * (1 - a)});
}

void Image::fillRect(int x0, int y0, int x1, int y1, const Color& c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            set(x, y, c);
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Stopping at half the height avoids swapping rows back; an odd height leaves its middle row
    // alone.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
}

} // namespace wb
