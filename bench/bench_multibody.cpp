// A probe: would the four figures as reduced-coordinate multibodies step the arena cheaper than today's rigid
// bodies held together by 6-dof joints, and stay as stable? The worlds are built here in Bullet directly,
// from the same authored rig, arena and tuning, and pressed by the same script (bench_arena's rhythms): a hop
// from the torso and a swing of the kicking leg and arm by moving their twist limits, as a press does in
// play.
//
// - BM_GameArena: the game's own match scene beside them, pressed through the figures' controllers.
// - BM_RigidFigures: each part a rigid body, joined to its parent by a 6-dof joint with its linear axes
//   locked and its twist and swings limited (the game's construction), the torso held to the y-z plane by
//   its linear and angular factors; Bullet's own solver.
// - BM_Multibody*: each figure one multibody on a fixed base, the torso on two sliders and a revolute joint
//   about x, every part on a revolute joint about its twist axis (the rig's ±5° swing slack has no place
//   there), the twist limits held by Bullet's joint-limit constraints, by springs worked out here, or by
//   springs on the kicking leg and arm with the other parts welded (see Limits).
//
// Times are of the world's step alone (the game's fixedStep for its arena); `stepWorld` is the function to
// give callgrind's --toggle-collect. Each benchmark runs three times, each run 30 s of pressing with the
// rhythms shifted; the stability counters are over all three: the fastest part, the widest a joint's two
// sides came apart and how often by more than 5 cm, how far a limit that does not move or a swing limit
// was passed, steps with a non-finite pose, figure-steps out of the arena or lying (tilt past 80°), hops,
// and the kicking hip's peak in a swing and the time it took to reach 60°.
#include "content/MatchScene.h"
#include "content/SceneAssets.h"
#include "platform/physics3d/CharacterJoint3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/Scene.h"
#include "players/PlayerController2.h"

#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <BulletDynamics/Featherstone/btMultiBodyConstraintSolver.h>
#include <BulletDynamics/Featherstone/btMultiBodyDynamicsWorld.h>
#include <BulletDynamics/Featherstone/btMultiBodyJointLimitConstraint.h>
#include <BulletDynamics/Featherstone/btMultiBodyLinkCollider.h>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace wb::bench {

using content::RigData;
using content::RigPart;

constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 50;  // the arms settle before the presses start, as in bench_arena
constexpr int kPressSteps = 1500; // 30 s of pressing
constexpr double kShift = 0.23;   // s the rhythms start later in each further run
constexpr int kBallIndex = 1;     // a collision object's user index: the ball bounces with its own value

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

float degrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

/// The step both worlds are timed and counted by.
[[gnu::noinline]] void stepWorld(btDiscreteDynamicsWorld& world) {
    world.stepSimulation(kDt, 1, kDt);
}

// ---- the figure as the rig authors it, in world terms at its kick-off mark ----

struct Piece {
    enum class Kind { Box, Sphere, Capsule } kind;
    btVector3 size;   // box half extents; sphere (radius); capsule (radius, cylinder length, axis 1 or 2)
    btVector3 centre; // world, at the kick-off mark
};

enum class Role { Torso, Head, KickLeg, StandLeg, KickArm, OtherArm };

struct PartSpec {
    Role role = Role::Torso;
    std::vector<Piece> pieces;
    float mass = 0;
    btVector3 com{0, 0, 0};                       // world
    btVector3 pivot{0, 0, 0};                     // world, the joint's anchor
    float axisX = 1;                              // the twist axis is ±x
    float lo = 0, hi = 0, swing1 = 0, swing2 = 0; // degrees
    float twistErp = 0.8f;
    bool leg = false;
};

struct FigureSpec {
    bool red = false, keeper = false;
    int layer = 0;
    PartSpec torso;
    std::vector<PartSpec> parts; // head, arms, upper legs (each with its shin)
};

float volumeOf(const Piece& p) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (p.kind) {
    case Piece::Kind::Box:
        return 8 * p.size.x() * p.size.y() * p.size.z();
    case Piece::Kind::Sphere:
        return 4.0f / 3 * pi * std::pow(p.size.x(), 3.0f);
    case Piece::Kind::Capsule:
        return pi * p.size.x() * p.size.x() * p.size.y() + 4.0f / 3 * pi * std::pow(p.size.x(), 3.0f);
    }
    return 0;
}

std::unique_ptr<btCollisionShape> shapeOf(const Piece& p) {
    switch (p.kind) {
    case Piece::Kind::Box:
        return std::make_unique<btBoxShape>(p.size);
    case Piece::Kind::Sphere:
        return std::make_unique<btSphereShape>(p.size.x());
    case Piece::Kind::Capsule:
        if (p.size.z() == 2) return std::make_unique<btCapsuleShapeZ>(p.size.x(), p.size.y());
        return std::make_unique<btCapsuleShape>(p.size.x(), p.size.y());
    }
    return nullptr;
}

/// A piece's principal moments about its own centre: Bullet's for boxes and spheres; a capsule as a
/// cylinder and two hemispheres sharing the mass by volume (Bullet's own takes the capsule's bounding box).
btVector3 ownInertia(const Piece& p, float m) {
    if (p.kind != Piece::Kind::Capsule) {
        btVector3 own;
        shapeOf(p)->calculateLocalInertia(m, own);
        return own;
    }
    const float r = p.size.x(), h = p.size.y();
    const float vc = h * r * r, vs = 4.0f / 3 * r * r * r;
    const float mc = m * vc / (vc + vs), ms = m - mc;
    const float along = mc * r * r / 2 + ms * 0.4f * r * r;
    const float across = mc * (h * h / 12 + r * r / 4) + ms * (0.4f * r * r + h * h / 4 + 3 * h * r / 8);
    btVector3 i(across, across, across);
    i[static_cast<int>(p.size.z())] = along;
    return i;
}

/// The part's inertia about its centre of mass: each piece takes the mass by its share of the volume, with
/// its own moments and its offset's; products of inertia are dropped.
btVector3 inertiaOf(const PartSpec& part) {
    float volume = 0;
    for (const Piece& p : part.pieces)
        volume += volumeOf(p);
    btVector3 inertia(0, 0, 0);
    for (const Piece& p : part.pieces) {
        const float m = part.mass * volumeOf(p) / volume;
        const btVector3 own = ownInertia(p, m);
        const btVector3 d = p.centre - part.com;
        inertia += own + m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                       d.x() * d.x() + d.y() * d.y());
    }
    return inertia;
}

/// The shapes of a part around its centre of mass; the shapes are kept in `store`.
std::unique_ptr<btCompoundShape> compoundOf(const PartSpec& part,
                                            std::vector<std::unique_ptr<btCollisionShape>>& store) {
    auto compound = std::make_unique<btCompoundShape>();
    for (const Piece& p : part.pieces) {
        store.push_back(shapeOf(p));
        btTransform at = btTransform::getIdentity();
        at.setOrigin(p.centre - part.com);
        compound->addChildShape(at, store.back().get());
    }
    return compound;
}

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

Piece pieceOf(const RigPart& p, const btVector3& centre) {
    switch (p.shape) {
    case RigPart::Shape::Box:
        return {Piece::Kind::Box, bt(p.size) * 0.5f, centre};
    case RigPart::Shape::Sphere:
        return {Piece::Kind::Sphere, btVector3(p.radius, 0, 0), centre};
    case RigPart::Shape::Capsule:
        return {Piece::Kind::Capsule, btVector3(p.radius, p.length - 2 * p.radius, p.alongZ ? 2.0f : 1.0f),
                centre};
    }
    return {};
}

