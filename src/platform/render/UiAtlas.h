#pragma once
// Texture pages that the UI's sprites and glyphs share, packed on the CPU so that a whole screen of UI is
// usually one texture and one draw call. Images go onto shelves; each keeps a one-pixel copy of its own
// edge around it, so linear filtering at a quad's edge never reads a neighbour. A page that fills up opens
// another; nothing is ever evicted (the glyph sizes are quantised, so the set stays small).
// CPU only: the renderer uploads the rows each page marks as changed.

#include "platform/render/UiImage.h"

#include <optional>
#include <utility>
#include <vector>

namespace wb {

/// Where an image sits on a page, in texture coordinates: (u0, v0) is the image's top-left corner.
struct UiUvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    friend bool operator==(const UiUvRect&, const UiUvRect&) = default;
};

struct UiAtlasRegion {
    int page = 0;
    int x = 0, y = 0; // top-left pixel of the image on its page (rows top first)
    int width = 0, height = 0;
};

class UiAtlas {
public:
    static constexpr int kPageSize = 1024; // pixels; 4 MB of RGBA a page
    static constexpr int kPadding = 1;     // pixels of extruded edge around every image

    struct Page {
        UiImage image{kPageSize, kPageSize};
        int dirtyBegin = 0; // rows changed since the last upload: [dirtyBegin, dirtyEnd)
        int dirtyEnd = 0;
    };

    /// Copies the image onto a page; none when it is larger than a page.
    std::optional<UiAtlasRegion> add(const UiImage& image);
    UiUvRect uv(const UiAtlasRegion& region) const;
    /// A texture point in the middle of a region: for solid fills that must not filter at all.
    UiUvRect centreUv(const UiAtlasRegion& region) const;

    const std::vector<Page>& pages() const { return pages_; }
    /// The rows of a page changed since the last call, and forgets them: [begin, end), empty when clean.
    std::pair<int, int> takeDirtyRows(int page);

private:
    struct Shelf {
        int page, y, height, x;
    };
    std::optional<UiAtlasRegion> place(int width, int height);
    void blit(const UiImage& image, const UiAtlasRegion& region);

    std::vector<Page> pages_;
    std::vector<Shelf> shelves_;
    std::vector<int> pageTop_; // per page: the first row no shelf uses yet
};

} // namespace wb
