#pragma once
// A line of text with colour markup (see LabelMarkup.h). The runs are parsed when the text is set, so the
// renderer and tests read them for free every frame.

#include "platform/ui/LabelMarkup.h"
#include "platform/ui/Widget.h"

#include <string>
#include <vector>

namespace wb::ui {

class Label : public Cloneable<Label, Widget> {
public:
    Label() = default;
    explicit Label(std::string text) { setText(std::move(text)); }

    /// The text as set, markup included.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::vector<TextRun>& runs() const { return runs_; }
    /// The text without markup: what the player reads.
    const std::string& plainText() const { return plain_; }

    float fontSize = 32; // canvas units of line height; 24 small print, 32 body, 60–90 headlines
    bool shadow = false; // a dark copy drawn offset behind the text

private:
    std::string text_;
    std::vector<TextRun> runs_;
    std::string plain_;
};

} // namespace wb::ui
