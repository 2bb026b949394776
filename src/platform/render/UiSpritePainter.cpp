/*
 * Builds pictures from small functions: a shape gives a distance for a point, a paint gives a
 * colour, and fill() asks both for the pixels it cannot rule out and blends the result into the
 * image. Shapes nest by holding other shapes, so each layer adds a call per sample. Fills land on
 * top of earlier ones, so their order decides what shows.
 */
#include "platform/render/UiSpritePainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wb {

namespace {

// Clamps first because a value outside 0 to 1 would not fit a byte: 0.5 gives 127.5, stored as
// 128, and 1.2 gives 255.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void UiSpritePainter::fill(const Shape& shape, const Color& colour) {
    fill(shape, [colour](Vec2) { return colour; });
}

void UiSpritePainter::fill(const Shape& shape, const Paint& paint) {
    // Blocks of kBlock × kBlock pixels: a shape further from a block's middle than the block's half
    // diagonal (and the half pixel of antialiasing) covers none of it, since its distance changes by at
    // most a pixel a pixel; one deep inside needs no distance per pixel.
    constexpr int kBlock = 8;
    // About 6.16: the half diagonal of 8 × 8 pixels is 5.66, plus 0.5. Blocks cut short at the
    // image's edge are smaller, so the same reach holds for them.
    const float reach = std::sqrt(2.0f) * kBlock / 2 + 0.5f;
    for (int by = 0; by < image_.height; by += kBlock) {
        for (int bx = 0; bx < image_.width; bx += kBlock) {
            const int xEnd = std::min(bx + kBlock, image_.width), yEnd = std::min(by + kBlock, image_.height);
            // The block's middle in pixel coordinates, y up from the bottom row.
            const Vec2 middle{static_cast<float>(bx + xEnd) / 2,
                              static_cast<float>(image_.height) - static_cast<float>(by + yEnd) / 2};
            const float d = shape(middle);
            if (d >= reach) continue;
            const bool inside = d <= -reach;
            for (int y = by; y < yEnd; ++y) {
                for (int x = bx; x < xEnd; ++x) {
                    // Pixel centres, y up from the bottom row.
                    const Vec2 p{static_cast<float>(x) + 0.5f,
                                 static_cast<float>(image_.height - 1 - y) + 0.5f};
                    // A distance of half a pixel either side of the edge fades from covered to empty.
                    const float coverage = inside ? 1.0f : std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                    if (coverage <= 0) continue;
                    const Color c = paint(p);
                    const float a = c.a * coverage;
                    std::uint8_t* px = image_.at(x, y);
                    // The image holds premultiplied colour, so the new colour is weighted by its
                    // alpha and the old one only by what is left. White at half coverage over an
                    // empty pixel leaves 128 in all four channels.
                    const float keep = 1 - a;
                    px[0] = toByte(c.r * a + px[0] / 255.0f * keep);
                    px[1] = toByte(c.g * a + px[1] / 255.0f * keep);
                    px[2] = toByte(c.b * a + px[2] / 255.0f * keep);
                    px[3] = toByte(a + px[3] / 255.0f * keep);
                }
            }
        }
    }
}

Image UiSpritePainter::paintImage(int width, int height, const std::function<void(UiSpritePainter&)>& paint) {
    if (width <= 0 || height <= 0) return {};
    UiImage pixels(width, height);
    UiSpritePainter painter(pixels);
    if (paint) paint(painter);
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.set(x, y, pixels.colorAt(x, y));
    return out;
}

