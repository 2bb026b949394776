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
    // A plane lies in x-z facing +y; turned a quarter about z it stands in y-z facing +x.
    mesh.rotation = glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1));
    mesh.size = {size.y, 1, size.x};
    mesh.material.mainTexture = sprite;
    mesh.material.color = color;
    mesh.material.blend = Material::Blend::Cutout;
    mesh.sortingOrder = sortingOrder;
}

void SpriteRenderer::lateUpdate() {
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) apply(*mesh);
}

} // namespace wb
