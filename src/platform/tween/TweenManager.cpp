#include "platform/tween/TweenManager.h"

namespace wb {

void TweenManager::update(const Time&) {}
void TweenManager::killTarget(const GameObject*) {}

} // namespace wb
