#include "content/ArenaBuilder.h"

#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/PlaneCollider.h"
#include "platform/render/MeshRenderer.h"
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

/// The look of a box-shaped object: a box mesh the size of its collider.
MeshRenderer& boxLook(GameObject& o, const Vec3& size, const std::string& texture, const Color& color) {
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = MeshRenderer::Mesh::Box;
    r.size = size;
    r.material.mainTexture = texture;
    r.material.color = color;
    r.isStatic = true; // the arena never moves
    return r;
}

const Color kGoalFrameWhite{0.97f, 0.97f, 0.95f, 1};
constexpr float kNetCell = 0.15f;    // m between the net's cords
constexpr float kBoardHeight = 0.6f; // m: the boards show where the walls stand without hiding the play

} // namespace

Arena ArenaBuilder::build(Scene& scene, PhysicsWorld3D& world) const {
    const ArenaData& d = data_;
    // A figure's limbs never hit each other; the four figures hit one another and everything else.
    for (int layer : d.figureLayers)
        world.setLayerCollision(layer, layer, false);
    // Only the ball hears triggers (its goal script; the pickups take nothing but the ball): a figure in a
    // goal or an out zone, over a pickup, or in another figure's blocker while that lets the ball through,
    // is never paired, where it would run a full convex test every step it stays.
    for (int figure : d.figureLayers)
        for (int layer = 0; layer < PhysicsWorld3D::kLayerCount; ++layer)
            if (layer != d.ballLayer) world.setLayerTriggers(figure, layer, false);

    Arena arena;
    GameObject& ground = scene.create("Ground");
    ground.tag = "Ground";
    ground.addComponent<PlaneCollider>().material = PhysicsMaterial{d.groundFriction, d.groundBounciness};
    arena.ground = &ground;
    // The pitch inside the walls, and grass as far as the eye goes round it (a little lower, so the two
    // never fight over the same depth).
    auto& pitch = ground.addComponent<MeshRenderer>();
    pitch.mesh = MeshRenderer::Mesh::Plane;
    pitch.size = {2 * d.halfWidth, 1, 2 * d.endWallZ};
    pitch.material.mainTexture = "pitch";
    pitch.isStatic = true;
    GameObject& surround = scene.create("GrassAround");
    surround.transform().setPosition({0, -0.03f, 0});
    auto& grass = surround.addComponent<MeshRenderer>();
    grass.mesh = MeshRenderer::Mesh::Plane;
    grass.size = {160, 1, 160};
    grass.material.mainTexture = "grass";
    grass.material.tiling = {40, 40};
    grass.isStatic = true;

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

    boards(scene, walls);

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
    const PhysicsMaterial frame{0.4f, d.frameBounciness};
    const std::string frameTag = "kaleDirekUst";
    const Vec3 post{2 * r, d.goalHeight, 2 * r};
    const Vec3 bar{2 * (d.mouthHalfWidth + 2 * r), 2 * r, 2 * r};
    boxLook(box(scene, &g, "PostLeft", frameTag, d.goalFrameLayer,
                {-d.mouthHalfWidth - r, d.goalHeight / 2, line}, post, false, frame),
            post, "", kGoalFrameWhite);
    boxLook(box(scene, &g, "PostRight", frameTag, d.goalFrameLayer,
                {d.mouthHalfWidth + r, d.goalHeight / 2, line}, post, false, frame),
            post, "", kGoalFrameWhite);
    boxLook(box(scene, &g, "Crossbar", frameTag, d.goalFrameLayer, {0, d.goalHeight + r, line}, bar, false,
                frame),
            bar, "", kGoalFrameWhite);

    // The net: back, roof and sides, soft so that a goal stays in.
    const PhysicsMaterial net{0.8f, d.netBounciness};
    const float back = line + s * d.goalDepth;
    const float mid = line + s * d.goalDepth / 2;
    const Vec3 netBack{2 * d.mouthHalfWidth, d.goalHeight + 2 * r, 0.1f};
    const Vec3 netRoof{2 * d.mouthHalfWidth, 2 * r, d.goalDepth};
    const Vec3 netSide{2 * r, d.goalHeight, d.goalDepth};
    netLook(box(scene, &g, "NetBack", "Untagged", d.netLayer, {0, d.goalHeight / 2, back + s * 0.05f},
                netBack, false, net),
            netBack);
    netLook(
        box(scene, &g, "NetRoof", "Untagged", d.netLayer, {0, d.goalHeight + r, mid}, netRoof, false, net),
        netRoof);
    netLook(box(scene, &g, "NetLeft", "Untagged", d.netLayer, {-d.mouthHalfWidth - r, d.goalHeight / 2, mid},
                netSide, false, net),
            netSide);
    netLook(box(scene, &g, "NetRight", "Untagged", d.netLayer, {d.mouthHalfWidth + r, d.goalHeight / 2, mid},
                netSide, false, net),
            netSide);

    // Inside the goal, behind the line: a ball touching it is a goal for the other side. It starts a little
    // past the line so that a ball on the line, half in, does not count.
    const float inset = 0.3f;
    const float depth = d.goalDepth - inset - 0.05f;
    box(scene, &g, red ? "RedGoalTrigger" : "BlueGoalTrigger", red ? "redGoalTrigger" : "blueGoalTrigger", 0,
        {0, (d.goalHeight - 0.05f) / 2, line + s * (inset + depth / 2)},
        {2 * d.mouthHalfWidth - 0.05f, d.goalHeight - 0.05f, depth}, true, {});
    return g;
}

void ArenaBuilder::netLook(GameObject& o, const Vec3& size) {
    auto& r = boxLook(o, size, "net", {1, 1, 1, 0.9f});
    r.uvInMetres = true;
    r.material.tiling = Vec2(1 / kNetCell);
    r.material.blend = Material::Blend::Transparent;
}

void ArenaBuilder::boards(Scene& scene, GameObject& walls) const {
    const ArenaData& d = data_;
    GameObject& boards = scene.create("Boards", &walls);
    const float t = 0.1f;
    const float y = kBoardHeight / 2;
    auto board = [&](const char* name, const Vec3& at, const Vec3& size) {
        GameObject& o = scene.create(name, &boards);
        o.transform().setPosition(at);
        auto& r = boxLook(o, size, "boards", {1, 1, 1, 1});
        r.uvInMetres = true;
        r.material.tiling = {1.0f / 8.0f, 1.0f / kBoardHeight}; // one picture of panels every 8 m
    };
    board("BoardLeft", {-d.halfWidth - t / 2, y, 0}, {t, kBoardHeight, 2 * d.endWallZ + 2 * t});
    board("BoardRight", {d.halfWidth + t / 2, y, 0}, {t, kBoardHeight, 2 * d.endWallZ + 2 * t});
    board("BoardBlueEnd", {0, y, -d.endWallZ - t / 2}, {2 * d.halfWidth, kBoardHeight, t});
    board("BoardRedEnd", {0, y, d.endWallZ + t / 2}, {2 * d.halfWidth, kBoardHeight, t});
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
