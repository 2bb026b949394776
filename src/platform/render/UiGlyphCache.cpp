/*
 * Rounds glyph sizes to a limited set and paints each pair of character and size into the atlas
 * once.
 */
#include "platform/render/UiGlyphCache.h"

#include <algorithm>
#include <cmath>

namespace wb {

int UiGlyphCache::rasterSize(float emPixels) {
    const int px = static_cast<int>(std::lround(emPixels));
    // Nearest multiple of s, halves up: 50 gives 52 with s = 4, and 100 gives 104 with s = 8.
    auto step = [px](int s) { return (px + s / 2) / s * s; };
    int size = px;
    if (px > 160)
        size = step(16);
    else if (px > 96)
        size = step(8);
    else if (px > 48)
        size = step(4);
    return std::clamp(size, kMinPixelSize, kMaxPixelSize);
}

const UiGlyph* UiGlyphCache::get(char32_t code, int pixelSize) {
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | code;
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        std::optional<UiGlyph> glyph;
        if (auto bitmap = font_.rasterize(code, pixelSize)) {
            if (auto region = atlas_.add(bitmap->image))
                glyph = UiGlyph{region->page, atlas_.uv(*region), bitmap->left,
                                bitmap->top,  region->width,      region->height};
        }
        // Empty results are stored too, so a blank glyph is not rasterised again on each call.
        it = glyphs_.emplace(key, glyph).first;
    }
    return it->second ? &*it->second : nullptr;
}

} // namespace wb
