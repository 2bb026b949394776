// The replay camera in the real match scene, headless: at every frame of the replays of whole matches,
// each edge of its picture lands on something the stadium is built of, never on the grass round it or
// the sky, and the ball is in the picture all but for a few moments (a ball flying far above the far
// wall, or far up the pitch from the goal it goes into, cannot always be shown against the stadium).
#include "match/ReplayCamera.h"

#include "match/GoalReplay.h"
#include "match/MainScript.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/ScreenshotMatch.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace wb::testing {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

/// The stadium's floor round the pitch: the grass there shows through a few slits (between the boards
/// and the stands) and is part of the picture; past it is the world outside.
bool onTheStadiumsFloor(const ReplayCamera::Stadium& s, const Vec3& p) {
    return p.x >= s.wallX - 0.5f && p.x <= s.floorNearX + 1 && std::abs(p.z) <= s.floorHalfLength + 1;
}

/// The nearest of the scene's still, solid meshes (the stadium, the boards, the goal frames, the pitch)
/// a ray from o along d meets, as the ray's parameter; infinity for none. The grass round the stadium
/// does not count.
float nearestStill(const Scene& scene, const Vec3& o, const Vec3& d) {
    float best = INFINITY;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || object->name == "GrassAround") continue;
        const auto* r = object->getComponent<MeshRenderer>();
        if (!r || !r->isStatic || !r->enabled() || r->mesh == MeshRenderer::Mesh::None ||
            r->material.blend != Material::Blend::Opaque)
            continue;
        const Mat4 toLocal = glm::inverse(object->transform().localToWorld() *
                                          glm::translate(Mat4(1), r->center) * glm::mat4_cast(r->rotation));
        const Vec3 lo = Vec3(toLocal * Vec4(o, 1)), ld = Vec3(toLocal * Vec4(d, 0));
        Vec3 half = r->size / 2.0f;
        if (r->mesh == MeshRenderer::Mesh::Plane) half.y = 0.001f;
        float in = 0, out = INFINITY;
        for (int a = 0; a < 3 && in <= out; ++a) {
            if (std::abs(ld[a]) < 1e-9f) {
                if (std::abs(lo[a]) > half[a]) in = INFINITY;
                continue;
            }
            const float t0 = (-half[a] - lo[a]) / ld[a], t1 = (half[a] - lo[a]) / ld[a];
            in = std::max(in, std::min(t0, t1));
            out = std::min(out, std::max(t0, t1));
        }
        if (in <= out) best = std::min(best, in);
    }
    return best;
}

/// The points of the picture's edges (normalised device coordinates) whose rays leave the stadium.
std::string leaving(const Scene& scene, const Camera& camera, const ReplayCamera::Stadium& stadium) {
    const Mat4 toWorld = glm::inverse(camera.projection(kAspect) * camera.view());
    const Vec3 eye = camera.transform().position();
    std::ostringstream out;
    for (int i = 0; i <= 16; ++i) {
        const float w = -1 + static_cast<float>(i) / 8;
        for (const Vec2 p : {Vec2{w, 0.99f}, Vec2{w, -0.99f}, Vec2{-0.99f, w}, Vec2{0.99f, w}}) {
            const Vec4 far = toWorld * Vec4(p, 1, 1);
            const Vec3 d = Vec3(far) / far.w - eye;
            if (std::isfinite(nearestStill(scene, eye, d))) continue;
            if (d.y < 0 && onTheStadiumsFloor(stadium, eye + d * (-eye.y / d.y))) continue;
            out << " (" << p.x << ", " << p.y << ")";
        }
    }
    return out.str();
}

TEST(ReplayCamera, EveryFrameOfTheReplaysOfWholeMatchesStaysInsideTheStadiumWithTheBallInSight) {
    for (const std::uint64_t seed : {1u, 2u}) {
        ScreenshotMatch match(seed);
        const Scene& scene = match.scene;
        const std::optional<ReplayCamera::Stadium> stadium = ReplayCamera::find(scene);
        ASSERT_TRUE(stadium);
        const MainScript& m = match.match();
        const GoalReplay& replay = *GoalReplay::of(scene);
        const Transform& ball = scene.find("SoccerBall")->transform();
        int replayFrames = 0, ballInSight = 0;
        for (long frame = 0; frame < 60L * 60 * 4 && !m.gameEndFlag; ++frame) {
            match.step();
            if (!replay.playing()) continue;
            ++replayFrames;
            const Camera& camera = *replay.drawnCamera();
            const std::string out = leaving(scene, camera, *stadium);
            ASSERT_TRUE(out.empty()) << "seed " << seed << ", replay " << replay.replaysShown() << " at "
                                     << replay.playbackFrame() << ": the edges at" << out;
            Vec2 ndc;
            ballInSight += camera.project(Vec3((*replay.drawnWorld(ball))[3]), kAspect, ndc) &&
                           std::abs(ndc.x) < 0.97f && std::abs(ndc.y) < 0.97f;
        }
        EXPECT_GE(replay.replaysShown(), 2) << "seed " << seed;
        EXPECT_GT(replayFrames, 400) << "seed " << seed;
        EXPECT_GT(ballInSight, replayFrames * 9 / 10) << "seed " << seed << ": the ball in sight";
    }
}

} // namespace
} // namespace wb::testing
