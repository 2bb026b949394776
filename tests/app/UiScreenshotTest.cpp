// The UI as a player sees it, drawn by the built game under Xvfb and read back from its PNG: the main menu's
// buttons, the goal banner after a computer match's first goal, the pause panel after a click on the back
// button, the settings panel's toggles with their ticks, the shop with a locked uniform for sale and the
// match settings panel. Each picture's frames are played headless here
// first (same seed, same presses), so the scene says where every widget is and what it shows. Skipped where
// xvfb-run is missing.
#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "app/PressPlayer.h"
#include "app/PressScript.h"
#include "app/ScreenshotRun.h"
#include "content/MatchScene.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using namespace wb;
using namespace wb::testing;

namespace {

/// The match scene as `--screenshot` builds it: a saved game in memory, the seed, and the menu's start of
/// the mode after its first frames.
class ShotScene {
public:
    explicit ShotScene(std::uint64_t seed) {
        std::string error;
        auto assets = content::SceneAssets::load(error);
        EXPECT_TRUE(assets) << error;
        keys::set(store_, keys::powerUpStatus, 1); // off, as --screenshot keeps them without --power-ups
        scene.setSettings(&store_);
        scene.random().setSeed(seed);
        scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(*assets)));
    }
    /// Plays on to `frame` frames in all, starting the match (without a mode: none) at the menu's frame and
    /// playing the presses.
    void playTo(long frame, std::optional<MatchMode> mode, PressPlayer* presses = nullptr) {
        for (; frames < frame; ++frames) {
            if (mode && frames == MatchRunner::kMenuFrames)
                startLikeTheMenu(*scene.find(MainScript::kObjectName)->getComponent<MainScript>(), *mode);
            if (presses) presses->update(scene);
            HeadlessDriver(scene).frames(1);
        }
    }
    ui::Rect rectOf(const char* name) {
        GameObject* o = scene.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        const auto* w = o ? o->getComponent<ui::Widget>() : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w ? w->worldRect() : ui::Rect{};
    }

    Scene scene;
    long frames = 0;

private:
    MemorySettingsStore store_;
};

/// A button drawn as the player reads it: mostly its colour, with white letters in its middle.
void expectButton(const Picture& pic, const ui::Rect& r, const std::string& name) {
    EXPECT_GT(shareIn(pic, r, isUiBlue), 0.45f) << name;
    const ui::Rect middle = rectAround(r.center(), {r.width * 0.6f, r.height * 0.5f});
    const float white = shareIn(pic, middle, isWhiteText);
    EXPECT_GT(white, 0.08f) << name << ": its text";
    EXPECT_LT(white, 0.6f) << name << ": letters, not a white block";
}

} // namespace

TEST(UiScreenshot, TheMainMenuShowsItsModeButtonsInBlueWithTheirWhiteWords) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The game as it starts: the loading screen, then the match scene with the menu on it, once the player
    // has closed the daily calendar that a first launch shows over it.
    int status = -1;
    const Picture pic = screenshot("--frames 120 --press 1.0:closeDailyButton", status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);
    EXPECT_EQ(pic.log.find("not registered"), std::string::npos) << "every sprite drawn is painted";

    ShotScene shot(1); // the menu's buttons do not move: the built scene says where they are
    for (const char* name : {"onePlayerButton", "twoPlayersButton", "cpuvscpuButton", "penaltyButton"})
        expectButton(pic, shot.rectOf(name), name);
    // No HUD over the menu: where the back arrow stands in a match, the scene shows.
    EXPECT_FALSE(shot.scene.findIncludingInactive("MatchHud")->activeInHierarchy());
    EXPECT_LT(shareIn(pic, shot.rectOf("camButton"), isUiBlue), 0.2f) << "no camera button";
    EXPECT_LT(shareIn(pic, shot.rectOf("blueScoreBox"), isUiBlue), 0.2f) << "no scoreboard";
    // The settings button is its cog: white on blue.
    const ui::Rect cog = shot.rectOf("settingsButton");
    EXPECT_GT(shareIn(pic, cog, isUiBlue), 0.3f);
    EXPECT_GT(shareIn(pic, rectAround(cog.center(), {40, 40}), isWhiteText), 0.3f);
    // Between the buttons the match scene shows through.
    EXPECT_LT(shareIn(pic, rectAround({0, 62}, {300, 10}), isUiBlue), 0.2f);
}