UiSpritePainter::Paint UiSpritePainter::picture(Image image, Vec2 bottomLeft, Vec2 size, const Color& tint) {
    return [image = std::move(image), bottomLeft, size, tint](Vec2 p) {
        if (image.empty() || size.x <= 0 || size.y <= 0) return tint;
        const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
        // Texel centres sit at half pixels; the picture's top row is at the rectangle's top.
        const float fx = (p.x - bottomLeft.x) / size.x * w - 0.5f;
        // Rows count down while y counts up, hence the 1 minus. With 4 rows over 8 pixels, a point
        // 7 above the bottom gives (1 - 7/8) × 4 - 0.5 = 0, the middle of the top row.
        const float fy = (1 - (p.y - bottomLeft.y) / size.y) * h - 0.5f;
        const float x0 = std::floor(fx), y0 = std::floor(fy);
        const float tx = fx - x0, ty = fy - y0;
        // Mixed premultiplied, so a see-through texel never darkens its neighbour's colour.
        auto texel = [&](float x, float y) {
            // Clamped indices repeat the edge texels, both for the neighbour past the last column
            // or row and for points outside the rectangle.
            const Color c = image.at(std::clamp(static_cast<int>(x), 0, image.width() - 1),
                                     std::clamp(static_cast<int>(y), 0, image.height() - 1));
            return Vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        };
        const Vec4 top = glm::mix(texel(x0, y0), texel(x0 + 1, y0), tx);
        const Vec4 bottom = glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
        const Vec4 c = glm::mix(top, bottom, ty);
        // A clear mix has no alpha to divide by; otherwise the division below returns to the
        // straight alpha that fill() expects.
        if (c.a <= 0) return Color{0, 0, 0, 0};
        return Color{c.r / c.a * tint.r, c.g / c.a * tint.g, c.b / c.a * tint.b, c.a * tint.a};
    };
}

UiSpritePainter::Paint UiSpritePainter::verticalGradient(const Color& top, const Color& bottom,
                                                         float imageHeight) {
    return [=](Vec2 p) {
        const float t = clamp01(p.y / imageHeight);
        return Color{lerp(bottom.r, top.r, t), lerp(bottom.g, top.g, t), lerp(bottom.b, top.b, t),
                     lerp(bottom.a, top.a, t)};
    };
}

UiSpritePainter::Shape UiSpritePainter::circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

UiSpritePainter::Shape UiSpritePainter::roundedRect(Vec2 centre, Vec2 halfSize, float radius) {
    return [=](Vec2 p) {
        // With half size (10, 10) and radius 4, an offset of (10, 0) gives q = (4, -6) and 4 + 0 -
        // 4 = 0, on the edge; the centre gives 0 - 6 - 4 = -10.
        const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

UiSpritePainter::Shape UiSpritePainter::segment(Vec2 a, Vec2 b, float halfWidth) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a;
        // Holding t to 0..1 makes points past an end measure to that end, which rounds it. The
        // ends must differ, since the squared length of ab is the divisor.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - halfWidth;
    };
}

UiSpritePainter::Shape UiSpritePainter::polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](Vec2 p) {
        float nearest = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included. A level edge
        // fails the height test below before the division by ab.y.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[j], b = pts[i];
            const Vec2 ab = b - a;
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + ab * t)));
            // Even-odd crossing of a ray towards +x.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ab.x / ab.y) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

UiSpritePainter::Shape UiSpritePainter::unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

UiSpritePainter::Shape UiSpritePainter::subtract(Shape a, Shape b) {
    // Negating b turns it inside out, so the result is negative only inside a and outside b.
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

UiSpritePainter::Shape UiSpritePainter::intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

UiSpritePainter::Shape UiSpritePainter::rim(Shape shape, float width) {
    return [shape = std::move(shape), width](Vec2 p) {
        const float d = shape(p);
        // With width 3, a point 1 pixel inside gives max(-1, -2) = -1, in the band; one 5 pixels
        // inside gives max(-5, 2) = 2, out of it.
        return std::max(d, -d - width);
    };
}

UiSpritePainter::Shape UiSpritePainter::grow(Shape shape, float pixels) {
    // Lowering every distance moves the edge outwards; negative pixels shrink the shape.
    return [shape = std::move(shape), pixels](Vec2 p) { return shape(p) - pixels; };
}

} // namespace wb
