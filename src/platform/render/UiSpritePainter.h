#pragma once
// Paints the UI's generated sprites: shapes given as signed distances (pixels, negative inside), filled
// with a colour or a gradient and laid over what is there, antialiased by the distance. Coordinates are
// image pixels with the origin at the bottom-left corner and y up, like the canvas. The same painting can
// also make a texture for the 3D view (paintImage), so a picture drawn on a figure and on a panel is one.

#include "platform/render/Image.h"
#include "platform/render/UiImage.h"
#include "platform/scene/Math.h"

#include <functional>
#include <vector>

namespace wb {

class UiSpritePainter {
public:
    /// Signed distance in pixels from a point to the edge, or an estimate of it that changes by at most a
    /// pixel over a pixel (true of every shape below and of their combinations): fill() skips the blocks of
    /// pixels a shape is further from than their size.
    using Shape = std::function<float(Vec2)>;
    using Paint = std::function<Color(Vec2)>; // straight-alpha colour at a point

    explicit UiSpritePainter(UiImage& image) : image_(image) {}

    /// Runs a painting on a transparent picture of that size and returns it with straight alpha, rows top
    /// first: the same painting as a UI sprite and as a texture of the renderer's library. A size of 0 or
    /// less paints nothing and returns an empty picture.
    static Image paintImage(int width, int height, const std::function<void(UiSpritePainter&)>& paint);

    float width() const { return static_cast<float>(image_.width); }
    float height() const { return static_cast<float>(image_.height); }
    Vec2 centre() const { return {width() / 2, height() / 2}; }

    void fill(const Shape& shape, const Color& colour);
    void fill(const Shape& shape, const Paint& paint);
    /// A vertical gradient from `bottom` at the image's foot to `top` at its head.
    static Paint verticalGradient(const Color& top, const Color& bottom, float imageHeight);
    /// A picture laid over the rectangle from `bottomLeft` over `size` pixels, sampled bilinearly, tinted by
    /// `tint`; outside the rectangle its edge texels carry on. An empty picture or rectangle paints the tint.
    static Paint picture(Image image, Vec2 bottomLeft, Vec2 size, const Color& tint = {1, 1, 1, 1});

    // ---- shapes ----
    static Shape circle(Vec2 centre, float radius);
    static Shape roundedRect(Vec2 centre, Vec2 halfSize, float radius);
    /// A line from a to b with round ends, halfWidth either side.
    static Shape segment(Vec2 a, Vec2 b, float halfWidth);
    /// A closed polygon (any winding, convex or not).
    static Shape polygon(std::vector<Vec2> points);
    static Shape unite(Shape a, Shape b);
    static Shape subtract(Shape a, Shape b);
    /// Where both shapes are.
    static Shape intersect(Shape a, Shape b);
    /// The band of `width` pixels just inside the edge of a shape.
    static Shape rim(Shape shape, float width);
    static Shape grow(Shape shape, float pixels);

private:
    UiImage& image_;
};

} // namespace wb
