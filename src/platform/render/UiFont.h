#pragma once
// The UI's font (a bold sans from the Debian fonts-dejavu-core package) through SDL2_ttf: layout metrics in
// canvas units for any line height, and glyph bitmaps at a pixel size for the atlas. Metrics come from one
// unhinted master size, so a text measures the same headless, in tests and at every window size.
// Needs no window and no SDL video; safe to share between threads (metrics are guarded).
// A missing font file is logged once; text then measures with rough fixed widths and draws nothing.

#include "platform/render/UiImage.h"

#include <memory>
#include <optional>
#include <string>

namespace wb {

class UiFont {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit UiFont(std::string path = kDefaultPath);
    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    /// The default font, opened on first use; what headless measuring uses.
    static UiFont& shared();

    bool loaded() const;

    // ---- metrics, in canvas units for a line of `lineHeight` ----
    /// The font's em: the size its glyphs are designed at (a line is a little taller).
    float emSize(float lineHeight) const;
    /// From the top of a line down to its baseline.
    float ascent(float lineHeight) const;
    float advance(char32_t c, float lineHeight) const;
    float kerning(char32_t left, char32_t right, float lineHeight) const;
    /// The character drawn for c: c itself, or '?' for one the font does not have.
    char32_t resolve(char32_t c) const;

    // ---- rasterising ----
    struct Bitmap {
        UiImage image; // white, alpha = coverage, premultiplied
        int left = 0;  // pixels from the pen to the image's left edge
        int top = 0;   // pixels from the baseline up to the image's top row
    };
    /// The glyph at an em of pixelSize pixels; none for a blank one (a space) or without a font.
    std::optional<Bitmap> rasterize(char32_t c, int pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace wb
