#pragma once
// Builds the arena's static world: ground, walls, the two goal frames with nets, the goal triggers and the
// out zones, and how they look (the pitch, the boards, white frames, see-through nets). Needs a
// PhysicsWorld3D in the scene.

#include "content/ArenaData.h"
#include "platform/scene/Math.h"

namespace wb {
class Scene;
class GameObject;
class PhysicsWorld3D;
} // namespace wb

namespace wb::content {

struct Arena {
    GameObject* ground = nullptr;
    GameObject* blueGoal = nullptr; // "Kale_Blue"
    GameObject* redGoal = nullptr;  // "Kale_Red"
};

class ArenaBuilder {
public:
    explicit ArenaBuilder(const ArenaData& data) : data_(data) {}
    /// Sets the layer matrix of the world and makes the arena's objects.
    Arena build(Scene& scene, PhysicsWorld3D& world) const;

private:
    GameObject& goal(Scene& scene, bool red) const;
    void outZone(Scene& scene, bool red) const;
    /// The low boards along the walls: the walls themselves are invisible, as high as the ceiling.
    void boards(Scene& scene, GameObject& walls) const;
    static void netLook(GameObject& o, const Vec3& size);
    const ArenaData& data_;
};

} // namespace wb::content
