#pragma once
// What a scene object looks like when it is drawn: a mesh made by code and a material with a main texture
// and a tint. Data only: the renderer reads it, game code sets it (a figure's uniform is the main texture
// of its "Base_mesh" child, which every part of the figure wears). Headless runs keep it and draw nothing.
// Switching the component off (setEnabled(false)) hides the object: the ball blinks that way.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace wb {

struct Material {
    enum class Blend {
        Opaque,      // solid
        Cutout,      // texels under half alpha are holes (a net)
        Transparent, // blended over what is behind it, drawn after everything solid (blob shadows)
    };
    std::string mainTexture; // texture name, e.g. a uniform "Blue_forma3"; empty: plain colour
    Color color;             // tint, multiplied with the texture
    Blend blend = Blend::Opaque;
    bool lit = true;   // lit by the sun and the sky; off for shadows and markings
    Vec2 tiling{1, 1}; // texture repeats per UV unit (per metre with MeshRenderer::uvInMetres)
    Vec2 offset{0, 0}; // added to the tiled UVs: which part of the texture a mesh shows
    friend bool operator==(const Material&, const Material&) = default;
};

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    /// Figure: the skin a figure's parts wear; drawn as nothing itself.
    enum class Mesh { None, Box, Sphere, Capsule, Cylinder, Plane, Figure };
    Mesh mesh = Mesh::None;
    Material material;

    /// m, in the object's local space. Box: the edges; Sphere: the diameter on each axis; Capsule: x the
    /// diameter, y the length end to end; Cylinder: x and z the diameter, y the height; Plane: x and z.
    Vec3 size{1, 1, 1};
    Vec3 center{0, 0, 0};      // m: where the mesh's centre sits in the object's local space
    Quat rotation{1, 0, 0, 0}; // the mesh turned in the object's space (a capsule along z: 90° about x)
    /// Boxes only: UVs in metres of each face, so a texture repeats by material.tiling per metre.
    bool uvInMetres = false;
    /// Draws with the main texture of that renderer and its own tint (a figure's part wears the uniform of
    /// the figure's Base_mesh). Must outlive this renderer (both sit on the same figure).
    const MeshRenderer* textureFrom = nullptr;
    /// Never moves against its parent, nor changes its look: drawn merged with the other static meshes of the
    /// same material under the same parent (the stands, the boards, the goal frames). Switching one on or
    /// off, or destroying it, is seen; changing its mesh or material in place is not.
    bool isStatic = false;
    /// Where something solid stands in front of it, the mesh shows through in this colour (alpha above 0;
    /// transparent black: never): the ball stays in sight behind a figure or a board.
    Color showThrough{0, 0, 0, 0};
    /// Larger draws later among transparent objects at the same distance (shadows under effects).
    int sortingOrder = 0;

    /// The texture actually drawn.
    const std::string& drawnTexture() const {
        return textureFrom ? textureFrom->material.mainTexture : material.mainTexture;
    }
    void remapReferences(const CloneMap& map) override;
};

} // namespace wb
