#pragma once
// Moves every active particle emitter on by the frame's game time, in the render step just before the
// renderer draws them: added to a scene before its renderer. A paused match (no game time) freezes its
// rain. Headless runs have none, so their particles never move; the emitters' own random sources keep
// drawing from changing a seeded game. A frame that is not drawn (a screenshot's early frames) still moves
// them, so the drawn frame shows what it always showed.
// Depends on platform/scene.

#include "platform/scene/Scene.h"

namespace wb {

class ParticleSystem : public SceneSystem {
public:
    void render(Scene& scene) override;
};

} // namespace wb
