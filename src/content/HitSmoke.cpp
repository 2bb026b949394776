/*
 * Enabling the component starts a sequence that waits out the lifetime and then destroys the
 * puff's own object.
 */
#include "content/HitSmoke.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb::content {

void HitSmoke::onEnable() {
    startSequence("fadeAndGo", fadeAndGo());
}

Sequence HitSmoke::fadeAndGo() {
    co_await seconds(lifetime);
    scene().destroy(gameObject());
}

} // namespace wb::content
