#pragma once
// Where the glyphs of a text go, on the CPU and in canvas units: lines split at '\n', advances and kerning
// from the UI font, each line aligned inside the block. The same numbers serve the renderer, hit rects of
// labels and tests, with or without a window.

#include "platform/render/UiFont.h"
#include "platform/scene/Math.h"
#include "platform/ui/LabelMarkup.h"
#include "platform/ui/Rect.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

namespace ui {
class Label;
class Widget;
} // namespace ui

struct UiPlacedGlyph {
    char32_t code = 0;   // the character drawn (resolved: '?' for one the font lacks)
    std::size_t run = 0; // index of its TextRun
    std::size_t line = 0;
    Vec2 pen; // on the baseline, canvas units from the block's top-left corner, y up
};

struct UiTextBlock {
    std::vector<UiPlacedGlyph> glyphs; // blanks included (they have no bitmap but take room)
    float width = 0;                   // of the widest line
    float height = 0;                  // lines × line height
    std::vector<float> lineWidths;
};

class UiTextLayout {
public:
    /// Lays out runs at a line height; `align` places each line in the block: 0 left, 0.5 centre, 1 right.
    static UiTextBlock layout(const std::vector<ui::TextRun>& runs, float lineHeight, float align,
                              const UiFont& font = UiFont::shared());
    /// Width and height in canvas units of a text without markup, at a line height (a label's fontSize).
    static Vec2 measure(std::string_view text, float lineHeight, const UiFont& font = UiFont::shared());
    /// Where a label's text shows in the canvas: laid out at its font size, scaled with its objects and
    /// anchored at its position by its pivot (pivot (0, 0.5) starts the text at the position).
    static ui::Rect labelTextRect(const ui::Label& label, const UiFont& font = UiFont::shared());

    /// A widget's position in the canvas: the point of its rect at its pivot.
    static Vec2 anchor(const ui::Widget& widget);
    /// How much larger than authored a widget shows: the scales of its objects composed, made positive.
    static Vec2 worldScale(const ui::Widget& widget);
    /// The top-left corner of a block of `size` (already scaled) that sits at `anchor` by `pivot`.
    static Vec2 blockTopLeft(Vec2 anchor, Vec2 pivot, Vec2 size) {
        return {anchor.x - pivot.x * size.x, anchor.y + (1 - pivot.y) * size.y};
    }
};

/// Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

} // namespace wb
