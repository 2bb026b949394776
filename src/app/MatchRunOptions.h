#pragma once
// What the headless match runner is asked to play: `wobbleball --headless --mode …` (see CommandLine).

#include "app/HumanScript.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace wb {

/// The local ways a match (or the penalty shoot-out) starts from the main menu.
enum class MatchMode { CpuVsCpu, OnePlayer, TwoPlayers, Penalty };

/// The flag value of a mode ("cpu-vs-cpu", "one-player", "two-players", "penalty").
std::string_view matchModeName(MatchMode mode);
std::optional<MatchMode> matchModeFromName(std::string_view name);

struct MatchRunOptions {
    MatchMode mode = MatchMode::CpuVsCpu;
    int matches = 1;        // matches to play, each in a fresh scene
    std::uint64_t seed = 0; // with the match index, seeds each match's random source
    bool endless = false;   // the endless toggle on: play to 500 goals
    bool powerUps = false;  // the match settings' power-ups on (off by default, so seeded runs compare)
    bool replays = false;   // the replays toggle on: goals show again (the match itself plays the same)
    bool json = false;      // one JSON object instead of text blocks
    HumanScript human;      // how the human sides press (one-player: Blue; two-players: both)
    int jobs = 1;           // matches played at once, one thread and one world each
    double maxMinutes = 15; // game minutes after which a match stops as unfinished
    int cupTier = 0;        // --mode cup: the tier whose cups are played (1 to 3); 0 plays matches
};

/// What the headless online mode plays: `wobbleball --headless --mode online --service URL …`.
struct OnlineRunOptions {
    int matches = 1;        // online matches, one after another in the same scene and saved game
    int room = 1;           // the room entered for each
    HumanScript human;      // how the player presses the one button of the side drawn for it
    bool json = false;      // one JSON object instead of text
    double maxMinutes = 15; // a match still undecided after this long stops as unfinished
};

} // namespace wb
