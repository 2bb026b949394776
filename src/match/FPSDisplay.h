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
