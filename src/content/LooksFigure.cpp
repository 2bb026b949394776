#include "content/LooksFigure.h"

#include "content/FigurePalette.h"

namespace wb::content {

namespace {

using P = UiSpritePainter;

constexpr Color rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

// The match figure's head texture and shins: the same skin, white socks with a grey band.
using palette::kOutline;
using palette::kSkin;
using palette::kSkinShade;
using palette::kSock;
using palette::kSockBand;
constexpr Color kEye = rgb(0.08f, 0.08f, 0.10f);
constexpr float kOutlineWidth = 4; // pixels, as round the hair, shirt and shoe pictures
constexpr float kSeamWidth = 2;    // pixels of outline between a near limb and what is behind it

/// A point on the figure in metres to the picture's pixels.
Vec2 px(Vec2 m) {
    return {LooksFigure::kWidth / 2.0f + m.x * LooksFigure::kPixelsPerMetre,
            (LooksFigure::kGroundInPicture + m.y) * LooksFigure::kPixelsPerMetre};
}

float pxOf(float metres) {
    return metres * LooksFigure::kPixelsPerMetre;
}

/// Where a point is above (negative) or below a height, in pixels.
P::Shape above(float metres) {
    const float y = px({0, metres}).y;
    return [y](Vec2 q) { return y - q.y; };
}

Color darker(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

struct Leg {
    P::Shape thigh, shin, whole;
};

/// A leg from under the shorts to its ankle, the knee on the straight line between them.
Leg legTo(Vec2 hip, Vec2 ankle) {
    const float t = (hip.y - LooksFigure::kKnee) / (hip.y - ankle.y);
    const Vec2 knee{lerp(hip.x, ankle.x, t), LooksFigure::kKnee};
    Leg l;
    l.thigh = P::segment(px(hip), px(knee), pxOf(0.075f));
    // The shin narrows from the calf to the ankle, so it fits the boot's collar.
    l.shin = P::unite(P::segment(px(knee), px(ankle), pxOf(0.05f)),
                      P::circle(px(knee + (ankle - knee) * 0.3f), pxOf(0.065f)));
    l.whole = P::unite(l.thigh, l.shin);
    return l;
}

} // namespace

void LooksFigure::paint(UiSpritePainter& p) const {
    const Image cloth = paintUniform(look_);
    const Color shorts{0.8f, 0.8f, 0.82f,
                       1}; // the shorts: the uniform's cloth a shade darker, as on a figure

    const Leg far = legTo({-0.02f, 0.62f}, kLeftFoot), near = legTo({0.02f, 0.62f}, kRightFoot);
    const P::Shape pants = P::roundedRect(px({0, 0.57f}), {pxOf(0.15f), pxOf(0.17f)}, pxOf(0.04f));
    const float trunkMiddle = (kTrunkFoot + kTrunkTop) / 2;
    const P::Shape trunk = P::roundedRect(
        px({0, trunkMiddle}), {pxOf(kTrunkHalfWidth), pxOf(kTrunkTop - trunkMiddle)}, pxOf(0.06f));
    const P::Shape neck =
        P::roundedRect(px({0.01f, kTrunkTop + 0.01f}), {pxOf(0.055f), pxOf(0.05f)}, pxOf(0.03f));
    // The head in profile: round, with a nose and a chin ahead.
    const P::Shape head = P::unite(P::circle(px(kHeadCentre), pxOf(kHeadRadius)),
                                   P::unite(P::circle(px(kHeadCentre + Vec2(0.168f, -0.015f)), pxOf(0.028f)),
                                            P::circle(px(kHeadCentre + Vec2(0.09f, -0.11f)), pxOf(0.065f))));
    // The near arm hangs down the middle of the side, its hand a little ahead at the hip.
    const Vec2 shoulder{0, kShoulder}, hand{0.03f, kShoulder - kArmLength + 0.06f};
    const Vec2 elbow = shoulder + (hand - shoulder) * 0.34f;
    const P::Shape sleeve = P::segment(px(shoulder), px(elbow), pxOf(0.07f));
    const P::Shape arm =
        P::unite(P::segment(px(elbow), px(hand), pxOf(0.05f)), P::circle(px(hand), pxOf(0.055f)));
    const P::Shape wholeArm = P::unite(sleeve, arm);

    P::Shape body = P::unite(P::unite(far.whole, near.whole), P::unite(pants, trunk));
    body = P::unite(body, P::unite(P::unite(neck, head), wholeArm));

    p.fill(P::roundedRect(px({0.01f, 0}), {pxOf(0.24f), pxOf(0.03f)}, pxOf(0.03f)),
           rgb(0, 0, 0, 0.3f)); // shadow
    p.fill(P::grow(body, kOutlineWidth), kOutline);

    auto paintLeg = [&](const Leg& l, float shade) {
        p.fill(l.whole, darker(kSkin, shade));
        const P::Shape sock = P::subtract(l.shin, above(kKnee - 0.04f));
        p.fill(sock, darker(kSock, shade));
        p.fill(P::subtract(P::intersect(sock, above(kKnee - 0.125f)), above(kKnee - 0.1f)),
               darker(kSockBand, shade));
    };
    paintLeg(far, 0.82f); // the far leg a shade darker, so the near one stands in front of it
    p.fill(P::grow(near.whole, kSeamWidth), kOutline);
    paintLeg(near, 1);

    p.fill(pants, P::picture(cloth, px({-0.15f, 0.4f}), {pxOf(0.3f), pxOf(0.34f)}, shorts));
    p.fill(P::segment(px({0.0f, 0.43f}), px({0.005f, 0.54f}), 1.5f), rgb(0, 0, 0, 0.25f)); // between the legs
    p.fill(neck, kSkinShade);
    p.fill(trunk, P::picture(cloth, px({-kTrunkHalfWidth, kTrunkFoot}),
                             {pxOf(2 * kTrunkHalfWidth), pxOf(kTrunkTop - kTrunkFoot)}));
    p.fill(P::rim(trunk, 6), rgb(0, 0, 0, 0.12f)); // a soft edge, so the body reads as round

    p.fill(head, kSkin);
    const Vec2 c = kHeadCentre;
    p.fill(P::circle(px(c + Vec2(-0.015f, -0.02f)), pxOf(0.036f)), kSkinShade);                   // the ear
    p.fill(P::circle(px(c + Vec2(-0.015f, -0.02f)), pxOf(0.018f)), darker(kSkinShade, 0.85f));    // inside it
    p.fill(P::circle(px(c + Vec2(0.07f, -0.05f)), pxOf(0.03f)), rgb(0.95f, 0.45f, 0.45f, 0.35f)); // cheek
    p.fill(P::circle(px(c + Vec2(0.105f, 0.012f)), pxOf(0.019f)), kEye);
    p.fill(P::circle(px(c + Vec2(0.11f, 0.019f)), pxOf(0.006f)), rgb(1, 1, 1, 0.9f)); // a glint in it
    p.fill(P::segment(px(c + Vec2(0.08f, 0.046f)), px(c + Vec2(0.135f, 0.052f)), 2.5f),
           rgb(0.3f, 0.2f, 0.12f));
    p.fill(P::segment(px(c + Vec2(0.11f, -0.078f)), px(c + Vec2(0.15f, -0.072f)), 2), rgb(0.55f, 0.2f, 0.2f));

    p.fill(P::grow(wholeArm, kSeamWidth), kOutline);
    p.fill(arm, kSkin);
    p.fill(sleeve, P::picture(cloth, px({-0.07f, elbow.y - 0.07f}),
                              {pxOf(0.14f), pxOf(shoulder.y - elbow.y + 0.14f)}));
    p.fill(P::subtract(sleeve, above(elbow.y + 0.02f)), look_.trim); // the sleeve's cuff
}

} // namespace wb::content
