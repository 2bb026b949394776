#include "content/PreviewFigure.h"

#include "content/FigurePalette.h"

namespace wb::content {

namespace {

using P = UiSpritePainter;

constexpr Color rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

using palette::kBoot;
using palette::kHair;
using palette::kSkin;
using palette::kSock;
// The preview's outline a shade more see-through than the other pictures'.
constexpr Color kOutline{palette::kOutline.r, palette::kOutline.g, palette::kOutline.b, 0.9f};

} // namespace

void PreviewFigure::paint(UiSpritePainter& p) const {
    const Image cloth = paintUniform(look_);
    const float cx = p.width() / 2;
    // Pixels from the foot of the picture, y up.
    constexpr float kGround = 14, kKnee = 100, kHip = 150, kShoulder = 282;
    const Vec2 headCentre{cx, 314};
    constexpr float kHeadRadius = 34;

    const P::Shape torso = P::roundedRect({cx, (kHip + kShoulder) / 2}, {60, (kShoulder - kHip) / 2}, 10);
    const P::Shape armLeft = P::segment({cx - 72, kShoulder - 14}, {cx - 78, kHip + 16}, 14);
    const P::Shape armRight = P::segment({cx + 72, kShoulder - 14}, {cx + 78, kHip + 16}, 14);
    const P::Shape thighLeft =
        P::roundedRect({cx - 26, (kKnee + kHip) / 2 + 4}, {22, (kHip - kKnee) / 2 + 4}, 8);
    const P::Shape thighRight =
        P::roundedRect({cx + 26, (kKnee + kHip) / 2 + 4}, {22, (kHip - kKnee) / 2 + 4}, 8);
    const P::Shape shinLeft =
        P::roundedRect({cx - 26, (kGround + kKnee) / 2 + 6}, {17, (kKnee - kGround) / 2 - 2}, 8);
    const P::Shape shinRight =
        P::roundedRect({cx + 26, (kGround + kKnee) / 2 + 6}, {17, (kKnee - kGround) / 2 - 2}, 8);
    const P::Shape bootLeft = P::roundedRect({cx - 30, kGround + 12}, {23, 12}, 9);
    const P::Shape bootRight = P::roundedRect({cx + 30, kGround + 12}, {23, 12}, 9);
    const P::Shape hand = P::unite(P::circle({cx - 79, kHip + 6}, 12), P::circle({cx + 79, kHip + 6}, 12));
    const P::Shape head = P::circle(headCentre, kHeadRadius);
    const P::Shape neck = P::roundedRect({cx, kShoulder + 2}, {14, 12}, 5);

    P::Shape body = P::unite(torso, P::unite(armLeft, armRight));
    for (const P::Shape& s :
         {thighLeft, thighRight, shinLeft, shinRight, bootLeft, bootRight, hand, head, neck})
        body = P::unite(body, s);

    p.fill(P::roundedRect({cx, kGround - 2}, {84, 7}, 7), rgb(0, 0, 0, 0.25f)); // the shadow on the grass
    p.fill(P::grow(body, 4), kOutline);

    // The cloth: the torso shows the whole picture, as on the pitch; arms and thighs wrap it round.
    p.fill(torso, P::picture(cloth, {cx - 60, kHip}, {120, kShoulder - kHip}));
    p.fill(P::rim(torso, 6), rgb(0, 0, 0, 0.12f)); // a soft edge, so the box reads as round
    p.fill(armLeft, P::picture(cloth, {cx - 92, kHip}, {28, kShoulder - kHip}));
    p.fill(armRight, P::picture(cloth, {cx + 64, kHip}, {28, kShoulder - kHip}));
    const Color shade{0.8f, 0.8f, 0.82f, 1}; // the shorts: the same cloth a shade darker
    p.fill(thighLeft, P::picture(cloth, {cx - 48, kKnee - 20}, {44, kHip - kKnee + 40}, shade));
    p.fill(thighRight, P::picture(cloth, {cx + 4, kKnee - 20}, {44, kHip - kKnee + 40}, shade));
    p.fill(hand, kSkin);

    p.fill(shinLeft, kSock);
    p.fill(shinRight, kSock);
    for (float x : {cx - 26, cx + 26})
        p.fill(P::roundedRect({x, kKnee - 22}, {17, 4}, 2), rgb(0.55f, 0.55f, 0.6f));
    p.fill(bootLeft, kBoot);
    p.fill(bootRight, kBoot);

    p.fill(neck, rgb(0.86f, 0.66f, 0.52f)); // the neck in the head's shadow
    p.fill(head, kSkin);
    // Hair over the crown, eyes and a smile: the same face as the figures on the pitch.
    p.fill(P::intersect(P::circle(headCentre, kHeadRadius + 1), P::circle(headCentre + Vec2(0, 26), 30)),
           kHair);
    for (float dx : {-12.0f, 12.0f})
        p.fill(P::circle(headCentre + Vec2(dx, 2), 4), rgb(0.08f, 0.08f, 0.1f));
    p.fill(P::intersect(P::rim(P::circle(headCentre + Vec2(0, 2), 17), 3.5f),
                        [&](Vec2 q) { return q.y - (headCentre.y - 8); }),
           rgb(0.55f, 0.2f, 0.2f));
}

} // namespace wb::content
