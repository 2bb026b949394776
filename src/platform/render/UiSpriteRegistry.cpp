/*
 * Looks up sprite definitions by name and fills a new registry with the built-in set; unknown
 * names give nullptr.
 */
#include "platform/render/UiSpriteRegistry.h"

namespace wb {

UiSpriteRegistry UiSpriteRegistry::withBuiltIns() {
    UiSpriteRegistry registry;
    addBuiltInSprites(registry);
    return registry;
}

const UiSpriteDef* UiSpriteRegistry::find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

} // namespace wb
