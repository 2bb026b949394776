#pragma once
// The match's UI in the 1280×720 canvas: the authored panels built with the operations their buttons name
// (each owner's table, collected in one registry), the kick buttons' handlers, and the references the match,
// the shop, the gold rewards and the promotion keep into the panels.

namespace wb {
class Scene;
class MainScript;
class InputBindings;
} // namespace wb

namespace wb::content {

struct SceneAssets;

void makeMatchUi(Scene& scene, const SceneAssets& a, MainScript& m, const InputBindings& keys);

} // namespace wb::content
