/*
 * Builds the 2D practice scene: pitch, pads, side zones, ball, two jointed figures, camera, sound
 * and help text. practice2dSceneBuilder hands out a function that runs build, which readies the
 * physics world and its layer rules, loads the layout once and passes it to the make functions.
 * Those put their objects together from small helpers for placing, drawing, bodies and hinges.
 * Several object names and tags come from constants of the game scripts, so they must stay in step
 * with those.
 */
#include "content/Practice2dScene.h"

#include "content/GameSounds.h"
#include "content/PracticeTextures.h"
#include "match/MatchKeys.h"
#include "match/areaEffector.h"
#include "match/shooterShoot.h"
#include "menus/PracticeBackKey.h"
#include "menus/effectController.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "players/GroundCheck.h"
#include "players/HeadCollider.h"
#include "players/LegGraundCheck.h"
#include "players/PlayerController.h"
#include "players/PlayerScript.h"

namespace wb::content {

namespace {

using L = Practice2dLayout;

// Looks.
constexpr Color kSkin{0.96f, 0.76f, 0.6f, 1};
constexpr Color kRedShorts{0.55f, 0.08f, 0.08f, 1};
constexpr Color kBlueShorts{0.1f, 0.16f, 0.45f, 1};
constexpr Color kGlove{0.92f, 0.92f, 0.95f, 1};
constexpr Color kPadBase{0.25f, 0.26f, 0.3f, 1};
constexpr Color kWall{0.72f, 0.72f, 0.7f, 1};
constexpr Color kZone{0.35f, 0.7f, 1, 0.2f};
constexpr Color kZoneEdge{0.75f, 0.9f, 1, 0.6f};
// Depth of the parts in front of and behind a figure's torso, m (the camera is on the -z side): the near
// limbs are drawn over it.
constexpr float kNear = -0.3f;
constexpr float kFar = 0.3f;

// Sets only how a part is drawn. Colliders are added separately, so the two sizes can differ: the
// kicker's foot is drawn 0.34 m wide over a sensor of 0.3 m. The renderer is returned so that
// callers can shift its centre or change its material.
MeshRenderer& look(GameObject& o, MeshRenderer::Mesh mesh, const Vec3& size, const Color& color,
                   const char* texture = "") {
    auto& m = o.addComponent<MeshRenderer>();
    m.mesh = mesh;
    m.size = size;
    m.material.color = color;
    m.material.mainTexture = texture;
    return m;
}

GameObject& placed(Scene& scene, const char* name, GameObject* parent, const Vec3& at) {
    GameObject& o = scene.create(name, parent);
    o.transform().setLocalPosition(at);
    return o;
}

// The layer matters as much as the mass: build switches off collisions within a figure's layer,
// and parts that overlap at their joints would otherwise push each other apart. limb and head pass
// on their parent's layer for this reason.
Rigidbody2D& body(GameObject& o, float mass, int layer) {
    o.layer = layer;
    auto& b = o.addComponent<Rigidbody2D>();
    b.setMass(mass);
    b.setAngularDrag(0.5f);
    return b;
}

/// A limb hanging from its object's origin (the hip or shoulder): a capsule of that width and length.
GameObject& limb(Scene& scene, const char* name, GameObject& parent, const Vec3& joint, float width,
                 float length, float mass, const Color& color) {
    GameObject& o = placed(scene, name, &parent, joint);
    body(o, mass, parent.layer);
    auto& c = o.addComponent<CapsuleCollider2D>();
    c.setSize({width, length});
    // Moving the capsule down by half its length puts its top end at the origin, so a hinge with
    // anchor (0, 0) swings the limb from its end. A leg of 1 m has its centre at -0.5. The drawn
    // mesh gets the same shift below.
    c.setOffset({0, -length / 2});
    look(o, MeshRenderer::Mesh::Capsule, {width, length, width}, color).center = {0, -length / 2, 0};
    return o;
}

// The joint is a component of `on`, and the anchor is in that object's own space. The limits, in
// degrees, are for `on` against `to`, so exchanging the two bodies turns the sense of the range
// round.
HingeJoint2D& hinge(GameObject& on, Rigidbody2D& to, const Vec2& anchor, float min, float max) {
    auto& j = on.addComponent<HingeJoint2D>();
    j.setConnectedBody(&to);
    j.setAnchor(anchor);
    j.setLimits({min, max});
    j.setUseLimits(true);
    return j;
}

GameObject& head(Scene& scene, GameObject& torso, Rigidbody2D& torsoBody, float y, float radius) {
    GameObject& h = placed(scene, "Head", &torso, {0, y, 0});
    body(h, 0.8f, torso.layer);
    h.addComponent<CircleCollider2D>().setRadius(radius);
    look(h, MeshRenderer::Mesh::Sphere, Vec3(radius * 2), kSkin);
    // The pivot is the lowest point of the head, at the neck. For the kicker that is 0.64 - 0.24 =
    // 0.40 above the torso's centre, exactly the top edge of its 0.8 m box, so a change of radius
    // needs a matching change of y.
    hinge(h, torsoBody, {0, -radius}, -10, 10);
    return h;
}

/// A picture standing in the x–y plane facing the camera (a sprite faces +x until turned).
SpriteRenderer& facingCamera(GameObject& o, const Vec2& size) {
    o.transform().setLocalRotation(quatFromEuler({0, 90, 0}));
    // makePadsAndZones fetches this renderer again to turn off the lighting of a pad's face, so it
    // has to be added here along with the sprite.
    o.addComponent<MeshRenderer>();
    auto& s = o.addComponent<SpriteRenderer>();
    s.size = size;
    return s;
}

/// The kicker: a Red goalkeeper facing +x, its right leg the kicking one, both arms driven from the torso.
void makeKicker(Scene& scene, const L& l) {
    // The height follows from the parts: the hips are 0.4 lower, at 1.05, and the 1 m legs end at
    // 0.05, just above the turf's surface at y = 0. A longer leg or torso needs a higher start.
    GameObject& torso = placed(scene, "RedPlayer1", nullptr, {l.kickerX, 1.45f, 0});
    Rigidbody2D& tb = body(torso, 5, L::kKickerLayer);
    torso.addComponent<BoxCollider2D>().setSize({0.5f, 0.8f});
    look(torso, MeshRenderer::Mesh::Box, {0.5f, 0.8f, 0.4f}, {1, 1, 1, 1}, "Red_forma1");
    auto& pc = torso.addComponent<PlayerController>();
    pc.ziplama_factor = l.kickerJump;

    auto leg = [&](const char* name, float x, float z, bool left) -> GameObject& {
        GameObject& thigh = limb(scene, name, torso, {x, -0.4f, z}, 0.24f, 1.0f, 1.5f, kRedShorts);
        GameObject& foot = placed(scene, "Foot", &thigh, {0, -0.95f, 0});
        auto& sensor = foot.addComponent<BoxCollider2D>();
        sensor.setSize({0.3f, 0.16f});
        // As a trigger the foot reports touching the ground without bearing weight. It spans 0.02
        // to 0.18 m above the turf at the start, so it reaches slightly lower than the leg's
        // capsule, which ends at 0.05.
        sensor.setTrigger(true);
        foot.addComponent<GroundCheck>().isLeft = left;
        look(foot, MeshRenderer::Mesh::Box, {0.34f, 0.14f, 0.22f}, {0.1f, 0.1f, 0.1f, 1}).center = {0.06f,
                                                                                                    0.02f, 0};
        return thigh;
    };
    GameObject& kicking = leg("RightLeg", 0.05f, kNear, false);
    // The kicking leg has a wide range and a motor. The other leg gets 8 degrees either way and no
    // motor, which leaves it as a nearly stiff support.
    auto& kick = hinge(kicking, tb, {0, 0}, -25, 100);
    kick.setUseMotor(true);
    pc.tekmebacak = &kicking;
    hinge(leg("LeftLeg", -0.05f, kFar, true), tb, {0, 0}, -8, 8);

    // Both passes add their hinge to the torso, so it ends up with two HingeJoint2D components,
    // the left arm's added first.
    for (const auto& [name, z] : {std::pair{"LeftArm", kFar}, std::pair{"RightArm", kNear}}) {
        GameObject& arm = limb(scene, name, torso, {0, 0.32f, z}, 0.16f, 0.75f, 0.4f, kSkin);
        // The arm's joint sits on the torso, so its angle is the torso's against the arm.
        auto& j = hinge(torso, *arm.getComponent<Rigidbody2D>(), {0, 0.32f}, -150, 15);
        j.setUseMotor(true);
    }
    head(scene, torso, tb, 0.64f, 0.24f);
}

/// The puncher: a Blue roly-poly facing -x, fists up.
void makePuncher(Scene& scene, const L& l) {
    // As with the kicker, the height places the leg ends at 1.5 - 0.45 - 1.0 = 0.05, just above
    // the turf.
    GameObject& torso = placed(scene, "PunchPlayer", nullptr, {l.puncherX, 1.5f, 0});
    Rigidbody2D& tb = body(torso, 6, L::kPuncherLayer);
    torso.addComponent<BoxCollider2D>().setSize({0.6f, 0.9f});
    look(torso, MeshRenderer::Mesh::Box, {0.6f, 0.9f, 0.45f}, {1, 1, 1, 1}, "Blue_forma0");
    auto& ps = torso.addComponent<PlayerScript>();
    ps.sign = 1;
    for (const char* m : PracticeTextures::kMouths)
        ps.mouths.emplace_back(m);

    for (const auto& [name, x, z, left] :
         {std::tuple{"LeftLeg", 0.12f, kFar, true}, std::tuple{"RightLeg", -0.12f, kNear, false}}) {
        GameObject& leg = limb(scene, name, torso, {x, -0.45f, z}, 0.26f, 1.0f, 1.5f, kBlueShorts);
        // Neither leg has a motor here, and both are held within 8 degrees of the torso.
        hinge(leg, tb, {0, 0}, -8, 8);
        leg.addComponent<LegGraundCheck>().LeftOrLeg = left;
    }
    for (const auto& [name, z] : {std::pair{"LeftArm", kFar}, std::pair{"RightArm", kNear}}) {
        GameObject& upper = limb(scene, name, torso, {0, 0.35f, z}, 0.18f, 0.45f, 0.3f, kSkin);
        // Unlike the kicker's, this joint sits on the arm, so its angle is the arm's against the
        // torso and the range reads the other way round.
        auto& shoulder = hinge(upper, tb, {0, 0}, -100, 25);
        shoulder.setUseMotor(true); // the right arm's are switched on by PlayerScript itself
        // The forearm starts at -0.45, the lower end of the upper arm, so the elbow's pivot lies
        // where the two capsules meet. Both forearms have the same name and can be told apart only
        // by their parent.
        GameObject& fore = limb(scene, "Leg1", upper, {0, -0.45f, 0.02f}, 0.16f, 0.45f, 0.3f, kSkin);
        // With an upper limit of 0 the elbow bends one way only and stops when the arm is
        // straight.
        auto& elbow = hinge(fore, *upper.getComponent<Rigidbody2D>(), {0, 0}, -130, 0);
        elbow.setUseMotor(true);
        GameObject& glove = placed(scene, "Glove", &fore, {0, -0.47f, 0.02f});
        glove.addComponent<CircleCollider2D>().setRadius(0.13f);
        look(glove, MeshRenderer::Mesh::Sphere, Vec3(0.28f), kGlove);
    }
    GameObject& h = head(scene, torso, tb, 0.72f, 0.26f);
    h.addComponent<HeadCollider>().tag = "Top";
    // At z = -0.27 the mouth is just outside the head's radius of 0.26 on the camera's side, so
    // the sphere does not hide it. The negative x moves it towards the side the figure faces.
    GameObject& mouth = placed(scene, "Mouth", &h, {-0.12f, -0.08f, -0.27f});
    // The first picture shown is the second entry of the list that also filled ps.mouths.
    facingCamera(mouth, {0.2f, 0.2f}).sprite = PracticeTextures::kMouths[1];
}

// The drawn sphere and the collider both take their size from ballRadius, so the ball bounces
// where it is seen to touch.
void makeBall(Scene& scene, const L& l) {
    GameObject& ball = placed(scene, "Top", nullptr, {l.ballStart.x, l.ballStart.y, 0});
    auto& b = ball.addComponent<Rigidbody2D>();
    b.setMass(l.ballMass);
    auto& c = ball.addComponent<CircleCollider2D>();
    c.setRadius(l.ballRadius);
    c.setBounciness(l.ballBounciness);
    look(ball, MeshRenderer::Mesh::Sphere, Vec3(l.ballRadius * 2), {1, 1, 1, 1}, "ball");
}

// The position is the box's centre, not a corner: the pitch, 1 m thick and centred at -0.5, has
// its surface at y = 0, the level from which the figures' and pads' heights are reckoned. An empty
// tag leaves the object's own tag as it was.
GameObject& wall(Scene& scene, const char* name, const Vec2& at, const Vec2& size, const char* tag = "") {
    GameObject& o = placed(scene, name, nullptr, {at.x, at.y, 0});
    if (*tag) o.tag = tag;
    o.addComponent<BoxCollider2D>().setSize(size);
    return o;
}

void makePitch(Scene& scene, const L& l) {
    // The extra 2 m cover the two side walls, each 1 m thick. With a halfWidth of 8 the floor and
    // ceiling are 18 m wide and end flush with the walls' outer faces at 9, leaving no gap in the
    // corners.
    const float width = 2 * l.halfWidth + 2;
    // The kicker's feet look for "Ground" and the puncher's legs for "ground": the turf is both, one surface
    // laid exactly on the other.
    GameObject& pitch = wall(scene, "Pitch", {0, -0.5f}, {width, 1}, GroundCheck::kGroundTag);
    // Drawn deeper than it is, so that it fills the view below the pitch.
    auto& grass = look(pitch, MeshRenderer::Mesh::Box, {width + 6, 6, 9}, {1, 1, 1, 1}, "grass");
    // Lowers the 6 m deep box so that its top stays level with the collider: -0.5 - 2.5 + 3 = 0. A
    // change to the drawn height needs a new centre.
    grass.center = {0, -2.5f, -2.5f};
    grass.uvInMetres = true;
    grass.material.tiling = {0.25f, 0.25f};
    wall(scene, "Turf", {0, -0.5f}, {width, 1}, LegGraundCheck::kGroundTag);
    for (float side : {-1.0f, 1.0f}) {
        // Centred half a metre beyond halfWidth, so the inner face is exactly at halfWidth.
        GameObject& w = wall(scene, side < 0 ? "WallLeft" : "WallRight",
                             {side * (l.halfWidth + 0.5f), l.wallHeight / 2}, {1, l.wallHeight});
        look(w, MeshRenderer::Mesh::Box, {1, l.wallHeight, 3}, kWall, "concrete").uvInMetres = true;
    }
    wall(scene, "Ceiling", {0, l.wallHeight + 0.5f}, {width, 1});
    GameObject& stand = placed(scene, "Stand", nullptr, {0, 3.6f, 3.5f});
    auto& crowd = look(stand, MeshRenderer::Mesh::Box, {width + 6, 8, 0.5f}, {1, 1, 1, 1}, "crowdRed");
    crowd.material.tiling = {3, 1};
    crowd.material.color = {0.78f, 0.78f, 0.82f, 1}; // a little dim, so the figures stand out
    crowd.material.lit = false;
    GameObject& boards = placed(scene, "Boards", nullptr, {0, 0.45f, 1.7f});
    look(boards, MeshRenderer::Mesh::Box, {width, 0.9f, 0.2f}, {1, 1, 1, 1}, "boards").material.tiling = {6,
                                                                                                          1};
}

void makePadsAndZones(Scene& scene, const L& l) {
    for (float side : {-1.0f, 1.0f}) {
        // A pad 0.4 m high and centred at 0.2 rests on the turf.
        GameObject& pad = wall(scene, side < 0 ? shooterShoot::kLeftPadName : "shooterRight",
                               {side * l.padX, 0.2f}, {1.6f, 0.4f});
        look(pad, MeshRenderer::Mesh::Box, {1.6f, 0.4f, 1.2f}, kPadBase);
        pad.addComponent<shooterShoot>();
        // The pad's box is 1.2 m deep, so its front is at -0.6; the extra centimetre keeps the
        // picture from lying in the same plane and flickering.
        GameObject& face = placed(scene, shooterShoot::kSpriteChild, &pad, {0, 0, -0.61f});
        facingCamera(face, {1.56f, 0.34f}).sprite = PracticeTextures::kPad;
        face.getComponent<MeshRenderer>()->material.lit = false; // its tint shows as it is

        // The zone fills the space from zoneX to the wall: with a halfWidth of 8 and a zoneX of 6
        // it is 2 m wide and centred at 7. zoneX must be less than halfWidth, or no width is left.
        const float zoneWidth = l.halfWidth - l.zoneX;
        GameObject& zone = placed(scene, side < 0 ? areaEffector::kLeftName : areaEffector::kRightName,
                                  nullptr, {side * (l.zoneX + zoneWidth / 2), l.wallHeight / 2, 0});
        auto& trigger = zone.addComponent<BoxCollider2D>();
        trigger.setSize({zoneWidth, l.wallHeight});
        trigger.setTrigger(true);
        zone.addComponent<areaEffector>();
        auto& glass = look(zone, MeshRenderer::Mesh::Box, {zoneWidth, l.wallHeight, 0.05f}, kZone);
        // Only the drawing moves back, behind the figures and in front of the boards, whose near
        // face is at 1.6. The trigger stays where the object is.
        glass.center = {0, 0, 1.4f};
        glass.material.blend = Material::Blend::Transparent;
        glass.material.lit = false;
        // Its inner edge, a line the ball crosses into it.
        GameObject& edge = placed(scene, "zoneEdge", &zone, {-side * zoneWidth / 2, 0, 1.35f});
        // The side factor in the position above picks the edge nearer the middle: for a right-hand
        // zone centred at 7 and 2 m wide, x = 6. Its depth of 1.35 puts the line just in front of
        // the glass at 1.4.
        auto& line = look(edge, MeshRenderer::Mesh::Box, {0.06f, l.wallHeight, 0.02f}, kZoneEdge);
        line.material.blend = Material::Blend::Transparent;
        line.material.lit = false;
    }
}

// The camera stands 15.5 m out on the -z side. The negative depths of the near limbs, the mouth
// and the pad faces rely on that.
void makeCameraSoundAndHelp(Scene& scene) {
    GameObject& cam = placed(scene, "Main Camera", nullptr, {0, 3.4f, -15.5f});
    cam.transform().setLocalRotation(quatFromEuler({3, 0, 0}));
    cam.addComponent<Camera>().fieldOfView = 36;

    GameObject& fx = scene.create("effectSource");
    fx.tag = effectController::kTag;
    fx.addComponent<AudioEmitter>();
    GameSounds::shared().preparedFor(scene).assignTo(fx.addComponent<effectController>());

    GameObject& canvas = scene.create("Canvas");
    GameObject& help = placed(scene, "practiceHelp", &canvas, {0, 318, 0});
    auto& label = help.addComponent<ui::Label>("SPACE  kick      \u2192  punch      ESC  menu");
    label.fontSize = 30;
    label.shadow = true;

    scene.create("PracticeRoot").addComponent<PracticeBackKey>();
}

// Systems come first, then the objects that use them. A physics world or MatchKeys already in the
// scene is kept, not added twice.
void build(Scene& scene) {
    auto* world = scene.system<PhysicsWorld2D>();
    if (!world) world = &scene.addSystem<PhysicsWorld2D>();
    // Only each figure's layer against itself is switched off here; the rule between the two
    // layers is left alone.
    world->setLayerCollision(L::kKickerLayer, L::kKickerLayer, false);
    world->setLayerCollision(L::kPuncherLayer, L::kPuncherLayer, false);
    if (!scene.system<MatchKeys>()) scene.addSystem<MatchKeys>(); // the back key
    const L l = L::load();
    makePitch(scene, l);
    makePadsAndZones(scene, l);
    makeBall(scene, l);
    makeKicker(scene, l);
    makePuncher(scene, l);
    makeCameraSoundAndHelp(scene);
}

} // namespace

// The function captures nothing, and build loads the layout on each run, so a changed data file
// takes effect the next time the scene is built.
Scene::Builder practice2dSceneBuilder() {
    return [](Scene& scene) { build(scene); };
}

} // namespace wb::content
