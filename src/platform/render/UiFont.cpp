/*
 * Measures text and rasterises glyphs from one font file through SDL_ttf. Metrics read a single
 * master face and scale its pixel values by the line height, while bitmaps come from separate
 * faces opened on demand for each pixel size. The const methods that call into a face or touch a
 * cache take the same mutex first. If the master face did not open, metrics fall back to fixed
 * proportions and rasterize returns nothing.
 */
#include "platform/render/UiFont.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>

namespace wb {

namespace {

constexpr int kMasterSize = 64; // em in pixels of the unhinted face that all layout reads
// Without a font: DejaVu Sans Bold's proportions, roughly.
constexpr float kFallbackEmPerLine = 0.86f;
constexpr float kFallbackAscentPerLine = 0.8f;
constexpr float kFallbackAdvancePerEm = 0.62f;

// TTF_Init and TTF_Quit change one process-wide count, so all fonts share this lock. As the UiFont
// constructor calls this, the mutex is built before a static font is finished and so outlives it.
std::mutex& ttfInitMutex() {
    static std::mutex m;
    return m;
}

} // namespace

struct UiFont::Impl {
    std::string path;
    TTF_Font* master = nullptr;
    float masterHeight = 1; // pixels of a line at the master size
    float masterAscent = 0;
    bool ttfStarted = false;
    mutable std::mutex mutex; // guards the caches and every call into a face
    mutable std::unordered_map<char32_t, int> advances;
    mutable std::unordered_map<std::uint64_t, int> kernings;
    mutable std::map<int, TTF_Font*> faces; // raster faces by em pixels

    // Canvas units per master pixel. With a master line of 75 pixels and a lineHeight of 30 this
    // is 0.4, so an advance of 45 master pixels becomes 18 units.
    float perMasterPixel(float lineHeight) const { return lineHeight / masterHeight; }

    // The caller must hold the mutex, which is not recursive. A glyph whose metrics fail is cached
    // with advance 0, so it takes no width and is not asked for again.
    int masterAdvance(char32_t c) const {
        if (auto it = advances.find(c); it != advances.end()) return it->second;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(master, c, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
        advances.emplace(c, adv);
        return adv;
    }

    // The caller must hold the mutex. A size that fails to open is stored as nullptr and not
    // retried, so callers and the destructor have to check for null.
    TTF_Font* face(int pixelSize) const {
        if (auto it = faces.find(pixelSize); it != faces.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            TTF_SetFontKerning(f, 0); // kerning is the layout's, from the master
        }
        faces.emplace(pixelSize, f);
        return f;
    }
};

UiFont::UiFont(std::string path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    {
        const std::lock_guard lock(ttfInitMutex());
        if (TTF_Init() != 0) {
            log::error("UI font: SDL_ttf does not start: " + std::string(TTF_GetError()));
            return;
        }
        impl_->ttfStarted = true;
    }
    impl_->master = TTF_OpenFont(impl_->path.c_str(), kMasterSize);
    if (!impl_->master) {
        log::error("UI font: cannot open " + impl_->path + ": " + TTF_GetError() +
                   " (texts are measured roughly and not drawn)");
        return;
    }
    TTF_SetFontHinting(impl_->master, TTF_HINTING_NONE);
    impl_->masterHeight = static_cast<float>(std::max(1, TTF_FontHeight(impl_->master)));
    impl_->masterAscent = static_cast<float>(TTF_FontAscent(impl_->master));
}

// Every face must be closed before TTF_Quit, which may shut the library down. The quit runs only
// if this object's TTF_Init succeeded, which keeps the shared count balanced.
UiFont::~UiFont() {
    for (auto& [size, face] : impl_->faces)
        if (face) TTF_CloseFont(face);
    if (impl_->master) TTF_CloseFont(impl_->master);
    if (impl_->ttfStarted) {
        const std::lock_guard lock(ttfInitMutex());
        TTF_Quit();
    }
}

UiFont& UiFont::shared() {
    static UiFont font;
    return font;
}

bool UiFont::loaded() const {
    return impl_->master != nullptr;
}

float UiFont::emSize(float lineHeight) const {
    if (!loaded()) return lineHeight * kFallbackEmPerLine;
    return impl_->perMasterPixel(lineHeight) * kMasterSize;
}

float UiFont::ascent(float lineHeight) const {
    if (!loaded()) return lineHeight * kFallbackAscentPerLine;
    return impl_->perMasterPixel(lineHeight) * impl_->masterAscent;
}

float UiFont::advance(char32_t c, float lineHeight) const {
    if (!loaded()) return emSize(lineHeight) * kFallbackAdvancePerEm;
    const std::lock_guard lock(impl_->mutex);
    return impl_->perMasterPixel(lineHeight) * static_cast<float>(impl_->masterAdvance(c));
}

float UiFont::kerning(char32_t left, char32_t right, float lineHeight) const {
    if (!loaded()) return 0;
    const std::lock_guard lock(impl_->mutex);
    // The left character fills the upper 32 bits, so the pair "AV" and the pair "VA" get separate
    // entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto it = impl_->kernings.find(key);
    if (it == impl_->kernings.end())
        it = impl_->kernings.emplace(key, TTF_GetFontKerningSizeGlyphs32(impl_->master, left, right)).first;
    return impl_->perMasterPixel(lineHeight) * static_cast<float>(it->second);
}

char32_t UiFont::resolve(char32_t c) const {
    if (!loaded()) return c;
    const std::lock_guard lock(impl_->mutex);
    return TTF_GlyphIsProvided32(impl_->master, c) ? c : U'?';
}

std::optional<UiFont::Bitmap> UiFont::rasterize(char32_t c, int pixelSize) const {
    if (!loaded()) return std::nullopt;
    const std::lock_guard lock(impl_->mutex);
    TTF_Font* face = impl_->face(pixelSize);
    if (!face) return std::nullopt;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(face, c, &minx, &maxx, &miny, &maxy, &adv) != 0) return std::nullopt;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, c, SDL_Color{255, 255, 255, 255});
    if (!rendered) return std::nullopt;
    // In ARGB8888 alpha is the top byte of the 32-bit value on either byte order, which the shift
    // by 24 below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return std::nullopt;

    // The surface is a whole line: its left edge is the pen (moved left for a glyph that reaches behind
    // it), its top row the line's ascent above the baseline. Keep only the inked box.
    SDL_LockSurface(s);
    auto alpha = [s](int x, int y) {
        const auto* row =
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        std::uint32_t p = 0;
        SDL_memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
        return static_cast<std::uint8_t>(p >> 24);
    };
    // The box starts inside out, so a surface with no inked pixel leaves x1 at -1 and the result
    // stays empty.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    std::optional<Bitmap> out;
    if (x1 >= x0) {
        // With minx = -2 the surface starts 2 pixels behind the pen, so ink in column 0 gives left
        // = -2; with minx = 3 the surface starts at the pen and x0 already holds the gap. An
        // ascent of 50 and a first inked row of 12 give top = 38.
        Bitmap b{UiImage(x1 - x0 + 1, y1 - y0 + 1), std::min(0, minx) + x0, TTF_FontAscent(face) - y0};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::uint8_t a = alpha(x, y);
                std::uint8_t* px = b.image.at(x - x0, y - y0);
                px[0] = px[1] = px[2] = px[3] = a; // white, premultiplied
            }
        out = std::move(b);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

} // namespace wb
