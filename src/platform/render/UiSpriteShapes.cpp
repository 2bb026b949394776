/*
 * Composes painter shapes into a stretchable button body and a football. The body is returned as a
 * definition whose painting runs later, while the ball is drawn at once on the painter given; both
 * rely on later fills covering earlier ones.
 */
#include "platform/render/UiSpriteShapes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace wb {

namespace {

using P = UiSpritePainter;

constexpr Color rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

} // namespace

UiSpriteDef roundedSquare(int size, float radius, float border, UiLook look, float rimWidth, bool gloss) {
    UiSpriteDef def;
    def.width = def.height = size;
    def.border = UiSpriteBorder::all(border);
    // Captures by value, because the painting runs after this function's arguments are gone.
    def.paint = [=](P& p) {
        const float half = static_cast<float>(size) / 2 - 2; // two pixels of air keep the edge antialiased
        const P::Shape body = P::roundedRect(p.centre(), {half, half}, radius);
        p.fill(body, P::verticalGradient(look.top, look.bottom, p.height()));
        if (gloss) {
            // The gloss spans 0.3 to 0.9 of the border below the top: with a border of 20, from 6
            // to 18 pixels down.
            const float band = border * 0.3f;
            p.fill(P::roundedRect({p.centre().x, p.height() - border * 0.6f}, {half - radius * 0.5f, band},
                                  band),
                   rgb(1, 1, 1, 0.22f));
        }
        p.fill(P::rim(body, rimWidth), look.rim);
    };
    return def;
}

void paintBall(P& p, Vec2 c, float r) {
    // The white disc covers all but the outer 2 pixels of this one, which remain as an outline.
    p.fill(P::circle(c, r + 2), rgb(0.1f, 0.1f, 0.12f, 0.9f));
    p.fill(P::circle(c, r), P::verticalGradient(rgb(1, 1, 1), rgb(0.85f, 0.87f, 0.9f), p.height()));
    std::vector<Vec2> patch;
    for (int i = 0; i < 5; ++i) {
        const float a =
            std::numbers::pi_v<float> / 2 + static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 5;
        const Vec2 corner = c + Vec2(std::cos(a), std::sin(a)) * (r * 0.38f);
        patch.push_back(corner);
        p.fill(P::segment(corner, c + Vec2(std::cos(a), std::sin(a)) * r, r * 0.06f),
               rgb(0.12f, 0.12f, 0.14f));
    }
    // Filled last, over the inner ends of the seams.
    p.fill(P::polygon(patch), rgb(0.12f, 0.12f, 0.14f));
}

} // namespace wb