/// One figure from the rig, mirrored for Red, with the masses a match gives it: every part twice its start
/// mass with its pieces, the torso its own mass and its pieces twice theirs; the torso's centre of mass
/// where the tuning forces it.
FigureSpec figureSpec(const content::SceneAssets& a, const std::string& name, const Vec3& mark, int layer) {
    const RigData& rig = a.rig;
    FigureSpec f;
    f.red = name.starts_with("Red");
    f.keeper = name.back() == '1';
    f.layer = layer;
    const float ahead = f.red ? -1.0f : 1.0f;
    const std::string kickSide = f.red ? "Left" : "Right";
    const btVector3 root = bt(mark);
    auto centreOf = [&](const RigPart& p) {
        Vec3 c = p.center;
        if (p.alongZ) c.z *= ahead;
        return root + bt(c);
    };

    f.torso.pieces.push_back({Piece::Kind::Box, bt(rig.torsoBox) * 0.5f, root + bt(rig.torsoCenter)});
    f.torso.mass = rig.torsoMass;
    if (!f.keeper) // the striker's blocking capsule (solid while the ball is ahead, as it mostly is here)
        f.torso.pieces.push_back(
            {Piece::Kind::Capsule, btVector3(rig.blockerRadius, rig.blockerLength - 2 * rig.blockerRadius, 1),
             root + btVector3(rig.blockerCenter.x, rig.blockerCenter.y, ahead * rig.blockerCenter.z)});
    const Vec3 off = a.tuning.centerOffMassAhead;
    f.torso.com = root + btVector3(off.x, off.y, ahead * off.z);

    std::unordered_map<std::string, int> partIndex;
    for (const RigPart& p : rig.parts) {
        if (!p.body) {
            if (p.parent == "torso") {
                f.torso.pieces.push_back(pieceOf(p, centreOf(p)));
                f.torso.mass += 2 * p.mass;
            } else {
                PartSpec& owner = f.parts[static_cast<std::size_t>(partIndex.at(p.parent))];
                owner.pieces.push_back(pieceOf(p, centreOf(p)));
                owner.mass += p.mass;
                owner.com += p.mass * centreOf(p);
            }
            continue;
        }
        PartSpec s;
        const bool isLeg = p.sensor == RigPart::Sensor::Leg;
        const bool isArm = p.sensor == RigPart::Sensor::Arm;
        const bool kicking = p.side == kickSide;
        s.role = isLeg   ? (kicking ? Role::KickLeg : Role::StandLeg)
                 : isArm ? (kicking ? Role::KickArm : Role::OtherArm)
                         : Role::Head;
        s.leg = isLeg;
        s.pieces.push_back(pieceOf(p, centreOf(p)));
        s.mass = p.mass; // summed with its pieces' and turned into the centre below
        s.com = p.mass * centreOf(p);
        s.pivot = root + bt(p.anchor);
        s.axisX = isLeg ? (f.red ? 1.0f : -1.0f) : (isArm ? -1.0f : 1.0f);
        Vec2 twist = p.twist;
        if (isArm && f.red) twist += Vec2(180, 180);
        if (isLeg && p.parent == "torso" && !kicking) twist = {0, 0};
        s.lo = std::min(twist.x, twist.y);
        s.hi = std::max(twist.x, twist.y);
        s.swing1 = p.swing.x;
        s.swing2 = p.swing.y;
        s.twistErp = (isLeg || isArm) ? rig.kickTwistErp : 0.8f;
        partIndex[p.name] = static_cast<int>(f.parts.size());
        f.parts.push_back(s);
    }
    // Masses and centres from the authored start masses (a shin rides on its thigh at its own mass), then
    // doubled as in play.
    for (PartSpec& s : f.parts) {
        s.com /= s.mass;
        s.mass *= 2;
    }
    return f;
}

// ---- the pitch, its walls, goals and triggers, and the ball: the same in both worlds ----

btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) / 2;
}

btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->getUserIndex() == kBallIndex || b->getUserIndex() == kBallIndex)
        return std::max(a->getRestitution(), b->getRestitution());
    return (a->getRestitution() + b->getRestitution()) / 2;
}

struct Statics {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btRigidBody> ball;
    btCollisionObject* ground = nullptr;

    void add(btCollisionWorld& world, std::unique_ptr<btCollisionShape> shape, const btVector3& at,
             float friction, float bounce, int layer, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        btTransform t = btTransform::getIdentity();
        t.setOrigin(at);
        o->setWorldTransform(t);
        o->setFriction(friction);
        o->setRestitution(bounce);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        world.addCollisionObject(o.get(), 1 << layer, -1);
        o->setActivationState(ISLAND_SLEEPING);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
    }

    void remove(btDiscreteDynamicsWorld& world) {
        world.removeRigidBody(ball.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }

    /// The ball's spin is capped at 25 rad/s (Bullet never clamps one itself).
    void clampBallSpin() {
        const btVector3 w = ball->getAngularVelocity();
        if (w.length() > 25) ball->setAngularVelocity(w * (25 / w.length()));
    }

    void box(btCollisionWorld& world, const btVector3& at, const btVector3& size, float friction,
             float bounce, int layer, bool trigger = false) {
        add(world, std::make_unique<btBoxShape>(size * 0.5f), at, friction, bounce, layer, trigger);
    }

    void build(btDiscreteDynamicsWorld& world, const content::SceneAssets& a) {
        const content::ArenaData& d = a.arena;
        add(world, std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0), btVector3(0, 0, 0),
            d.groundFriction, d.groundBounciness, 0, false);
        ground = objects.back().get();
        const float t = 2, h = d.ceilingY, w = d.halfWidth, e = d.endWallZ;
        box(world, {-w - t / 2, h / 2, 0}, {t, h, 2 * e}, 0.3f, d.wallBounciness, d.wallLayer);
        box(world, {w + t / 2, h / 2, 0}, {t, h, 2 * e}, 0.3f, d.wallBounciness, d.wallLayer);
        box(world, {0, h / 2, -e - t / 2}, {2 * w, h, t}, 0.3f, d.wallBounciness, d.wallLayer);
        box(world, {0, h / 2, e + t / 2}, {2 * w, h, t}, 0.3f, d.wallBounciness, d.wallLayer);
        box(world, {0, h + t / 2, 0}, {2 * w, t, 2 * e}, 0.3f, d.wallBounciness, d.wallLayer);
        for (float s : {-1.0f, 1.0f}) {
            const float line = s * d.goalLineZ, r = d.postRadius, gh = d.goalHeight, m = d.mouthHalfWidth;
            box(world, {-m - r, gh / 2, line}, {2 * r, gh, 2 * r}, 0.4f, d.frameBounciness, d.goalFrameLayer);
            box(world, {m + r, gh / 2, line}, {2 * r, gh, 2 * r}, 0.4f, d.frameBounciness, d.goalFrameLayer);
            box(world, {0, gh + r, line}, {2 * (m + 2 * r), 2 * r, 2 * r}, 0.4f, d.frameBounciness,
                d.goalFrameLayer);
            const float back = line + s * d.goalDepth, mid = line + s * d.goalDepth / 2;
            box(world, {0, gh / 2, back + s * 0.05f}, {2 * m, gh + 2 * r, 0.1f}, 0.8f, d.netBounciness,
                d.netLayer);
            box(world, {0, gh + r, mid}, {2 * m, 2 * r, d.goalDepth}, 0.8f, d.netBounciness, d.netLayer);
            box(world, {-m - r, gh / 2, mid}, {2 * r, gh, d.goalDepth}, 0.8f, d.netBounciness, d.netLayer);
            box(world, {m + r, gh / 2, mid}, {2 * r, gh, d.goalDepth}, 0.8f, d.netBounciness, d.netLayer);
            const float depth = d.goalDepth - 0.35f;
            box(world, {0, (gh - 0.05f) / 2, line + s * (0.3f + depth / 2)},
                {2 * m - 0.05f, gh - 0.05f, depth}, 0, 0, 0, true);
            const float top = gh + 2 * r, from = d.goalLineZ + 0.3f,
                        behind = d.goalLineZ + d.goalDepth + 0.1f;
            box(world, {0, (top + 0.05f + h) / 2, s * (from + e) / 2}, {2 * w, h - top - 0.05f, e - from}, 0,
                0, 0, true);
            box(world, {0, top / 2, s * (behind + e) / 2}, {2 * w, top, e - behind}, 0, 0, 0, true);
        }

        shapes.push_back(std::make_unique<btSphereShape>(a.tuning.ballRadius));
        const float mass = 1.55f;
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        ball = std::make_unique<btRigidBody>(info);
        btTransform at = btTransform::getIdentity();
        at.setOrigin({0, 3, 0.3f});
        ball->setCenterOfMassTransform(at);
        ball->setFriction(a.tuning.ballFriction);
        ball->setRestitution(0.86f);
        ball->setUserIndex(kBallIndex);
        ball->setLinearFactor({0, 1, 1});
        ball->setDamping(0, 1 - std::pow(1 + 0.2f * kDt, -1 / kDt));
        ball->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(ball.get(), 1 << d.ballLayer, -1);
    }
};

