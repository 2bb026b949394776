#pragma once
// Glyph bitmaps in the UI atlas, rasterised on first use for each pixel size. Sizes are quantised (whole
// pixels up to 48, then steps of 4, 8 and 16, at most 256) so that a label growing in a tween reuses a few
// sizes instead of filling the atlas with one per frame; the quad scales the bitmap the last bit.

#include "platform/render/UiAtlas.h"
#include "platform/render/UiFont.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace wb {

struct UiGlyph {
    int page = 0;
    UiUvRect uv;
    int left = 0, top = 0; // pixels from the pen right to the bitmap, and from the baseline up to its top
    int width = 0, height = 0;
};

class UiGlyphCache {
public:
    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 256;

    UiGlyphCache(const UiFont& font, UiAtlas& atlas) : font_(font), atlas_(atlas) {}

    /// The pixel size a glyph of an em this many pixels tall is rasterised at.
    static int rasterSize(float emPixels);
    /// The glyph at a raster size (from rasterSize); nullptr for a blank one.
    const UiGlyph* get(char32_t code, int pixelSize);

private:
    const UiFont& font_;
    UiAtlas& atlas_;
    std::unordered_map<std::uint64_t, std::optional<UiGlyph>> glyphs_;
};

} // namespace wb
