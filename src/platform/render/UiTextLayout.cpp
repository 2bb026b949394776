/*
 * Decodes text, places its glyphs line by line from font metrics, and turns the block's size into
 * a canvas rectangle for a label. layout() does the placing for both measure() and
 * labelTextRect(), so measured sizes match laid-out text. It works unscaled; labelTextRect()
 * applies the widget's scale afterwards.
 */
#include "platform/render/UiTextLayout.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes a lead byte announces, or 0 for a byte that cannot start a character.
int sequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards would pass U+10FFFF, so they
    // fall through to 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        // Also catches a sequence cut off by the end of the text, before its missing bytes are
        // read.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead: for 0xC3 0xA9, 0xC3 & 0x1F = 3, then (3 <<
        // 6) | 0x29 = 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (!ok || overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out.push_back(kReplacement);
            // Steps over one byte only, so valid characters after a broken lead survive: 0xE2
            // followed by "AB" gives U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

UiTextBlock UiTextLayout::layout(const std::vector<ui::TextRun>& runs, float lineHeight, float align,
                                 const UiFont& font) {
    UiTextBlock block;
    const float ascent = font.ascent(lineHeight);
    float x = 0;
    char32_t previous = 0;
    // Clearing previous stops kerning across a line break; a change of run does not clear it, so
    // pairs still kern over a markup boundary.
    auto endLine = [&] {
        block.lineWidths.push_back(x);
        block.width = std::max(block.width, x);
        x = 0;
        previous = 0;
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (char32_t c : decodeUtf8(runs[r].text)) {
            if (c == U'\n') {
                endLine();
                continue;
            }
            if (c == U'\t') c = U' ';
            if (c < 0x20 || c == 0x7F) continue; // other control characters take no room
            c = font.resolve(c);
            if (previous) x += font.kerning(previous, c, lineHeight);
            const std::size_t line = block.lineWidths.size();
            // Lines closed so far are this glyph's line index. y is negative because the block's
            // top is 0 and y points up.
            block.glyphs.push_back({c, r, line, {x, -(ascent + static_cast<float>(line) * lineHeight)}});
            x += font.advance(c, lineHeight);
            previous = c;
        }
    }
    // Closes the last line, which has no '\n' of its own; an empty text therefore still has one
    // line and its height.
    endLine();
    block.height = static_cast<float>(block.lineWidths.size()) * lineHeight;
    // Lines shorter than the block move right by their share of the difference.
    for (UiPlacedGlyph& g : block.glyphs)
        g.pen.x += align * (block.width - block.lineWidths[g.line]);
    return block;
}

Vec2 UiTextLayout::measure(std::string_view text, float lineHeight, const UiFont& font) {
    const UiTextBlock block = layout({ui::TextRun{std::string(text), std::nullopt}}, lineHeight, 0, font);
    return {block.width, block.height};
}

Vec2 UiTextLayout::anchor(const ui::Widget& widget) {
    const ui::Rect r = widget.worldRect();
    return {r.x + widget.pivot.x * r.width, r.y + widget.pivot.y * r.height};
}

Vec2 UiTextLayout::worldScale(const ui::Widget& widget) {
    const Vec3 s = widget.transform().lossyScale();
    return {std::abs(s.x), std::abs(s.y)};
}

ui::Rect UiTextLayout::labelTextRect(const ui::Label& label, const UiFont& font) {
    const UiTextBlock block = layout(label.runs(), label.fontSize, label.pivot.x, font);
    const Vec2 scale = worldScale(label);
    const Vec2 size{block.width * scale.x, block.height * scale.y};
    const Vec2 topLeft = blockTopLeft(anchor(label), label.pivot, size);
    // The rect starts at its bottom-left, hence the minus. Anchor (100, 50), pivot (0, 0.5) and
    // size (80, 20) give top-left (100, 60) and a rect from (100, 40).
    return {topLeft.x, topLeft.y - size.y, size.x, size.y};
}

} // namespace wb
