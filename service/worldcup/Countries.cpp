#include "worldcup/Countries.h"

#include "content/CupCountries.h"

namespace wb::service {

const std::array<Country, kCountryCount>& countries() {
    // The game's list: its cup countries and flags go by the same codes.
    static_assert(kCountryCount == content::kCupCountryCount);
    static const std::array<Country, kCountryCount> kCountries = [] {
        std::array<Country, kCountryCount> all{};
        for (std::size_t i = 0; i < kCountryCount; ++i)
            all[i] = {content::kCupCountries[i].name, content::kCupCountries[i].code};
        return all;
    }();
    return kCountries;
}

std::optional<std::size_t> countryIndex(std::string_view code) {
    for (std::size_t i = 0; i < kCountryCount; ++i)
        if (countries()[i].code == code) return i;
    return std::nullopt;
}

} // namespace wb::service
