#include "content/GameSprites.h"

#include "platform/render/UiSpriteRegistry.h"
#include "platform/render/UiSpriteShapes.h"

#include <string>
#include <utility>

namespace wb::content {

namespace {

using P = UiSpritePainter;

constexpr Color rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

// The round one-button of a side: a ball kicked towards the other side's goal (`towards` +1 to the right,
// -1 to the left) with speed lines behind it.
UiSpriteDef kickButton(UiLook look, float towards) {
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

UiSpriteDef banner(UiLook look, std::string word) {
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

void addGameSprites(UiSpriteRegistry& r) {
    using namespace uiLooks;
    // Blue plays towards the right of the main camera's picture, Red towards the left.
    r.add("kickButton", kickButton(orange, 1));
    r.add("kickButtonBlue", kickButton(blue, 1));
    r.add("kickButtonRed", kickButton(red, -1));
    r.add("kickHeldRing", kickHeldRing());
    r.add("blueGoal", banner(blue, "GOAL!"));
    r.add("redGoal", banner(red, "GOAL!"));
    r.add("blueAut", banner(blue, "OUT!"));
    r.add("redAut", banner(red, "OUT!"));
    r.add("blueWins", banner(blue, "BLUE WINS!"));
    r.add("redWins", banner(red, "RED WINS!"));
    r.add("promoPicture", promoPicture());
}

} // namespace wb::content
