#include "menus/effectControllerBall.h"

namespace wb {

void effectControllerBall::PlayTopYereCarpma() {}
void effectControllerBall::PlayPuckCarpma() {}
void effectControllerBall::BallKickSound() {}
void effectControllerBall::PlayTopDirek() {}
void effectControllerBall::PlayBasket() {}

} // namespace wb