/// The angular drag of a rigid body as Bullet takes it: the share of spin lost in a second.
float bulletDamping(float drag) {
    return 1 - std::pow(1 + drag * kDt, -1 / kDt);
}

struct Stats {
    double maxSpeed = 0;                // m/s, the fastest any part moved between two steps
    std::array<double, 6> separation{}; // m, by Role
    double maxSwingExcess = 0;          // degrees past a swing limit
    // Degrees past a twist limit that does not move: the head, the standing leg, the other arm.
    std::array<double, 6> heldExcess{}; // by Role
    long nanSteps = 0;
    long outSteps = 0;   // figure-steps with the torso outside the arena
    long lyingSteps = 0; // figure-steps tilted past 80°
    long apartSteps = 0; // figure-steps with a joint's two sides more than kApart apart
    long hops = 0;
    double peakSum = 0; // the kicking hip's highest twist in each full swing, summed
    long swings = 0;
    double reachSeconds = 0; // summed over the swings whose hip reached 60° while held
    long reached = 0;
};

constexpr double kApart = 0.05; // m

// ---- the two worlds behind one face ----

class FigureWorld {
public:
    virtual ~FigureWorld() = default;
    virtual btDiscreteDynamicsWorld& world() = 0;
    virtual btTransform torso(int figure) const = 0; // centre-of-mass frame
    virtual void pushTorso(int figure, const btVector3& force, const btVector3& torque) = 0;
    virtual void clampTorsoSpin(int figure, float max) = 0;                    // rad/s about x
    virtual void setTwistLimits(int figure, int part, float lo, float hi) = 0; // degrees
    virtual float twist(int figure, int part) = 0;                             // degrees
    /// How far each joint's pivot seen from its two sides is apart, and how far a swing is past its limit.
    virtual void jointErrors(Stats& st) = 0;
    virtual std::vector<btVector3> partCentres() const = 0; // every part of every figure, then the ball
    virtual void beforeStep() {}
    virtual void afterStep() {}

    Statics statics;
    std::vector<FigureSpec> specs;
    // Which figure a leg's collision object belongs to.
    std::unordered_map<const btCollisionObject*, int> legOwner;

    /// Which figures have a leg touching the pitch after the last step.
    std::array<bool, 4> legsOnGround() {
        std::array<bool, 4> on{};
        btDispatcher& d = *world().getDispatcher();
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (b == statics.ground) std::swap(a, b);
            if (a != statics.ground) continue;
            auto it = legOwner.find(b);
            if (it == legOwner.end()) continue;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0.01f)
                    on[static_cast<std::size_t>(it->second)] = true;
        }
        return on;
    }
};

/// What both worlds share: gravity, the solver's iterations and bounce threshold, the pitch and the ball.
void setUpWorld(btDiscreteDynamicsWorld& world, Statics& statics, const content::SceneAssets& a) {
    world.setGravity({0, -9.81f, 0});
    world.getSolverInfo().m_numIterations = std::max(1, a.rig.solverIterations);
    world.getSolverInfo().m_restitutionVelocityThreshold = 2;
    statics.build(world, a);
}

/// Today's construction: a rigid body a part, 6-dof joints with locked linear axes.
class RigidWorld : public FigureWorld {
public:
    explicit RigidWorld(const std::vector<FigureSpec>& figures, const content::SceneAssets& a) {
        setUpWorld(world_, statics, a);
        specs = figures;
        const float damping = bulletDamping(a.rig.angularDamping);
        for (int f = 0; f < static_cast<int>(figures.size()); ++f) {
            const FigureSpec& spec = figures[static_cast<std::size_t>(f)];
            Figure fig;
            fig.torso = body(spec.torso, spec.layer, a.rig.friction, damping);
            fig.torso->setLinearFactor({0, 1, 1});
            fig.torso->setAngularFactor({1, 0, 0});
            for (const PartSpec& p : spec.parts) {
                btRigidBody* b = body(p, spec.layer, a.rig.friction, damping);
                if (p.leg) legOwner[b] = f;
                fig.parts.push_back(b);
                fig.joints.push_back(joint(*fig.torso, spec.torso, *b, p));
            }
            figures_.push_back(std::move(fig));
        }
    }

    ~RigidWorld() override {
        for (auto& j : joints_)
            world_.removeConstraint(j.get());
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        statics.remove(world_);
    }

    btDiscreteDynamicsWorld& world() override { return world_; }

    btTransform torso(int f) const override { return fig(f).torso->getWorldTransform(); }

    void pushTorso(int f, const btVector3& force, const btVector3& torque) override {
        btRigidBody& t = *fig(f).torso;
        t.activate(true);
        t.applyCentralForce(force);
        t.applyTorque(torque);
    }

    void clampTorsoSpin(int f, float max) override {
        btRigidBody& t = *fig(f).torso;
        const float w = t.getAngularVelocity().x();
        if (std::abs(w) > max) t.setAngularVelocity({std::copysign(max, w), 0, 0});
    }

    void setTwistLimits(int f, int part, float lo, float hi) override {
        btGeneric6DofSpring2Constraint& c = *fig(f).joints[static_cast<std::size_t>(part)];
        c.setLimit(3, radians(-std::max(lo, hi)), radians(-std::min(lo, hi)));
        fig(f).parts[static_cast<std::size_t>(part)]->activate(true);
        fig(f).torso->activate(true);
    }

    float twist(int f, int part) override {
        btGeneric6DofSpring2Constraint& c = *fig(f).joints[static_cast<std::size_t>(part)];
        c.calculateTransforms();
        return -degrees(c.getAngle(0));
    }

