#pragma once
// The request hash that the game sends with every request to its service and that the service recomputes:
// a 32-character window of the MD5 text of an identity followed by the same text reversed. The window's
// offset (0 to 32) is a setting that the game and the service must share.
// Depends on platform/digest/Md5 only.

#include <string>
#include <string_view>

namespace wb {

inline constexpr int kRequestHashMaxOffset = 32; // the window of 32 still fits in the 64 characters
inline constexpr int kRequestHashDefaultOffset = 7;

/// The hash of `identity` (the six-digit device number before registration, "<user id>_<device number>"
/// after) for a window starting at `offset`; an offset outside 0..32 is clamped into it.
std::string requestHash(std::string_view identity, int offset);

} // namespace wb
