// The authored panels: how a layout file reads and builds, what a broken one says, and that the game's own
// files give the match code every panel, button and operation it looks for.
#include "content/UiLayout.h"

#include "content/ArenaFixture.h"
#include "content/UiBuilder.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>
#include <string>

using namespace wb;
using namespace wb::content;

TEST(UiLayout, ANodeTreeReadsAndBuildsWithItsWidgetsAndActions) {
    const std::string text = R"({"widgets": [
        {"name": "pause", "alpha": 0, "active": false, "canvasGroup": {"interactable": false}, "children": [
            {"name": "title", "type": "label", "text": "[ffcc00]PAUSED[-]", "position": [0, 200], "fontSize": 60},
            {"name": "resume", "type": "button", "position": [0, 97, 0], "size": [300, 80], "onClick": "go"},
            {"name": "tick", "type": "sprite", "sprite": "tick", "scale": 2, "color": [1, 0, 0]}]}]})";
    std::string error;
    const auto layout = parseUiLayout(text, error);
    ASSERT_TRUE(layout) << error;
    ASSERT_NE(layout->find("resume"), nullptr);
    EXPECT_EQ(layout->find("resume")->kind, UiNode::Kind::Button);
    EXPECT_EQ(layout->find("nowhere"), nullptr);

    Scene scene;
    int clicks = 0;
    scene.load([&](Scene& s) {
        buildUi(s, *layout, &s.create("Canvas"), [&](const std::string& name) -> std::function<void()> {
            if (name == "go") return [&clicks] { ++clicks; };
            return nullptr;
        });
    });
    GameObject* pause = scene.findIncludingInactive("pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FLOAT_EQ(pause->getComponent<ui::Panel>()->alpha(), 0);
    EXPECT_FALSE(pause->getComponent<ui::CanvasGroup>()->interactable);
    auto* title = scene.findIncludingInactive("title")->getComponent<ui::Label>();
    EXPECT_EQ(title->plainText(), "PAUSED");
    EXPECT_FLOAT_EQ(title->fontSize, 60);
    EXPECT_EQ(title->transform().localPosition, Vec3(0, 200, 0));
    auto* tick = scene.findIncludingInactive("tick")->getComponent<ui::Sprite>();
    EXPECT_EQ(tick->spriteName, "tick");
    EXPECT_EQ(tick->transform().localScale, Vec3(2));
    EXPECT_EQ(tick->color, (Color{1, 0, 0, 1}));
    auto* resume = scene.findIncludingInactive("resume")->getComponent<ui::Button>();
    EXPECT_FLOAT_EQ(resume->width, 300);
    pause->setActive(true);
    pause->getComponent<ui::CanvasGroup>()->interactable = true;
    EXPECT_TRUE(resume->click());
    EXPECT_EQ(clicks, 1);
}

TEST(UiLayout, ABrokenFileSaysWhatIsWrongAndWhere) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"widgets": [{"name": "a", )", "parse"},
        {R"({"panels": []})", "widgets"},
        {R"({"widgets": [{"type": "label"}]})", "without a name"},
        {R"({"widgets": [{"name": "a"}, {"name": "b", "children": [{"name": "a"}]}]})",
         "two widgets named \"a\""},
        {R"({"widgets": [{"name": "a", "type": "slider"}]})", "unknown widget type \"slider\""},
        {R"({"widgets": [{"name": "a", "position": [1]}]})", "\"a\": a position has 2 or 3 numbers"},
        {R"({"widgets": [{"name": "a", "fontSize": "big"}]})", "\"a\""},
        {R"({"widgets": [{"name": "a", "color": [1, 1]}]})", "colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parseUiLayout(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(UiLayout, AButtonNamingNoKnownOperationIsReportedAndLeftWithout) {
    std::string error;
    const auto layout =
        parseUiLayout(R"({"widgets": [{"name": "b", "type": "button", "onClick": "fly"}]})", error);
    ASSERT_TRUE(layout) << error;
    log::LogCapture log;
    Scene scene;
    scene.load([&](Scene& s) { buildUi(s, *layout, nullptr, [](const std::string&) { return nullptr; }); });
    EXPECT_EQ(log.count(": \"b\" names no known operation \"fly\""), 1);
}

class AuthoredPanels : public wb::testing::ArenaFixture {};

TEST_F(AuthoredPanels, GiveTheMatchEveryPanelButtonAndOperationItLooksFor) {
    // The fixture built the scene already; build it again under a listening log.
    log::LogCapture log;
    scene.requestReload();
    driver.frames(1);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("authored panels have no"), std::string::npos) << line;
        EXPECT_EQ(line.find("names no known operation"), std::string::npos) << line;
        EXPECT_EQ(line.find("not on its layout"), std::string::npos) << line;
    }
    const MainScript& m = *object(MainScript::kObjectName).getComponent<MainScript>();
    for (const GameObject* o :
         {m.GoalPanelObj, m.AutPanelObj, m.endgamePanel, m.ingamePanel, m.settingsPanel, m.quitPanelObj,
          m.areyousureexitPanelObj, m.MainMenuButtonsPanel_, m.cam1_, m.cam2_, m.cam3_, m.soundSources_})
        EXPECT_NE(o, nullptr);
    EXPECT_EQ(m.arrowIcons.size(), 4u);
    EXPECT_EQ(m.controlButtons.size(), 10u);
    EXPECT_TRUE(m.cup1 && m.cup2 && m.cup3);
    const MainMenuScript& menu = *m.mainMenu();
    EXPECT_EQ(menu.goldSpriteObjs.size(), 7u);
    EXPECT_TRUE(menu.blueCustPanel && menu._1playerStartButton && menu._2playersStartButton &&
                menu.tournamentPanel && menu.Canvas && menu.dailyrewLabelAmounthtext1 &&
                menu.dailyrewLabelAmounthtext2);
    for (const char* name :
         {"resumeButton", "rematchButton", "menuButton", "quittimercounter", "musicToggleSprite",
          "effectsToggleSprite", "replaysToggleSprite", "twoButtonsToggleSprite", "endlessToggleSprite",
          "playerinfo_Blue", "playerinfo_Red", "chooseTournamentPanel"})
        EXPECT_NE(scene.findIncludingInactive(name), nullptr) << name;
}
