// The promotion panel on the real match scene: 0.3 s after the scene starts it shows over the menu when the
// stored skip counter is 0 and the daily reward calendar is closed, counts the counter down otherwise, and
// never shows below 0; its close button fades it out and puts it away; its store button opens the
// configured store page (web addresses only) and closes it.
#include "ads/kestro_ads.h"

#include "ads/AdSettings.h"
#include "ads/AdsFixture.h"
#include "app/MatchStart.h"
#include "platform/config/ConfigFile.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

#include <string>
#include <vector>

using namespace wb;

namespace {

class Promotion : public wb::testing::AdsFixture {
public:
    GameObject& panel() { return object("AdsUnitInGamePanel"); }
    float panelAlpha() { return panel().getComponent<ui::Widget>()->alpha(); }
    int skips() { return keys::get(scene.settings(), keys::adsShowd); }
    void click(const char* name) { ASSERT_TRUE(object(name).getComponent<ui::Button>()->click()) << name; }
};

TEST_F(Promotion, ShowsOverTheMenuAFewTenthsIntoTheSceneAndFadesIn) {
    // The fixture's start-up ran 10 frames: the check is still to come.
    EXPECT_FALSE(panel().activeSelf());
    gameSeconds(0.15);
    ASSERT_TRUE(panel().activeSelf());
    EXPECT_LT(panelAlpha(), 0.5f);
    gameSeconds(0.8);
    EXPECT_FLOAT_EQ(panelAlpha(), 1);
    EXPECT_EQ(skips(), 0);
}

TEST_F(Promotion, ACounterOfThreeSkipsThreeStartsAndShowsOnTheFourth) {
    keys::set(scene.settings(), keys::adsShowd, 3);
    for (int expected : {2, 1, 0}) {
        startMatchScene();
        gameSeconds(0.5);
        EXPECT_FALSE(panel().activeSelf());
        EXPECT_EQ(skips(), expected);
    }
    startMatchScene();
    gameSeconds(0.5);
    EXPECT_TRUE(panel().activeSelf()) << "the fourth start";
    EXPECT_EQ(skips(), 0);
}

TEST_F(Promotion, StaysHiddenWithTheDailyRewardOpenAMatchOnOrACounterBelowZero) {
    // A first launch opens the calendar at once; the counter stays 0 and shows on the next start.
    keys::set(scene.settings(), keys::firstOpenForDailyRew, 0);
    startMatchScene();
    ASSERT_TRUE(m->dailyRewardOpenFlag);
    gameSeconds(0.5);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(skips(), 0);

    // A match that is on before the check (started by a script) is not covered either.
    startMatchScene();
    startLikeTheMenu(*m, MatchMode::CpuVsCpu);
    gameSeconds(0.5);
    EXPECT_FALSE(panel().activeSelf());

    keys::set(scene.settings(), keys::adsShowd, -1);
    startMatchScene();
    gameSeconds(2);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(skips(), -1) << "left as it is";
}

TEST_F(Promotion, TheCloseButtonFadesThePanelOutAndPutsItAway) {
    gameSeconds(1.2);
    keys::set(scene.settings(), keys::adsShowd, 4);
    click("adsUnitCloseButton");
    EXPECT_EQ(skips(), 0);
    gameSeconds(0.2);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_GT(panelAlpha(), 0);
    gameSeconds(0.1);
    EXPECT_FLOAT_EQ(panelAlpha(), 0);
    gameSeconds(0.2);
    EXPECT_FALSE(panel().activeSelf()) << "0.25 s after the fade began";
    EXPECT_TRUE(opened.empty());
}

TEST_F(Promotion, TheStoreButtonOpensTheConfiguredWebPageAndClosesThePanel) {
    struct Case {
        const char* storeUrl;
        bool opens;
    } cases[] = {
        {AdSettings::kDefaultStoreUrl, true},
        {"http://example.org/keepie", true},
        {"HTTPS://example.org/?q=keeper", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--new-window http://example.org", false},
        {"https://example.org/a b", false},
        {"https://", false},
        {"", false},
    };
    AdSettings& settings = scene.addSystem<AdSettings>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeUrl);
        settings.storeUrl = c.storeUrl;
        opened.clear();
        startMatchScene();
        gameSeconds(1.2);
        log::LogCapture log;
        click("adsUnitStoreButton");
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.storeUrl} : std::vector<std::string>{});
        EXPECT_TRUE(log.contains("link aciliyor"));
        EXPECT_TRUE(log.contains(c.storeUrl));
        if (!c.opens) {
            EXPECT_TRUE(log.contains("not a web address, not opened: \"" + std::string(c.storeUrl) + "\""));
        }
        gameSeconds(0.6);
        EXPECT_FALSE(panel().activeSelf());
    }
}

TEST(PromotionSettings, TheConfigFilesAdsTableOverridesTheBuiltInValuesEntryByEntry) {
    log::LogCapture log;
    AdSettings s;
    s.applyConfig(ConfigFile::parse("[ads]\n"
                                    "game_id_ios = \"ios-7\"\n"
                                    "store_url = 'https://example.org/our-game'\n"
                                    "game_id_android = 42\n"
                                    "banner = \"top\"\n",
                                    "config.toml"));
    EXPECT_EQ(s.iosGameId, "ios-7");
    EXPECT_EQ(s.storeUrl, "https://example.org/our-game");
    EXPECT_EQ(s.androidGameId, AdSettings::kDefaultAndroidGameId) << "not a string: the built-in value stays";
    EXPECT_TRUE(log.contains("config.toml:4: [ads] game_id_android = 42 is skipped (expected a string); the "
                             "built-in value stays"));
    EXPECT_TRUE(log.contains("config.toml:5: [ads] banner is skipped: there is no such setting"));
}

} // namespace
