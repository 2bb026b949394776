// The program's flags, and the program itself run as a player or a support script would run it.
#include "app/CommandLine.h"

#include "persistence/Keys.h"
#include "platform/config/ConfigFile.h"
#include "platform/settings/ScratchDir.h"
#include "platform/settings/SqliteSettingsStore.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

using namespace wb;

// Covers both spellings, "--flag value" and "--flag=value", in one call. Failures are reported
// through the error text, so an empty string is what marks a good parse.
TEST(CommandLine, ReadsEveryFlag) {
    const CommandLine cl = CommandLine::parse(
        {"--headless", "--frames", "120", "--seed=7", "--data-dir", "/tmp/x", "--store-dump"});
    ASSERT_EQ(cl.error, "");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_EQ(cl.seed, 7u);
    // Kept apart from the number, which alone cannot tell whether a seed was given.
    EXPECT_TRUE(cl.seedGiven);
    EXPECT_EQ(cl.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_TRUE(cl.storeDump);
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"-h"}).help);
    EXPECT_EQ(CommandLine::parse({"--frames", "1", "--frames=2"}).frames, 2) << "the last one counts";
    EXPECT_FALSE(CommandLine::parse({}).headless);
}

TEST(CommandLine, BadFlagsAndValuesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Values must match as a whole, so "12x" fails instead of reading as 12, and "-3" is taken as
    // the value of --frames, not as another option. A switch accepts no value, in either spelling.
    // A missing value is an error even when the same flag was given correctly before, and
    // "--data-dir=" counts as missing.
    const Case cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number >= 0"},
        {{"--frames", "-3"}, "--frames: \"-3\" is not a whole number >= 0"},
        {{"--frames=12x"}, "--frames: \"12x\" is not a whole number >= 0"},
        {{"--seed", "1.5"}, "--seed: \"1.5\" is not a whole number >= 0"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--headless=yes"}, "unknown option \"--headless=yes\""},
        {{"--headless", "now"}, "unknown option \"now\""},
        {{"--frames", "1", "--frames"}, "--frames needs a number of frames"},
        {{"--data-dir="}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::parse(c.args).error, c.error) << c.args[0];
}

// The short rows pin the defaults: one match, one job, seed 0, no human presses and 15 minutes. A
// change to a default has to be made here too.
TEST(CommandLine, ReadsTheMatchRunnersFlags) {
    struct Case {
        std::vector<std::string> args;
        MatchMode mode;
        int matches, jobs;
        std::uint64_t seed;
        bool endless, json;
        std::string human;
        double maxMinutes;
    } cases[] = {
        {{"--headless", "--mode", "cpu-vs-cpu"}, MatchMode::CpuVsCpu, 1, 1, 0, false, false, "never", 15},
        {{"--headless", "--mode", "penalty"}, MatchMode::Penalty, 1, 1, 0, false, false, "never", 15},
        {{"--mode=one-player", "--headless", "--matches", "50", "--seed", "9", "--human", "0.3:0.8",
          "--jobs=4"},
         MatchMode::OnePlayer,
         50,
         4,
         9,
         false,
         false,
         "0.3:0.8",
         15},
        {{"--headless", "--mode", "two-players", "--endless", "--json", "--max-minutes", "0.5",
          "--human=never"},
         MatchMode::TwoPlayers,
         1,
         1,
         0,
         true,
         true,
         "never",
         0.5},
        {{"--headless", "--mode", "cpu-vs-cpu", "--human", "never", "--max-minutes=120"},
         MatchMode::CpuVsCpu,
         1,
         1,
         0,
         false,
         false,
         "never",
         120},
    };
    for (const Case& c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        ASSERT_EQ(cl.error, "") << c.args[1];
        // Fatal, because the optional is dereferenced next. It is filled when --mode asks for
        // headless matches, as the last line of the test shows from the other side.
        ASSERT_TRUE(cl.matchRun) << c.args[1];
        const MatchRunOptions& o = *cl.matchRun;
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.matches, c.matches);
        EXPECT_EQ(o.jobs, c.jobs);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.endless, c.endless);
        EXPECT_EQ(o.json, c.json);
        // Compared as text, so the script must come back out in the form it was typed, such as
        // "0.3:0.8".
        EXPECT_EQ(o.human.text(), c.human);
        EXPECT_DOUBLE_EQ(o.maxMinutes, c.maxMinutes);
    }
    EXPECT_FALSE(CommandLine::parse({"--headless", "--frames", "3"}).matchRun);
}

