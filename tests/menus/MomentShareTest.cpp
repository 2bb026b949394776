// SHARE and VIDEOS on the desktop: the next picture drawn goes to the player's pictures folder (as the
// freedesktop user-dirs name it) under "Wobbleball" and the win panel says where; VIDEOS opens that folder.
// A home of the test's own stands in for the player's.
#include "menus/MomentShare.h"

#include "support/MatchSceneFixture.h"
#include "platform/app/Application.h"
#include "platform/app/UserFolders.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace wb;

namespace {

// Checks where shared pictures are saved, what the win panel says about it, and how the folder is
// opened. The fixture points HOME and the config folder at a temporary home, and installs a folder
// opener that only records addresses and a renderer that draws nothing, all before the base SetUp
// runs. The tests then call save directly or click the real buttons, and read the label and the
// disk. Two plain tests at the end need no scene: one for reading the user-dirs text, one for
// opening folders.
class MomentShareTest : public wb::testing::MatchSceneFixture {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap apart; anything left under the same name is
        // removed first.
        home = std::filesystem::temp_directory_path() / ("wb-share-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        // Must exist beforehand, because writing user-dirs.dirs through a file stream does not
        // create missing folders.
        std::filesystem::create_directories(home / "config");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        // Stands in for the desktop's file manager: the address is noted and success reported, so
        // no window opens.
        scene.addSystem<Application>().setFolderOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        scene.addSystem<NullRenderer>();
        MatchSceneFixture::SetUp();
        share = object("MainObj").getComponent<MomentShare>();
        ASSERT_NE(share, nullptr);
        label = object("shareSavedText").getComponent<ui::Label>();
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    std::filesystem::path home;
    std::vector<std::string> opened;
    MomentShare* share = nullptr;
    ui::Label* label = nullptr;
};

TEST_F(MomentShareTest, SharePutsThePictureInThePicturesFolderAndTheWinPanelSaysWhere) {
    // The user-dirs file names the pictures folder.
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Handed straight to save, since the null renderer never delivers a picture of its own.
    Image picture(4, 3);
    share->save(true, picture);
    const auto dir = home / "Bilder" / "Wobbleball";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path());
    // One save makes exactly one file. Its name is read from the folder, not assumed, and the
    // label must show that full path.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(files[0]), 0u);
    EXPECT_EQ(label->plainText(), "SAVED TO " + files[0].string());
    // The note goes after a while, on real time.
    driver.advance(MomentShare::kSavedShown + 0.5);
    EXPECT_EQ(label->plainText(), "");
}

TEST_F(MomentShareTest, TheShareButtonWaitsForTheNextPictureAndSaysWhenThereIsNone) {
    // The button as the win panel has it; headless, nothing is drawn.
    object("EndGamePanel").setActive(true);
    auto* button = object("fbShareButtonEndGame").getComponent<ui::Button>();
    ASSERT_TRUE(button->click());
    EXPECT_EQ(label->plainText(), "") << "not before the frame is drawn";
    // The click only asks for a picture; the answer comes with the next frame, here that there is
    // none.
    driver.frames(1);
    EXPECT_EQ(label->plainText(), "NO PICTURE TO SAVE HERE");
    // A failed share must not leave an empty folder behind.
    EXPECT_FALSE(std::filesystem::exists(home / "Pictures" / "Wobbleball"));
}

TEST_F(MomentShareTest, VideosOpensThePicturesFolderMadeIfNeedBe) {
    // No user-dirs file: ~/Pictures.
    object("SettingsPanel").setActive(true);
    auto* videos = object("everyplayOpenButton").getComponent<ui::Button>();
    ASSERT_TRUE(videos->click());
    const auto dir = home / "Pictures" / "Wobbleball";
    // Nothing was saved in this fresh home, so the folder can only come from the click.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Application::fileUrl(dir));
}

TEST(UserFolders, ThePicturesFolderAsTheUserDirsFileSetsIt) {
    struct Case {
        const char* file;
        const char* want;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
        {"# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
        {"XDG_PICTURES_DIR=\"pics\"\n", ""}, // relative: not allowed
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    // $HOME becomes the home passed in, while an absolute path stays as it is. Comments, other
    // entries and leading spaces are passed over; a relative path, a missing entry or an empty
    // file gives an empty path.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(UserFolders::picturesFrom(c.file, "/home/p").string(), c.want);
    }
}

TEST(ApplicationFolders, AFolderOpensAsAFileAddressOnlyWhenItExists) {
    // The space becomes %20 while the slashes stay.
    EXPECT_EQ(Application::fileUrl("/home/a b/Pictures/Wobbleball"),
              "file:///home/a%20b/Pictures/Wobbleball");
    Application app;
    std::vector<std::string> opened;
    app.setFolderOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const auto dir = std::filesystem::temp_directory_path();
    // Only the existing folder reaches the opener. The missing one and the relative one are
    // refused before it is called, so the count stays at 1.
    EXPECT_TRUE(app.openFolder(dir));
    EXPECT_FALSE(app.openFolder(dir / "no-such-folder-here"));
    EXPECT_FALSE(app.openFolder("relative/folder"));
    EXPECT_EQ(opened.size(), 1u);
}

} // namespace