    void jointErrors(Stats& st) override {
        for (std::size_t f = 0; f < figures_.size(); ++f) {
            bool apart = false;
            for (std::size_t k = 0; k < figures_[f].joints.size(); ++k) {
                btGeneric6DofSpring2Constraint& c = *figures_[f].joints[k];
                c.calculateTransforms();
                const double gap =
                    (c.getCalculatedTransformA().getOrigin() - c.getCalculatedTransformB().getOrigin())
                        .length();
                const PartSpec& p = specs[f].parts[k];
                double& worst = st.separation[static_cast<std::size_t>(p.role)];
                worst = std::max(worst, gap);
                apart = apart || gap > kApart;
                double& swing = st.maxSwingExcess;
                swing = std::max<double>(swing, std::abs(degrees(c.getAngle(1))) - p.swing1);
                swing = std::max<double>(swing, std::abs(degrees(c.getAngle(2))) - p.swing2);
            }
            if (apart) ++st.apartSteps;
        }
    }

    std::vector<btVector3> partCentres() const override {
        std::vector<btVector3> out;
        for (const Figure& f : figures_) {
            out.push_back(f.torso->getCenterOfMassPosition());
            for (const btRigidBody* b : f.parts)
                out.push_back(b->getCenterOfMassPosition());
        }
        out.push_back(statics.ball->getCenterOfMassPosition());
        return out;
    }

    void beforeStep() override {
        // Bullet never clamps a spin itself; the game caps every part at its maximum.
        for (auto& b : bodies_) {
            const btVector3 w = b->getAngularVelocity();
            if (w.length() > 70) b->setAngularVelocity(w * (70 / w.length()));
        }
        statics.clampBallSpin();
    }

private:
    struct Figure {
        btRigidBody* torso = nullptr;
        std::vector<btRigidBody*> parts;
        std::vector<btGeneric6DofSpring2Constraint*> joints;
    };

    const Figure& fig(int f) const { return figures_[static_cast<std::size_t>(f)]; }
    Figure& fig(int f) { return figures_[static_cast<std::size_t>(f)]; }

    btRigidBody* body(const PartSpec& p, int layer, float friction, float damping) {
        compounds_.push_back(compoundOf(p, shapes_));
        btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, compounds_.back().get(), inertiaOf(p));
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& b = *bodies_.back();
        btTransform at = btTransform::getIdentity();
        at.setOrigin(p.com);
        b.setCenterOfMassTransform(at);
        b.setFriction(friction);
        b.setRestitution(0);
        b.setDamping(0, damping);
        b.setSleepingThresholds(0.1f, 0.1f);
        world_.addRigidBody(&b, 1 << layer, ~(1 << layer));
        return &b;
    }

    /// The joint in both bodies' centre-of-mass frames: x along the twist axis, y the first swing axis.
    btGeneric6DofSpring2Constraint* joint(btRigidBody& parent, const PartSpec& ps, btRigidBody& child,
                                          const PartSpec& cs) {
        const btVector3 x(cs.axisX, 0, 0), y(0, 1, 0), z = x.cross(y);
        const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        const btTransform inParent(basis, cs.pivot - ps.com), inChild(basis, cs.pivot - cs.com);
        joints_.push_back(
            std::make_unique<btGeneric6DofSpring2Constraint>(parent, child, inParent, inChild, RO_XYZ));
        btGeneric6DofSpring2Constraint& c = *joints_.back();
        for (int i = 0; i < 3; ++i)
            c.setLimit(i, 0, 0);
        c.setLimit(3, radians(-cs.hi), radians(-cs.lo));
        c.setLimit(4, radians(-cs.swing1), radians(cs.swing1));
        c.setLimit(5, radians(-cs.swing2), radians(cs.swing2));
        c.setParam(BT_CONSTRAINT_STOP_ERP, cs.twistErp, 3);
        c.setParam(BT_CONSTRAINT_STOP_ERP, 0.2f, 4);
        c.setParam(BT_CONSTRAINT_STOP_ERP, 0.2f, 5);
        world_.addConstraint(&c, true);
        return &c;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints_;
    std::vector<Figure> figures_;
};

/// How a multibody figure keeps its parts inside their twist limits.
enum class Limits {
    /// Bullet's joint-limit constraints, solved with the contacts. In Bullet 3.24 they act only while the
    /// figure touches something: a figure in the air flies with every limit ignored (measured; it is the same
    /// with the islands in one batch, not split, or kept awake).
    Constraints,
    /// A stiff, damped joint torque past a limit, worked out here before each step (a spring of 3 Hz
    /// on the part's inertia about its pivot, damped at 0.7 of critical): no solver rows at all.
    Springs,
    /// Springs on the kicking leg and arm only; the parts whose limits never move (the head's ±5°, the
    /// standing leg's 0/0, the other arm's 2° at its side) welded to the torso at the middle of their
    /// range by fixed joints: three freedoms fewer a figure.
    SpringsLocked,
};

/// Reduced coordinates: a figure is one multibody on a fixed base at the origin. Two weightless sliders (up,
/// along the pitch) carry the torso, which turns about x on a revolute joint; the parts hang from it on
/// revolute joints about their twist axes. (Bullet's planar joint gives the torso's three freedoms in one
/// link; in a first build on it the kicking hip's moving limit never moved the leg, and it was not followed
/// further: the sliders are exact and each link has one freedom.)
class MultibodyWorld : public FigureWorld {
    static constexpr int kTorso = 2;
    static constexpr int kFirstPart = 3;
    static constexpr float kSpringHz = 3.0f;
    static constexpr float kSpringDamping = 0.7f;

public:
    MultibodyWorld(const std::vector<FigureSpec>& figures, const content::SceneAssets& a, Limits limits)
        : mode_(limits), spin_(1 / (1 + a.rig.angularDamping * kDt)) {
        setUpWorld(world_, statics, a);
        specs = figures;
        for (int f = 0; f < static_cast<int>(figures.size()); ++f)
            figures_.push_back(build(figures[static_cast<std::size_t>(f)], f, a.rig.friction));
    }

    ~MultibodyWorld() override {
        for (auto& l : limits_)
            world_.removeMultiBodyConstraint(l.get());
        for (auto& c : colliders_)
            world_.removeCollisionObject(c.get());
        for (auto& b : bodies_)
            world_.removeMultiBody(b.get());
        statics.remove(world_);
    }

    btDiscreteDynamicsWorld& world() override { return world_; }

    btTransform torso(int f) const override {
        return fig(f).body->getLink(kTorso).m_collider->getWorldTransform();
    }

    void pushTorso(int f, const btVector3& force, const btVector3& torque) override {
        btMultiBody& mb = *fig(f).body;
        mb.wakeUp();
        mb.addLinkForce(kTorso, force);
        mb.addLinkTorque(kTorso, torque);
    }

    void clampTorsoSpin(int f, float max) override {
        // The sliders do not turn: the torso's joint speed is its spin about x.
        btScalar* q = fig(f).body->getJointVelMultiDof(kTorso);
        q[0] = std::clamp(q[0], -max, max);
    }

    void setTwistLimits(int f, int part, float lo, float hi) override {
        Figure& g = fig(f);
        const auto k = static_cast<std::size_t>(part);
        g.lo[k] = radians(std::min(lo, hi));
        g.hi[k] = radians(std::max(lo, hi));
        if (mode_ == Limits::Constraints) {
            g.limits[k]->setLowerBound(g.lo[k]);
            g.limits[k]->setUpperBound(g.hi[k]);
        }
        g.body->wakeUp();
    }

    float twist(int f, int part) override {
        const int link = kFirstPart + part;
        const Figure& g = fig(f);
        if (!locked(g, link)) return degrees(g.body->getJointPos(link));
        const auto k = static_cast<std::size_t>(part);
        return degrees((g.lo[k] + g.hi[k]) / 2);
    }

