#include "content/FigureBuilder.h"

#include "content/OutfitNames.h"
#include "content/OutfitSprites.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/CapsuleCollider.h"
#include "platform/physics3d/CharacterJoint3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <map>

namespace wb::content {

namespace {

SoftJointLimit limitAt(float degrees) {
    return SoftJointLimit{degrees, 0, 0};
}

} // namespace

std::string FigureBuilder::tagFor(const std::string& name) {
    const bool red = name.rfind("Red", 0) == 0;
    const bool keeper = !name.empty() && name.back() == '1';
    return std::string(red ? "player2_" : "player1_") + (keeper ? "1" : "2");
}

Figure FigureBuilder::build(Scene& scene, const std::string& name, const Vec3& position, int layer) const {
    const bool red = name.rfind("Red", 0) == 0;
    const bool striker = !name.empty() && name.back() == '2';
    const std::string tag = tagFor(name);
    const std::string kickSide = red ? "Left" : "Right";
    // Ahead is +z for Blue and -z for Red: arms built pointing ahead are mirrored, and the legs' twist axis
    // flips so that a positive twist always swings the foot ahead.
    const float ahead = red ? -1.0f : 1.0f;
    const PhysicsMaterial skin{rig_.friction, rig_.bounciness, rig_.bounceCombine};

    Figure f;
    GameObject& root = scene.create(name);
    root.tag = tag;
    root.layer = layer;
    root.transform().setPosition(position);
    auto& torso = root.addComponent<Rigidbody3D>();
    torso.setCenterOfMass({0, 0, 0});
    torso.setLinearFactor({0, 1, 1});  // the figures move in the y-z plane …
    torso.setAngularFactor({1, 0, 0}); // … and turn only about x, which is all the restoring torque acts on
    torso.setAngularDamping(rig_.angularDamping);
    torso.setMaxAngularVelocity(rig_.maxAngularVelocity);
    torso.setInterpolation(Rigidbody3D::Interpolation::Interpolate);
    auto& torsoBox = root.addComponent<BoxCollider>();
    torsoBox.setSize(rig_.torsoBox);
    torsoBox.setCenter(rig_.torsoCenter);
    torsoBox.material = skin;
    f.root = &root;
    if (striker) {
        auto& blocker = root.addComponent<CapsuleCollider>();
        blocker.setRadius(rig_.blockerRadius);
        blocker.setHeight(rig_.blockerLength);
        blocker.setCenter({rig_.blockerCenter.x, rig_.blockerCenter.y, ahead * rig_.blockerCenter.z});
        blocker.material = skin;
        f.blocker = &root;
    }

    // Each body weighs its own start mass plus that of the pieces riding on it, centred where they are.
    std::map<std::string, float> mass{{"torso", rig_.torsoMass}};
    std::map<std::string, Vec3> moment{{"torso", rig_.torsoMass * Vec3(0)}};
    std::map<std::string, std::string> bodyOf{{"torso", "torso"}};
    auto centreOf = [&](const RigPart& p) {
        Vec3 c = p.center;
        if (p.alongZ) c.z *= ahead;
        return c;
    };
    // In play the controller doubles every part's start mass but uses the torso's as it is: a piece riding
    // on the torso counts double here so that it weighs what it would as a part.
    constexpr float kPartMassMultiplier = 2;
    for (const RigPart& p : rig_.parts) {
        const std::string& b = bodyOf[p.name] = p.body ? p.name : bodyOf.at(p.parent);
        const float m = b == "torso" ? kPartMassMultiplier * p.mass : p.mass;
        mass[b] += m;
        moment[b] += m * centreOf(p);
    }
    torso.setMass(mass.at("torso"));

    std::map<std::string, GameObject*> made{{"torso", &root}};
    for (const RigPart& p : rig_.parts) {
        const std::string partName = p.name == "Head_jnt" ? p.name : name + p.name;
        // Bodies hang under the root; a piece hangs under its parent so that it joins the parent's body.
        GameObject& o = scene.create(partName, p.body ? &root : made.at(p.parent));
        o.tag = tag;
        o.layer = layer;
        const Vec3 center = centreOf(p);
        o.transform().setPosition(position + center);

        switch (p.shape) {
        case RigPart::Shape::Box: {
            auto& c = o.addComponent<BoxCollider>();
            c.setSize(p.size);
            c.material = skin;
            break;
        }
        case RigPart::Shape::Sphere: {
            auto& c = o.addComponent<SphereCollider>();
            c.setRadius(p.radius);
            c.material = skin;
            break;
        }
        case RigPart::Shape::Capsule: {
            auto& c = o.addComponent<CapsuleCollider>();
            c.setRadius(p.radius);
            c.setHeight(p.length);
            c.setAxis(p.alongZ ? CapsuleCollider::Axis::Z : CapsuleCollider::Axis::Y);
            c.material = skin;
            break;
        }
        }
        made[p.name] = &o;
        if (!p.body) continue;

        auto& body = o.addComponent<Rigidbody3D>();
        body.setMass(mass.at(p.name));
        body.setCenterOfMass(moment.at(p.name) / mass.at(p.name) - center);
        body.setAngularDamping(rig_.angularDamping);
        body.setMaxAngularVelocity(rig_.maxAngularVelocity);
        body.setInterpolation(Rigidbody3D::Interpolation::Interpolate);

        const bool isLeg = p.sensor == RigPart::Sensor::Leg;
        const bool isArm = p.sensor == RigPart::Sensor::Arm;
        auto& joint = o.addComponent<CharacterJoint3D>();
        joint.setConnectedBody(made.at(bodyOf.at(p.parent))->getComponent<Rigidbody3D>());
        joint.setAnchor(p.anchor - center);
        // Legs: a positive twist swings the foot ahead. Arms: at twist 0 they point ahead, -90 hangs them
        // down for Blue and +90 for Red, as the swing angles of the controller expect.
        const float legAxis = red ? 1.0f : -1.0f;
        const float armAxis = -1.0f;
        joint.setAxis({isLeg ? legAxis : (isArm ? armAxis : 1.0f), 0, 0});
        joint.setSwingAxis({0, 1, 0});
        Vec2 twist = p.twist;
        if (isArm && red) twist += Vec2(180, 180); // Blue hangs at -92/-90, Red at 88/90
        const bool hip = isLeg && p.parent == "torso";
        if (hip && p.side != kickSide) twist = {0, 0}; // the standing leg has no twist slack
        joint.setLowTwistLimit(limitAt(twist.x));
        joint.setHighTwistLimit(limitAt(twist.y));
        joint.setSwing1Limit(limitAt(p.swing.x));
        joint.setSwing2Limit(limitAt(p.swing.y));
        if (hip || isArm) joint.setTwistLimitErp(rig_.kickTwistErp);

        f.parts.push_back(&o);
        if (p.name == "Head_jnt") f.head = &o;
        if (hip && p.side == kickSide) f.shooterLeg = &o;
        if (isArm && p.side == kickSide) f.shooterArm = &o;
    }
    // The controller's parts list has the head second (power-ups scale it by its place).
    if (auto it = std::find(f.parts.begin(), f.parts.end(), f.head);
        it != f.parts.end() && f.parts.size() > 1) {
        f.parts.erase(it);
        f.parts.insert(f.parts.begin() + 1, f.head);
    }
    for (const RigPart& p : rig_.parts)
        f.sensors.push_back({made.at(p.name), &p});

    f.shadow = &scene.create("playerShadow_", &root);
    f.shadowReference = &scene.create("shadowReference", &root);
    f.baseMesh = &scene.create("Base_mesh", &root);
    // The figure's skin: its main texture is the uniform the figure wears (its side's uniform 0 until the
    // shop sets another).
    auto& look = f.baseMesh->addComponent<MeshRenderer>();
    look.mesh = MeshRenderer::Mesh::Figure;
    look.material.mainTexture = red ? std::string(kRedOwnUniform) : uniformTexture(0);
    dress(f, made, look, red);

    addSpriteHolders(scene, name, f, made);

    // The blob shadow under the figure, which the controller keeps on the ground below the torso.
    auto& shadow = f.shadow->addComponent<MeshRenderer>();
    shadow.mesh = MeshRenderer::Mesh::Plane;
    shadow.size = {0.9f, 1, 0.75f};
    shadow.material = {"blobShadow", {1, 1, 1, 0.55f}, Material::Blend::Transparent, false, {1, 1}};
    return f;
}

void FigureBuilder::addSpriteHolders(Scene& scene, const std::string& name, const Figure& f,
                                     const std::map<std::string, GameObject*>& made) const {
    // Tagged by side and player ("blue1Hair" is BluePlayer1's): the appearance shop finds the holders by
    // tag, and gives the ones whose name ends in "Outline" the outline of the picked style. They sit just
    // outside the body on the side the cameras watch from, so a set sprite shows over the uniform; an
    // outline shares its sprite's rectangle a few millimetres behind it. Until a player picks, each side
    // wears its authored look.
    const bool red = name.rfind("Red", 0) == 0;
    const std::string who = std::string(red ? "red" : "blue") + name.back();
    const AuthoredOutfit outfit = authoredOutfit(red);
    auto holder = [&](GameObject* on, const std::string& part, const Vec3& at, const Vec2& size, bool outline,
                      const std::string& sprite) {
        if (!on) return;
        GameObject& o = scene.create(name + part + (outline ? "Outline" : ""), on);
        o.tag = who + part + (outline ? "Outline" : "");
        o.transform().setLocalPosition(at - Vec3(outline ? 0.004f : 0, 0, 0));
        o.addComponent<MeshRenderer>();
        auto& s = o.addComponent<SpriteRenderer>();
        s.size = size;
        s.sortingOrder = outline ? 0 : 1;
        s.sprite = sprite;
        // The pictures face +z, the way Blue plays; Red's are turned to face -z.
        s.flipX = red;
    };
    const float headRadius = kHeadRadius + 0.01f; // just outside the head
    for (bool outline : {false, true}) {
        holder(f.head, "Hair", {headRadius, kHairAboveHead, 0}, kHairSpriteSize, outline,
               outline ? hairOutlineSprite(outfit.hair) : hairSprite(outfit.hair));
        // Over the torso's and the chest's side together, just outside the wider chest.
        const float chestTop = rig_.torsoCenter.y + rig_.torsoBox.y / 2 + chestHeight();
        const float torsoFoot = rig_.torsoCenter.y - rig_.torsoBox.y / 2;
        holder(f.root, "Shirt", {sideFace() + 0.01f, (torsoFoot + chestTop) / 2, 0}, kShirtSpriteSize,
               outline, outline ? shirtOutlineSprite(outfit.shirt) : shirtSprite(outfit.shirt));
    }
    // Shoes1 on the left foot, Shoes2 on the right, their toes ahead and their soles on the ground.
    const float ahead = red ? -1.0f : 1.0f;
    const auto leg = [&](const char* side) {
        const auto it = made.find(std::string("LowerLeg_") + side + "_jnt");
        return it == made.end() ? nullptr : it->second;
    };
    const Vec3 foot{0.11f, -0.12f, 0.03f * ahead};
    holder(leg("Left"), "Shoes1", foot, kShoeSpriteSize, false, shoesSprite(outfit.shoes));
    holder(leg("Right"), "Shoes2", foot, kShoeSpriteSize, false, shoesSprite(outfit.shoes));
}

FigureBuilder::AuthoredOutfit FigureBuilder::authoredOutfit(bool red) {
    // Blue: the short crop, the crew collar, black boots; Red: the afro, the crest, red boots.
    return red ? AuthoredOutfit{3, 4, 2} : AuthoredOutfit{0, 0, 0};
}

float FigureBuilder::chestHeight() const {
    for (const RigPart& p : rig_.parts)
        if (p.sensor == RigPart::Sensor::Spine && p.shape == RigPart::Shape::Box) return p.size.y;
    return 0;
}

float FigureBuilder::sideFace() const {
    float x = rig_.torsoCenter.x + rig_.torsoBox.x / 2;
    for (const RigPart& p : rig_.parts)
        if (p.sensor == RigPart::Sensor::Spine && p.shape == RigPart::Shape::Box)
            x = std::max(x, p.center.x + p.size.x / 2);
    return x;
}

void FigureBuilder::dress(const Figure& f, const std::map<std::string, GameObject*>& made,
                          const MeshRenderer& skin, bool red) const {
    // The torso and everything but the head and shins wear the uniform of the Base_mesh: the shop changes
    // one texture and the whole figure follows. The shorts are the same cloth a shade darker.
    auto& torso = f.root->addComponent<MeshRenderer>();
    torso.mesh = MeshRenderer::Mesh::Box;
    torso.size = rig_.torsoBox;
    torso.center = rig_.torsoCenter;
    torso.textureFrom = &skin;
    // Torso and chest share one picture, the torso its lower part and the chest the rest, so the collar
    // sits at the neck and a hoop runs round the whole body instead of showing twice.
    const float chest = chestHeight();
    const float torsoShare = rig_.torsoBox.y / (rig_.torsoBox.y + chest);
    torso.material.tiling = {1, torsoShare};
    for (const RigPart& p : rig_.parts) {
        auto& r = made.at(p.name)->addComponent<MeshRenderer>();
        switch (p.shape) {
        case RigPart::Shape::Box:
            r.mesh = MeshRenderer::Mesh::Box;
            r.size = p.size;
            break;
        case RigPart::Shape::Sphere:
            r.mesh = MeshRenderer::Mesh::Sphere;
            r.size = Vec3(2 * p.radius);
            break;
        case RigPart::Shape::Capsule:
            r.mesh = MeshRenderer::Mesh::Capsule;
            r.size = {2 * p.radius, p.length, 2 * p.radius};
            if (p.alongZ) r.rotation = quatFromEuler({90, 0, 0});
            break;
        }
        if (p.sensor == RigPart::Sensor::Head) {
            r.material.mainTexture = "head";
            if (red) r.rotation = quatFromEuler({0, 180, 0}); // the face looks where the figure plays
        } else if (p.sensor == RigPart::Sensor::Leg && p.parent != "torso") {
            r.material.mainTexture = "boot";
        } else {
            r.textureFrom = &skin;
            if (p.sensor == RigPart::Sensor::Leg) r.material.color = {0.8f, 0.8f, 0.82f, 1};
            if (p.sensor == RigPart::Sensor::Spine && chest > 0) {
                r.material.tiling = {1, 1 - torsoShare};
                r.material.offset = {0, torsoShare};
            }
        }
    }
}

} // namespace wb::content
