/*
 * Splits label text into coloured runs in one pass. Colour codes push onto a stack, "[-]" pops it,
 * and the text between them gathers in `pending` until a change of colour flushes it into a run.
 * For example, "[ff0000]a[-]b" gives a red "a" and an uncoloured "b".
 */
#include "platform/ui/LabelMarkup.h"

namespace wb::ui {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "[rrggbb]" at the start of s.
std::optional<Color> colourCode(std::string_view s) {
    if (s.size() < 8 || s[0] != '[' || s[7] != ']') return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        // "ff8000" yields 255, 128 and 0, stored as 1, about 0.502 and 0.
        const int hi = hexDigit(s[1 + 2 * i]);
        const int lo = hexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], 1};
}

} // namespace

std::vector<TextRun> parseLabelMarkup(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        std::optional<Color> colour;
        if (!stack.empty()) colour = stack.back();
        // Text whose colour matches the previous run joins it, so "a[-]b" with an empty stack
        // stays one run, "ab".
        if (!runs.empty() && runs.back().color == colour)
            runs.back().text += pending;
        else
            runs.push_back({pending, colour});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with("[-]")) {
                // Flushed before the stack changes, so the gathered text keeps the colour it was
                // read under.
                flush();
                if (!stack.empty()) stack.pop_back();
                i += 3;
                continue;
            }
            if (auto colour = colourCode(rest)) {
                flush();
                stack.push_back(*colour);
                i += 8;
                continue;
            }
        }
        // A bracket that starts no valid code is kept as ordinary text.
        pending += text[i++];
    }
    flush();
    return runs;
}

} // namespace wb::ui