    void jointErrors(Stats& st) override {
        // Each pivot as the parent's and the child's link frames put it.
        for (std::size_t f = 0; f < figures_.size(); ++f) {
            bool apart = false;
            const btMultiBody& mb = *figures_[f].body;
            const FigureSpec& s = specs[f];
            const btTransform torsoAt = mb.getLink(kTorso).m_collider->getWorldTransform();
            for (std::size_t k = 0; k < s.parts.size(); ++k) {
                const btTransform partAt =
                    mb.getLink(kFirstPart + static_cast<int>(k)).m_collider->getWorldTransform();
                const btVector3 fromParent = torsoAt * (s.parts[k].pivot - s.torso.com);
                const btVector3 fromChild = partAt * (s.parts[k].pivot - s.parts[k].com);
                const double gap = (fromParent - fromChild).length();
                double& worst = st.separation[static_cast<std::size_t>(s.parts[k].role)];
                worst = std::max(worst, gap);
                apart = apart || gap > kApart;
            }
            if (apart) ++st.apartSteps;
        }
    }

    std::vector<btVector3> partCentres() const override {
        std::vector<btVector3> out;
        for (const Figure& f : figures_)
            for (int l = kTorso; l < f.body->getNumLinks(); ++l)
                out.push_back(f.body->getLink(l).m_collider->getWorldTransform().getOrigin());
        out.push_back(statics.ball->getCenterOfMassPosition());
        return out;
    }

    void beforeStep() override {
        statics.clampBallSpin();
        if (mode_ == Limits::Constraints) return;
        for (Figure& f : figures_)
            for (std::size_t k = 0; k < f.lo.size(); ++k) {
                const int link = kFirstPart + static_cast<int>(k);
                if (locked(f, link)) continue;
                const btScalar q = f.body->getJointPos(link), speed = f.body->getJointVel(link);
                const btScalar past = q - std::clamp(q, f.lo[k], f.hi[k]);
                if (past == 0) continue;
                // Damped only while moving further out, like a limit row that only pushes back.
                const btScalar outward = past * speed > 0 ? speed : 0;
                f.body->addJointTorque(link, -f.stiffness[k] * past - f.damping[k] * outward);
            }
    }

    void afterStep() override {
        // Every joint here turns about x, so scaling the turning speeds scales each part's own spin: the
        // rigid bodies' angular drag.
        for (const Figure& f : figures_) {
            btMultiBody& mb = *f.body;
            for (int l = kTorso; l < mb.getNumLinks(); ++l) {
                if (locked(f, l)) continue; // no freedom: its speed entry would be the next link's
                mb.getJointVelMultiDof(l)[0] *= spin_;
                mb.getJointTorqueMultiDof(l)[0] = 0;
            }
            mb.clearForcesAndTorques();
        }
    }

private:
    struct Figure {
        btMultiBody* body = nullptr;
        std::vector<btMultiBodyJointLimitConstraint*> limits;
        std::vector<btScalar> lo, hi, stiffness, damping; // radians; N·m/rad, N·m·s/rad
    };

    const Figure& fig(int f) const { return figures_[static_cast<std::size_t>(f)]; }
    Figure& fig(int f) { return figures_[static_cast<std::size_t>(f)]; }

    static bool locked(const Figure& f, int link) {
        return f.body->getLink(link).m_jointType == btMultibodyLink::eFixed;
    }

    Figure build(const FigureSpec& spec, int f, float friction) {
        const int links = kFirstPart + static_cast<int>(spec.parts.size());
        auto mb = std::make_unique<btMultiBody>(links, 0, btVector3(0, 0, 0), true, true);
        mb->setBaseWorldTransform(btTransform::getIdentity());
        const btQuaternion same = btQuaternion::getIdentity();
        const btVector3 none(0, 0, 0), light(1e-6f, 1e-6f, 1e-6f);
        mb->setupPrismatic(0, 1e-3f, light, -1, same, {0, 1, 0}, spec.torso.com, none, true);
        mb->setupPrismatic(1, 1e-3f, light, 0, same, {0, 0, 1}, none, none, true);
        mb->setupRevolute(kTorso, spec.torso.mass, inertiaOf(spec.torso), 1, same, {1, 0, 0}, none, none,
                          true);
        for (std::size_t k = 0; k < spec.parts.size(); ++k) {
            const PartSpec& p = spec.parts[k];
            const int link = kFirstPart + static_cast<int>(k);
            const bool lock = mode_ == Limits::SpringsLocked &&
                              (p.role == Role::Head || p.role == Role::StandLeg || p.role == Role::OtherArm);
            // A part turned by an angle about its axis: Bullet's rotation from the parent's frame to its own
            // turns the other way.
            const btQuaternion turned(btVector3(p.axisX, 0, 0), -radians((p.lo + p.hi) / 2));
            if (lock)
                mb->setupFixed(link, p.mass, inertiaOf(p), kTorso, turned, p.pivot - spec.torso.com,
                               p.com - p.pivot);
            else
                mb->setupRevolute(link, p.mass, inertiaOf(p), kTorso, same, {p.axisX, 0, 0},
                                  p.pivot - spec.torso.com, p.com - p.pivot, false);
        }
        mb->finalizeMultiDof();
        // The rig's drag is applied to the joint speeds after each step; Bullet's own is quadratic.
        mb->setLinearDamping(0);
        mb->setAngularDamping(0);
        mb->setHasSelfCollision(false);
        world_.addMultiBody(mb.get(), 1 << spec.layer, ~(1 << spec.layer));
        collider(*mb, kTorso, spec.torso, spec.layer, friction);
        Figure g;
        g.body = mb.get();
        for (std::size_t k = 0; k < spec.parts.size(); ++k) {
            const PartSpec& p = spec.parts[k];
            const int link = kFirstPart + static_cast<int>(k);
            btMultiBodyLinkCollider* c = collider(*mb, link, p, spec.layer, friction);
            if (p.leg) legOwner[c] = f;
            g.lo.push_back(radians(p.lo));
            g.hi.push_back(radians(p.hi));
            const btScalar arm = (p.com - p.pivot).length();
            const btScalar inertia = inertiaOf(p).x() + p.mass * arm * arm;
            const btScalar w = 2 * std::numbers::pi_v<float> * kSpringHz;
            g.stiffness.push_back(inertia * w * w);
            g.damping.push_back(2 * kSpringDamping * inertia * w);
            if (mode_ != Limits::Constraints) continue;
            limits_.push_back(
                std::make_unique<btMultiBodyJointLimitConstraint>(mb.get(), link, g.lo.back(), g.hi.back()));
            limits_.back()->setMaxAppliedImpulse(1e4f);
            world_.addMultiBodyConstraint(limits_.back().get());
            g.limits.push_back(limits_.back().get());
        }
        bodies_.push_back(std::move(mb));
        return g;
    }

    btMultiBodyLinkCollider* collider(btMultiBody& mb, int link, const PartSpec& p, int layer,
                                      float friction) {
        compounds_.push_back(compoundOf(p, shapes_));
        colliders_.push_back(std::make_unique<btMultiBodyLinkCollider>(&mb, link));
        btMultiBodyLinkCollider& c = *colliders_.back();
        c.setCollisionShape(compounds_.back().get());
        btTransform at = btTransform::getIdentity();
        at.setOrigin(p.com);
        c.setWorldTransform(at);
        c.setFriction(friction);
        c.setRestitution(0);
        world_.addCollisionObject(&c, 1 << layer, ~(1 << layer));
        mb.getLink(link).m_collider = &c;
        return &c;
    }

