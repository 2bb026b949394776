// Reading the rig (the tuning file's "rig" section) and arena.json. Every number has a default in the
// structs, so a file may leave values out; a value of the wrong kind is an error that names the key.
#include "content/ArenaData.h"
#include "content/JsonFields.h"
#include "content/PhysicalBounds.h"
#include "content/RigData.h"

namespace wb::content {

namespace {

using nlohmann::json;

// Matches the exact lower-case word. An unknown word throws, and parseRig's catch turns that into
// its error text.
RigPart::Shape shapeOf(const std::string& s) {
    if (s == "box") return RigPart::Shape::Box;
    if (s == "sphere") return RigPart::Shape::Sphere;
    if (s == "capsule") return RigPart::Shape::Capsule;
    throw std::invalid_argument("unknown shape \"" + s + "\"");
}

// An empty word means no sensor, which is what a part that leaves "sensor" out ends up with;
// unknown words throw as in shapeOf.
RigPart::Sensor sensorOf(const std::string& s) {
    if (s.empty()) return RigPart::Sensor::None;
    if (s == "leg") return RigPart::Sensor::Leg;
    if (s == "arm") return RigPart::Sensor::Arm;
    if (s == "spine") return RigPart::Sensor::Spine;
    if (s == "head") return RigPart::Sensor::Head;
    throw std::invalid_argument("unknown sensor \"" + s + "\"");
}

// Puts the part's name into each key, so a message can say which part is at fault, e.g. part
// "Head_jnt" mass. Every measure is checked whatever the shape: a box with a bad radius is refused
// although a box has no use for one.
void checkPart(const RigPart& p) {
    const std::string part = "part \"" + p.name + "\" ";
    check(part + "size", p.size, kLength);
    check(part + "radius", p.radius, kLength);
    check(part + "length", p.length, kLength);
    check(part + "center", p.center, kPosition);
    check(part + "mass", p.mass, kMass);
    check(part + "anchor", p.anchor, kPosition);
    check(part + "twist", p.twist, kAngle);
    check(part + "swing", p.swing, kAngle);
}

// Runs once the whole rig is read, so it sees the final values, whether they came from the file or
// from the defaults. The parts are not covered here; checkPart has already dealt with them one by
// one.
void checkRig(const RigData& r) {
    check("rootHeight", r.rootHeight, kLength);
    check("torso.box", r.torsoBox, kLength);
    check("torso.center", r.torsoCenter, kPosition);
    check("torso.mass", r.torsoMass, kMass);
    check("physics.friction", r.friction, kFriction);
    check("physics.bounciness", r.bounciness, kFraction);
    check("physics.angularDamping", r.angularDamping, Bounds{0, 100});
    check("physics.maxAngularVelocity", r.maxAngularVelocity, Bounds{0, 10'000, true}); // rad/s
    check("physics.kickTwistErp", r.kickTwistErp, kFraction);
    // The whole numbers go through the same float bounds as the rest. The cast loses nothing
    // within them, as a float holds every integer up to 16,777,216 exactly.
    check("physics.solverIterations", static_cast<float>(r.solverIterations), Bounds{1, 100});
    check("physics.solverResidual", r.solverResidual, Bounds{0, 1000});
    check("physics.solverBatch", static_cast<float>(r.solverBatch), Bounds{1, 1e6f});
    check("strikerBlocker.radius", r.blockerRadius, kLength);
    check("strikerBlocker.length", r.blockerLength, kLength);
    check("strikerBlocker.center", r.blockerCenter, kPosition);
}

// Checks each number by itself; how the goal's depth fits in front of the end wall takes several
// values together and is tested in parseArena afterwards.
void checkArena(const ArenaData& a) {
    check("pitch.halfWidth", a.halfWidth, kLength);
    check("pitch.goalLineZ", a.goalLineZ, kLength);
    check("pitch.endWallZ", a.endWallZ, kLength);
    check("pitch.ceilingY", a.ceilingY, kLength);
    check("pitch.groundFriction", a.groundFriction, kFriction);
    check("pitch.groundBounciness", a.groundBounciness, kFraction);
    check("pitch.wallBounciness", a.wallBounciness, kFraction);
    check("goal.mouthHalfWidth", a.mouthHalfWidth, kLength);
    check("goal.height", a.goalHeight, kLength);
    check("goal.depth", a.goalDepth, kLength);
    check("goal.postRadius", a.postRadius, kLength);
    check("goal.netBounciness", a.netBounciness, kFraction);
    check("goal.frameBounciness", a.frameBounciness, kFraction);
    checkLayer("layers.goalFrame", a.goalFrameLayer);
    checkLayer("layers.walls", a.wallLayer);
    checkLayer("layers.nets", a.netLayer);
    checkLayer("layers.ball", a.ballLayer);
    for (int layer : a.figureLayers)
        checkLayer("layers.figures", layer);
}

} // namespace

// Walks the list and returns the first part of that name, or null when there is none; "torso" is
// not in the list unless a part is called that. The pointer leads into the parts vector, so adding
// a part may leave it dangling.
const RigPart* RigData::part(const std::string& name) const {
    for (const RigPart& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

// Fills a RigData over its defaults, checking parts as they are read and the rest at the end. Any
// exception on the way, from the JSON library or from the checks here, ends in the one catch, so
// the caller gets a whole rig or none. On success `error` is left untouched.
std::optional<RigData> parseRig(const std::string& text, std::string& error) {
    try {
        const json doc = json::parse(text);
        // The rig lives in the tuning file's "rig" section; a document of its own is read as it is.
        const json& j = doc.contains("rig") ? doc.at("rig") : doc;
        RigData rig;
        read(j, "rootHeight", rig.rootHeight);
        // "torso" and "parts" must be there, as at() throws on a missing key; "physics" and
        // "strikerBlocker" below may be left out whole.
        const json& torso = j.at("torso");
        read(torso, "box", rig.torsoBox);
        read(torso, "center", rig.torsoCenter);
        read(torso, "mass", rig.torsoMass);
        for (const json& p : j.at("parts")) {
            RigPart part;
            read(p, "name", part.name);
            read(p, "parent", part.parent);
            // The enums are read by way of words. Starting from "box" and an empty sensor gives a
            // part that leaves them out the same values as RigPart's own defaults.
            std::string shape = "box", sensor;
            read(p, "shape", shape);
            part.shape = shapeOf(shape);
            read(p, "size", part.size);
            read(p, "radius", part.radius);
            read(p, "length", part.length);
            read(p, "alongZ", part.alongZ);
            read(p, "center", part.center);
            read(p, "mass", part.mass);
            read(p, "anchor", part.anchor);
            read(p, "twist", part.twist);
            read(p, "swing", part.swing);
            read(p, "sensor", sensor);
            part.sensor = sensorOf(sensor);
            read(p, "side", part.side);
            read(p, "body", part.body);
            // Comes before checkPart, whose messages would otherwise quote an empty name.
            if (part.name.empty()) throw std::invalid_argument("a part without a name");
            checkPart(part);
            if (!part.body && part.name == "Head_jnt") throw std::invalid_argument("the head must be a body");
            // The part itself is not in the list yet, so its parent must be the torso or a part
            // further up the file. That rules out loops and a part hanging on itself, and whoever
            // walks the list in order meets each parent before its children. A shin listed above
            // its thigh is refused.
            if (part.parent != "torso" && !rig.part(part.parent))
                throw std::invalid_argument("part \"" + part.name + "\" hangs on unknown \"" + part.parent +
                                            "\"");
            rig.parts.push_back(part);
        }
        if (j.contains("physics")) {
            const json& ph = j.at("physics");
            read(ph, "friction", rig.friction);
            read(ph, "bounciness", rig.bounciness);
            if (ph.contains("bounceCombine"))
                rig.bounceCombine =
                    bounceCombineOf("physics.bounceCombine", ph.at("bounceCombine").get<std::string>());
            read(ph, "angularDamping", rig.angularDamping);
            read(ph, "maxAngularVelocity", rig.maxAngularVelocity);
            read(ph, "kickTwistErp", rig.kickTwistErp);
            read(ph, "solverIterations", rig.solverIterations);
            read(ph, "solverResidual", rig.solverResidual);
            read(ph, "solverBatch", rig.solverBatch);
        }
        if (j.contains("strikerBlocker")) {
            const json& b = j.at("strikerBlocker");
            read(b, "radius", rig.blockerRadius);
            read(b, "length", rig.blockerLength);
            read(b, "center", rig.blockerCenter);
        }
        // The parts can be listed without a head, so this is tested after the loop; together with
        // the test inside it, a rig that passes has a Head_jnt with a body of its own.
        if (!rig.part("Head_jnt")) throw std::invalid_argument("the rig has no Head_jnt");
        checkRig(rig);
        return rig;
    } catch (const std::exception& e) {
        error = std::string("tuning.json, rig: ") + e.what();
        return std::nullopt;
    }
}

// Works as parseRig does: defaults first, then the file's values, then the checks, with one catch
// for every failure. "pitch" and "goal" are required, while "layers" and each key in it are
// optional.
std::optional<ArenaData> parseArena(const std::string& text, std::string& error) {
    try {
        const json j = json::parse(text);
        ArenaData a;
        const json& pitch = j.at("pitch");
        read(pitch, "halfWidth", a.halfWidth);
        read(pitch, "goalLineZ", a.goalLineZ);
        read(pitch, "endWallZ", a.endWallZ);
        read(pitch, "ceilingY", a.ceilingY);
        read(pitch, "groundFriction", a.groundFriction);
        read(pitch, "groundBounciness", a.groundBounciness);
        read(pitch, "wallBounciness", a.wallBounciness);
        const json& goal = j.at("goal");
        read(goal, "mouthHalfWidth", a.mouthHalfWidth);
        read(goal, "height", a.goalHeight);
        read(goal, "depth", a.goalDepth);
        read(goal, "postRadius", a.postRadius);
        read(goal, "netBounciness", a.netBounciness);
        read(goal, "frameBounciness", a.frameBounciness);
        if (j.contains("layers")) {
            const json& l = j.at("layers");
            read(l, "goalFrame", a.goalFrameLayer);
            read(l, "walls", a.wallLayer);
            read(l, "nets", a.netLayer);
            read(l, "ball", a.ballLayer);
            // Replaces all four layers at once: a list with fewer than four numbers throws instead
            // of keeping defaults for the rest.
            if (l.contains("figures")) a.figureLayers = l.at("figures").get<std::array<int, 4>>();
        }
        checkArena(a);
        // The back of the goal must stay short of the end wall, and touching it counts as reaching
        // it: a goal line at 10 with a depth of 2 needs an end wall beyond 12. Both lengths have
        // passed their own bounds by now.
        if (a.goalLineZ + a.goalDepth >= a.endWallZ)
            throw std::invalid_argument("the goals reach the end walls");
        return a;
    } catch (const std::exception& e) {
        error = std::string("arena.json: ") + e.what();
        return std::nullopt;
    }
}

} // namespace wb::content
