#include "platform/ui/Label.h"

namespace wb::ui {

void Label::setText(std::string text) {
    if (text == text_) return; // score labels are set every frame; most frames change nothing
    text_ = std::move(text);
    runs_ = parseLabelMarkup(text_);
    plain_.clear();
    for (const TextRun& run : runs_)
        plain_ += run.text;
}

} // namespace wb::ui