    Limits mode_;
    float spin_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btMultiBodyConstraintSolver solver_;
    btMultiBodyDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btMultiBodyLinkCollider>> colliders_;
    std::vector<std::unique_ptr<btMultiBody>> bodies_;
    std::vector<std::unique_ptr<btMultiBodyJointLimitConstraint>> limits_;
    std::vector<Figure> figures_;
};

// ---- the presses: a figure's controller, cut down to what acts on the physics ----

/// A twist limit moving linearly to a target, as a press's tween does.
struct Swing {
    float from = 0, to = 0, value = 0, duration = 0, elapsed = 0;
    void start(float target, float seconds) {
        from = value;
        to = target;
        duration = seconds;
        elapsed = 0;
    }
    void advance() {
        if (elapsed >= duration) return;
        elapsed = std::min(duration, elapsed + kDt);
        value = from + (to - from) * (elapsed / duration);
    }
};

class Presser {
public:
    /// shift: seconds the presses' rhythms start late by, so that each run of a benchmark plays other 30 s.
    Presser(FigureWorld& w, const content::SceneAssets& a, double shift) : w_(w), a_(a), shift_(shift) {
        for (std::size_t f = 0; f < w.specs.size(); ++f) {
            Figure fig;
            for (std::size_t k = 0; k < w.specs[f].parts.size(); ++k) {
                const PartSpec& p = w.specs[f].parts[k];
                if (p.role == Role::KickLeg) fig.leg = static_cast<int>(k);
                if (p.role == Role::KickArm) fig.arm = static_cast<int>(k);
            }
            const PartSpec& leg = w.specs[f].parts[static_cast<std::size_t>(fig.leg)];
            const PartSpec& arm = w.specs[f].parts[static_cast<std::size_t>(fig.arm)];
            fig.legLo.value = leg.lo;
            fig.legHi.value = leg.hi;
            fig.armLo.value = arm.lo;
            fig.armHi.value = arm.hi;
            figures_.push_back(fig);
        }
    }

    /// One fixed step of play: presses (bench_arena's rhythms), the controllers' forces, the step, then
    /// the measures.
    void step(bool pressing, Stats* stats, std::chrono::steady_clock::duration& timed) {
        const std::array<bool, 4> ground = w_.legsOnGround();
        for (std::size_t f = 0; f < figures_.size(); ++f) {
            Figure& fig = figures_[f];
            const int i = static_cast<int>(f);
            if (pressing) {
                const float periods[] = {0.9f, 0.65f, 1.1f, 0.7f};
                const double t = static_cast<double>(frame_) * 0.02 + i * 0.17 + shift_;
                const bool want = std::fmod(t, periods[f]) < 0.3;
                if (want && !fig.held) hold(i, ground[f], stats);
                if (!want && fig.held) release(i, stats);
                fig.held = want;
            }
            fig.coolDown = std::max(0.0f, fig.coolDown - kDt);
            fig.noBalance = std::max(0.0f, fig.noBalance - kDt);
            for (Swing* s : {&fig.legLo, &fig.legHi, &fig.armLo, &fig.armHi})
                s->advance();
            w_.setTwistLimits(i, fig.leg, fig.legLo.value, fig.legHi.value);
            w_.setTwistLimits(i, fig.arm, fig.armLo.value, fig.armHi.value);
            btVector3 torque(0, 0, 0);
            if (ground[f] && fig.noBalance <= 0) torque = balance(i);
            w_.pushTorso(i, fig.pendingForce, torque);
            fig.pendingForce = btVector3(0, 0, 0);
            w_.clampTorsoSpin(i, 1.4f);
        }
        w_.beforeStep();
        const auto t0 = std::chrono::steady_clock::now();
        stepWorld(w_.world());
        timed += std::chrono::steady_clock::now() - t0;
        w_.afterStep();
        ++frame_;
        if (stats) measure(*stats);
    }

private:
    struct Figure {
        int leg = 0, arm = 0;
        Swing legLo, legHi, armLo, armHi;
        bool held = false;
        float coolDown = 0, noBalance = 0;
        btVector3 pendingForce{0, 0, 0};
        int kickStart = -1; // the frame a full swing started, while it has not reached 60°
        bool swinging = false;
        float peak = 0;
    };

    /// Torso tilt in degrees, [0, 360): its turn about x.
    float tilt(int f) const {
        const btQuaternion q = w_.torso(f).getRotation();
        return eulerFromQuat(Quat(q.w(), q.x(), q.y(), q.z())).x;
    }

    btVector3 balance(int f) const {
        const content::Tuning& t = a_.tuning;
        const float k = t.balance_factor, per = 10;
        const float x = tilt(f);
        float torque = 0;
        if (x > t.balanceUpLimits.x && x < t.balanceUpLimits.y) torque += k * (x / per);
        if (x > t.balanceDownLimits.x && x < t.balanceDownLimits.y) torque -= k * ((360 - x) / per);
        return {torque, 0, 0};
    }

    btVector3 jumpForce(int f) const {
        const FigureSpec& s = w_.specs[static_cast<std::size_t>(f)];
        const content::Tuning& t = a_.tuning;
        const btVector3 up = w_.torso(f).getBasis() * btVector3(0, 1, 0);
        const float z = w_.torso(f).getOrigin().z();
        const float ahead = s.red ? -1.0f : 1.0f;
        const float zf = s.keeper ? t.ziplamaFactorGoalkeeper : t.ziplamaFactorStriker;
        const float y = zf * std::abs(up.y());
        if (-ahead * z > 8.6f) // inside its own goal area
            return {0, (s.keeper ? t.ziplama_factorGK_ : zf) * std::abs(up.y()),
                    ahead * (s.keeper ? t.ziplama_factorGK_ : zf) * t.playerGoalAuterForce};
        if (!s.keeper) return {0, y, zf * up.z() * t.transformPower.z};
        const float ball = w_.statics.ball->getCenterOfMassPosition().z();
        const bool ballAhead = s.red ? ball < z : ball > z;
        if (!ballAhead) return {0, y, -ahead * zf * std::abs(up.z() * t.vector3UpY)};
        return {0, y, zf * up.z() * t.vector3UpY};
    }

    void hold(int f, bool onGround, Stats* stats) {
        Figure& fig = figures_[static_cast<std::size_t>(f)];
        const FigureSpec& s = w_.specs[static_cast<std::size_t>(f)];
        const float x = tilt(f);
        const bool leaning = (x > 10 && x < 90) || (x > 270 && x < 350);
        if (fig.coolDown <= 0 && onGround) {
            fig.pendingForce = jumpForce(f);
            fig.coolDown = 0.1f;
            if (!leaning) fig.noBalance = 0.3f; // a landed body settles before the torque comes back
            if (stats) ++stats->hops;
        }
        const bool faceDown = s.red ? (x > 270 && x < 300) : (x > 65 && x < 90);
        const float legTime = 0.35f, armTime = 0.175f;
        if (faceDown) {
            fig.legLo.start(36, legTime / 2);
            fig.legHi.start(38, legTime / 2);
            fig.armLo.start(s.red ? 44.0f : -47.0f, armTime);
            fig.armHi.start(45, armTime);
            return;
        }
        fig.legLo.start(98, legTime);
        fig.legHi.start(100, legTime);
        const float lo = s.keeper ? (s.red ? -92.0f : 88.0f) : 2.0f;
        const float hi = s.keeper ? (s.red ? -90.0f : 90.0f) : 0.0f;
        fig.armLo.start(lo, armTime);
        fig.armHi.start(hi, armTime);
        fig.kickStart = frame_;
        fig.swinging = true;
        fig.peak = -180;
    }

