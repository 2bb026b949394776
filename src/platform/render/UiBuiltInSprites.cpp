// The game's built-in sprites, painted by code. Sizes are in image pixels at two pixels a canvas unit, so a
// 96-pixel button image is 48 canvas units before it is stretched; borders keep rounded corners round.

#include "platform/render/UiSpriteRegistry.h"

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

struct Look {
    Color top, bottom, rim;
};

// A rounded square meant to be 9-sliced: gradient body, a rim, and a soft gloss that stays in the top
// border so stretching never smears it.
UiSpriteDef roundedSquare(int size, float radius, float border, Look look, float rimWidth, bool gloss) {
    UiSpriteDef def;
    def.width = def.height = size;
    def.border = UiSpriteBorder::all(border);
    def.paint = [=](P& p) {
        const float half = static_cast<float>(size) / 2 - 2; // two pixels of air keep the edge antialiased
        const P::Shape body = P::roundedRect(p.centre(), {half, half}, radius);
        p.fill(body, P::verticalGradient(look.top, look.bottom, p.height()));
        if (gloss) {
            const float band = border * 0.3f;
            p.fill(P::roundedRect({p.centre().x, p.height() - border * 0.6f}, {half - radius * 0.5f, band},
                                  band),
                   rgb(1, 1, 1, 0.22f));
        }
        p.fill(P::rim(body, rimWidth), look.rim);
    };
    return def;
}

UiSpriteDef button(Look look) {
    return roundedSquare(96, 26, 32, look, 3, true);
}

// A football: white with a dark centre patch and seams out to the edge.
void paintBall(P& p, Vec2 c, float r) {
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
    p.fill(P::polygon(patch), rgb(0.12f, 0.12f, 0.14f));
}

// The round one-button of a side: a ball kicked towards the other side's goal (`towards` +1 to the right,
// -1 to the left) with speed lines behind it.
UiSpriteDef kickButton(Look look, float towards) {
    UiSpriteDef def;
    def.width = def.height = 256;
    def.paint = [look, towards](P& p) {
        const Vec2 c = p.centre();
        p.fill(P::circle(c, 124), look.rim);
        p.fill(P::circle(c, 116), P::verticalGradient(look.top, look.bottom, p.height()));
        p.fill(P::rim(P::circle(c, 104), 4), rgb(1, 1, 1, 0.35f));
        const Vec2 ball = c + Vec2(22 * towards, -6);
        for (int i = 0; i < 3; ++i) {
            const float y = ball.y + 26 - static_cast<float>(i) * 26;
            const float len = i == 1 ? 56.0f : 40.0f;
            p.fill(P::segment({ball.x - (58 + len) * towards, y}, {ball.x - 58 * towards, y}, 6),
                   rgb(1, 1, 1, 0.85f));
        }
        paintBall(p, ball, 46);
    };
    return def;
}

