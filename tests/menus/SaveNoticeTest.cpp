// The notice about the saved game on the real scene: what the program found when it opened the saved game
// shows over the menu as soon as the scene is up, long messages wrap onto its lines, and OK closes it for
// good (a reload of the scene does not bring it back).
#include "menus/SaveNotice.h"

#include "support/MatchSceneFixture.h"
#include "menus/SaveWarnings.h"
#include "platform/scene/GameObject.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>
#include <string>

using namespace wb;

namespace {

TEST(SaveNotice, WhatTheOpeningFoundShowsOverTheMenuUntilOkAndNotAgainAfterAReload) {
    std::string error;
    auto assets = content::SceneAssets::load(error);
    ASSERT_TRUE(assets) << error;
    Scene scene;
    scene.addSystem<SaveWarnings>().messages.push_back(
        "Your saved progress was damaged and could not be read, so the game starts afresh. The damaged file "
        "was kept as /home/player/.local/share/wobbleball/settings.db.damaged-20261225-101500.");
    scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(*assets)));
    HeadlessDriver(scene).frames(2);

    GameObject* panel = scene.findIncludingInactive(SaveNotice::kObjectName);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    std::string shown;
    for (int i = 1; i <= 4; ++i) {
        const std::string line = scene.findIncludingInactive(("saveNoticeLine" + std::to_string(i)).c_str())
                                     ->getComponent<ui::Label>()
                                     ->text();
        EXPECT_LE(line.size(), SaveNotice::kLineLength + 4) << line;
        shown += line + " ";
    }
    EXPECT_NE(shown.find("damaged and could not be read"), std::string::npos) << shown;
    EXPECT_NE(shown.find("settings.db.damaged-20261225-101500."), std::string::npos) << shown;

    scene.findIncludingInactive("saveNoticeOkButton")->getComponent<ui::Button>()->click();
    EXPECT_FALSE(panel->activeSelf());
    scene.requestReload();
    HeadlessDriver(scene).frames(3);
    EXPECT_FALSE(scene.findIncludingInactive(SaveNotice::kObjectName)->activeSelf());
}

TEST(SaveNotice, WrapsAtSpacesAndGivesAWordLongerThanALineALineOfItsOwn) {
    const std::string longWord(SaveNotice::kLineLength + 10, 'x');
    const auto lines = SaveNotice::wrap("one two  three " + longWord + " four");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "one two three");
    EXPECT_EQ(lines[1], longWord);
    EXPECT_EQ(lines[2], "four");
    EXPECT_TRUE(SaveNotice::wrap("").empty());
}

} // namespace
