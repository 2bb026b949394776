// Cost of one fixed step of the 3D physics layer in a match-sized world: four jointed figures of 11 parts and
// 10 joints each (a stand-in built on the measured rig), a ball, the pitch plane and two goal frames of
// boxes, with jumps and kicks pressed as in play. Reports µs per step and how many times faster than real
// time the physics alone runs (sim_x_realtime), and the µs of each phase of the step. The real arena comes
// later; this measures the layer.
#include "platform/physics3d/Physics.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace wb;

namespace {

Rigidbody3D& part(Scene& scene, GameObject*& out, const char* name, const Vec3& at, float mass) {
    GameObject& o = scene.create(name);
    o.transform().setPosition(at);
    auto& b = o.addComponent<Rigidbody3D>();
    b.setMass(mass);
    b.setAngularDamping(0.3f);
    b.setMaxAngularVelocity(70);
    b.setLinearFactor({0, 1, 1});
    b.setAngularFactor({1, 0, 0});
    out = &o;
    return b;
}

CapsuleCollider& capsule(GameObject& o, float radius, float length, float hangY) {
    auto& c = o.addComponent<CapsuleCollider>();
    c.setRadius(radius);
    c.setHeight(length + 2 * radius);
    c.setCenter({0, hangY, 0});
    c.material.friction = 0.8f;
    return c;
}

CharacterJoint3D& joint(GameObject& child, Rigidbody3D& parent, float lo, float hi, float swing) {
    auto& j = child.addComponent<CharacterJoint3D>();
    j.setConnectedBody(&parent);
    j.setLowTwistLimit({lo, 0, 0});
    j.setHighTwistLimit({hi, 0, 0});
    j.setSwing1Limit({swing, 0, 0});
    j.setSwing2Limit({swing, 0, 0});
    return j;
}

struct Figure {
    Rigidbody3D* torso = nullptr;
    CharacterJoint3D* kickHip = nullptr;
};

Figure figure(Scene& scene, float x, float z) {
    GameObject *torso, *pelvis, *head, *o;
    Figure f;
    Rigidbody3D& tb = part(scene, torso, "Torso", {x, 1.1f, z}, 4);
    torso->addComponent<BoxCollider>().setSize({0.5f, 0.4f, 0.3f});
    Rigidbody3D& pb = part(scene, pelvis, "Pelvis", {x, 0.8f, z}, 2);
    pelvis->addComponent<BoxCollider>().setSize({0.4f, 0.2f, 0.25f});
    joint(*pelvis, tb, -5, 5, 5).setAnchor({0, 0.1f, 0});
    part(scene, head, "Head", {x, 1.47f, z}, 1);
    head->addComponent<SphereCollider>().setRadius(0.17f);
    joint(*head, tb, -5, 5, 5).setAnchor({0, -0.17f, 0});
    for (float side : {-1.0f, 1.0f}) {
        Rigidbody3D& upperArm = part(scene, o, "UpperArm", {x + side * 0.32f, 1.3f, z}, 0.4f);
        capsule(*o, 0.06f, 0.25f, -0.15f);
        joint(*o, tb, -92, -90, 5);
        part(scene, o, "LowerArm", {x + side * 0.32f, 1.0f, z}, 0.2f);
        capsule(*o, 0.05f, 0.25f, -0.15f);
        joint(*o, upperArm, 0, 0, 5);
        Rigidbody3D& upperLeg = part(scene, o, "UpperLeg", {x + side * 0.13f, 0.7f, z}, 2);
        capsule(*o, 0.08f, 0.30f, -0.19f);
        CharacterJoint3D& hip = joint(*o, pb, side < 0 ? -5 : 0, side < 0 ? 5 : 0, 5);
        if (side < 0) {
            hip.setTwistLimitErp(0.5f);
            f.kickHip = &hip;
        }
        part(scene, o, "LowerLeg", {x + side * 0.13f, 0.32f, z}, 5);
        capsule(*o, 0.10f, 0.20f, -0.17f);
        joint(*o, upperLeg, 0, 0, 5);
    }
    f.torso = &tb;
    return f;
}

void goalFrame(Scene& scene, float z) {
    auto box = [&](const Vec3& at, const Vec3& size) {
        GameObject& o = scene.create("GoalFrame");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
    };
    box({-2.5f, 1.2f, z}, {0.15f, 2.4f, 0.15f});
    box({2.5f, 1.2f, z}, {0.15f, 2.4f, 0.15f});
    box({0, 2.4f, z}, {5.15f, 0.15f, 0.15f});
}

/// Presses jumps and kicks the way play does: each figure every 0.65 s, a kick tween of 0.35 s on the hip.
class Presser : public Component {
public:
    std::vector<Figure> figures;
    int step = 0;
    void fixedUpdate() override {
        ++step;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const int phase = (step + static_cast<int>(i) * 8) % 33;
            Figure& f = figures[i];
            if (phase == 0) f.torso->addForce({0, 150, 20}, ForceMode::Impulse);
            const float k = phase < 18 ? static_cast<float>(phase) / 17.5f : 0;
            SoftJointLimit lo = f.kickHip->lowTwistLimit();
            SoftJointLimit hi = f.kickHip->highTwistLimit();
            lo.limit = -5 + 103 * k;
            hi.limit = 5 + 95 * k;
            f.kickHip->setLowTwistLimit(lo);
            f.kickHip->setHighTwistLimit(hi);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Scene scene;
    PhysicsWorld3D::Settings settings;
    settings.solverIterations = static_cast<int>(state.range(0));
    PhysicsWorld3D& world = scene.addSystem<PhysicsWorld3D>(settings);
    scene.load([&](Scene& s) {
        s.create("Pitch").addComponent<PlaneCollider>().material.friction = 0.8f;
        goalFrame(s, -9);
        goalFrame(s, 9);
        GameObject& ball = s.create("Ball");
        ball.transform().setPosition({0, 2, 0});
        auto& bb = ball.addComponent<Rigidbody3D>();
        bb.setMass(1.25f);
        bb.setMaxAngularVelocity(25);
        bb.setNeverSleep(true);
        auto& sphere = ball.addComponent<SphereCollider>();
        sphere.setRadius(0.2f);
        sphere.material.bounciness = 0.9f;
    });
    GameObject& director = scene.create("Director");
    auto& presser = director.addComponent<Presser>();
    for (int i = 0; i < 4; ++i)
        presser.figures.push_back(figure(scene, 0, -4.5f + 3.0f * static_cast<float>(i)));
    // Two seconds of play first, so the figures are jumping and kicking when timing starts.
    for (int i = 0; i < 100; ++i)
        scene.frame(0.02);
    const long before = world.stepCount();
    world.resetProfile();
    for (auto _ : state)
        scene.frame(0.02); // exactly one fixed step per frame
    const double steps = static_cast<double>(world.stepCount() - before);
    state.counters["steps"] = steps;
    state.counters["sim_x_realtime"] = benchmark::Counter(steps * 0.02, benchmark::Counter::kIsRate);
    state.counters["faults"] = world.faultCount();
    // µs per step in each phase of the step.
    const PhysicsWorld3D::StepProfile& p = world.profile();
    const double perStep = p.steps > 0 ? 1e6 / static_cast<double>(p.steps) : 0;
    state.counters["prepare_us"] = p.prepare * perStep;
    state.counters["simulate_us"] = p.simulate * perStep;
    state.counters["writeBack_us"] = p.writeBack * perStep;
    state.counters["contacts_us"] = p.contacts * perStep;
    state.SetLabel("4 figures x 11 parts/10 joints, ball, plane, 2 goal frames");
}

} // namespace

BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(6)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
