#include "menus/effectController.h"

namespace wb {

void effectController::PlayJump() {}
void effectController::playJumpUp() {}
void effectController::PlaykafaPunch() {}
void effectController::playJumpDown() {}
void effectController::playPunch() {}

} // namespace wb
