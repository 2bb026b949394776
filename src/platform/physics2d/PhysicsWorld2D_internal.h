#pragma once
// Box2D side of platform/physics2d: the records the world keeps per body, collider and joint, and the
// phases of its step. Included only by the .cpp files of this folder.

#include "platform/physics2d/PhysicsWorld2D.h"

#include <array>
#include <box2d/box2d.h>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace wb {

class GameObject;
class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

namespace detail {

constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180;

inline b2Vec2 toB2(const Vec2& v) {
    return {v.x, v.y};
}
inline Vec2 toVec(const b2Vec2& v) {
    return {v.x, v.y};
}

struct BodyRecord2D {
    Rigidbody2D* body = nullptr;
    b2Body* b2 = nullptr; // built at the next step after the body joins
    int depth = 0;        // of its object in the hierarchy: parents are written before their children
    bool massDirty = true;
    // The object's world pose as the world last wrote or saw it: a difference means game code moved it.
    Vec2 writtenPosition{0};
    float writtenAngle = 0;  // rad
    Vec2 preStepVelocity{0}; // m/s: what a contact that starts in the step met
    // The last two step poses, for drawing in between (Box2D's angle, which counts whole turns).
    bool stepped = false;
    Vec2 previousPosition{0}, currentPosition{0};
    float previousAngle = 0, currentAngle = 0;
};

struct ColliderRecord2D {
    Collider2D* collider = nullptr;
    std::uint64_t id = 0;
    std::vector<b2Fixture*> fixtures; // a capsule has three
    b2Body* on = nullptr;             // the body its fixtures are on
    BodyRecord2D* owner = nullptr;    // its Rigidbody2D's record, or nullptr when static
    b2Body* ownStatic = nullptr;      // a static collider's own static body
    bool dirty = true;                // rebuilt before the next step
    Vec2 writtenPosition{0};          // static: where its object was when last seen
    float writtenAngle = 0;
};

struct JointRecord2D {
    HingeJoint2D* joint = nullptr;
    b2RevoluteJoint* b2 = nullptr;
    bool dirty = true;
};

/// One side of a touching pair.
struct Side2D {
    GameObject* object = nullptr;     // the collider's object
    GameObject* bodyObject = nullptr; // its body's object when that is another one
    Collider2D* collider = nullptr;
    Rigidbody2D* body = nullptr;
};

struct PairState2D {
    Side2D a, b; // a has the lower collider id
    bool trigger = false;
    std::vector<Vec2> points;
    Vec2 normalFromAToB{0};
    Vec2 velocityOfBMinusA{0};
};

using PairKey2D = std::pair<std::uint64_t, std::uint64_t>;

/// The object's turn about z, radians, read off its rotated x axis.
float angleOf(const GameObject& o);

} // namespace detail

struct PhysicsWorld2D::Impl {
    explicit Impl(const Vec2& gravity);
    ~Impl();

    b2World world;
    b2Body* ground = nullptr; // what a joint without a connected body pins to
    std::vector<std::unique_ptr<detail::BodyRecord2D>> bodies; // registration order
    std::vector<std::unique_ptr<detail::ColliderRecord2D>> colliders;
    std::vector<std::unique_ptr<detail::JointRecord2D>> joints;
    std::map<detail::PairKey2D, detail::PairState2D> pairs;
    std::array<std::uint16_t, kLayerCount> layerMasks{};
    std::uint64_t nextId = 1;
    bool ordered = true; // bodies are sorted by depth

    // ---- before the step ----
    void build();
    void buildBody(detail::BodyRecord2D& r);
    void destroyBody(detail::BodyRecord2D& r);
    void clearFixtures(detail::ColliderRecord2D& r);
    void buildCollider(detail::ColliderRecord2D& r);
    void updateMass(detail::BodyRecord2D& r);
    void buildJoint(detail::JointRecord2D& r);
    void destroyJoint(detail::JointRecord2D& r);
    void applyJointSettings(detail::JointRecord2D& r);
    void followTeleports();
    void applyPending();
    // ---- after the step ----
    void writePoses();
    void deliverContacts();
    void dropPairsOf(const GameObject& o);

    detail::BodyRecord2D* ownerOf(const Collider2D& c) const;
    detail::ColliderRecord2D* recordOf(const Collider2D& c) const;
    detail::JointRecord2D* recordOf(const HingeJoint2D& j) const;
    /// Collider records on the object or below it: what a body joining or leaving there takes or gives up.
    void markCollidersUnder(const GameObject& o);
};

} // namespace wb
