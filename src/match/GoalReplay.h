#pragma once
// Goal replays (the settings panel's replays toggle): while a match is played with the toggle on, the last
// 6 s of its poses are kept, at every physics step, in a ring of fixed size: every body (the figures' parts,
// the ball), the goals and the shadows with their scales, and the pickups on the pitch. Nothing is
// recorded while a goal shows, so after the goal banner the ring still ends at the goal; the kick-off's
// hanging ball starts it afresh, so a replay never reaches back past its own kick-off.
//
// After the banner of a goal that does not decide the match, the match controller asks for the replay: the
// last 4 s before the goal (less when the kick-off is nearer) play again at half speed, seen from a replay
// camera that follows the ball, from the touchline and then (the second half) from beside the goal, with a
// REPLAY mark (the HUD's buttons left out of the picture meanwhile, the score kept), the crowd's cheer
// (the fans bobbing on in the stands) and the recorded kicks' sounds (the next kick-off's whistle waits for
// its end). Any kick button, the back key or a tap skips it.
//
// It holds the screen while it plays, as a video does, so the scene beneath stands still: no game time, no
// physics, no sequence or component runs, and play goes on at the next frame exactly as it would have
// without the replay. Playback touches no object of the match: it only tells the renderer where to draw
// them (DrawOverride); only its own camera, mark and pickups' stand-ins are made and thrown away.
//
// The match scene's build adds it (after the physics world, so that it records each step's result).

#include "match/PoseRing.h"
#include "match/ReplayCamera.h"
#include "platform/render/DrawOverride.h"
#include "platform/scene/Scene.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace wb {

class Camera;
class GameObject;
class MainScript;
class effectControllerBall;
class powerUps_;
class ReplayDrawn;
class Rigidbody3D;
class Transform;

class GoalReplay : public SceneSystem, public DrawOverride {
public:
    static constexpr int kStepsPerSecond = 50;     // the physics rate
    static constexpr double kKeptSeconds = 6;      // what the ring keeps
    static constexpr double kShownSeconds = 4;     // what a replay shows, up to the goal
    static constexpr double kSpeed = 0.5;          // half speed
    static constexpr double kMinimumSeconds = 0.5; // less than this before the goal is not worth a replay
    static constexpr double kCutAfterSeconds = 2;  // s of recorded time before the cut behind the goal
    static constexpr std::size_t kPickupSlots = 4; // pickups recorded at once
    static constexpr std::uint32_t kKickMark = 1u; // a kick sounded in this step
    static constexpr int kTopDepth = 900'000;      // the mark over every panel of the match
    static constexpr const char* kMarkName = "replayMark";
    static constexpr const char* kCameraName = "replayCamera";

    /// The replay of the scene, or nullptr.
    static GoalReplay* of(const Scene& scene);

    /// From the goal sequence, after the banner: plays the end of the ring (the goal just scored by Blue
    /// when blueScored). False, and nothing shows, when too little was recorded.
    bool play(bool blueScored);
    bool playing() const { return playing_; }
    /// Ends a showing replay at once.
    void skip();

    /// Replays shown since the scene was made, and the real seconds they showed for in all.
    int replaysShown() const { return shown_; }
    double secondsShown() const { return secondsShown_; }
    /// Real seconds the replay has shown for, and its whole length unless skipped.
    double elapsed() const { return elapsed_; }
    double length() const;
    /// Frames of the ring being played back, and where the playback is among them (fractional).
    std::size_t playbackFrames() const { return frames_; }
    double playbackFrame() const;

    const PoseRing& ring() const { return ring_; }
    /// The objects recorded, in the ring's order (the pickups' slots follow them).
    const std::vector<const Transform*>& recorded() const { return recorded_; }
    /// The pickup kind in slot s of a ring frame's marks: an index of powerUps_'s templates, or -1.
    static int pickupKind(std::uint32_t marks, std::size_t slot);

    // ---- the scene system ----
    void fixedStep(Scene& scene, double dt) override;
    void objectDestroyed(GameObject& object) override;
    bool holdsScreen() const override { return playing_; }
    bool keepsSound() const override { return true; }
    void suspend(Scene& scene) override;
    void suspendedFrame(Scene& scene, double realDelta) override;

    // ---- what the renderer shows ----
    bool overriding() const override { return playing_; }
    const Mat4* drawnWorld(const Transform& t) const override;
    const Camera* drawnCamera() const override;
    /// The match HUD's back and camera buttons, which would show through the mark and its bar.
    bool hidesUi(const GameObject& object) const override;

private:
    MainScript* match(const Scene& scene);
    bool recording(const Scene& scene);
    void track(Scene& scene);
    void forget();
    void record(Scene& scene);
    std::uint32_t pickupsInto(PoseRing::Pose* slots) const;
    void showFrame(double at);
    void placeCamera(double at);
    void playKicks(double from, double to);
    void makeOverlay();
    void findWhatMovesOnItsOwn();
    void finish();
    bool skipPressed(const Scene& scene) const;

    Scene* scene_ = nullptr;
    MainScript* match_ = nullptr;
    effectControllerBall* ballSounds_ = nullptr;
    powerUps_* pickups_ = nullptr;
    std::vector<GameObject*> pickupKinds_; // powerUps_'s templates, in the order pickupKind numbers them
    PoseRing ring_;
    std::vector<const Transform*> recorded_;
    std::vector<const Rigidbody3D*> bodies_; // per recorded object: its body, or nullptr for a plain one
    static constexpr std::size_t kUntracked = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parents_; // per recorded object: its recorded parent, or kUntracked
    std::unordered_map<const Transform*, std::size_t> index_;
    const Rigidbody3D* ball_ = nullptr;
    std::size_t ballIndex_ = 0;
    bool kickLockWasOpen_ = true;

    bool playing_ = false;
    bool blueScored_ = true;
    std::size_t first_ = 0;  // ring frame the replay starts at
    std::size_t frames_ = 0; // ring frames it shows
    double elapsed_ = 0;     // real s
    int shown_ = 0;
    double secondsShown_ = 0;
    std::vector<Mat4> drawn_;
    GameObject* overlay_ = nullptr;
    GameObject* mark_ = nullptr;
    GameObject* cameraObject_ = nullptr;
    Camera* camera_ = nullptr;
    std::optional<ReplayCamera::Stadium> stadium_;
    std::array<GameObject*, kPickupSlots> ghosts_{};
    std::array<int, kPickupSlots> ghostKinds_{};
    std::array<const GameObject*, 2> hiddenUi_{};
    // What moves for the look only (the fans), drawn moving on the replay's clock.
    struct OnItsOwn {
        const Transform* transform;
        const ReplayDrawn* drawn;
        Mat4 world;
    };
    std::vector<OnItsOwn> onItsOwn_;
};

} // namespace wb