    void release(int f, Stats* stats) {
        Figure& fig = figures_[static_cast<std::size_t>(f)];
        const FigureSpec& s = w_.specs[static_cast<std::size_t>(f)];
        fig.legLo.start(-5, 0.35f);
        fig.legHi.start(5, 0.35f);
        fig.armLo.start(s.red ? 88.0f : -92.0f, 0.175f);
        fig.armHi.start(s.red ? 90.0f : -90.0f, 0.175f);
        if (fig.swinging && stats) {
            stats->peakSum += fig.peak;
            ++stats->swings;
        }
        fig.swinging = false;
        fig.kickStart = -1;
    }

    void measure(Stats& st) {
        const std::vector<btVector3> now = w_.partCentres();
        bool finite = true;
        for (std::size_t i = 0; i < now.size(); ++i) {
            finite =
                finite && std::isfinite(now[i].x()) && std::isfinite(now[i].y()) && std::isfinite(now[i].z());
            if (i < last_.size())
                st.maxSpeed = std::max<double>(st.maxSpeed, (now[i] - last_[i]).length() / kDt);
        }
        last_ = now;
        if (!finite) ++st.nanSteps;
        w_.jointErrors(st);
        const content::ArenaData& d = a_.arena;
        for (std::size_t f = 0; f < figures_.size(); ++f) {
            const int i = static_cast<int>(f);
            Figure& fig = figures_[f];
            const btVector3 p = w_.torso(i).getOrigin();
            if (std::abs(p.x()) > d.halfWidth + 0.5f || std::abs(p.z()) > d.endWallZ + 0.5f ||
                p.y() < -0.5f || p.y() > d.ceilingY + 0.5f)
                ++st.outSteps;
            const float x = tilt(i);
            if (x > 80 && x < 280) ++st.lyingSteps;
            const FigureSpec& s = w_.specs[f];
            for (std::size_t k = 0; k < s.parts.size(); ++k) {
                const PartSpec& part = s.parts[k];
                if (part.role == Role::KickLeg || part.role == Role::KickArm) continue;
                const float t = w_.twist(i, static_cast<int>(k));
                double& worst = st.heldExcess[static_cast<std::size_t>(part.role)];
                worst = std::max<double>(worst, std::max(part.lo - t, t - part.hi));
            }
            const float hip = w_.twist(i, fig.leg);
            if (fig.swinging) fig.peak = std::max(fig.peak, hip);
            if (fig.kickStart >= 0 && hip >= 60) {
                st.reachSeconds += (frame_ - fig.kickStart) * static_cast<double>(kDt);
                ++st.reached;
                fig.kickStart = -1;
            }
        }
    }

    FigureWorld& w_;
    const content::SceneAssets& a_;
    double shift_;
    std::vector<Figure> figures_;
    std::vector<btVector3> last_;
    int frame_ = 0;
};

// ---- the runs ----

const content::SceneAssets& assets() {
    static const content::SceneAssets a = [] {
        std::string error;
        auto loaded = content::SceneAssets::load(error);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return *loaded;
    }();
    return a;
}

std::vector<FigureSpec> figureSpecs() {
    const content::SceneAssets& a = assets();
    using content::KickOffMarks;
    const auto& layers = a.arena.figureLayers;
    return {figureSpec(a, "BluePlayer1", KickOffMarks::bluePlayer1, layers[0]),
            figureSpec(a, "BluePlayer2", KickOffMarks::bluePlayer2, layers[1]),
            figureSpec(a, "RedPlayer1", KickOffMarks::redPlayer1, layers[2]),
            figureSpec(a, "RedPlayer2", KickOffMarks::redPlayer2, layers[3])};
}

/// The step's time and the stability counters over all the iterations (each plays its own 30 s).
void report(benchmark::State& state, const Stats& stats, long steps) {
    using C = benchmark::Counter;
    state.counters["us_per_step"] = C(static_cast<double>(steps), C::kIsRate | C::kInvert);
    state.counters["x_realtime"] = C(static_cast<double>(steps) * kDt, C::kIsRate);
    state.counters["max_speed"] = stats.maxSpeed;
    const auto sep = [&](Role r) { return stats.separation[static_cast<std::size_t>(r)] * 1000; };
    state.counters["sep_mm_head"] = sep(Role::Head);
    state.counters["sep_mm_arms"] = std::max(sep(Role::KickArm), sep(Role::OtherArm));
    state.counters["sep_mm_legs"] = std::max(sep(Role::KickLeg), sep(Role::StandLeg));
    state.counters["head_excess_deg"] = stats.heldExcess[static_cast<std::size_t>(Role::Head)];
    state.counters["stand_leg_excess_deg"] = stats.heldExcess[static_cast<std::size_t>(Role::StandLeg)];
    state.counters["other_arm_excess_deg"] = stats.heldExcess[static_cast<std::size_t>(Role::OtherArm)];
    state.counters["swing_excess_deg"] = stats.maxSwingExcess;
    state.counters["nan_steps"] = static_cast<double>(stats.nanSteps);
    state.counters["out_steps"] = static_cast<double>(stats.outSteps);
    state.counters["apart_share"] =
        static_cast<double>(stats.apartSteps) / (4.0 * static_cast<double>(steps));
    state.counters["lying_share"] =
        static_cast<double>(stats.lyingSteps) / (4.0 * static_cast<double>(steps));
    state.counters["hops"] = static_cast<double>(stats.hops);
    state.counters["kick_peak_deg"] = stats.swings ? stats.peakSum / static_cast<double>(stats.swings) : 0;
    state.counters["kick_60_s"] = stats.reached ? stats.reachSeconds / static_cast<double>(stats.reached) : 0;
    state.counters["kicks_to_60"] = static_cast<double>(stats.reached);
}

template <class Make> void run(benchmark::State& state, Make make) {
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
    const std::vector<FigureSpec> specs = figureSpecs();
    Stats stats;
    long steps = 0;
    for (auto _ : state) {
        auto world = make(specs);
        Presser presser(*world, assets(), kShift * static_cast<double>(steps / kPressSteps));
        std::chrono::steady_clock::duration timed{}, settle{};
        for (int i = 0; i < kSettleSteps; ++i)
            presser.step(false, nullptr, settle);
        for (int i = 0; i < kPressSteps; ++i)
            presser.step(true, &stats, timed);
        state.SetIterationTime(std::chrono::duration<double>(timed).count());
        steps += kPressSteps;
    }
    report(state, stats, steps);
}

