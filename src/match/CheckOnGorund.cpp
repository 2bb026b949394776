#include "match/CheckOnGorund.h"

namespace wb {

void CheckOnGorund::start() {}
void CheckOnGorund::onCollisionEnter(const Collision&) {}
void CheckOnGorund::onCollisionStay(const Collision&) {}
void CheckOnGorund::onCollisionExit(const Collision&) {}

} // namespace wb
