#include "platform/render/ParticleSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"

namespace wb {

void ParticleSystem::render(Scene& scene) {
    if (!Camera::active(scene)) return; // nothing sees them: they wait where they are
    const float dt = scene.time().deltaTime();
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto* e = o->getComponent<ParticleEmitter>();
        if (e && e->enabled()) e->simulate(dt);
    }
}

} // namespace wb
