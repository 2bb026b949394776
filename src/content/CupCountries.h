#pragma once
// The countries of the cup tournaments: names and three-letter codes in one order, the same 48 the World
// Cup service serves. A code is also the name of the country's flag sprite. The first 16 are the pool the
// three opponents of a cup are drawn from. Depends on nothing.

#include <array>
#include <string_view>

namespace wb::content {

struct CupCountry {
    std::string_view name;
    std::string_view code;
};

inline constexpr std::size_t kCupCountryCount = 48;
inline constexpr int kCupOpponentPool = 16; // codes 0 to 15 are drawn as opponents

const std::array<CupCountry, kCupCountryCount>& cupCountries();

} // namespace wb::content