TEST(UiScreenshot, TheGoalBannerShowsTheScorersColourAndWordAfterAGoal) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // This seed's computer match (match 13 of the runner's seed 1) scores 6.9 s in; play it headless to the
    // frame its banner stands at full size.
    constexpr std::uint64_t kSeed = 2558665151083100388ull;
    ShotScene shot(kSeed);
    GameObject* panel = shot.scene.findIncludingInactive("GoalPanel");
    GameObject* banner = shot.scene.findIncludingInactive("goalSprite");
    ASSERT_TRUE(panel && banner);
    for (long f = 1; f < 900 && !(panel->activeSelf() && banner->transform().localScale().x > 0.999f); ++f)
        shot.playTo(f, MatchMode::CpuVsCpu);
    ASSERT_TRUE(panel->activeSelf()) << "no goal by frame " << shot.frames
                                     << "; the match changed, pick a seed";
    ASSERT_GT(banner->transform().localScale().x, 0.999f);
    const bool blue = banner->getComponent<ui::Sprite>()->spriteName == "blueGoal";

    int status = -1;
    const Picture pic = screenshot("--mode cpu-vs-cpu --seed " + std::to_string(kSeed) + " --frames " +
                                       std::to_string(shot.frames),
                                   status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);

    const ui::Rect r = shot.rectOf("goalSprite");
    EXPECT_GT(r.width, 400);
    EXPECT_GT(shareIn(pic, r, blue ? isUiBlue : isUiRed), 0.5f) << "the scorer's colour";
    EXPECT_LT(shareIn(pic, r, blue ? isUiRed : isUiBlue), 0.05f) << "not the other side's";
    const float word = shareIn(pic, rectAround(r.center(), {r.width * 0.5f, r.height * 0.4f}), isWhiteText);
    EXPECT_GT(word, 0.15f) << "GOAL! in white across the middle";
    // The score went up on the scorer's side of the scoreboard.
    const ui::Rect box = shot.rectOf(blue ? "blueScoreBox" : "redScoreBox");
    EXPECT_GT(shareIn(pic, box, blue ? isUiBlue : isUiRed), 0.4f);
}

TEST(UiScreenshot, TheBackButtonPausesTheMatchUnderAPanelOfThreeButtons) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // A click on the back button 1.5 s in; the pause buttons have slid in by 2.5 s.
    const std::string presses = "1.5:backButton";
    constexpr long kFrames = 150;
    std::string error;
    auto script = PressScript::parse(presses, error);
    ASSERT_TRUE(script) << error;
    PressPlayer player(*script);
    ShotScene shot(2);
    shot.playTo(kFrames, MatchMode::TwoPlayers, &player);
    ASSERT_TRUE(shot.scene.findIncludingInactive("InGamePanel")->activeSelf())
        << "the click paused the match";

    int status = -1;
    const Picture pic = screenshot(
        "--mode two-players --seed 2 --frames " + std::to_string(kFrames) + " --press " + presses, status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);

    for (const char* name : {"resumeButton", "rematchButton", "menuButton"})
        expectButton(pic, shot.rectOf(name), name);
    // The three stand on the dark backdrop, under the PAUSED title.
    const ui::Rect backdrop = shot.rectOf("pauseBackdrop");
    EXPECT_GT(shareIn(pic, rectAround({backdrop.x + 20, backdrop.center().y}, {16, 200}), isBackdrop), 0.8f);
    const ui::Rect title = shot.rectOf("pauseTitle");
    EXPECT_GT(shareIn(pic, rectAround(title.center(), {200, 40}), isWhiteText), 0.15f);
    // The resume button is above the restart button, which is above the menu button, none overlapping.
    const ui::Rect resume = shot.rectOf("resumeButton"), restart = shot.rectOf("rematchButton"),
                   menu = shot.rectOf("menuButton");
    EXPECT_GE(resume.y, restart.top());
    EXPECT_GE(restart.y, menu.top());
}

