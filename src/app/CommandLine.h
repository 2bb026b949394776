#pragma once
// The flags of the wobbleball program, split by CLI11 ("--flag value" or "--flag=value"; a flag given twice
// counts as the last) and read here. A bad flag or value is an error with a message in our own words;
// main() prints it with the usage and exits with status 2.

#include "app/MatchRunOptions.h"
#include "app/PressScript.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wb {

struct CommandLine {
    bool headless = false;      // no window, no audio
    std::optional<long> frames; // run this many frames, then exit
    std::uint64_t seed = 0;     // seed of the scene's random source
    bool seedGiven = false;
    std::optional<std::filesystem::path> dataDir; // where the settings store and the log live
    bool storeDump = false;                       // print every stored key and exit
    bool help = false;
    /// Set by --screenshot: draw --frames frames in a window, each 1/60 s, and write the last as a PNG.
    std::optional<std::filesystem::path> screenshot;
    /// Set by --mode with --screenshot: the match the screenshot shows, on a saved game in memory.
    std::optional<MatchMode> screenshotMode;
    bool screenshotPowerUps = false; // --power-ups with it: that match has power-ups on
    bool screenshotReplays = false;  // --replays with it: that match shows its goals again
    /// Set by --press: timed presses of named buttons (see PressScript).
    std::optional<PressScript> press;
    /// Set by --scene: the game opens on that scene instead of the loading screen ("practice2d", the flat
    /// practice pitch), in a window or headless, for --frames, --screenshot and --press alike.
    std::optional<std::string> scene;
    /// Set by --service: the game service's origin, over the config file's.
    std::optional<std::string> service;
    /// Set by --mode online: play online matches through the online screens against the service.
    std::optional<OnlineRunOptions> onlineRun;
    /// Set by --mode: play headless matches and print their statistics (the seed comes from --seed).
    std::optional<MatchRunOptions> matchRun;

    /// Empty on success, else what was wrong, in one line.
    std::string error;

    static CommandLine parse(const std::vector<std::string>& args);
    /// The scenes --scene knows.
    static constexpr const char* kPractice2dScene = "practice2d";
    /// Reads --scene's value into cl; false (and cl.error) when it names no scene of ours.
    static bool parseScene(const std::string& value, CommandLine& cl);
    /// Once every flag is read: false (and cl.error) when --scene came with --mode or --store-dump.
    static bool checkScene(CommandLine& cl, bool modeGiven);
    static std::string usage();
};

} // namespace wb
