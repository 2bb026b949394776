#include "content/StandBuilder.h"

#include "content/StandCrowd.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <string>

namespace wb::content {

namespace {

constexpr float kGap = 0.35f; // m between the boards and the first step
constexpr float kFanThickness = 0.08f;
constexpr float kWallHeight = 8; // m

MeshRenderer& metreBox(GameObject& o, const Vec3& size, const std::string& texture, const Vec2& tiling) {
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = MeshRenderer::Mesh::Box;
    r.size = size;
    r.uvInMetres = true;
    r.material.mainTexture = texture;
    r.material.tiling = tiling;
    r.isStatic = true; // still against its parent: a whole block of fans bobs as one
    return r;
}

GameObject& crowd(Scene& scene, GameObject& parent, const char* name, bool red, bool backRow, float lift) {
    GameObject& o = scene.create(name, &parent);
    auto& c = o.addComponent<StandCrowd>();
    c.red = red;
    c.backRow = backRow;
    c.lift = lift;
    return o;
}

} // namespace

void StandBuilder::build(Scene& scene) const {
    const ArenaData& d = data_;
    GameObject& stands = scene.create("Stands");
    // The back rows move against the front ones, and a little less.
    GameObject* fans[2][2] = {{&crowd(scene, stands, "fans1", false, false, 0.12f),
                               &crowd(scene, stands, "fans1_1", false, true, 0.08f)},
                              {&crowd(scene, stands, "fans2", true, false, 0.12f),
                               &crowd(scene, stands, "fans2_1", true, true, 0.08f)}};
    const Vec2 crowdTiling{0.25f, 1 / kRowHeight}; // one picture of fans every 4 m
    const Vec2 concreteTiling{1, 1 / kTierRise};

    // Along the far touchline (-x), one stand a half: Blue's half at -z, Red's at +z.
    const float length = d.endWallZ + 0.1f;
    for (int side = 0; side < 2; ++side) {
        const float zMid = (side == 0 ? -1.0f : 1.0f) * length / 2;
        for (int i = 0; i < kTiers; ++i) {
            const float top = kTierRise * static_cast<float>(i + 1);
            const float x = -d.halfWidth - kGap - kTierDepth * (static_cast<float>(i) + 0.5f);
            GameObject& step = scene.create("StandStep", &stands);
            step.transform().setPosition({x, top / 2, zMid});
            metreBox(step, {kTierDepth, top, length - 0.1f}, "concrete", concreteTiling);
            GameObject& row = scene.create("FanRow", fans[side][i % 2]);
            row.transform().setPosition({x + kTierDepth * 0.2f, top + kRowHeight / 2 - 0.05f, zMid});
            metreBox(row, {kFanThickness, kRowHeight, length - 0.3f}, side == 0 ? "crowdBlue" : "crowdRed",
                     crowdTiling);
        }
    }
    // The stadium's back wall behind the far stand, high enough to close the picture of the main camera.
    GameObject& back = scene.create("StadiumWall", &stands);
    const float backX = -d.halfWidth - kGap - kTierDepth * kTiers - 0.3f;
    back.transform().setPosition({backX, kWallHeight / 2, 0});
    metreBox(back, {0.6f, kWallHeight, 2 * (d.endWallZ + 10)}, "stadiumWall", {1.0f / 6.0f, 1 / kWallHeight});

    // The stadium's floor on the near side, under the cameras: beyond the near boards the picture shows
    // the stadium, not the field around it.
    GameObject& apron = scene.create("NearApron", &stands);
    constexpr float kApronWidth = 12; // m from the near boards outwards
    const float apronLength = 2 * (d.endWallZ + kGap + kTierDepth * kTiers);
    apron.transform().setPosition({d.halfWidth + kGap + kApronWidth / 2, 0.005f, 0});
    metreBox(apron, {kApronWidth, 0.01f, apronLength}, "", {1, 1}).material.color = {0.24f, 0.27f, 0.36f, 1};

    // Behind each goal, beyond the end wall, facing down the pitch.
    const float width = 2 * d.halfWidth + 2 * kGap + 2 * kTierDepth * kTiers;
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        for (int i = 0; i < kTiers - 1; ++i) {
            const float top = kTierRise * static_cast<float>(i + 1);
            const float z = s * (d.endWallZ + 0.1f + kGap + kTierDepth * (static_cast<float>(i) + 0.5f));
            GameObject& step = scene.create("StandStep", &stands);
            step.transform().setPosition({-kTierDepth * kTiers / 2, top / 2, z});
            metreBox(step, {width, top, kTierDepth}, "concrete", {1, 1 / kTierRise});
            GameObject& row = scene.create("FanRow", fans[side][i % 2]);
            row.transform().setPosition(
                {-kTierDepth * kTiers / 2, top + kRowHeight / 2 - 0.05f, z - s * kTierDepth * 0.2f});
            metreBox(row, {width - 0.3f, kRowHeight, kFanThickness}, side == 0 ? "crowdBlue" : "crowdRed",
                     crowdTiling);
        }
    }
}

} // namespace wb::content
