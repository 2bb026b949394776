#include "match/ballStart.h"

namespace wb {

void ballStart::startFade() {}
void ballStart::stopFade() {}
void ballStart::ballMinZSyncFunc() {}
void ballStart::start() {}
void ballStart::fixedUpdate() {}
void ballStart::update() {}
void ballStart::onCollisionEnter(const Collision&) {}

} // namespace wb
