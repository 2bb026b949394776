/*
 * Packs images onto the shelves of square pages and works out their texture coordinates. add() has
 * place() reserve a slot that includes the padding, then blit() copies the pixels and widens the
 * page's range of changed rows, which takeDirtyRows() hands out and resets. Regions given to
 * callers leave the padding out, so uv() spans the image alone.
 */
#include "platform/render/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace wb {

std::optional<UiAtlasRegion> UiAtlas::add(const UiImage& image) {
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    // Padding counts against the page, so with 1 pixel a side the largest image that fits is 1022
    // by 1022.
    const auto slot = place(image.width + 2 * kPadding, image.height + 2 * kPadding);
    if (!slot) return std::nullopt;
    const UiAtlasRegion region{slot->page, slot->x + kPadding, slot->y + kPadding, image.width, image.height};
    blit(image, region);
    return region;
}

UiUvRect UiAtlas::uv(const UiAtlasRegion& r) const {
    constexpr float size = kPageSize;
    return {static_cast<float>(r.x) / size, static_cast<float>(r.y) / size,
            static_cast<float>(r.x + r.width) / size, static_cast<float>(r.y + r.height) / size};
}

UiUvRect UiAtlas::centreUv(const UiAtlasRegion& r) const {
    constexpr float size = kPageSize;
    const float u = (static_cast<float>(r.x) + static_cast<float>(r.width) / 2) / size;
    const float v = (static_cast<float>(r.y) + static_cast<float>(r.height) / 2) / size;
    // Both corners are the same point, so the whole quad samples one spot.
    return {u, v, u, v};
}

std::pair<int, int> UiAtlas::takeDirtyRows(int page) {
    Page& p = pages_.at(static_cast<std::size_t>(page));
    const std::pair<int, int> rows{p.dirtyBegin, p.dirtyEnd};
    p.dirtyBegin = p.dirtyEnd = 0;
    return rows;
}

std::optional<UiAtlasRegion> UiAtlas::place(int width, int height) {
    if (width > kPageSize || height > kPageSize) return std::nullopt;
    // The lowest shelf that fits without wasting more than a quarter of its height.
    Shelf* best = nullptr;
    // A padded image 20 high may use shelves 20 to 27 high (20 + 5 + 2); higher shelves are left
    // for taller images.
    for (Shelf& s : shelves_)
        if (s.height >= height && s.height <= height + height / 4 + 2 && s.x + width <= kPageSize &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        int page = static_cast<int>(pages_.size()) - 1;
        // New shelves open only on the last page, though shelves on older pages still take images
        // that fit their remaining width.
        if (page < 0 || pageTop_[static_cast<std::size_t>(page)] + height > kPageSize) {
            pages_.emplace_back();
            pageTop_.push_back(0);
            ++page;
        }
        int& top = pageTop_[static_cast<std::size_t>(page)];
        shelves_.push_back({page, top, height, 0});
        top += height;
        best = &shelves_.back();
    }
    const UiAtlasRegion slot{best->page, best->x, best->y, width, height};
    best->x += width;
    return slot;
}

void UiAtlas::blit(const UiImage& image, const UiAtlasRegion& r) {
    Page& page = pages_[static_cast<std::size_t>(r.page)];
    // Every row and column of the padding repeats the image's nearest edge pixel.
    for (int y = -kPadding; y < r.height + kPadding; ++y) {
        const int sy = std::clamp(y, 0, r.height - 1);
        for (int x = -kPadding; x < r.width + kPadding; ++x) {
            const int sx = std::clamp(x, 0, r.width - 1);
            std::memcpy(page.image.at(r.x + x, r.y + y), image.at(sx, sy), 4);
        }
    }
    const int begin = r.y - kPadding, end = r.y + r.height + kPadding;
    // Equal ends mean no changed rows, so the range starts afresh; otherwise it grows to span
    // both, including untouched rows between.
    if (page.dirtyBegin == page.dirtyEnd) {
        page.dirtyBegin = begin;
        page.dirtyEnd = end;
    } else {
        page.dirtyBegin = std::min(page.dirtyBegin, begin);
        page.dirtyEnd = std::max(page.dirtyEnd, end);
    }
}

} // namespace wb
