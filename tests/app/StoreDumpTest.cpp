// --store-dump of a saved game that cannot be opened fails with the reason, instead of listing an empty
// store as if it were the player's.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(StoreDump, ASavedGameThatCannotBeOpenedExitsNonZeroWithTheReason) {
    const auto dir = std::filesystem::temp_directory_path() / ("wb-dump-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "notAFolder") << "a file where the data folder should be";
    const std::string cmd =
        std::string(WB_GAME_BINARY) + " --store-dump --data-dir " + (dir / "notAFolder").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(out.find("--store-dump: cannot use"), std::string::npos) << out;
    EXPECT_NE(out.find("notAFolder"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

} // namespace