// The same flag lands in two places: in the match run's options when headless, and in
// screenshotPowerUps when a match is drawn for a screenshot, where matchRun stays empty.
TEST(CommandLine, PowerUpsAreOffUnlessAskedForInHeadlessMatchesAndInAScreenshotOfAMatch) {
    EXPECT_FALSE(CommandLine::parse({"--headless", "--mode", "cpu-vs-cpu"}).matchRun->powerUps);
    EXPECT_TRUE(CommandLine::parse({"--headless", "--mode", "cpu-vs-cpu", "--power-ups"}).matchRun->powerUps);
    const CommandLine shot =
        CommandLine::parse({"--screenshot", "a.png", "--frames", "9", "--mode", "one-player", "--power-ups"});
    EXPECT_EQ(shot.error, "");
    EXPECT_TRUE(shot.screenshotPowerUps);
    EXPECT_FALSE(CommandLine::parse({"--screenshot", "a.png", "--frames", "9", "--mode", "one-player"})
                     .screenshotPowerUps);
    // Without a mode there is no match to apply it to, so the flag is refused rather than ignored.
    EXPECT_EQ(CommandLine::parse({"--headless", "--power-ups"}).error, "--power-ups needs --mode");
}

// Follows the same two routes as the power-ups, into matchRun or screenshotReplays, but also
// covers a cup and the online mode, which turns the flag down.
TEST(CommandLine, ReplaysAreOffUnlessAskedForInLocalMatchesCupsAndAScreenshotOfAMatch) {
    EXPECT_FALSE(CommandLine::parse({"--headless", "--mode", "cpu-vs-cpu"}).matchRun->replays);
    EXPECT_TRUE(CommandLine::parse({"--headless", "--mode", "cpu-vs-cpu", "--replays"}).matchRun->replays);
    EXPECT_TRUE(
        CommandLine::parse({"--headless", "--mode", "cup", "--tier", "1", "--replays"}).matchRun->replays);
    const CommandLine shot =
        CommandLine::parse({"--screenshot", "a.png", "--frames", "9", "--mode", "cpu-vs-cpu", "--replays"});
    EXPECT_EQ(shot.error, "");
    EXPECT_TRUE(shot.screenshotReplays);
    EXPECT_EQ(CommandLine::parse({"--headless", "--replays"}).error, "--replays needs --mode");
    // An online run plays on the player's own saved game, whose toggle it follows and never changes.
    EXPECT_EQ(CommandLine::parse({"--headless", "--mode", "online", "--replays"}).error,
              "--replays: an online run follows the saved game's replays toggle");
}

