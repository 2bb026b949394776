#pragma once
// Sprite images in the UI atlas, painted on first use from the registry. An unknown name is logged once
// and then shows as a plain rect in the widget's colour, so a missing sprite is visible, not silent.

#include "platform/render/UiAtlas.h"
#include "platform/render/UiSpriteRegistry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

struct UiSpriteImage {
    const UiSpriteDef* def = nullptr;
    int page = 0;
    UiUvRect uv;
};

class UiSpriteCache {
public:
    UiSpriteCache(const UiSpriteRegistry& registry, UiAtlas& atlas) : registry_(registry), atlas_(atlas) {}

    /// The painted sprite; nullptr for a name the registry does not have (or one too large for a page).
    const UiSpriteImage* get(std::string_view name);
    /// A solid white texel: the plain rect and the text caret.
    const UiSpriteImage& white();

private:
    const UiSpriteRegistry& registry_;
    UiAtlas& atlas_;
    std::map<std::string, std::optional<UiSpriteImage>, std::less<>> images_;
    std::optional<UiSpriteImage> white_;
};

} // namespace wb
