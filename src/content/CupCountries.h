#pragma once
// The countries of the cup tournaments and of the World Cup: names and three-letter codes in one order,
// the one list the game and the World Cup service (service/worldcup) both read, so a country has one code
// and one index in both. A code is also the name of the country's flag sprite. The first 16 are the pool
// the three opponents of a cup are drawn from. Depends on the standard library only.

#include <array>
#include <string_view>

namespace wb::content {

struct CupCountry {
    std::string_view name;
    std::string_view code;
};

inline constexpr std::size_t kCupCountryCount = 48;
inline constexpr int kCupOpponentPool = 16; // codes 0 to 15 are drawn as opponents

// clang-format off
inline constexpr std::array<CupCountry, kCupCountryCount> kCupCountries = {{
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
// clang-format on

inline const std::array<CupCountry, kCupCountryCount>& cupCountries() {
    return kCupCountries;
}

} // namespace wb::content
