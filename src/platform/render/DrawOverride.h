#pragma once
// What a system that takes the picture over shows instead of the scene's own poses and camera, without
// touching the objects (a replay of recorded poses): the scene stays exactly as it is underneath. The
// renderer asks the scene's system of this kind, when there is one, at every frame it draws; an object the
// override has no pose for is drawn as the scene says (and so is what rides below it, relative to it).
// It can also leave parts of the UI out of the picture (buttons of the scene beneath that would only show
// through).
//
//     class Replay : public SceneSystem, public DrawOverride { … };
//     const DrawOverride* shown = scene.system<DrawOverride>();   // what the renderer does
//
// Depends on platform/scene (Math); never on game code.

#include "platform/scene/Math.h"

namespace wb {

class Camera;
class GameObject;
class Transform;

class DrawOverride {
public:
    virtual ~DrawOverride() = default;
    /// True while it shows its own picture.
    virtual bool overriding() const = 0;
    /// The object's local-to-world matrix to draw it at, or nullptr for the scene's own pose.
    virtual const Mat4* drawnWorld(const Transform& t) const = 0;
    /// The camera to look through, or nullptr for the scene's active one.
    virtual const Camera* drawnCamera() const = 0;
    /// Whether the UI on this object, and below it, is left out of the picture.
    virtual bool hidesUi(const GameObject&) const { return false; }
};

} // namespace wb
