#pragma once
// A pickup on the pitch: a copy of one of the generator's templates, named after its kind
// ("GREENpowerupHeadOppDecrease" …). When the ball flies through its trigger while the match has power-ups
// on, it sparkles, runs its effect for the side that touched the ball last and goes.

#include "platform/scene/Component.h"

#include <string>

namespace wb {

class MainScript;
class powerUps_;

class powerUps_Taken : public Cloneable<powerUps_Taken> {
public:
    MainScript* m = nullptr; // the match controller on "MainObj", found at awake
    powerUps_* u = nullptr;  // the power-ups on "SoccerBall", found at awake
    std::string thisPowerUp; // "yellow", "green" or "red" (set on the template)

    void awake() override;
    void onTriggerEnter(GameObject& other) override;

    /// Runs the effect of this pickup's colour and name for the side that touched the ball last. False when
    /// colour and name match no kind (the pickup then stays).
    bool applyEffect();
};

} // namespace wb
