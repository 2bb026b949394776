#include "players/PlayerController2.h"

namespace wb {

void PlayerController2::KickHold() {}
void PlayerController2::KickRelease() {}
void PlayerController2::resetPlayerPhysicsValues() {}
void PlayerController2::freezePlayer() {}
void PlayerController2::unfreezePlayer() {}
void PlayerController2::yikilFunc() {}
void PlayerController2::shootSoundFuncChanger() {}
void PlayerController2::shootFriendSoundFuncChanger() {}
void PlayerController2::shootForceFuncChanger() {}
void PlayerController2::balanceFlagFuncChanger() {}
void PlayerController2::groundController() {}
void PlayerController2::tekmeYedi(const Vec3&, float, int) {}
void PlayerController2::LegMethodShoot1(float) {}
void PlayerController2::LegMethodShoot2(float) {}
void PlayerController2::LegMethodRelease1(float) {}
void PlayerController2::LegMethodRelease2(float) {}
void PlayerController2::ArmMethodShoot1(float) {}
void PlayerController2::ArmMethodShoot2(float) {}
void PlayerController2::ArmMethodRelease1(float) {}
void PlayerController2::ArmMethodRelease2(float) {}
float PlayerController2::tilt() const {
    return 0;
}
bool PlayerController2::isBlue() const {
    return false;
}
bool PlayerController2::isGoalkeeper() const {
    return false;
}
void PlayerController2::awake() {}
void PlayerController2::onEnable() {}
void PlayerController2::start() {}
void PlayerController2::update() {}
void PlayerController2::fixedUpdate() {}
void PlayerController2::onDestroy() {}

} // namespace wb
