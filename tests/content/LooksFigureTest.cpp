// The body of the appearance panels' figure: a match figure's proportions, side-on and facing right like
// the pictures laid over it, in its team's colour, with two legs that stand apart.
#include "content/LooksFigure.h"

#include "content/MatchScene.h"
#include "content/OutfitNames.h"
#include "content/OutfitSprites.h"
#include "content/ShopUniforms.h"
#include "platform/render/UiSpriteRegistry.h"

#include <gtest/gtest.h>

using namespace wb;
using namespace wb::content;

namespace {

Image paintedBody(bool red) {
    UiSpriteRegistry sprites;
    addOutfitSprites(sprites);
    const UiSpriteDef* def = sprites.find(looksBodySprite(red));
    if (!def) return {};
    return UiSpritePainter::paintImage(def->width, def->height, def->paint);
}

/// The picture's colour at a point of the figure, in metres from the ground under its middle.
Color at(const Image& image, Vec2 m) {
    const int x = static_cast<int>(LooksFigure::kWidth / 2.0f + m.x * LooksFigure::kPixelsPerMetre);
    const int y = static_cast<int>((LooksFigure::kGroundInPicture + m.y) * LooksFigure::kPixelsPerMetre);
    return image.at(x, image.height() - 1 - y); // rows top first
}

bool near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

} // namespace

TEST(LooksFigure, StandsAsTheRigsFigureDoesAtThePicturesScale) {
    std::string error;
    const auto assets = SceneAssets::load(error);
    ASSERT_TRUE(assets) << error;
    const RigData& rig = assets->rig;
    const float ground = rig.rootHeight; // the rig's heights are from the root, a kick-off's height up
    const RigPart *head = rig.part("Head_jnt"), *chest = rig.part("Spine_jnt"),
                  *shin = rig.part("LowerLeg_Right_jnt"), *arm = rig.part("Arm_Right_jnt");
    ASSERT_TRUE(head && chest && shin && arm);
    using F = LooksFigure;
    EXPECT_FLOAT_EQ(F::kHeadRadius, head->radius);
    EXPECT_FLOAT_EQ(F::kHeadRadius, kHeadRadius) << "the hair is painted round this head";
    EXPECT_NEAR(F::kHeadCentre.y, ground + head->center.y, 1e-4f);
    EXPECT_NEAR(F::kTrunkFoot, ground + rig.torsoCenter.y - rig.torsoBox.y / 2, 1e-4f);
    EXPECT_NEAR(F::kTrunkTop, ground + chest->center.y + chest->size.y / 2, 1e-4f);
    EXPECT_NEAR(F::kTrunkHalfWidth, rig.torsoBox.z / 2, 1e-4f) << "the side the cameras watch is the depth";
    EXPECT_NEAR(F::kKnee, ground + shin->center.y + shin->length / 2, 1e-4f);
    EXPECT_NEAR(ground + shin->center.y - shin->length / 2, 0, 1e-4f) << "a figure stands on its shins";
    EXPECT_NEAR(F::kShoulder, ground + arm->anchor.y, 1e-4f);
    EXPECT_FLOAT_EQ(F::kArmLength, arm->length);

    // The picture is painted at the UI's 200 units a metre, so at its natural size it matches the items.
    UiSpriteRegistry sprites;
    addOutfitSprites(sprites);
    for (bool red : {false, true}) {
        const UiSpriteDef* def = sprites.find(looksBodySprite(red));
        ASSERT_NE(def, nullptr) << looksBodySprite(red);
        EXPECT_FLOAT_EQ(def->width / def->pixelsPerUnit, F::kSize.x * kOutfitUnitsPerMetre);
        EXPECT_FLOAT_EQ(def->height / def->pixelsPerUnit, F::kSize.y * kOutfitUnitsPerMetre);
    }
}

TEST(LooksFigure, FacesRightInItsTeamsShirtWithTheLegsApart) {
    using F = LooksFigure;
    const Image blue = paintedBody(false), red = paintedBody(true);
    ASSERT_GT(blue.width(), 0);
    ASSERT_GT(red.width(), 0);
    const struct {
        const Image& image;
        Color shirt;
    } teams[] = {{blue, shopUniform(0).shirt}, {red, redOwnUniform().shirt}};
    for (const auto& t : teams) {
        const Image& image = t.image;
        // The shirt shows on the chest ahead of the arm and behind it; the arm down the middle is skin.
        const float chest = (F::kShoulder + F::kTrunkFoot) / 2 + 0.05f;
        EXPECT_TRUE(near(at(image, {0.1f, chest}), t.shirt));
        EXPECT_TRUE(near(at(image, {-0.1f, chest}), t.shirt));
        EXPECT_FALSE(near(at(image, {0, chest}), t.shirt)) << "the near arm hangs over the side";
        // The nose is ahead: the face's side of the head reaches further than the back of it.
        const Vec2 h = F::kHeadCentre;
        EXPECT_GT(at(image, h + Vec2(F::kHeadRadius + 0.02f, -0.015f)).a, 0.9f);
        EXPECT_LT(at(image, h + Vec2(-F::kHeadRadius - 0.02f, -0.015f)).a, 0.1f);
        // Both shins have their own socks, with a gap between the ankles so both boots show.
        for (Vec2 foot : {F::kLeftFoot, F::kRightFoot})
            EXPECT_GT(at(image, foot + Vec2(0, 0.06f)).a, 0.9f);
        EXPECT_LT(at(image, (F::kLeftFoot + F::kRightFoot) / 2.0f + Vec2(0, 0.04f)).a, 0.5f);
        // The shins go down into the boots' collars, the figure stands on its shadow, the corners are clear.
        for (Vec2 foot : {F::kLeftFoot, F::kRightFoot})
            EXPECT_GT(at(image, foot).a, 0.9f);
        EXPECT_GT(at(image, {0.2f, 0}).a, 0.1f);
        EXPECT_LT(at(image, {0.2f, 0}).a, 0.6f);
        for (Vec2 corner :
             {Vec2(-0.27f, 1.68f), Vec2(0.27f, 1.68f), Vec2(0.27f, -0.05f), Vec2(-0.27f, -0.05f)})
            EXPECT_LT(at(image, corner).a, 0.05f);
    }
    EXPECT_FALSE(near(at(blue, {0.1f, 1.0f}), at(red, {0.1f, 1.0f}))) << "the teams are told apart";
}
