#include "content/ArenaBuilder.h"

#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/PlaneCollider.h"
#include "platform/scene/Scene.h"

namespace wb::content {

namespace {

GameObject& box(Scene& scene, GameObject* parent, const std::string& name, const std::string& tag, int layer,
                const Vec3& worldCenter, const Vec3& size, bool trigger, const PhysicsMaterial& material) {
    GameObject& o = scene.create(name, parent);
    o.tag = tag;
    o.layer = layer;
    o.transform().setPosition(worldCenter);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    c.material = material;
    return o;
}

} // namespace

Arena ArenaBuilder::build(Scene& scene, PhysicsWorld3D& world) const {
    const ArenaData& d = data_;
    // A figure's limbs never hit each other; the four figures hit one another and everything else.
    for (int layer : d.figureLayers)
        world.setLayerCollision(layer, layer, false);

    Arena arena;
    GameObject& ground = scene.create("Ground");
    ground.tag = "Ground";
    ground.addComponent<PlaneCollider>().material = PhysicsMaterial{d.groundFriction, d.groundBounciness};
    arena.ground = &ground;

    // Thick walls, so that even the fastest ball cannot tunnel through in one 0.02 s step.
    const float t = 2.0f;
    const PhysicsMaterial wall{0.3f, d.wallBounciness};
    const float h = d.ceilingY;
    GameObject& walls = scene.create("ArenaWalls");
    box(scene, &walls, "WallLeft", "Untagged", d.wallLayer, {-d.halfWidth - t / 2, h / 2, 0},
        {t, h, 2 * d.endWallZ}, false, wall);
    box(scene, &walls, "WallRight", "Untagged", d.wallLayer, {d.halfWidth + t / 2, h / 2, 0},
        {t, h, 2 * d.endWallZ}, false, wall);
    box(scene, &walls, "WallBlueEnd", "Untagged", d.wallLayer, {0, h / 2, -d.endWallZ - t / 2},
        {2 * d.halfWidth, h, t}, false, wall);
    box(scene, &walls, "WallRedEnd", "Untagged", d.wallLayer, {0, h / 2, d.endWallZ + t / 2},
        {2 * d.halfWidth, h, t}, false, wall);
    box(scene, &walls, "Ceiling", "Untagged", d.wallLayer, {0, h + t / 2, 0},
        {2 * d.halfWidth, t, 2 * d.endWallZ}, false, wall);

    arena.blueGoal = &goal(scene, false);
    arena.redGoal = &goal(scene, true);
    outZone(scene, false);
    outZone(scene, true);
    return arena;
}

GameObject& ArenaBuilder::goal(Scene& scene, bool red) const {
    const ArenaData& d = data_;
    const float s = red ? 1.0f : -1.0f; // the end this goal stands at
    const float line = s * d.goalLineZ;
    GameObject& g = scene.create(red ? "Kale_Red" : "Kale_Blue");
    g.transform().setPosition({0, 0, line});

    const float r = d.postRadius;
    const PhysicsMaterial frame{0.4f, 0.6f};
    const std::string frameTag = "kaleDirekUst";
    box(scene, &g, "PostLeft", frameTag, d.goalFrameLayer, {-d.mouthHalfWidth - r, d.goalHeight / 2, line},
        {2 * r, d.goalHeight, 2 * r}, false, frame);
    box(scene, &g, "PostRight", frameTag, d.goalFrameLayer, {d.mouthHalfWidth + r, d.goalHeight / 2, line},
        {2 * r, d.goalHeight, 2 * r}, false, frame);
    box(scene, &g, "Crossbar", frameTag, d.goalFrameLayer, {0, d.goalHeight + r, line},
        {2 * (d.mouthHalfWidth + 2 * r), 2 * r, 2 * r}, false, frame);

    // The net: back, roof and sides, soft so that a goal stays in.
    const PhysicsMaterial net{0.8f, d.netBounciness};
    const float back = line + s * d.goalDepth;
    const float mid = line + s * d.goalDepth / 2;
    box(scene, &g, "NetBack", "Untagged", d.netLayer, {0, d.goalHeight / 2, back + s * 0.05f},
        {2 * d.mouthHalfWidth, d.goalHeight + 2 * r, 0.1f}, false, net);
    box(scene, &g, "NetRoof", "Untagged", d.netLayer, {0, d.goalHeight + r, mid},
        {2 * d.mouthHalfWidth, 2 * r, d.goalDepth}, false, net);
    box(scene, &g, "NetLeft", "Untagged", d.netLayer, {-d.mouthHalfWidth - r, d.goalHeight / 2, mid},
        {2 * r, d.goalHeight, d.goalDepth}, false, net);
    box(scene, &g, "NetRight", "Untagged", d.netLayer, {d.mouthHalfWidth + r, d.goalHeight / 2, mid},
        {2 * r, d.goalHeight, d.goalDepth}, false, net);

    // Inside the goal, behind the line: a ball touching it is a goal for the other side. It starts a little
    // past the line so that a ball on the line, half in, does not count.
    const float inset = 0.3f;
    const float depth = d.goalDepth - inset - 0.05f;
    box(scene, &g, red ? "RedGoalTrigger" : "BlueGoalTrigger", red ? "redGoalTrigger" : "blueGoalTrigger", 0,
        {0, (d.goalHeight - 0.05f) / 2, line + s * (inset + depth / 2)},
        {2 * d.mouthHalfWidth - 0.05f, d.goalHeight - 0.05f, depth}, true, {});
    return g;
}

void ArenaBuilder::outZone(Scene& scene, bool red) const {
    const ArenaData& d = data_;
    const float s = red ? 1.0f : -1.0f;
    // Out over Red's goal line: Red, who defends it, kicks off; the same for Blue at the other end.
    const std::string tag = red ? "redAutTrigger" : "blueAutTrigger";
    GameObject& zone = scene.create(red ? "OutZone_Red" : "OutZone_Blue");
    const float top = d.goalHeight + 2 * d.postRadius;
    const float from = d.goalLineZ + 0.3f;
    const float behindNet = d.goalLineZ + d.goalDepth + 0.1f;
    // Above the goal, from just past the line to the end wall.
    box(scene, &zone, "OverTheBar", tag, 0, {0, (top + 0.05f + d.ceilingY) / 2, s * (from + d.endWallZ) / 2},
        {2 * d.halfWidth, d.ceilingY - top - 0.05f, d.endWallZ - from}, true, {});
    // Behind the net, down to the ground.
    box(scene, &zone, "BehindTheGoal", tag, 0, {0, top / 2, s * (behindNet + d.endWallZ) / 2},
        {2 * d.halfWidth, top, d.endWallZ - behindNet}, true, {});
}

} // namespace wb::content