/// The game's own arena beside them, pressed by the same rhythms through the figures' controllers, with the
/// same measures taken from its objects and joints. The time is the world's fixed step as the game runs it
/// (its preparation, Bullet's step, the write-back and the contact scan); the figures' code runs untimed.
class GameArena {
public:
    explicit GameArena(double shift) : shift_(shift) {
        scene_.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(assets())));
        const char* names[] = {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"};
        for (const char* name : names) {
            Figure f;
            f.root = scene_.find(name);
            f.controller = f.root->getComponent<PlayerController2>();
            for (GameObject* part : f.controller->physicsParts_) {
                Part p;
                p.object = part;
                p.joint = part->getComponent<CharacterJoint3D>();
                const bool arm = part->name.find("Arm") != std::string::npos;
                p.role = part->name == "Head_jnt"           ? Role::Head
                         : part == f.controller->shooterLeg ? Role::KickLeg
                         : part == f.controller->shooterArm ? Role::KickArm
                         : arm                              ? Role::OtherArm
                                                            : Role::StandLeg;
                // The pivot where the joint was made, in the torso's frame: the joint rests there.
                const Vec3 pivot = worldPoint(*part, p.joint->anchor());
                const Transform& t = f.root->transform();
                p.pivotInTorso = glm::inverse(t.rotation()) * (pivot - t.position());
                f.parts.push_back(p);
            }
            figures_.push_back(f);
        }
        scene_.find("SoccerBall")->getComponent<Rigidbody3D>()->setPosition({0, 3, 0.3f});
        world_ = scene_.system<PhysicsWorld3D>();
    }

    void step(bool pressing, Stats* stats) {
        if (pressing) {
            const float periods[] = {0.9f, 0.65f, 1.1f, 0.7f};
            for (std::size_t i = 0; i < figures_.size(); ++i) {
                Figure& f = figures_[i];
                const double t = static_cast<double>(frame_) * 0.02 + static_cast<double>(i) * 0.17 + shift_;
                const bool want = std::fmod(t, periods[i]) < 0.3;
                if (want && !f.held) press(f, stats);
                if (!want && f.held) release(f, stats);
                f.held = want;
            }
        }
        ++frame_;
        scene_.frame(0.02); // exactly one fixed step
        if (stats) measure(*stats);
    }

    double physicsSeconds() const {
        const PhysicsWorld3D::StepProfile& p = world_->profile();
        return p.prepare + p.simulate + p.writeBack + p.contacts;
    }
    void resetProfile() { world_->resetProfile(); }

private:
    struct Part {
        GameObject* object = nullptr;
        CharacterJoint3D* joint = nullptr;
        Role role = Role::Head;
        Vec3 pivotInTorso{0};
    };
    struct Figure {
        GameObject* root = nullptr;
        PlayerController2* controller = nullptr;
        std::vector<Part> parts;
        bool held = false, swinging = false;
        int kickStart = -1;
        float peak = 0;
    };

    static Vec3 worldPoint(const GameObject& o, const Vec3& local) {
        return o.transform().position() + o.transform().rotation() * local;
    }

    static const Part& kickLeg(const Figure& f) {
        return *std::find_if(f.parts.begin(), f.parts.end(),
                             [](const Part& p) { return p.role == Role::KickLeg; });
    }

    void press(Figure& f, Stats* stats) {
        const bool grounded = f.controller->leftLegOnGround || f.controller->rightLegOnGround;
        if (stats && grounded && !f.controller->jumpOnCD) ++stats->hops;
        f.controller->KickHold();
        f.kickStart = frame_;
        f.swinging = true;
        f.peak = -180;
    }

    void release(Figure& f, Stats* stats) {
        f.controller->KickRelease();
        if (f.swinging && stats) {
            stats->peakSum += f.peak;
            ++stats->swings;
        }
        f.swinging = false;
        f.kickStart = -1;
    }

    void measure(Stats& st) {
        std::vector<Vec3> now;
        for (const Figure& f : figures_) {
            now.push_back(f.root->transform().position());
            for (const Part& p : f.parts)
                now.push_back(p.object->transform().position());
        }
        bool finite = true;
        for (std::size_t i = 0; i < now.size(); ++i) {
            finite = finite && std::isfinite(now[i].x) && std::isfinite(now[i].y) && std::isfinite(now[i].z);
            if (i < last_.size())
                st.maxSpeed = std::max<double>(st.maxSpeed, glm::length(now[i] - last_[i]) / kDt);
        }
        last_ = now;
        if (!finite) ++st.nanSteps;
        const content::ArenaData& d = assets().arena;
        for (Figure& f : figures_) {
            const Transform& t = f.root->transform();
            const Vec3 p = t.position();
            bool apart = false;
            if (std::abs(p.x) > d.halfWidth + 0.5f || std::abs(p.z) > d.endWallZ + 0.5f || p.y < -0.5f ||
                p.y > d.ceilingY + 0.5f)
                ++st.outSteps;
            const float x = f.controller->tilt();
            if (x > 80 && x < 280) ++st.lyingSteps;
            for (const Part& part : f.parts) {
                const Vec3 fromTorso = t.position() + t.rotation() * part.pivotInTorso;
                const double gap = glm::length(fromTorso - worldPoint(*part.object, part.joint->anchor()));
                double& worstGap = st.separation[static_cast<std::size_t>(part.role)];
                worstGap = std::max(worstGap, gap);
                apart = apart || gap > kApart;
                st.maxSwingExcess = std::max<double>(st.maxSwingExcess, std::abs(part.joint->swing1Angle()) -
                                                                            part.joint->swing1Limit().limit);
                st.maxSwingExcess = std::max<double>(st.maxSwingExcess, std::abs(part.joint->swing2Angle()) -
                                                                            part.joint->swing2Limit().limit);
                if (part.role == Role::KickLeg || part.role == Role::KickArm) continue;
                const float twist = part.joint->twistAngle();
                const float lo =
                    std::min(part.joint->lowTwistLimit().limit, part.joint->highTwistLimit().limit);
                const float hi =
                    std::max(part.joint->lowTwistLimit().limit, part.joint->highTwistLimit().limit);
                double& worst = st.heldExcess[static_cast<std::size_t>(part.role)];
                worst = std::max<double>(worst, std::max(lo - twist, twist - hi));
            }
            if (apart) ++st.apartSteps;
            const float hip = kickLeg(f).joint->twistAngle();
            if (f.swinging) f.peak = std::max(f.peak, hip);
            if (f.kickStart >= 0 && hip >= 60) {
                st.reachSeconds += (frame_ - f.kickStart) * static_cast<double>(kDt);
                ++st.reached;
                f.kickStart = -1;
            }
        }
    }

    double shift_;
    Scene scene_;
    PhysicsWorld3D* world_ = nullptr;
    std::vector<Figure> figures_;
    std::vector<Vec3> last_;
    int frame_ = 0;
};

void BM_GameArena(benchmark::State& state) {
    Stats stats;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto arena = std::make_unique<GameArena>(kShift * static_cast<double>(steps / kPressSteps));
        for (int i = 0; i < kSettleSteps; ++i)
            arena->step(false, nullptr);
        arena->resetProfile();
        for (int i = 0; i < kPressSteps; ++i)
            arena->step(true, &stats);
        state.SetIterationTime(arena->physicsSeconds());
        steps += kPressSteps;
        arena.reset();
        state.ResumeTiming();
    }
    report(state, stats, steps);
}

void BM_RigidFigures(benchmark::State& state) {
    run(state, [](const auto& specs) { return std::make_unique<RigidWorld>(specs, assets()); });
}

void BM_MultibodyLimitConstraints(benchmark::State& state) {
    run(state, [](const auto& specs) {
        return std::make_unique<MultibodyWorld>(specs, assets(), Limits::Constraints);
    });
}

void BM_MultibodyLimitSprings(benchmark::State& state) {
    run(state,
        [](const auto& specs) { return std::make_unique<MultibodyWorld>(specs, assets(), Limits::Springs); });
}

void BM_MultibodySpringsHeadAndLegLocked(benchmark::State& state) {
    run(state, [](const auto& specs) {
        return std::make_unique<MultibodyWorld>(specs, assets(), Limits::SpringsLocked);
    });
}

} // namespace wb::bench

BENCHMARK(wb::bench::BM_GameArena)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(wb::bench::BM_RigidFigures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(wb::bench::BM_MultibodyLimitConstraints)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(wb::bench::BM_MultibodyLimitSprings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(wb::bench::BM_MultibodySpringsHeadAndLegLocked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_MAIN();
