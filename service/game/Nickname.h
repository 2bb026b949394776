#pragma once
// The rules of a nickname: 1 to 16 characters (UTF-8 code points), none of them a control character, no
// blank at either end; unique ignoring the case of ASCII letters.
// Depends on the standard library only.

#include <optional>
#include <string>
#include <string_view>

namespace wb::service {

inline constexpr std::size_t kMaxNicknameLength = 16;

/// The key two names share when they count as the same (ASCII letters lowered), or nothing when the name
/// breaks a rule.
std::optional<std::string> nicknameKey(std::string_view name);

} // namespace wb::service
