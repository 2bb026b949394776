#pragma once
// Colour markup in label text: "[rrggbb]" (six hex digits) starts a colour, "[-]" returns to the one
// before, so codes nest. A "[-]" with nothing to close is dropped; any other bracket text ("[zz]", "[b]")
// is ordinary text. Example: "Score [00ff00] + 25[-]" is "Score " in the label colour, " + 25" green.

#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb::ui {

/// A stretch of text in one colour.
struct TextRun {
    std::string text;
    std::optional<Color> color; // from markup (alpha 1); none: the label's own colour
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// The runs of a marked-up text; neighbouring runs of the same colour are merged, empty ones left out.
std::vector<TextRun> parseLabelMarkup(std::string_view text);

} // namespace wb::ui
