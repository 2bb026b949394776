#include "worldcup/Countries.h"

namespace wb::service {

const std::array<Country, kCountryCount>& countries() {
    static constexpr std::array<Country, kCountryCount> kCountries = {{
        {"Argentina", "ARG"},     {"Australia", "AUS"},   {"Austria", "AUT"},       {"Belgium", "BEL"},
        {"Brazil", "BRA"},        {"Cameroon", "CMR"},    {"Canada", "CAN"},        {"Chile", "CHI"},
        {"China", "CHN"},         {"Colombia", "COL"},    {"Costa Rica", "CRC"},    {"Croatia", "CRO"},
        {"Czechia", "CZE"},       {"Denmark", "DEN"},     {"Ecuador", "ECU"},       {"Egypt", "EGY"},
        {"Finland", "FIN"},       {"France", "FRA"},      {"Germany", "GER"},       {"Ghana", "GHA"},
        {"Great Britain", "GBR"}, {"Greece", "GRE"},      {"Hungary", "HUN"},       {"Iceland", "ISL"},
        {"Iran", "IRI"},          {"Ireland", "IRL"},     {"Italy", "ITA"},         {"Ivory Coast", "CIV"},
        {"Japan", "JPN"},         {"Mexico", "MEX"},      {"Morocco", "MAR"},       {"Netherlands", "NED"},
        {"Nigeria", "NGR"},       {"Norway", "NOR"},      {"Paraguay", "PAR"},      {"Peru", "PER"},
        {"Poland", "POL"},        {"Portugal", "POR"},    {"Saudi Arabia", "KSA"},  {"Senegal", "SEN"},
        {"Serbia", "SRB"},        {"South Korea", "KOR"}, {"Spain", "ESP"},         {"Sweden", "SWE"},
        {"Switzerland", "SUI"},   {"Turkey", "TUR"},      {"United States", "USA"}, {"Uruguay", "URU"},
    }};
    return kCountries;
}

std::optional<std::size_t> countryIndex(std::string_view code) {
    for (std::size_t i = 0; i < kCountryCount; ++i)
        if (countries()[i].code == code) return i;
    return std::nullopt;
}

} // namespace wb::service
