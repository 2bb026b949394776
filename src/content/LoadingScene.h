#pragma once
// The program's first scene: the loading screen, which reads the match scene's data a file a frame (build
// index 1) and hands over to it. Index 0 is the loading screen itself.

#include "platform/scene/Scene.h"

namespace wb::content {

/// Builds the loading screen and, the first time, registers the build's scenes with the scene's loader.
Scene::Builder loadingSceneBuilder();

/// Registers the build's scenes (the loading screen, the match, the flat practice pitch) with the scene's
/// loader, once; a scene started on another than the loading screen calls it itself.
void addBuildScenes(Scene& scene);

} // namespace wb::content
