#include "platform/log/Log.h"

#include "platform/settings/ScratchDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace wb {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// Writes to a file of its own and goes back to no file afterwards; lines below warnings stay off stderr.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(log::openFile(dir / "wobbleball.log"));
        log::setStderrLevel(log::Level::Error);
    }
    void TearDown() override {
        log::write(log::Level::Debug, "end of the test"); // the next test's first line is no repeat
        log::closeFile();
        log::setStderrLevel(log::Level::Debug);
    }
    test::ScratchDir dir;
};

TEST_F(LogFile, MovesAsideOncePastItsSizeSoTheLogNeverTakesMoreThanTwoFiles) {
    const std::string line(200, 'x');
    const auto lines = 3 * log::kMaxFileBytes / line.size(); // the file would be three times the limit
    for (std::uintmax_t i = 0; i < lines; ++i)
        log::info(std::to_string(i) + line);
    const auto size = std::filesystem::file_size(dir / "wobbleball.log");
    const auto aside = std::filesystem::file_size(dir / "wobbleball.log.1");
    EXPECT_LE(size, log::kMaxFileBytes);
    EXPECT_LE(aside, log::kMaxFileBytes);
    EXPECT_GT(aside, log::kMaxFileBytes - 300) << "filled before it moved";
    EXPECT_NE(readFile(dir / "wobbleball.log").find(std::to_string(lines - 1) + line), std::string::npos)
        << "the newest line is in the file";
    EXPECT_FALSE(std::filesystem::exists(dir / "wobbleball.log.2"));

    // A file already past the limit when the game starts is moved aside before anything is written.
    log::closeFile();
    std::ofstream(dir / "old.log") << std::string(log::kMaxFileBytes, 'o');
    ASSERT_TRUE(log::openFile(dir / "old.log"));
    log::info("a new start");
    EXPECT_EQ(readFile(dir / "old.log"), "[info] a new start\n");
    EXPECT_EQ(std::filesystem::file_size(dir / "old.log.1"), log::kMaxFileBytes);
}

TEST_F(LogFile, ALineRepeatedInARowIsWrittenOnlySoOftenAndTheCountFollows) {
    log::LogCapture capture;
    for (int i = 0; i < 1000; ++i)
        log::warning("cannot save");
    log::warning("saved");
    EXPECT_EQ(capture.count("cannot save"), 1000) << "captures see every line";
    std::string expected;
    for (int i = 0; i < log::kMaxRepeats; ++i)
        expected += "[warning] cannot save\n";
    expected += "[warning] … further identical lines suppressed\n"
                "[warning] … the line before came 990 more times\n"
                "[warning] saved\n";
    EXPECT_EQ(readFile(dir / "wobbleball.log"), expected);
}

} // namespace
} // namespace wb
