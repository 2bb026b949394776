// An installed game finds its data beside it (…/bin/wobbleball → …/share/wobbleball/assets); a build that
// was not installed keeps the source tree's.
#include "content/AssetFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace wb::content {
namespace {

TEST(AssetsDir, anInstalledProgramFindsTheDataBesideItElseNone) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wobbleball-prefix-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path prefix = pattern;
    const auto program = prefix / "bin" / "wobbleball";
    EXPECT_EQ(installedAssetsDir(program), std::nullopt); // nothing installed yet
    std::filesystem::create_directories(prefix / "share" / "wobbleball" / "assets");
    EXPECT_EQ(installedAssetsDir(program), prefix / "share" / "wobbleball" / "assets");
    std::filesystem::remove_all(prefix);
    // the test binary itself was not installed: the source tree's data
    EXPECT_EQ(assetsDir(),
              std::getenv("WOBBLEBALL_ASSETS") ? std::getenv("WOBBLEBALL_ASSETS") : WB_ASSETS_DIR);
}

} // namespace
} // namespace wb::content
