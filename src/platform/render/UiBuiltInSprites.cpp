// The engine's built-in sprites, painted by code: buttons, panels, fields, arrows, coins, ticks and icons
// (the game's own pictures are registered by content/GameSprites). Sizes are in image pixels at two pixels a
// canvas unit, so a 96-pixel button image is 48 canvas units before it is stretched; borders keep rounded
// corners round.

#include "platform/render/UiSpriteRegistry.h"
#include "platform/render/UiSpriteShapes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace wb {

namespace {

using P = UiSpritePainter;

constexpr Color rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

UiSpriteDef button(UiLook look) {
    return roundedSquare(96, 26, 32, look, 3, true);
}

// A bold arrow pointing along `dir` (one of the four axes), white with a dark halo for any background.
UiSpriteDef arrow(Vec2 dir) {
    UiSpriteDef def;
    def.paint = [dir](P& p) {
        const Vec2 c = p.centre();
        const Vec2 side{-dir.y, dir.x};
        auto at = [&](float along, float across) { return c + dir * along + side * across; };
        const P::Shape shape = P::grow(
            P::polygon({at(-20, -5), at(2, -5), at(2, -16), at(22, 0), at(2, 16), at(2, 5), at(-20, 5)}), 2);
        p.fill(P::grow(shape, 3), rgb(0, 0, 0, 0.45f));
        p.fill(shape, rgb(1, 1, 1));
    };
    return def;
}

UiSpriteDef backArrow() {
    UiSpriteDef def;
    def.width = def.height = 96;
    def.paint = [](P& p) {
        const Vec2 c = p.centre();
        const P::Shape disc = P::circle(c, 45);
        p.fill(disc, rgb(0.08f, 0.1f, 0.2f, 0.8f));
        p.fill(P::rim(disc, 3), rgb(1, 1, 1, 0.6f));
        const Vec2 tip = c + Vec2(-20, 0);
        const Color white = rgb(1, 1, 1);
        p.fill(P::segment(tip, c + Vec2(22, 0), 6), white);
        p.fill(P::segment(tip, tip + Vec2(18, 18), 6), white);
        p.fill(P::segment(tip, tip + Vec2(18, -18), 6), white);
    };
    return def;
}

UiSpriteDef coin() {
    UiSpriteDef def;
    def.paint = [](P& p) {
        const Vec2 c = p.centre();
        const Color dark = rgb(0.78f, 0.5f, 0.04f);
        p.fill(P::circle(c, 30), dark);
        p.fill(P::circle(c, 25),
               P::verticalGradient(rgb(1, 0.9f, 0.4f), rgb(0.97f, 0.68f, 0.1f), p.height()));
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            const float a =
                std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
            const float r = i % 2 == 0 ? 14.0f : 6.0f;
            star.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
        }
        p.fill(P::polygon(std::move(star)), dark);
        p.fill(P::rim(P::circle(c, 25), 2), rgb(1, 1, 1, 0.35f));
    };
    return def;
}

UiSpriteDef tick() {
    UiSpriteDef def;
    def.paint = [](P& p) {
        const Vec2 a{14, 34}, b{27, 19}, c{52, 48};
        const Color outline = rgb(0.05f, 0.35f, 0.1f);
        p.fill(P::unite(P::segment(a, b, 8.5f), P::segment(b, c, 8.5f)), outline);
        p.fill(P::unite(P::segment(a, b, 5.5f), P::segment(b, c, 5.5f)), rgb(0.3f, 0.9f, 0.35f));
    };
    return def;
}

// An ellipse, by its distance scaled to the nearer radius: close enough at the edge for antialiasing.
P::Shape ellipse(Vec2 c, Vec2 radii) {
    return [=](Vec2 q) {
        const Vec2 d = (q - c) / radii;
        return (glm::length(d) - 1) * std::min(radii.x, radii.y);
    };
}

// A frame of the gold coin turning about its upright axis: `turn` 0 faces the player, 0.5 shows the rim
// edge on. The face narrows with the cosine of the turn and the rim shows as a darker band beside it, so the
// eight frames in a row read as a coin spinning.
UiSpriteDef goldFrame(float turn) {
    UiSpriteDef def;
    def.paint = [turn](P& p) {
        const Vec2 c = p.centre();
        constexpr float kRadius = 30, kThickness = 7;
        const float angle = turn * std::numbers::pi_v<float>;
        const float facing = std::cos(angle);
        const float face = std::max(std::abs(facing) * kRadius, 2.0f);
        // The edge shows on the side turned away, and swaps sides as the back comes round.
        const float rimShift = std::sin(angle) * kThickness / 2 * (facing < 0 ? -1.0f : 1.0f);
        const Color dark = rgb(0.78f, 0.5f, 0.04f), edge = rgb(0.62f, 0.38f, 0.02f);
        p.fill(P::unite(ellipse(c + Vec2(rimShift, 0), {face, kRadius}),
                        P::roundedRect(c, {std::abs(rimShift) + 0.5f, kRadius}, 0)),
               edge);
        const Vec2 front = c - Vec2(rimShift, 0);
        p.fill(ellipse(front, {face, kRadius}), dark);
        if (face < 6) return; // edge on: only the rim shows
        const float inner = face * 25 / kRadius;
        p.fill(ellipse(front, {inner, 25}),
               P::verticalGradient(rgb(1, 0.9f, 0.4f), rgb(0.97f, 0.68f, 0.1f), p.height()));
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            const float a =
                std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
            const float r = i % 2 == 0 ? 14.0f : 6.0f;
            star.push_back(front + Vec2(std::cos(a) * r * face / kRadius, std::sin(a) * r));
        }
        p.fill(P::polygon(std::move(star)), dark);
        p.fill(P::rim(ellipse(front, {inner, 25}), 2), rgb(1, 1, 1, 0.35f));
    };
    return def;
}