TEST(UiScreenshot, TheSettingsPanelShowsItsFiveTogglesWithATickWhereASettingIsOn) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string presses = "1.0:closeDailyButton,1.2:settingsButton"; // the first launch's calendar shut
    constexpr long kFrames = 120;
    std::string error;
    auto script = PressScript::parse(presses, error);
    ASSERT_TRUE(script) << error;
    PressPlayer player(*script);
    ShotScene shot(3);
    shot.playTo(kFrames, std::nullopt, &player); // in the menu all along
    ASSERT_TRUE(shot.scene.findIncludingInactive("SettingsPanel")->activeSelf());

    int status = -1;
    const Picture pic = screenshot("--frames " + std::to_string(kFrames) + " --press " + presses, status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);
    EXPECT_EQ(pic.log.find("not registered"), std::string::npos) << "the boxes, ticks and icons are painted";

    auto isTickGreen = [](const Color& c) { return c.g > c.r + 0.3f && c.g > c.b + 0.3f; };
    int ticked = 0;
    for (const std::string row : {"music", "effects", "replays", "twoButtons", "endless"}) {
        const std::string toggle = row + "Toggle";
        EXPECT_GT(shareIn(pic, shot.rectOf(toggle.c_str()), isUiBlue), 0.4f) << toggle;
        const ui::Rect box = shot.rectOf((row + "ToggleBox").c_str());
        const auto* tick = shot.scene.findIncludingInactive((row + "ToggleSprite").c_str());
        ASSERT_NE(tick, nullptr);
        const bool on =
            tick->activeInHierarchy() && tick->getComponent<ui::Widget>()->effectiveAlpha() > 0.5f;
        ticked += on;
        const float green = shareIn(pic, box, isTickGreen);
        if (on)
            EXPECT_GT(green, 0.1f) << row << " is on: its tick shows";
        else
            EXPECT_LT(green, 0.01f) << row << " is off: its box is empty";
        // The box is light whether ticked or not, and its row's word is white beside it.
        auto isLight = [](const Color& c) { return std::min({c.r, c.g, c.b}) > 0.75f; };
        EXPECT_GT(shareIn(pic, rectAround(box.center(), box.width * 0.7f * Vec2(1)),
                          [&](const Color& c) { return isLight(c) || isTickGreen(c); }),
                  0.6f)
            << row;
        const ui::Rect label = shot.rectOf((row + "ToggleText").c_str());
        EXPECT_GT(label.x, box.right()) << row;
        EXPECT_GT(shareIn(pic, rectAround({label.x + 50, label.center().y}, {90, 24}), isWhiteText), 0.1f)
            << row;
    }
    EXPECT_GE(ticked, 1) << "a fresh game has settings on";
    EXPECT_LE(ticked, 4) << "and settings off";
    // The panel's close button, red, inside its backdrop.
    const ui::Rect close = shot.rectOf("settingsCloseButton"), backdrop = shot.rectOf("settingsBackdrop");
    EXPECT_GT(shareIn(pic, close, isUiRed), 0.4f);
    EXPECT_TRUE(backdrop.contains(close.center()));
}

namespace {

bool isButtonGreen(const Color& c) {
    return c.g > c.r + 0.2f && c.g > c.b + 0.2f;
}

/// The menu's frames with the presses, played headless, so the scene says what shows where.
void playMenu(ShotScene& shot, const std::string& presses, long frames) {
    std::string error;
    auto script = PressScript::parse(presses, error);
    ASSERT_TRUE(script) << error;
    PressPlayer player(*script);
    shot.playTo(frames, std::nullopt, &player);
}

TEST(UiScreenshot, TheCountryPanelShowsEveryCupCountrysFlagPaintedByItsCode) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // A first launch's 150 gold pays the amateur cup, which opens the country panel (once the calendar and
    // the promotion are closed).
    int status = -1;
    const Picture pic = screenshot(
        "--frames 110 --press 0.5:closeDailyButton,1.0:adsUnitCloseButton,1.3:tournamentButton,1.5:cup1",
        status);
    ASSERT_EQ(status, 0) << pic.log;
    EXPECT_EQ(pic.log.find("not registered"), std::string::npos) << "every flag drawn is painted";
    ShotScene shot(1);
    auto isYellow = [](const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.3f; };
    // Turkey red with a white crescent, Japan white round a red disc, Sweden blue crossed in yellow.
    const ui::Rect tur = shot.rectOf("TUR");
    EXPECT_GT(shareIn(pic, tur, isUiRed), 0.7f);
    EXPECT_GT(shareIn(pic, tur, isWhiteText), 0.03f);
    const ui::Rect jpn = shot.rectOf("JPN");
    EXPECT_GT(shareIn(pic, rectAround(jpn.center(), {20, 20}), isUiRed), 0.9f);
    EXPECT_GT(shareIn(pic, rectAround({jpn.x + 12, jpn.top() - 12}, {16, 16}), isWhiteText), 0.9f);
    const ui::Rect swe = shot.rectOf("SWE");
    EXPECT_GT(shareIn(pic, swe, isUiBlue), 0.5f);
    EXPECT_GT(shareIn(pic, swe, isYellow), 0.2f);
}

} // namespace