// The ring round a held kick button: a bright yellow band with a soft glow, so a held button reads at a
// glance (it is the game's one input).
UiSpriteDef kickHeldRing() {
    UiSpriteDef def;
    def.width = def.height = 256;
    def.paint = [](P& p) {
        const Vec2 c = p.centre();
        p.fill(P::rim(P::circle(c, 127), 22), rgb(1, 0.85f, 0.1f, 0.4f));
        p.fill(P::rim(P::circle(c, 121), 11), rgb(1, 0.9f, 0.2f));
    };
    return def;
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

UiSpriteDef banner(Look look, std::string word) {
    UiSpriteDef def = roundedSquare(128, 36, 48, look, 5, true);
    def.caption = {std::move(word), 0.55f, rgb(1, 1, 1)};
    return def;
}

// The promotion panel's picture of another game of ours: a keeper in orange at full stretch in front of
// a goal, a glove on the ball, under a blue sky over mown grass. 280×150 canvas units at two pixels each.
UiSpriteDef promoPicture() {
    UiSpriteDef def;
    def.width = 560;
    def.height = 300;
    def.paint = [](P& p) {
        const float w = p.width(), h = p.height();
        const P::Shape frame = P::roundedRect({w / 2, h / 2}, {w / 2 - 3, h / 2 - 3}, 22);
        p.fill(frame, P::verticalGradient(rgb(0.3f, 0.56f, 0.95f), rgb(0.72f, 0.86f, 1), h));
        // Grass in two mown shades, cut to the frame.
        const P::Shape grass = P::subtract(frame, P::roundedRect({w / 2, h}, {w, h - 95}, 0));
        p.fill(grass, rgb(0.2f, 0.6f, 0.25f));
        for (int i = 0; i < 7; i += 2) {
            const float x = static_cast<float>(i) * w / 7;
            p.fill(P::subtract(grass, P::unite(P::roundedRect({x - w, h / 2}, {w, h}, 0),
                                               P::roundedRect({x + w / 7 + w, h / 2}, {w, h}, 0))),
                   rgb(0.24f, 0.68f, 0.29f));
        }
        // The goal: white frame and a faint net.
        const float left = 120, right = 440, bar = 250, ground = 95;
        const Color net = rgb(1, 1, 1, 0.35f);
        for (float x = left + 20; x < right; x += 20)
            p.fill(P::segment({x, ground}, {x, bar}, 1.2f), net);
        for (float y = ground + 20; y < bar; y += 20)
            p.fill(P::segment({left, y}, {right, y}, 1.2f), net);
        const Color post = rgb(0.98f, 0.98f, 1);
        p.fill(P::segment({left, ground}, {left, bar}, 7), post);
        p.fill(P::segment({right, ground}, {right, bar}, 7), post);
        p.fill(P::segment({left, bar}, {right, bar}, 7), post);
        // The keeper flying to the top corner: legs, body, the reaching arm, the head with its eyes.
        const Color shirt = rgb(0.96f, 0.48f, 0.08f), shorts = rgb(0.1f, 0.16f, 0.42f),
                    skin = rgb(0.96f, 0.78f, 0.6f);
        p.fill(P::segment({250, 150}, {190, 118}, 11), shorts);
        p.fill(P::segment({252, 160}, {196, 150}, 11), shorts);
        p.fill(P::circle({186, 116}, 11), rgb(0.12f, 0.12f, 0.14f));
        p.fill(P::circle({192, 150}, 11), rgb(0.12f, 0.12f, 0.14f));
        p.fill(P::segment({262, 160}, {330, 196}, 27), shirt);
        p.fill(P::segment({322, 196}, {392, 232}, 9), shirt);
        p.fill(P::segment({300, 166}, {350, 150}, 8), shirt);
        p.fill(P::circle({398, 236}, 12), rgb(0.3f, 0.85f, 0.4f));
        p.fill(P::circle({356, 217}, 21), skin);
        p.fill(P::circle({362, 224}, 3), rgb(0.1f, 0.1f, 0.12f));
        p.fill(P::circle({370, 219}, 3), rgb(0.1f, 0.1f, 0.12f));
        // The ball at the glove, with the lines of its flight behind it.
        for (int i = 0; i < 3; ++i) {
            const float y = 238 + static_cast<float>(i - 1) * 14;
            p.fill(P::segment({452, y - 8}, {500, y - 20}, 3), rgb(1, 1, 1, 0.7f));
        }
        paintBall(p, {424, 246}, 17);
        p.fill(P::rim(frame, 4), rgb(1, 1, 1, 0.55f));
    };
    return def;
}

} // namespace

void addBuiltInSprites(UiSpriteRegistry& r) {
    const Look blue{rgb(0.38f, 0.64f, 1), rgb(0.14f, 0.38f, 0.86f), rgb(0.06f, 0.18f, 0.5f)};
    const Look red{rgb(1, 0.45f, 0.4f), rgb(0.82f, 0.14f, 0.14f), rgb(0.45f, 0.05f, 0.05f)};
    const Look green{rgb(0.45f, 0.88f, 0.4f), rgb(0.16f, 0.62f, 0.2f), rgb(0.05f, 0.32f, 0.08f)};
    const Look orange{rgb(1, 0.72f, 0.25f), rgb(0.95f, 0.45f, 0.06f), rgb(0.55f, 0.22f, 0.02f)};
    const Look grey{rgb(0.78f, 0.8f, 0.84f), rgb(0.52f, 0.55f, 0.6f), rgb(0.28f, 0.3f, 0.35f)};
    const Look white{rgb(1, 1, 1), rgb(0.86f, 0.88f, 0.92f), rgb(0.55f, 0.58f, 0.66f)};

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
    // Blue plays towards the right of the main camera's picture, Red towards the left.
    r.add("kickButton", kickButton(orange, 1));
    r.add("kickButtonBlue", kickButton(blue, 1));
    r.add("kickButtonRed", kickButton(red, -1));
    r.add("kickHeldRing", kickHeldRing());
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
    r.add("blueGoal", banner(blue, "GOAL!"));
    r.add("redGoal", banner(red, "GOAL!"));
    r.add("blueAut", banner(blue, "OUT!"));
    r.add("redAut", banner(red, "OUT!"));
    r.add("blueWins", banner(blue, "BLUE WINS!"));
    r.add("redWins", banner(red, "RED WINS!"));
    r.add("promoPicture", promoPicture());
}

} // namespace wb