TEST(CommandLine, BadMatchRunnerFlagsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string h = "--headless";
    // Covers three kinds of mistake: a value out of form or range, a flag without the mode it
    // belongs to, and flags that exclude each other. "nan" has its own row because it reads as a
    // number yet compares false with both limits, so a check that merely looks for values outside
    // the range would let it through. "0.8:0.3" is well formed but holds longer than its period.
    const Case cases[] = {
        {{h, "--mode", "shootout"},
         "--mode: \"shootout\" is not cpu-vs-cpu, one-player, two-players, penalty, cup or online"},
        {{h, "--mode"}, "--mode needs cpu-vs-cpu, one-player, two-players, penalty, cup or online"},
        {{h, "--mode", "cup"}, "--mode cup needs --tier 1, 2 or 3"},
        {{h, "--mode", "cup", "--tier", "4"}, "--tier: \"4\" is not a cup tier (1, 2 or 3)"},
        {{h, "--mode", "one-player", "--tier", "1"}, "--tier needs --mode cup"},
        {{"--screenshot", "/tmp/a.png", "--frames", "5", "--mode", "cup", "--tier", "1"},
         "--mode cup plays headless only; leave out --screenshot"},
        {{h, "--mode", "online", "--jobs", "2"}, "--jobs: online matches are played one after another"},
        {{"--mode", "online"}, "--mode online needs --headless"},
        {{h, "--mode", "online", "--room", "4"}, "--room: \"4\" is not 1, 2 or 3"},
        {{h, "--mode", "cpu-vs-cpu", "--room", "2"}, "--room needs --mode online"},
        {{h, "--service", "ftp://x"}, "--service: \"ftp://x\" is no origin such as http://127.0.0.1:8420"},
        {{"--mode", "cpu-vs-cpu"}, "--mode needs --headless: matches are played without a window"},
        {{h, "--matches", "5"}, "--matches needs --mode"},
        {{h, "--json"}, "--json needs --mode"},
        {{h, "--mode", "cpu-vs-cpu", "--matches", "0"},
         "--matches: \"0\" is not a whole number from 1 to 1000000"},
        {{h, "--mode", "cpu-vs-cpu", "--matches", "2.5"},
         "--matches: \"2.5\" is not a whole number from 1 to 1000000"},
        {{h, "--mode", "cpu-vs-cpu", "--jobs", "0"}, "--jobs: \"0\" is not a whole number from 1 to 1024"},
        {{h, "--mode", "cpu-vs-cpu", "--jobs"}, "--jobs needs a number of threads"},
        {{h, "--mode", "cpu-vs-cpu", "--max-minutes", "0"},
         "--max-minutes: \"0\" is not a number of minutes above 0 and up to 10000"},
        {{h, "--mode", "cpu-vs-cpu", "--max-minutes", "nan"},
         "--max-minutes: \"nan\" is not a number of minutes above 0 and up to 10000"},
        {{h, "--mode", "one-player", "--human", "0.8:0.3"},
         "--human: \"0.8:0.3\": the hold must be above 0 and shorter than the period"},
        {{h, "--mode", "one-player", "--human", "often"},
         "--human: \"often\" is neither \"never\" nor hold:period in seconds (e.g. 0.3:0.8)"},
        {{h, "--mode", "cpu-vs-cpu", "--human", "0.3:0.8"}, "--human: a cpu-vs-cpu match has no human side"},
        {{h, "--mode", "cpu-vs-cpu", "--frames", "10"}, "--mode plays whole matches; leave out --frames"},
        {{h, "--mode", "cpu-vs-cpu", "--store-dump"}, "--mode and --store-dump do not go together"},
        {{h, "--mode", "cpu-vs-cpu", "--endless=yes"}, "unknown option \"--endless=yes\""},
    };
    // Labelled with the last argument, since the first is "--headless" in nearly every row and
    // would not tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::parse(c.args).error, c.error) << c.args.back();
}

// The tier goes into a field of its own, while --matches and --json fill the same fields as in the
// other modes.
TEST(CommandLine, ModeCupPlaysTheCupsOfATier) {
    const CommandLine cl =
        CommandLine::parse({"--headless", "--mode", "cup", "--tier", "2", "--matches", "3", "--json"});
    ASSERT_EQ(cl.error, "");
    ASSERT_TRUE(cl.matchRun);
    EXPECT_EQ(cl.matchRun->cupTier, 2);
    EXPECT_EQ(cl.matchRun->matches, 3);
    EXPECT_TRUE(cl.matchRun->json);
    // Zero means no cup, which is free for that use because the valid tiers are 1 to 3.
    EXPECT_EQ(CommandLine::parse({"--headless", "--mode", "one-player"}).matchRun->cupTier, 0);
}

// Here --mode goes with a window: it fills screenshotMode and leaves matchRun empty. Without
// --mode, screenshotMode stays unset as well.
TEST(CommandLine, ReadsTheScreenshotAndPressFlags) {
    const CommandLine shot = CommandLine::parse({"--screenshot", "/tmp/a.png", "--frames", "60", "--press",
                                                 "0.5:twoplayersBlue_onebuttonmodeKick:down", "--seed", "3"});
    ASSERT_EQ(shot.error, "");
    EXPECT_EQ(shot.screenshot, std::filesystem::path("/tmp/a.png"));
    ASSERT_TRUE(shot.press);
    EXPECT_EQ(shot.press->presses().size(), 1u);
    EXPECT_FALSE(shot.screenshotMode);
    const CommandLine match =
        CommandLine::parse({"--screenshot=m.png", "--frames=90", "--mode", "one-player"});
    ASSERT_EQ(match.error, "");
    EXPECT_EQ(match.screenshotMode, MatchMode::OnePlayer);
    EXPECT_FALSE(match.matchRun); // drawn in the window, not played headless
    // The action may be left out of a press entry, and --press also works without a window as long
    // as no match mode is given.
    EXPECT_TRUE(CommandLine::parse({"--headless", "--frames", "60", "--press", "1:resumeButton"}).press);

    // A count of 0 is valid for --frames by itself but not for a screenshot, which needs a frame
    // to draw. The error for a bad press script names the entry, counted from 1, and quotes it, so
    // a long script can be corrected.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N (1 or more)"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--screenshot needs --frames N (1 or more)"},
        {{"--screenshot", "a.png", "--frames", "5", "--headless"},
         "--screenshot draws in a window; leave out --headless"},
        {{"--screenshot", "a.png", "--frames", "5", "--store-dump"},
         "--screenshot and --store-dump do not go together"},
        {{"--screenshot", "a.png", "--frames", "5", "--mode", "cpu-vs-cpu", "--matches", "3"},
         "--matches is for headless matches; leave it out with --screenshot"},
        {{"--press"}, "--press needs a script, e.g. 1.0:twoplayersBlue_onebuttonmodeKick:down"},
        {{"--press", "1:kick:hold"},
         "--press: entry 1 (\"1:kick:hold\"): the action \"hold\" is not down, up or click"},
        {{"--headless", "--mode", "cpu-vs-cpu", "--press", "1:x"},
         "--mode presses through --human; leave out --press"},
    };
    for (const auto& [args, error] : bad)
        EXPECT_EQ(CommandLine::parse(args).error, error) << args.back();
}