TEST(UiScreenshot, TheShopShowsALockedUniformWithItsPriceOnAGreenBuyButtonAndNoReadyButton) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The one-player shop, browsed one uniform to the right: uniform 2 of 40, locked.
    const std::string presses = "1.0:closeDailyButton,1.3:onePlayerButton,1.8:bluepivotRightArrow";
    constexpr long kFrames = 140;
    ShotScene shot(5);
    playMenu(shot, presses, kFrames);
    ASSERT_TRUE(shot.scene.findIncludingInactive("BUYCURRENTFORMbluepivot")->activeInHierarchy());
    ASSERT_FALSE(shot.scene.findIncludingInactive("oneplayerStartButton")->activeInHierarchy());

    int status = -1;
    const Picture pic = screenshot("--frames " + std::to_string(kFrames) + " --press " + presses, status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);

    const ui::Rect buy = shot.rectOf("BUYCURRENTFORMbluepivot");
    EXPECT_GT(shareIn(pic, buy, isButtonGreen), 0.45f) << "the buy button";
    const ui::Rect price = shot.rectOf("priceBUYCURRENTFORMbluepivot");
    EXPECT_GT(shareIn(pic, rectAround({price.x + 30, buy.center().y}, {60, 30}), isWhiteText), 0.1f)
        << "its price in white";
    auto isGold = [](const Color& c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.35f; };
    EXPECT_GT(shareIn(pic, shot.rectOf("bluepivotBuyCoin"), isGold), 0.3f) << "the coin beside it";
    EXPECT_GT(shareIn(pic, shot.rectOf("bluepivotLockedText"), isGold), 0.05f) << "LOCKED over it";
    const ui::Rect ready = shot.rectOf("oneplayerStartButton");
    EXPECT_LT(shareIn(pic, ready, isUiBlue), 0.2f) << "no READY while a locked uniform is on";
    for (const char* tab : {"bluepivotTab", "blueguardTab"})
        expectButton(pic, shot.rectOf(tab), tab);
    // The counter under the preview, white on the Blue background.
    const ui::Rect counter = shot.rectOf("bluepivot_Counterform");
    EXPECT_GT(shareIn(pic, rectAround(counter.center(), {80, 24}), isWhiteText), 0.1f);
    EXPECT_GT(shareIn(pic, rectAround({counter.center().x - 160, counter.center().y}, {60, 20}), isUiBlue),
              0.8f)
        << "Blue's background beside it";
}

TEST(UiScreenshot, TheMatchSettingsShowPowerUpsAndWeatherWithTheirArrowsAndAGreenStart) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // READY in the shop, then power-ups switched off.
    const std::string presses =
        "1.0:closeDailyButton,1.3:onePlayerButton,1.8:oneplayerStartButton,2.4:powerUpRightArrow";
    constexpr long kFrames = 190;
    ShotScene shot(6);
    playMenu(shot, presses, kFrames);
    ASSERT_TRUE(shot.scene.findIncludingInactive("MatchSettingsPanel")->activeInHierarchy());
    ASSERT_FALSE(shot.scene.findIncludingInactive("blueCustPanel")->activeInHierarchy());

    int status = -1;
    const Picture pic = screenshot("--frames " + std::to_string(kFrames) + " --press " + presses, status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);

    const ui::Rect start = shot.rectOf("matchSettingsStartButton");
    EXPECT_GT(shareIn(pic, start, isButtonGreen), 0.45f) << "START";
    EXPECT_GT(
        shareIn(pic, rectAround(start.center(), {start.width * 0.5f, start.height * 0.4f}), isWhiteText),
        0.08f)
        << "its word";
    for (const char* row : {"powerUp", "weather"}) {
        SCOPED_TRACE(row);
        for (const std::string arrow : {"LeftArrow", "RightArrow"})
            EXPECT_GT(shareIn(pic, shot.rectOf((row + arrow).c_str()), isWhiteText), 0.15f) << arrow;
        const ui::Rect value = shot.rectOf((std::string(row) + "Text").c_str());
        EXPECT_GT(shareIn(pic, rectAround(value.center(), {70, 26}), isWhiteText), 0.1f) << "the value";
        const ui::Rect caption = shot.rectOf((std::string(row) + "Caption").c_str());
        EXPECT_GT(shareIn(pic, rectAround(caption.center(), {120, 26}), isWhiteText), 0.1f) << "the caption";
    }
    // The panel's dark backdrop between the caption and the arrows.
    const ui::Rect backdrop = shot.rectOf("matchSettingsBackdrop");
    EXPECT_GT(shareIn(pic, rectAround({backdrop.x + 30, backdrop.center().y}, {20, 200}), isBackdrop), 0.8f);
}
