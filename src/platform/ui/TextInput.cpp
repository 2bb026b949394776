/*
 * Edits a UTF-8 string by whole characters, counting each one at its first byte. New text is cut
 * to the limit before it is stored, and onChange runs only once value_ holds the new content. A
 * call that changes nothing stays silent.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>

namespace wb::ui {

namespace {

// The later bytes of a multi-byte character have the form 10xxxxxx: of the pair C3 A9, only A9
// masks to 80.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t countCharacters(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (!continuationByte(c)) ++n;
    return n;
}

// Byte length of the first `characters` characters of s.
std::size_t prefixBytes(std::string_view s, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!continuationByte(s[i])) {
            // Stops at the first byte past the wanted characters, so the last one kept stays
            // whole.
            if (seen == characters) return i;
            ++seen;
        }
    }
    return s.size();
}

} // namespace

std::size_t TextInput::length() const {
    return countCharacters(value_);
}

void TextInput::setValue(std::string_view text) {
    if (maxLength > 0) text = text.substr(0, prefixBytes(text, static_cast<std::size_t>(maxLength)));
    if (text == value_) return;
    value_ = std::string(text);
    onChange.invoke(value_);
}

std::size_t TextInput::type(std::string_view text) {
    std::size_t room = countCharacters(text);
    if (maxLength > 0) {
        const std::size_t have = length();
        const auto limit = static_cast<std::size_t>(maxLength);
        // Compared first because the unsigned subtraction would wrap if maxLength was lowered
        // below the current length.
        room = have >= limit ? 0 : std::min(room, limit - have);
    }
    if (room == 0) return 0;
    value_ += text.substr(0, prefixBytes(text, room));
    onChange.invoke(value_);
    return room;
}

bool TextInput::backspace() {
    if (value_.empty()) return false;
    std::size_t end = value_.size() - 1;
    while (end > 0 && continuationByte(value_[end]))
        --end;
    value_.erase(end);
    onChange.invoke(value_);
    return true;
}

void TextInput::submit() {
    onSubmit.invoke(value_);
}

} // namespace wb::ui
