#include "platform/render/SpriteRenderer.h"

#include "platform/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace wb {

void SpriteRenderer::apply(MeshRenderer& mesh) const {
    if (sprite.empty()) {
        mesh.mesh = MeshRenderer::Mesh::None;
        return;
    }
    mesh.mesh = MeshRenderer::Mesh::Plane;
    // A plane lies in x-z facing +y, its picture's u along x and v along z. Turned so that its x runs along
    // +z (the picture's left to right) and its z up +y (bottom to top), it stands in y-z facing +x.
    static const Quat kStanding = glm::quat_cast(glm::mat3(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)));
    mesh.rotation = kStanding;
    mesh.size = {size.x, 1, size.y};
    mesh.material.mainTexture = sprite;
    // A repeating texture read at -u is the picture mirrored.
    mesh.material.tiling = {flipX ? -1.0f : 1.0f, 1};
    mesh.material.color = color;
    mesh.material.blend = Material::Blend::Cutout;
    mesh.sortingOrder = sortingOrder;
}

void SpriteRenderer::lateUpdate() {
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) apply(*mesh);
}

} // namespace wb
