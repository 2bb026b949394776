/*
 * Translates between match modes and their command-line words through one table searched in both
 * directions, so the two lookups cannot disagree.
 */
#include "app/MatchRunOptions.h"

#include <array>
#include <utility>

namespace wb {

namespace {

constexpr std::array<std::pair<MatchMode, std::string_view>, 4> kModeNames{{
    {MatchMode::CpuVsCpu, "cpu-vs-cpu"},
    {MatchMode::OnePlayer, "one-player"},
    {MatchMode::TwoPlayers, "two-players"},
    {MatchMode::Penalty, "penalty"},
}};

} // namespace

std::string_view matchModeName(MatchMode mode) {
    for (const auto& [m, name] : kModeNames)
        if (m == mode) return name;
    // Reached only by a mode without a row in the table.
    return "";
}

std::optional<MatchMode> matchModeFromName(std::string_view name) {
    for (const auto& [m, n] : kModeNames)
        if (n == name) return m;
    return std::nullopt;
}

} // namespace wb
