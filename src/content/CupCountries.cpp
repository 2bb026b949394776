/*
 * Keeps the country table in static storage and returns it by reference, so a caller can hold the
 * reference for the whole run.
 */
#include "content/CupCountries.h"

namespace wb::content {

// An entry's place is its index, from Argentina at 0 to Uruguay at 47, so inserting or reordering
// changes what an index means. The first four rows, up to Egypt at 15, fill kCupOpponentPool: a
// country added among them pushes another out of the draw. Too few entries for kCupCountryCount
// would still compile, leaving blank countries at the end.
const std::array<CupCountry, kCupCountryCount>& cupCountries() {
    // The order of the World Cup service's list, so that one country has one index in both.
    static constexpr std::array<CupCountry, kCupCountryCount> kCountries = {{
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

} // namespace wb::content
