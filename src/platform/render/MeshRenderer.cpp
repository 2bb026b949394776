/*
 * Passes textureFrom through the clone map, leaving a null pointer as it is.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/CloneMap.h"

namespace wb {

void MeshRenderer::remapReferences(const CloneMap& map) {
    if (textureFrom) textureFrom = map.map(const_cast<MeshRenderer*>(textureFrom));
}

} // namespace wb