namespace {

// The status stays -1 when the program could not be started or did not exit normally, which no
// real exit code can equal.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs the built game through the shell and collects its standard output; standard error is thrown
// away, so what a test finds in out was printed as a result. The arguments are pasted in unquoted,
// so a path with spaces would be split.
ProgramRun runGame(const std::string& args) {
    ProgramRun r;
    const std::string cmd = std::string(WB_GAME_BINARY) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    // Reads until fread() returns 0 at the end of the pipe. The child has to be drained before
    // pclose(), or a long output could fill the pipe and leave it waiting.
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    // pclose() returns a wait status, not an exit code, so the code has to be taken out with the
    // wait macros.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace

TEST(Program, ExitsWithStatusTwoOnABadFlagAndDumpsTheStore) {
    EXPECT_EQ(runGame("--frames nope").status, 2);
    EXPECT_EQ(runGame("--no-such-flag").status, 2);
    EXPECT_EQ(runGame("--headless --mode cpu-vs-cpu --jobs many").status, 2);
    // Help is asked for, so it counts as success with status 0 and has to arrive on standard
    // output, the one stream runGame() keeps.
    const ProgramRun help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--store-dump", "--mode", "--matches", "--human", "--jobs", "--max-minutes",
                             "--json", "--screenshot", "--press"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    // The process id keeps test programs running at the same time out of each other's folder, and
    // the removal below clears what an earlier run with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("wb-program-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner block ends the life of the opened store before the game is started on the same
        // database file.
        auto opened = SqliteSettingsStore::open(dir / "settings.db");
        ASSERT_TRUE(opened.ok());
        keys::set(*opened.store, keys::currentGold, 150);
        // The quotes in the name test the dump's escaping: they must come out as \" inside the
        // quoted text.
        keys::set(*opened.store, keys::myUserNickName, "Kaleci \"Tek\"");
    }
    // The headless run comes first because it writes the start-up keys that the dump is expected
    // to list; the dump then happens in a second process, so it sees what really reached the disk.
    EXPECT_EQ(runGame("--headless --frames 60 --data-dir " + dir.string()).status, 0);
    const ProgramRun dump = runGame("--store-dump --data-dir " + dir.string());
    EXPECT_EQ(dump.status, 0);
    // The player's own keys, and what the match scene writes when it starts: the camera, the first-start
    // toggles and their marks, the first launch's uniform locks (only uniform 0 open) and gold, the
    // customize panel's tab, and the per-match keys cleared. Listed in the dump's order (by name).
    std::map<std::string, std::string> expected = {
        {"FirstLogin", "int\t1"},
        {"adsShowd", "int\t0"},
        {"currentCam_", "int\t1"},
        {"currentGold_", "int\t150"},
        {"firstOpenforDailyRew", "int\t1"},
        {"firstStartStatus", "int\t1"},
        {"isMultiplayer_", "int\t0"},
        {"isThisTournamentMatch", "int\t0"},
        {"myUserNickName", "text\t\"Kaleci \\\"Tek\\\"\""},
        {"replaysToggleStatus", "int\t0"},
        {"sira_customizePanel", "int\t0"},
        {"turnuvaReadymatch1Start", "int\t0"},
        {"turnuvaReadymatch2Start", "int\t0"},
        {"twoButtonsToggleStatus", "int\t1"},
    };
    // Adds one lock per side, role and uniform, so the expected list grows with uniformCount by
    // itself.
    for (keys::Side side : {keys::Side::Blue, keys::Side::Red})
        for (keys::Role role : {keys::Role::Pivot, keys::Role::Guard})
            for (int n = 0; n < keys::uniformCount; ++n)
                expected[keys::formalarLockStatus(side, role, n)] = n == 0 ? "int\t0" : "int\t1";
    // The map sorts by byte value, which puts "FirstLogin" before "adsShowd", and the dump has to
    // use that same order.
    std::string lines;
    for (const auto& [key, value] : expected)
        lines += key + "\t" + value + "\n";
    // The whole output is compared, so a key newly written at match start fails this test until it
    // is added to the list above.
    EXPECT_EQ(dump.out, lines);
    EXPECT_TRUE(std::filesystem::exists(dir / "wobbleball.log"));
    std::filesystem::remove_all(dir);
}

// Two files the reader has to give up on: one nests 60,000 open brackets, the other is more than
// twice the size limit. In both cases the game must still start, exit with 0 and mention the file
// once in its log.
TEST(Program, StartsOnTheBuiltInSettingsWhateverTheConfigFileHolds) {
    test::ScratchDir dir;
    const std::string deep = "[keys]\nblue = " + std::string(60'000, '[') + "\n";
    const std::string huge = [] {
        std::string lines;
        // The size is checked before each append, so the text ends up just past twice the limit
        // and follows the constant if it changes.
        while (lines.size() <= 2 * ConfigFile::kMaxBytes)
            lines += "blue = not a value\n";
        return lines;
    }();
    // The value is copied at once, because the pointer from getenv() may no longer be valid after
    // setenv(). Later the pointer is only tested for null.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    // The game inherits this environment through popen(), so it looks for its config in the
    // scratch folder and not in the home of whoever runs the tests.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    std::filesystem::create_directories(dir / "config" / "wobbleball");
    for (const std::string* file : {&deep, &huge}) {
        // The unnamed stream is destroyed at the end of the statement, which writes the file out
        // before the game starts.
        std::ofstream(dir / "config" / "wobbleball" / "config.toml") << *file;
        // A fresh data folder per file keeps the first run's log line from being counted again in
        // the second.
        std::filesystem::remove_all(dir / "data");
        EXPECT_EQ(runGame("--headless --frames 2 --data-dir " + (dir / "data").string()).status, 0);
        std::ifstream log(dir / "data" / "wobbleball.log");
        // Counts lines, not occurrences: each comparison adds 0 or 1, however often a line names
        // the file.
        int said = 0;
        for (std::string line; std::getline(log, line);)
            said += line.find("config.toml") != std::string::npos;
        EXPECT_EQ(said, 1) << "one line says why the file is not read";
    }
    // Puts the variable back for later tests, and removes it if it was not set before, since an
    // empty value is not the same as none. The checks above do not leave the test early, so this
    // is reached even when they fail.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Both runs share seed and options and differ only in --jobs, so any difference in the text would
// come from the threads, for example matches printed in the order they finish.
TEST(Program, PlaysHeadlessMatchesAndPrintsTheSameOnAnyNumberOfThreads) {
    const std::string run = "--headless --mode cpu-vs-cpu --matches 2 --seed 4 --max-minutes 0.5";
    const ProgramRun one = runGame(run + " --jobs 1");
    const ProgramRun two = runGame(run + " --jobs 2");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(two.out, one.out);
    // Position 0 means nothing is printed before the first match; the leading newlines in the next
    // two searches tie those texts to the start of a line.
    EXPECT_EQ(one.out.find("match 1 "), 0u) << one.out;
    EXPECT_NE(one.out.find("\nmatch 2 "), std::string::npos);
    EXPECT_NE(one.out.find("\nsummary: 2 cpu-vs-cpu matches"), std::string::npos);

    const ProgramRun json = runGame(run + " --json");
    EXPECT_EQ(json.status, 0);
    // The last argument turns exceptions off, so broken output gives a discarded value that the
    // next line reports together with the text.
    const auto doc = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << json.out;
    EXPECT_EQ(doc["run"]["mode"], "cpu-vs-cpu");
    ASSERT_EQ(doc["matches"].size(), 2u);
    EXPECT_EQ(doc["summary"]["matches"], 2);
    // Indices in the JSON start at 0 while the text counts from 1: the second match is index 1
    // here and "match 2" above.
    EXPECT_EQ(doc["matches"][1]["index"], 1);
}
