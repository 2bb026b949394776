#pragma once
// The camera rig on each camera that follows the play. camId names the camera's behaviour: "ChaseCam1" (the
// high side camera, which swings to look into the half the kicking-off side attacks) or "inGameCam1" (the
// near camera, which stays beside the kicking-off side's goalkeeper); any other value leaves the camera
// where it is. Every frame the camera eases towards its spot, and the sound object follows it. Also the two
// camera shakes of a goal and of a ball on the crossbar.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

#include <string>

namespace wb {

class GameObject;
class MainScript;

class FPSDisplay : public Component {
public:
    static constexpr const char* kChaseCam = "ChaseCam1";
    static constexpr const char* kNearCam = "inGameCam1";

    std::string camId;                   // the camera's behaviour (scene value)
    GameObject* soccerBall = nullptr;    // the ball: the high camera climbs when it flies above 7 m
    GameObject* blue1 = nullptr;         // the players the near camera stays beside
    GameObject* red1 = nullptr;          //
    GameObject* soundSources_ = nullptr; // the sound object, kept at the camera
    MainScript* m = nullptr;             // the match controller on "MainObj", taken when the scene starts

    // ---- framing (scene values) ----
    // Both cameras look at the pitch from beside the near touchline, so that at 1280×720 the whole play from
    // goal to goal stays in view with every figure about 100 px tall. The high camera leans a little into
    // the attacked half; the near camera stands a little nearer and moves with the followed goalkeeper.
    float followRate = 1.5f; // share of the way per second while a side attacks
    float settleRate = 5.5f; // faster before the first kick-off: the camera gets to its place
    // The high camera ("ChaseCam1"): at (chaseX, height, ∓chaseZ) for Blue / Red attacking.
    float chaseX = 15.5f;            // m beside the pitch
    float chaseLow = 6.0f;           // m high
    float chaseHigh = 6.8f;          // m high while the ball flies above highBall, to keep it in view
    float highBall = 7;              // m
    float chaseZ = 1.5f;             // m along the pitch, back from the middle into the attacking side's half
    Vec3 chaseEulerBlue{14, -86, 0}; // degrees: turned a little towards Red's goal while Blue attacks
    Vec3 chaseEulerRed{14, -94, 0};  // and towards Blue's while Red attacks
    // The near camera ("inGameCam1"): beside the pitch at (nearX, nearY, z of the followed goalkeeper
    // ∓ nearBehind); a negative nearBehind puts it that far ahead of the goalkeeper, towards the middle.
    float nearX = 14;          // m beside the pitch while a side attacks
    float nearSettleX = 14;    // m before the first kick-off
    float nearY = 5.5f;        // m high
    float nearBehind = -7.36f; // m: level with the middle while the goalkeeper stands on his mark
    Vec3 nearEulerBlue{15, -90, 0};
    Vec3 nearEulerRed{15, -90, 0};

    /// The long shake of a goal: 1.35 s, 1 on each axis, 12 swings a second, randomness 10°.
    void ShakeCam();
    /// The short shake of a ball on the crossbar: 0.2 s, 0.5 on each axis, 6 swings a second.
    void ShakeCamDirek();

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct Aim {
        Vec3 position;
        Vec3 euler; // degrees
        float rate; // share of the way per second
    };
    bool aim(Aim& out) const;
    void shake(float duration, float strength, int vibrato);
    // A shake starts from where the camera is: a new one first puts the camera back where the running one
    // began, or the two would leave it off its place.
    Tween shake_;
};

} // namespace wb
