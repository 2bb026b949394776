#pragma once
// The match's world as authored: the ball with the pickups it copies, the four figures, the effect
// templates, the weather, the crowd's rows and the cameras with the sound players they carry. Each maker
// creates its objects where the scene's assembly calls it: the order of creation is the order of updates.

#include "platform/scene/Math.h"

#include <string>

namespace wb {
class Scene;
class GameObject;
class MainScript;
class crowdControl;
} // namespace wb

namespace wb::content {

struct SceneAssets;

/// The ball, its shadow and the pickup templates.
GameObject& makeBall(Scene& scene, const SceneAssets& a);
/// One figure from the rig at its kick-off mark, with its controller and ground sensors.
void makeFigure(Scene& scene, const SceneAssets& a, const std::string& name, const Vec3& mark, int layer,
                GameObject& ball);
void makeEffects(Scene& scene, MainScript& m);
void makeCrowd(Scene& scene, crowdControl& crowd);
void makeCameras(Scene& scene, MainScript& m, GameObject& ball);
void makeWeather(Scene& scene, MainScript& m);

} // namespace wb::content
