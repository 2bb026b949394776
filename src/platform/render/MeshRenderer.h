#pragma once
// What a scene object looks like when it is drawn: a mesh made by code and a material with a main texture
// and a tint. Data only: the renderer reads it, game code sets it (a figure's uniform is the main texture
// of its "Base_mesh" child). Headless runs keep it and draw nothing.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace wb {

struct Material {
    std::string mainTexture; // texture name, e.g. a uniform "Blue_forma3"; empty: plain colour
    Color color;             // tint, multiplied with the texture
    friend bool operator==(const Material&, const Material&) = default;
};

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    enum class Mesh { None, Box, Sphere, Capsule, Cylinder, Plane, Figure };
    Mesh mesh = Mesh::None;
    Material material;
};

} // namespace wb
