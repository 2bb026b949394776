#pragma once
// Builds one of the four jointed figures from the rig: a torso on the root object (the one the match
// places on its kick-off mark) and the parts as its children, each a body joined to its parent and drawn in
// the shape of its collider. Blue's figures face +z and kick with the right leg, Red's face -z and kick with
// the left.

#include "content/RigData.h"

#include <map>
#include <string>
#include <vector>

namespace wb {
class Scene;
class GameObject;
class MeshRenderer;
} // namespace wb

namespace wb::content {

struct Figure {
    GameObject* root = nullptr;     // the torso, "BluePlayer1" …
    std::vector<GameObject*> parts; // the parts with a body of their own, the head second
    struct Sensor {
        GameObject* object;
        const RigPart* part;
    };
    std::vector<Sensor> sensors;           // every authored part, body or piece, for the contact sensors
    GameObject* head = nullptr;            // "Head_jnt"
    GameObject* shooterLeg = nullptr;      // the kicking leg's hip (its upper leg)
    GameObject* shooterArm = nullptr;      // the arm on the kicking side
    GameObject* blocker = nullptr;         // the striker's blocking capsule (the torso itself), else nullptr
    GameObject* shadow = nullptr;          // "playerShadow_"
    GameObject* shadowReference = nullptr; // "shadowReference"
    GameObject* baseMesh = nullptr;        // "Base_mesh", which wears the uniform
};

class FigureBuilder {
public:
    explicit FigureBuilder(const RigData& rig) : rig_(rig) {}

    /// name: "BluePlayer1", "BluePlayer2", "RedPlayer1" or "RedPlayer2"; layer: the figure's own layer.
    Figure build(Scene& scene, const std::string& name, const Vec3& position, int layer) const;

    /// The tag of every part of a figure: "player1_1" … "player2_2".
    static std::string tagFor(const std::string& name);

    /// The hair, shirt and shoe indices a side's figures show until a player picks their own.
    struct AuthoredOutfit {
        int hair, shirt, shoes;
    };
    static AuthoredOutfit authoredOutfit(bool red);

private:
    /// The figure's look: a mesh on the torso and on every part, in the shape of its collider.
    void dress(const Figure& f, const std::map<std::string, GameObject*>& made, const MeshRenderer& skin,
               bool red) const;
    /// The holders of the hair, shirt and shoe sprites the appearance shop sets, in the authored look.
    void addSpriteHolders(Scene& scene, const std::string& name, const Figure& f,
                          const std::map<std::string, GameObject*>& made) const;
    /// m: the height of the chest piece over the torso (0 without one).
    float chestHeight() const;
    /// m: how far the side of the upper body (the wider of torso and chest) is from the figure's middle.
    float sideFace() const;
    const RigData& rig_;
};

} // namespace wb::content
