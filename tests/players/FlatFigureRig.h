/*
 * Assembles jointed 2D figures from boxes, capsules and circles for physics tests. A FlatScene
 * supplies the world, the input and the cue counter; Kicker and Puncher then build a torso with
 * its script, hang limbs on it through limb() and tie them with hinge(). Each figure sits on a
 * layer that does not collide with itself, because its parts overlap at the joints. The figures
 * hold references and pointers into the scene, so the scene has to outlive them.
 */
#pragma once
// Small flat figures for the tests of the 2D variants: a kicker (PlayerController) and a puncher
// (PlayerScript) built as the practice pitch builds them, in a scene with keys and a listening sound player.

#include "menus/effectController.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/Physics2DTestScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "players/GroundCheck.h"
#include "players/LegGraundCheck.h"
#include "players/PlayerController.h"
#include "players/PlayerScript.h"

#include <string>

namespace wb::test {

/// Counts the cues the flat pieces play.
struct CountingEffects : effectController {
    int jumps = 0, padThrows = 0;
    void PlayJump() override { ++jumps; }
    void PotayaCarpma() override { ++padThrows; }
};

// A physics scene with the input system and the cue counter already in place, so figures built in
// it afterwards can find both.
struct FlatScene : Physics2DScene {
    InputSystem& input = scene.addSystem<InputSystem>();
    CountingEffects& fx;

    explicit FlatScene(const PhysicsWorld2D::Settings& settings = {})
        : Physics2DScene(settings), fx(scene.create("effectSource").addComponent<CountingEffects>()) {}

    // Injecting only queues the event, so a frame is run for it to take effect. The key then
    // counts as held until release() is called with the same key.
    void press(Key k) {
        input.inject(InputEvent::keyDown(k));
        driver.frames(1);
    }
    void release(Key k) {
        input.inject(InputEvent::keyUp(k));
        driver.frames(1);
    }
};

// Makes a body that hangs down from `joint`, given in the parent's space. The capsule is shifted
// down by half its length so that the object's origin is the upper end: with length 1 it reaches
// from 0 to -1, and a hinge anchored at {0, 0} turns about the top. The layer is copied from the
// parent, so the parent's layer must be set first.
inline GameObject& limb(Physics2DScene& s, const char* name, GameObject& parent, const Vec2& joint,
                        float length, float mass) {
    GameObject& o = s.scene.create(name, &parent);
    o.layer = parent.layer;
    o.transform().setLocalPosition({joint.x, joint.y, 0});
    o.addComponent<Rigidbody2D>().setMass(mass);
    auto& c = o.addComponent<CapsuleCollider2D>();
    c.setSize({0.2f, length});
    c.setOffset({0, -length / 2});
    return o;
}

// Puts the joint on `on` and connects it to the body of `to`, which must have its Rigidbody2D by
// now. The anchor is in the space of `on`, and the limits are angles in degrees.
inline HingeJoint2D& hinge(GameObject& on, GameObject& to, const Vec2& anchor, float min, float max,
                           bool motor) {
    auto& j = on.addComponent<HingeJoint2D>();
    j.setConnectedBody(to.getComponent<Rigidbody2D>());
    j.setAnchor(anchor);
    j.setLimits({min, max});
    j.setUseLimits(true);
    j.setUseMotor(motor);
    return j;
}

/// A kicker named `name` standing at x with its feet on the ground: torso, legs with foot sensors (the right
/// the kicking one), arms hinged on the torso, a head.
struct Kicker {
    GameObject& torso;
    PlayerController& pc;
    HingeJoint2D* kickJoint = nullptr;
    HingeJoint2D* leftArmJoint = nullptr;
    HingeJoint2D* rightArmJoint = nullptr;

