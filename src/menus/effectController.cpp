#include "menus/effectController.h"

namespace wb {

void effectController::PlayJump() {}
void effectController::playJumpUp() {}
void effectController::PlaykafaPunch() {}
void effectController::playJumpDown() {}
void effectController::playPunch() {}
void effectController::PlaymacSonu() {}
void effectController::PlayhakemDudukKisa() {}
void effectController::PlayClick() {}

} // namespace wb
