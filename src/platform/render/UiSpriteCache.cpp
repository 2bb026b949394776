/*
 * Turns sprite names into atlas regions, painting an image when its name is first asked for and
 * remembering the answer, failures included. The paint code draws into a temporary UiImage, which
 * is then handed to the atlas. Registry and atlas are held by reference, so both must outlive the
 * cache.
 */
#include "platform/render/UiSpriteCache.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace wb {

const UiSpriteImage* UiSpriteCache::get(std::string_view name) {
    auto it = images_.find(name);
    if (it == images_.end()) {
        std::optional<UiSpriteImage> image;
        if (const UiSpriteDef* def = registry_.find(name)) {
            UiImage pixels(def->width, def->height);
            UiSpritePainter painter(pixels);
            if (def->paint) def->paint(painter);
            if (auto region = atlas_.add(pixels))
                image = UiSpriteImage{def, region->page, atlas_.uv(*region)};
            else
                log::warning("UI sprite \"" + std::string(name) + "\" is larger than an atlas page");
        } else {
            log::warning("UI sprite \"" + std::string(name) + "\" is not registered; drawn as a plain rect");
        }
        // Stores empty results too, so the warning comes once per name and a sprite registered
        // later under it stays null here.
        it = images_.emplace(std::string(name), image).first;
    }
    return it->second ? &*it->second : nullptr;
}

const UiSpriteImage& UiSpriteCache::white() {
    if (!white_) {
        // Solid fills sample the middle texel of a small white square, never its filtered edge.
        UiImage pixels(4, 4);
        std::fill(pixels.pixels.begin(), pixels.pixels.end(), std::uint8_t{255});
        const UiAtlasRegion region = *atlas_.add(pixels);
        white_ = UiSpriteImage{nullptr, region.page, atlas_.centreUv(region)};
    }
    return *white_;
}

} // namespace wb
