#pragma once
// Paints the UI's generated sprites: shapes given as signed distances (pixels, negative inside), filled
// with a colour or a gradient and laid over what is there, antialiased by the distance. Coordinates are
// image pixels with the origin at the bottom-left corner and y up, like the canvas.

#include "platform/render/UiImage.h"
#include "platform/scene/Math.h"

#include <functional>
#include <vector>

namespace wb {

class UiSpritePainter {
public:
    using Shape = std::function<float(Vec2)>; // signed distance in pixels from a point to the edge
    using Paint = std::function<Color(Vec2)>; // straight-alpha colour at a point

    explicit UiSpritePainter(UiImage& image) : image_(image) {}

    float width() const { return static_cast<float>(image_.width); }
    float height() const { return static_cast<float>(image_.height); }
    Vec2 centre() const { return {width() / 2, height() / 2}; }

    void fill(const Shape& shape, const Color& colour);
    void fill(const Shape& shape, const Paint& paint);
    /// A vertical gradient from `bottom` at the image's foot to `top` at its head.
    static Paint verticalGradient(const Color& top, const Color& bottom, float imageHeight);

    // ---- shapes ----
    static Shape circle(Vec2 centre, float radius);
    static Shape roundedRect(Vec2 centre, Vec2 halfSize, float radius);
    /// A line from a to b with round ends, halfWidth either side.
    static Shape segment(Vec2 a, Vec2 b, float halfWidth);
    /// A closed polygon (any winding, convex or not).
    static Shape polygon(std::vector<Vec2> points);
    static Shape unite(Shape a, Shape b);
    static Shape subtract(Shape a, Shape b);
    /// The band of `width` pixels just inside the edge of a shape.
    static Shape rim(Shape shape, float width);
    static Shape grow(Shape shape, float pixels);

private:
    UiImage& image_;
};

} // namespace wb
