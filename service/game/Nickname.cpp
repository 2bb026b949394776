/*
 * Checks a name and builds its comparison key in one pass over its bytes. The lead byte gives a
 * sequence's length, decoding yields its code point or rejects it, and only then are its bytes
 * added to the key.
 */
#include "game/Nickname.h"

namespace wb::service {
namespace {

// Length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xc0 and 0xc1 could only begin overlong forms, so decode needs no overlong test for length
    // 2.
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

// Decodes one code point at `at`, or returns nothing for a broken or overlong sequence.
std::optional<char32_t> decode(std::string_view text, std::size_t at, std::size_t length) {
    if (at + length > text.size()) return std::nullopt;
    if (length == 1) return static_cast<unsigned char>(text[at]);
    // The shift leaves the lead byte's payload bits: 0x1f for length 2, 0x0f for 3, 0x07 for 4. So
    // c3 a9 gives 3, then 3 * 64 + 0x29 = 0xe9.
    char32_t point = static_cast<unsigned char>(text[at]) & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xc0) != 0x80) return std::nullopt;
        point = (point << 6) | (byte & 0x3f);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return std::nullopt;
    return point;
}

bool isControl(char32_t point) {
    return point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == 0x2028 || point == 0x2029;
}

} // namespace

std::optional<std::string> nicknameKey(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return std::nullopt;
    std::string key;
    std::size_t points = 0;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(name[at]));
        const auto point = length == 0 ? std::nullopt : decode(name, at, length);
        // The limit counts code points, not bytes: 16 four-byte characters pass with 64 bytes.
        if (!point || isControl(*point) || ++points > kMaxNicknameLength) return std::nullopt;
        for (std::size_t i = 0; i < length; ++i) {
            const char c = name[at + i];
            // Bytes of longer sequences are never in A to Z, so they are copied unchanged.
            key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        at += length;
    }
    return key;
}

} // namespace wb::service
