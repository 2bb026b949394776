#pragma once
// Watches a running match for the headless match runner, as a scene system added after the physics world:
// after each physics step it notes goals (with who touched the ball last at that very step, and the last
// figure that did, heard by a BallTouches on the ball), the ball's speed and every body that left the
// world; after each frame it notes which figures stand upright and when they fall and get up, the presses
// that raised a leg, and the time play stands still in goal, out and kick-off sequences. It only reads the
// scene: nothing it does changes the match.

#include "app/MatchResult.h"
#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"

#include <array>
#include <vector>

namespace wb {

class MainScript;
class Rigidbody3D;
class PhysicsWorld3D;
class powerUps_;
class ballStart;
class goalScript;
class PlayerController2;
class BallTouches;

class MatchProbe : public SceneSystem {
public:
    /// degrees between a torso's up axis and the vertical below which the figure counts as upright: past
    /// 45° the restoring torque is fighting a fall rather than holding a stance.
    static constexpr float kUprightLeanLimit = 45;

    // The box that holds every body of a sound match (m): the pitch with its walls and goals, and room
    // above for the highest lob. Anything beyond it has tunnelled through the arena.
    static constexpr float kWorldHalfWidthX = 3.5f;
    static constexpr float kWorldHalfLengthZ = 14.5f;
    static constexpr float kWorldFloorY = -1;
    static constexpr float kWorldCeilingY = 12.5f;

    /// Starts watching the match that starts now: the clock, the figures, the ball and every body.
    void begin(Scene& scene);
    /// The figures' upright shares, the outs and the faults so far, with the length up to now.
    MatchResult result() const;

    /// Angle between the up axis of a body with this rotation and the vertical, in degrees, 0..180.
    static float leanDegrees(const Quat& rotation);
    static bool isOutsideWorld(const Vec3& position);

    // ---- SceneSystem ----
    void fixedStep(Scene& scene, double dt) override;
    void render(Scene& scene) override;
    void objectDestroyed(GameObject& object) override;

private:
    struct WatchedBody {
        GameObject* object;
        Rigidbody3D* body;
        bool outside;
    };

    void noteGoals(const Scene& scene);
    void refreshBodies(const Scene& scene);
    void noteFalls();
    void notePresses();
    void noteSequences(double dt);

    const MainScript* m_ = nullptr;
    const powerUps_* touches_ = nullptr; // the ball's record of the side that touched it last
    const ballStart* ball_ = nullptr;
    const goalScript* goals_ = nullptr;
    BallTouches* touchesByFigures_ = nullptr;
    std::array<const PlayerController2*, 4> controllers_{};
    const Rigidbody3D* ballBody_ = nullptr;
    const PhysicsWorld3D* world_ = nullptr;
    std::array<const GameObject*, 4> figures_{};
    std::vector<WatchedBody> bodies_;
    std::size_t objectCount_ = 0;
    bool watching_ = false;

    double startTime_ = 0;
    double now_ = 0;
    int faultBase_ = 0;
    int seenBlue_ = 0, seenRed_ = 0;
    std::array<long, 4> uprightFrames_{};
    std::array<double, 4> fallenSince_{}; // game time a figure fell; < 0 while it stands
    std::array<bool, 2> sideShooting_{};  // a figure of the side had its leg raised at the last frame
    MatchResult result_;
};

} // namespace wb