// The icons on the round HUD and menu buttons: white shapes with a soft dark halo, readable on any button.
void paintIcon(P& p, const P::Shape& shape) {
    p.fill(P::grow(shape, 3), rgb(0, 0, 0, 0.35f));
    p.fill(shape, rgb(1, 1, 1));
}

UiSpriteDef pauseIcon() {
    UiSpriteDef def;
    def.paint = [](P& p) {
        const Vec2 c = p.centre();
        paintIcon(p, P::unite(P::roundedRect(c - Vec2(9, 0), {5, 18}, 2.5f),
                              P::roundedRect(c + Vec2(9, 0), {5, 18}, 2.5f)));
    };
    return def;
}

UiSpriteDef cameraIcon() {
    UiSpriteDef def;
    def.paint = [](P& p) {
        const Vec2 c = p.centre() - Vec2(0, 3);
        const P::Shape body =
            P::unite(P::roundedRect(c, {24, 15}, 5), P::roundedRect(c + Vec2(-6, 16), {8, 5}, 2));
        paintIcon(p, P::subtract(body, P::circle(c, 10)));
        p.fill(P::circle(c, 6), rgb(1, 1, 1)); // the lens
        p.fill(P::circle(c + Vec2(16, 9), 2.5f), rgb(0.25f, 0.3f, 0.45f));
    };
    return def;
}

// A cog: a disc with eight teeth and a hole.
UiSpriteDef settingsIcon() {
    UiSpriteDef def;
    def.paint = [](P& p) {
        const Vec2 c = p.centre();
        P::Shape gear = P::circle(c, 18);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
            const Vec2 dir{std::cos(a), std::sin(a)};
            gear = P::unite(std::move(gear), P::segment(c + dir * 16.0f, c + dir * 24.0f, 5));
        }
        paintIcon(p, P::subtract(std::move(gear), P::circle(c, 7.5f)));
    };
    return def;
}

// The empty box a settings tick sits in: a light well with a dark rim.
UiSpriteDef tickBox() {
    UiSpriteDef def;
    def.paint = [](P& p) {
        const P::Shape box = P::roundedRect(p.centre(), {27, 27}, 9);
        p.fill(box, P::verticalGradient(rgb(0.86f, 0.89f, 0.95f), rgb(1, 1, 1), p.height()));
        p.fill(P::rim(box, 3), rgb(0.2f, 0.26f, 0.42f));
    };
    return def;
}

// The arrow over a human's figures: a bold yellow arrow pointing down at the figure.
UiSpriteDef youArrow() {
    UiSpriteDef def;
    def.paint = [](P& p) {
        const Vec2 c = p.centre();
        const P::Shape shape =
            P::grow(P::polygon({c + Vec2(-9, 26), c + Vec2(9, 26), c + Vec2(9, 2), c + Vec2(22, 2),
                                c + Vec2(0, -26), c + Vec2(-22, 2), c + Vec2(-9, 2)}),
                    1.5f);
        p.fill(P::grow(shape, 3.5f), rgb(0.1f, 0.08f, 0.02f, 0.85f));
        p.fill(shape, P::verticalGradient(rgb(1, 0.95f, 0.45f), rgb(1, 0.72f, 0.05f), p.height()));
    };
    return def;
}

UiSpriteDef ballIcon() {
    UiSpriteDef def;
    def.paint = [](P& p) { paintBall(p, p.centre(), 28); };
    return def;
}

} // namespace

void addBuiltInSprites(UiSpriteRegistry& r) {
    using namespace uiLooks;

    r.add("button", button(blue));
    r.add("buttonBlue", button(blue));
    r.add("buttonRed", button(red));
    r.add("buttonGreen", button(green));
    r.add("buttonOrange", button(orange));
    r.add("buttonGrey", button(grey));
    r.add("buttonWhite", button(white)); // for tinting to any colour
    r.add("panel",
          roundedSquare(128, 40, 48, {rgb(0.1f, 0.13f, 0.26f), rgb(0.05f, 0.07f, 0.16f), rgb(1, 1, 1, 0.22f)},
                        3, false));
    r.add("panelLight",
          roundedSquare(128, 40, 48, {rgb(0.99f, 0.99f, 1), rgb(0.88f, 0.9f, 0.96f), rgb(0.6f, 0.65f, 0.75f)},
                        3, false));
    r.add("toggleBox", roundedSquare(64, 14, 20, white, 3, false));
    r.add("textField",
          roundedSquare(64, 16, 22, {rgb(1, 1, 1), rgb(0.94f, 0.95f, 0.97f), rgb(0.55f, 0.6f, 0.7f)}, 3,
                        false));
    r.add("arrowRight", arrow({1, 0}));
    r.add("arrowLeft", arrow({-1, 0}));
    r.add("arrowUp", arrow({0, 1}));
    r.add("arrowDown", arrow({0, -1}));
    r.add("backArrow", backArrow());
    r.add("coin", coin());
    r.add("gold", coin());
    r.add("tick", tick());
    r.add("tick_box", tickBox());
    for (int frame = 0; frame < UiSpriteRegistry::kGoldFrames; ++frame)
        r.add("gold" + std::to_string(frame + 1),
              goldFrame(static_cast<float>(frame) / UiSpriteRegistry::kGoldFrames));
    r.add("pause_icon", pauseIcon());
    r.add("camera_icon", cameraIcon());
    r.add("settings_icon", settingsIcon());
    r.add("you_arrow", youArrow());
    r.add("ball_icon", ballIcon());
}

} // namespace wb
