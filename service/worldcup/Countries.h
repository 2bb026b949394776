#pragma once
// The 48 countries of the World Cup league. Codes are three-letter Olympic codes; the game names its flag
// sprites by them.
// Depends on the standard library only.

#include <array>
#include <optional>
#include <string_view>

namespace wb::service {

struct Country {
    std::string_view name;
    std::string_view code;
};

inline constexpr std::size_t kCountryCount = 48;

const std::array<Country, kCountryCount>& countries();
/// The index of a code in countries(), if it is one of them.
std::optional<std::size_t> countryIndex(std::string_view code);

} // namespace wb::service