    // The default y puts the hips at 1.45 - 0.4 = 1.05, so legs of length 1 end at 0.05, just
    // above y = 0. The foot sensor, 0.95 down the leg and 0.16 high, reaches from 0.18 down to
    // 0.02.
    Kicker(Physics2DScene& s, const char* name, float x = 0, float y = 1.45f)
        : torso(s.box(name, {x, y}, {0.5f, 0.8f}, 5)), pc(torso.addComponent<PlayerController>()) {
        // Set before any limb is made, because limb() copies it.
        torso.layer = 8;
        s.world.setLayerCollision(8, 8, false);
        pc.ziplama_factor = 2200;
        // The right leg swings under a motor between -25 and 100; the left has no motor and gives
        // just 8 either way, so it serves as the standing leg.
        for (const auto& [legName, left] : {std::pair{"RightLeg", false}, std::pair{"LeftLeg", true}}) {
            GameObject& leg = limb(s, legName, torso, {0, -0.4f}, 1, 1.5f);
            GameObject& foot = s.scene.create("Foot", &leg);
            foot.transform().setLocalPosition({0, -0.95f, 0});
            auto& sensor = foot.addComponent<BoxCollider2D>();
            sensor.setSize({0.3f, 0.16f});
            // A trigger reports contact without pushing back, so the sensor does not carry any of
            // the figure's weight.
            sensor.setTrigger(true);
            foot.addComponent<GroundCheck>().isLeft = left;
            auto& j = hinge(leg, torso, {0, 0}, left ? -8 : -25, left ? 8 : 100, !left);
            if (!left) kickJoint = &j;
        }
        pc.tekmebacak = torso.child("RightLeg");
        // Unlike the legs, the arms have their hinges on the torso. The torso therefore holds two
        // joints of the same type that a lookup by type could not tell apart, which is why their
        // pointers are kept.
        for (const char* armName : {"LeftArm", "RightArm"}) {
            GameObject& arm = limb(s, armName, torso, {0, 0.32f}, 0.75f, 0.4f);
            (armName[0] == 'L' ? leftArmJoint : rightArmJoint) =
                &hinge(torso, arm, {0, 0.32f}, -150, 15, true);
        }
        GameObject& head = s.scene.create("Head", &torso);
        head.layer = 8;
        head.transform().setLocalPosition({0, 0.64f, 0});
        head.addComponent<Rigidbody2D>().setMass(0.8f);
        head.addComponent<CircleCollider2D>().setRadius(0.24f);
        // The anchor is the lowest point of the head: 0.64 - 0.24 = 0.4, which is the top edge of
        // the 0.8 high torso.
        hinge(head, torso, {0, -0.24f}, -10, 10, false);
    }
    Rigidbody2D& body() const { return *torso.getComponent<Rigidbody2D>(); }
};

/// A puncher at x: torso, legs with their ground checks, two-part arms, a head with a mouth.
struct Puncher {
    GameObject& torso;
    PlayerScript& ps;

    // The hips lie at 1.5 - 0.45 = 1.05, so legs of length 1 end at 0.05 as the kicker's do.
    // `sign` is handed on to the script and does not mirror the body built here.
    Puncher(Physics2DScene& s, float x = 0, int sign = 1)
        : torso(s.box("PunchPlayer", {x, 1.5f}, {0.6f, 0.9f}, 6)), ps(torso.addComponent<PlayerScript>()) {
        torso.layer = 9;
        s.world.setLayerCollision(9, 9, false);
        ps.sign = sign;
        ps.mouths = {"mouthShout", "mouthRest", "mouthGrin"};
        for (const auto& [legName, left] : {std::pair{"LeftLeg", true}, std::pair{"RightLeg", false}}) {
            GameObject& leg = limb(s, legName, torso, {0, -0.45f}, 1, 1.5f);
            hinge(leg, torso, {0, 0}, -8, 8, false);
            leg.addComponent<LegGraundCheck>().LeftOrLeg = left;
        }
        for (const char* armName : {"LeftArm", "RightArm"}) {
            GameObject& upper = limb(s, armName, torso, {0, 0.35f}, 0.45f, 0.3f);
            hinge(upper, torso, {0, 0}, -100, 25,
                  armName[0] == 'L'); // the right ones are switched on by start
            // The forearm starts where the 0.45 long upper arm ends. Both arms name it "Leg1", and
            // lower() finds it by that name under its own arm.
            GameObject& fore = limb(s, "Leg1", upper, {0, -0.45f}, 0.45f, 0.3f);
            hinge(fore, upper, {0, 0}, -130, 0, armName[0] == 'L');
        }
        GameObject& head = s.scene.create("Head", &torso);
        head.layer = 9;
        head.transform().setLocalPosition({0, 0.72f, 0});
        head.addComponent<Rigidbody2D>().setMass(0.8f);
        head.addComponent<CircleCollider2D>().setRadius(0.26f);
        hinge(head, torso, {0, -0.26f}, -10, 10, false);
        GameObject& mouth = s.scene.create("Mouth", &head);
        mouth.addComponent<MeshRenderer>();
        mouth.addComponent<SpriteRenderer>().sprite = "mouthRest";
    }
    // Here each arm part carries its own single hinge, so a lookup by type is unambiguous. `arm`
    // must be "LeftArm" or "RightArm", since the child is used unchecked.
    HingeJoint2D& upper(const char* arm) const { return *torso.child(arm)->getComponent<HingeJoint2D>(); }
    HingeJoint2D& lower(const char* arm) const {
        return *torso.child(arm)->child("Leg1")->getComponent<HingeJoint2D>();
    }
    Rigidbody2D& body() const { return *torso.getComponent<Rigidbody2D>(); }
};

} // namespace wb::test
