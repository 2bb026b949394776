#pragma once
// The game scene as authored: the managers' objects ("MainObj", "PluginDeposu", "SoccerBall", "Main
// Camera", the two sound sources), the arena and the four figures, wired together and tuned from assets/:
// the authored data (SceneAssets), the world (MatchWorld) and the UI (MatchUi), assembled in one order.

#include "content/SceneAssets.h"
#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"

#include <memory>

namespace wb::content {

/// Kick-off marks of the four figures (their torsos' roots).
struct KickOffMarks {
    static constexpr Vec3 bluePlayer1{0, 0.36f, -7.36f};
    static constexpr Vec3 bluePlayer2{0, 0.36f, -3.0f};
    static constexpr Vec3 redPlayer1{0, 0.36f, 7.36f};
    static constexpr Vec3 redPlayer2{0, 0.36f, 3.0f};
};

/// What Scene::load takes to build the match scene (again at every reload). Adds the 3D physics world to
/// the scene the first time.
Scene::Builder matchSceneBuilder(std::shared_ptr<const SceneAssets> assets);

} // namespace wb::content
