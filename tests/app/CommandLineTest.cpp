// The program's flags, and the program itself run as a player or a support script would run it.
#include "app/CommandLine.h"

#include "persistence/Keys.h"
#include "platform/settings/SqliteSettingsStore.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace wb;

TEST(CommandLine, ReadsEveryFlag) {
    const CommandLine cl = CommandLine::parse(
        {"--headless", "--frames", "120", "--seed=7", "--data-dir", "/tmp/x", "--store-dump"});
    ASSERT_EQ(cl.error, "");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_TRUE(cl.seedGiven);
    EXPECT_EQ(cl.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_TRUE(cl.storeDump);
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_FALSE(CommandLine::parse({}).headless);
}

TEST(CommandLine, BadFlagsAndValuesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number >= 0"},
        {{"--frames", "-3"}, "--frames: \"-3\" is not a whole number >= 0"},
        {{"--frames=12x"}, "--frames: \"12x\" is not a whole number >= 0"},
        {{"--seed", "1.5"}, "--seed: \"1.5\" is not a whole number >= 0"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--headless=yes"}, "unknown option \"--headless=yes\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::parse(c.args).error, c.error) << c.args[0];
}

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
};

ProgramRun runGame(const std::string& args) {
    ProgramRun r;
    const std::string cmd = std::string(WB_GAME_BINARY) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace

TEST(Program, ExitsWithStatusTwoOnABadFlagAndDumpsTheStore) {
    EXPECT_EQ(runGame("--frames nope").status, 2);
    EXPECT_EQ(runGame("--no-such-flag").status, 2);
    const ProgramRun help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--store-dump"), std::string::npos);

    const auto dir = std::filesystem::temp_directory_path() / ("wb-program-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        auto opened = SqliteSettingsStore::open(dir / "settings.db");
        ASSERT_TRUE(opened.ok());
        keys::set(*opened.store, keys::currentGold, 150);
        keys::set(*opened.store, keys::myUserNickName, "Kaleci \"Tek\"");
    }
    EXPECT_EQ(runGame("--headless --frames 30 --data-dir " + dir.string()).status, 0);
    const ProgramRun dump = runGame("--store-dump --data-dir " + dir.string());
    EXPECT_EQ(dump.status, 0);
    // The player's own keys, and what the match scene writes when it starts: the camera, the first-start
    // toggles and their marks, and the per-match keys cleared.
    EXPECT_EQ(dump.out, "currentCam_\tint\t1\n"
                        "currentGold_\tint\t150\n"
                        "firstOpenforDailyRew\tint\t1\n"
                        "firstStartStatus\tint\t1\n"
                        "isMultiplayer_\tint\t0\n"
                        "isThisTournamentMatch\tint\t0\n"
                        "myUserNickName\ttext\t\"Kaleci \\\"Tek\\\"\"\n"
                        "replaysToggleStatus\tint\t0\n"
                        "turnuvaReadymatch1Start\tint\t0\n"
                        "turnuvaReadymatch2Start\tint\t0\n"
                        "twoButtonsToggleStatus\tint\t1\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "wobbleball.log"));
    std::filesystem::remove_all(dir);
}
