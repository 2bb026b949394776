#pragma once
// A one-line text field (a player name, a code). Text is UTF-8; lengths count characters, not bytes.
// Typing past maxLength is refused character by character, so a paste keeps what fits.

#include "platform/ui/CallbackList.h"
#include "platform/ui/Widget.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wb::ui {

class TextInput : public Cloneable<TextInput, Widget> {
public:
    int maxLength = 0; // characters; 0 for no limit. Player names use 12

    CallbackList<const std::string&> onChange; // after each change of the value
    CallbackList<const std::string&> onSubmit; // on Enter (submit())

    const std::string& value() const { return value_; }
    /// Characters in the value.
    std::size_t length() const;
    /// Replaces the value, cut to maxLength; onChange runs if it changed.
    void setValue(std::string_view text);
    /// Types text at the end; returns how many characters were taken (the rest would pass maxLength).
    std::size_t type(std::string_view text);
    /// Removes the last character; false when empty.
    bool backspace();
    void submit();

private:
    std::string value_;
};

} // namespace wb::ui
