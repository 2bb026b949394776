#pragma once
// The body of the appearance panels' figure: a match figure seen from the side, facing right like the hair,
// shirt and shoe pictures, in a team's uniform: a head with its face in profile, neck, torso and chest, the
// near arm hanging down the middle of the side, shorts, and two legs a short stride apart so that both
// boots show. It is painted at the pictures' scale (kOutfitUnitsPerMetre at its natural size) with the
// match figure's proportions, so each picture laid over it at its own size and at the place below sits
// where the same picture sits on a figure on the pitch.

#include "content/GameTextures.h"
#include "platform/render/UiSpritePainter.h"

namespace wb::content {

class LooksFigure {
public:
    // Metres on the standing figure, from the ground under the middle of its body, x ahead (to the right).
    static constexpr float kHeadRadius = 0.17f;
    static constexpr Vec2 kHeadCentre{0, 1.49f};
    static constexpr float kTrunkHalfWidth = 0.14f; // torso and chest from the side
    static constexpr float kTrunkFoot = 0.68f;      // the hem of the shirt, at the hips
    static constexpr float kTrunkTop = 1.32f;       // the top of the chest, where the head sits
    static constexpr float kKnee = 0.34f;
    static constexpr float kShoulder = 1.26f; // the arm's pivot
    static constexpr float kArmLength = 0.55f;
    /// The ankles: the far (left) foot a little behind, the near (right) one a little ahead.
    static constexpr Vec2 kLeftFoot{-0.1f, 0.09f};
    static constexpr Vec2 kRightFoot{0.08f, 0.09f};
    /// A boot picture's centre from its ankle, as the holders on a figure's shins place it.
    static constexpr Vec2 kBootFromAnkle{0.03f, -0.04f};

    /// The picture: its size in metres, and the height of the ground over its foot (room for the shadow).
    static constexpr Vec2 kSize{0.56f, 1.76f};
    static constexpr float kGroundInPicture = 0.06f;
    static constexpr float kPixelsPerMetre = 400;
    static constexpr int kWidth = 224; // kSize at kPixelsPerMetre
    static constexpr int kHeight = 704;

    explicit LooksFigure(const UniformLook& look) : look_(look) {}

    void paint(UiSpritePainter& p) const;

private:
    UniformLook look_;
};

} // namespace wb::content
