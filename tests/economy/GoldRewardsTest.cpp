// The gold side of the match controller's object on the real scene: every award adds its amount once, at
// its moment, and the labels catch up when the coins land; a watched video pays 120 in ten steps and shuts
// the gold panels; a cup reward claimed twice within 3 s pays once; the gold panels open and close with
// their flags, their video loads and the 3D figures they cover; and however awards, videos, spending and
// uniform purchases interleave, no gold is lost or made.
#include "economy/GoldRewards.h"

#include "economy/Customization.h"
#include "economy/GoldFixture.h"
#include "match/MatchKeys.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace wb;

namespace {

// Starts from the base's returning player, who took a reward an hour before, so no daily reward
// falls due in these tests and the calendar does not open by itself.
class Gold : public wb::testing::GoldFixture {};

TEST_F(Gold, AOnePlayerWinStoresFiftyWithItsCountAtOnceAndTheLabelsShowItWhenTheCoinsLandAtOnePointFour) {
    setBalance(150);
    // setBalance writes the store alone. Without this refresh the labels would not show the 150
    // that the check at 1.37 s relies on.
    gold->refreshGoldLabels();
    gold->payOnePlayerWin();
    EXPECT_EQ(balance(), 200) << "stored when the match is decided, not behind the win panel or a video";
    EXPECT_EQ(keys::get(scene.settings(), keys::onePlayerWinsPaid), 1);
    gameSeconds(1.37);
    EXPECT_TRUE(labelsShow(150)) << "the coins are still flying at 1.37 s";
    gameSeconds(0.05);
    EXPECT_TRUE(labelsShow(200)) << "all landed by 1.42 s";
    gameSeconds(3);
    EXPECT_EQ(balance(), 200) << "added once";
}

TEST_F(Gold, EveryAwardShowsTheStoredBalanceWhenItsCoinsHaveLandedAndAddsNothingItself) {
    struct Case {
        const char* name;
        // A pointer to the member that builds the presentation. It is run through startSequence
        // under the name above, as the game object's own awards are.
        Sequence (GoldRewards::*award)(int);
        double labelsAt; // s: the labels show the stored balance
        // The coins this award moves, gathered from the differently shaped fields of `gold` so
        // that one loop can check them all.
        std::vector<GameObject*> coins;
    } cases[] = {
        {GoldRewards::kGainGoldAnim,
         &GoldRewards::gainGoldAnim,
         1.4,
         {gold->endGameWinSprite.begin(), gold->endGameWinSprite.end()}},
        {GoldRewards::kGainGoldAnimMultiEnds,
         &GoldRewards::gainGoldAnimMultiEnds,
         1.4,
         {gold->endGameMultiWinSprite.begin(), gold->endGameMultiWinSprite.end()}},
        {GoldRewards::kGainGoldAnimDailyRew,
         &GoldRewards::gainGoldAnimDailyRew,
         0.75,
         {gold->dailygoldSpriteWin.begin(), gold->dailygoldSpriteWin.end()}},
        {GoldRewards::kGainGoldAnimAfterTournamentMatch,
         &GoldRewards::gainGoldAnimAfterTournamentMatch,
         0.75,
         {gold->rewAfterAfter.begin(), gold->rewAfterAfter.end()}},
        {GoldRewards::kGainGoldAnimTournament,
         &GoldRewards::gainGoldAnimTournament,
         0.25,
         {gold->tournamentgoldSpriteWin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(1000);
        gold->refreshGoldLabels();
        // The gold is stored here, before the presentation exists. The 600 handed to the sequence
        // below must therefore not reach the balance a second time.
        ASSERT_TRUE(gold->credit(600));
        EXPECT_EQ(balance(), 1600);
        gold->startSequence(c.name, (gold->*c.award)(600));
        // The labels are checked 0.02 s either side of the stated moment: for 1.4 s that means at
        // 1.38 s, still 1000, and at 1.42 s, already 1600.
        gameSeconds(c.labelsAt - 0.02);
        EXPECT_TRUE(labelsShow(1000));
        gameSeconds(0.04);
        EXPECT_TRUE(labelsShow(1600));
        // Lets this presentation run out, so that its coins are at rest for the checks below and
        // nothing of it reaches into the next row.
        gameSeconds(4);
        EXPECT_EQ(balance(), 1600) << "the presentation adds nothing";
        for (GameObject* coin : c.coins) {
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->transform().localPosition(), GoldRewards::kCoinsLand) << coin->name;
            EXPECT_EQ(coin->transform().localScale(), Vec3(0)) << "shrunk away at the counter";
        }
    }
}

TEST_F(Gold, ADailyAwardClosesTheCalendarAfterItsCoinsHaveLanded) {
    // The flag is set by hand because opening the panel is called directly here, without a check
    // of the calendar. It is also what shows when the award closes it.
    m->dailyRewardOpenFlag = true;
    gold->dailyRewPanelOpen();
    gameSeconds(0.5);
    gold->startSequence(GoldRewards::kGainGoldAnimDailyRew, gold->gainGoldAnimDailyRew(25));
    // The labels change at 0.75 s and the closing follows 1.25 s later, at 2.0 s. The flag is read
    // at 1.95 s and again at 2.05 s.
    gameSeconds(1.95);
    EXPECT_TRUE(m->dailyRewardOpenFlag);
    gameSeconds(0.1);
    EXPECT_FALSE(m->dailyRewardOpenFlag) << "1.25 s after the labels";
    // The flag falls at once, but the panel and its canvas stay active until the closing has run
    // out.
    gameSeconds(0.5);
    EXPECT_FALSE(object("dailyRewPanel").activeSelf());
    EXPECT_FALSE(object("dailyRewPanelCanvas").activeSelf());
}

TEST_F(Gold, AWatchedVideoStores120AtOnceCountsTheLabelsUpInTenStepsOf12AndClosesEveryGoldPanel) {
    setBalance(40);
    gold->refreshGoldLabels();
    gold->insuffGoldOpen();
    gold->insuffGold_formOpen();
    gold->inGoldPanelOpen();
    // The fourth panel loads no video, so four openings give the count of 3 below.
    gold->areYouSureWatchVideoOpen();
    EXPECT_EQ(video->loads, 3) << "each too-little panel loads a video for its button";
    // The counting client just notes the request and never reports back, which is why the balance
    // must still be 40 a second later.
    gold->video_reklam_izle();
    EXPECT_EQ(video->shows, 1);
    gameSeconds(1);
    EXPECT_EQ(balance(), 40) << "nothing until the client reports the video watched to the end";

    // The test takes the client's part here and reports the video as watched to the end.
    gold->scclaimgold();
    EXPECT_EQ(balance(), 160) << "stored when the video ends";
    EXPECT_EQ(keys::get(scene.settings(), keys::rewardedVideosPaid), 1) << "with what it was paid for";
    EXPECT_FALSE(m->insufficientGoldOpenFlag || m->insufficientGoldFormOpenFlag || m->inClickGoldOpenFlag ||
                 m->areYouSureWatchAds);
    std::vector<int> shown;
    // 180 frames, about 3 s, outlast the count. The labels are read on each frame and a value is
    // kept only when it differs from the last, so the list holds every step in order: a skipped,
    // repeated or backward step would change it.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        driver.frames(1);
        // Read on every frame, to show that the counting labels never write to the store.
        EXPECT_EQ(balance(), 160);
        const int label = std::stoi(labels().front());
        if (shown.empty() || shown.back() != label) shown.push_back(label);
    }
    EXPECT_EQ(shown, (std::vector<int>{40, 52, 64, 76, 88, 100, 112, 124, 136, 148, 160}))
        << "the labels count up to it in ten steps";
    EXPECT_TRUE(labelsShow(160));
    for (GameObject* panel : {gold->insuffPanel, gold->insuffGoldinFormPanel, gold->clickGoldPanel,
                              gold->areYouSureWatchAdsPanel})
        EXPECT_FALSE(panel->activeSelf()) << panel->name;
}

TEST_F(Gold, ACupRewardClaimedTwiceWithinThreeSecondsPaysOnce) {
    setBalance(0);
    // A claim that pays shuts the lock, canClaimGold, for 3 s. The amount is read from the label's
    // text with its colour tags left out.
    EXPECT_TRUE(gold->claimTournamentGold("[ffcc00]250[-]"));
    EXPECT_FALSE(gold->claimTournamentGold("[ffcc00]250[-]")) << "the same tap again";
    // 2.9 s after the claim the lock still holds, and at 3.1 s, after the next wait, it is open:
    // 250 + 150 gives the 400 at the end.
    gameSeconds(2.9);
    EXPECT_FALSE(gold->claimAfterTournamentMatchGold("150")) << "the lock covers both claim places";
    EXPECT_EQ(balance(), 250);
    gameSeconds(0.2);
    EXPECT_TRUE(m->canClaimGold);
    EXPECT_TRUE(gold->claimAfterTournamentMatchGold("150"));
    gameSeconds(1);
    EXPECT_EQ(balance(), 400);
}

TEST_F(Gold, ARewardLabelPaysOnlyTheWholeNumberItShows) {
    // Colour tags and surrounding spaces are dropped, and what is left must be a whole number that
    // is not negative. Text after the digits is refused, not cut off, and 99999999999 is refused
    // because it does not fit an int.
    const struct {
        const char* text;
        std::optional<int> gold;
    } cases[] = {{"250", 250},
                 {"[ffcc00]1500[-]", 1500},
                 {" 60 ", 60},
                 {"", std::nullopt},
                 {"WON", std::nullopt},
                 {"-20", std::nullopt},
                 {"25 gold", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(GoldRewards::goldOnLabel(c.text), c.gold) << c.text;
    setBalance(10);
    // The label is read before the lock is taken, so a refused text does not block the next proper
    // claim for 3 s.
    EXPECT_FALSE(gold->claimTournamentGold("WON"));
    EXPECT_TRUE(m->canClaimGold) << "a label without an amount leaves the lock open";
    // Some time passes first, so that gold paid late would be noticed too.
    gameSeconds(1);
    EXPECT_EQ(balance(), 10);
}

TEST_F(Gold, TheGoldPanelsOpenAndCloseWithTheirFlagsAndSendTheFiguresTheyCoverAway) {
    GameObject& preview = scene.create("dummybluepivot");
    preview.transform().setPosition({0, 1, 2});
    GameObject& onlineFigure = scene.create("mpEndFigure");
    onlineFigure.transform().setPosition({3, 0, 0});
    // One figure goes into each of the two places from which the panels collect them. Their
    // positions differ, so a mix-up on the way back would show.
    gold->previewDummies[0] = &preview;
    gold->dummiesForMPEnd = {&onlineFigure};

    struct Case {
        void (GoldRewards::*open)();
        void (GoldRewards::*close)();
        GameObject* panel;
        // A pointer to the controller's flag, so that one loop can read the flag belonging to each
        // row.
        bool MainScript::*flag;
        // Video loads expected from one opening. The counter is set back to 0 for each row.
        int loads;
        // Whether the panel covers the 3D figures. Where it does not, they must stay where they
        // are while it is open.
        bool movesFigures;
    } cases[] = {
        {&GoldRewards::insuffGoldOpen, &GoldRewards::insuffGoldClose, gold->insuffPanel,
         &MainScript::insufficientGoldOpenFlag, 1, false},
        {&GoldRewards::insuffGold_formOpen, &GoldRewards::insuffGold_formClose, gold->insuffGoldinFormPanel,
         &MainScript::insufficientGoldFormOpenFlag, 1, true},
        {&GoldRewards::inGoldPanelOpen, &GoldRewards::inGoldPanelClose, gold->clickGoldPanel,
         &MainScript::inClickGoldOpenFlag, 1, true},
        {&GoldRewards::areYouSureWatchVideoOpen, &GoldRewards::areYouSureWatchVideoClose,
         gold->areYouSureWatchAdsPanel, &MainScript::areYouSureWatchAds, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->name);
        video->loads = 0;
        (gold->*c.open)();
        EXPECT_TRUE(m->*c.flag);
        EXPECT_EQ(video->loads, c.loads);
        // Enough for the panel to fade in fully; the flag and the video load are checked before
        // it, as they come at once.
        gameSeconds(0.35);
        EXPECT_TRUE(c.panel->activeSelf());
        EXPECT_FLOAT_EQ(alphaOf(c.panel), 1);
        EXPECT_EQ(preview.transform().position(), c.movesFigures ? GoldRewards::kFiguresAway : Vec3(0, 1, 2));
        EXPECT_EQ(onlineFigure.transform().position(),
                  c.movesFigures ? GoldRewards::kFiguresAway : Vec3(3, 0, 0));
        (gold->*c.close)();
        // The flag and the figures are back at once on closing. The panel itself stays active
        // until it has faded, hence the wait before its checks.
        EXPECT_FALSE(m->*c.flag);
        EXPECT_EQ(preview.transform().position(), Vec3(0, 1, 2));
        EXPECT_EQ(onlineFigure.transform().position(), Vec3(3, 0, 0));
        gameSeconds(0.35);
        EXPECT_FALSE(c.panel->activeSelf());
        EXPECT_FLOAT_EQ(alphaOf(c.panel), 0);
    }

    // A close without its open (as a video's payout closes every panel) leaves a figure that has moved since.
    preview.transform().setPosition({7, 0, 0});
    // The positions kept by an earlier opening must not be used again: a stale one would put the
    // figure back at (0, 1, 2).
    gold->inGoldPanelClose();
    EXPECT_EQ(preview.transform().position(), Vec3(7, 0, 0));

    // The question of a video stays shut while the daily calendar is open.
    m->dailyRewardOpenFlag = true;
    gold->areYouSureWatchVideoOpen();
    EXPECT_FALSE(m->areYouSureWatchAds);
    EXPECT_FALSE(gold->areYouSureWatchAdsPanel->activeSelf());
}

TEST_F(Gold, TheBackKeyClosesTheGoldPanelsTopmostFirstButNotTheVideoQuestion) {
    // Opened in the reverse of the order in which the back key is to close them. The video
    // question comes last, so it would be the first to go if the key simply took the latest.
    gold->insuffGoldOpen();
    gold->insuffGold_formOpen();
    gold->inGoldPanelOpen();
    gold->areYouSureWatchVideoOpen();
    auto back = [&] {
        // The press takes effect in the next frame, so every press needs its own frame before the
        // flags are read.
        MatchKeys::of(scene)->press(MatchKeys::Key::Back);
        driver.frames(1);
    };
    back();
    EXPECT_FALSE(m->inClickGoldOpenFlag);
    EXPECT_TRUE(m->insufficientGoldFormOpenFlag && m->insufficientGoldOpenFlag);
    back();
    EXPECT_FALSE(m->insufficientGoldFormOpenFlag);
    EXPECT_TRUE(m->insufficientGoldOpenFlag);
    back();
    EXPECT_FALSE(m->insufficientGoldOpenFlag);
    EXPECT_TRUE(m->areYouSureWatchAds) << "the question is answered by its own buttons";
    gameSeconds(0.4);
    EXPECT_FALSE(gold->clickGoldPanel->activeSelf() || gold->insuffGoldinFormPanel->activeSelf() ||
                 gold->insuffPanel->activeSelf());
    EXPECT_TRUE(gold->areYouSureWatchAdsPanel->activeSelf());
}

TEST_F(Gold, ASpendTakesThePriceOnlyWhenTheBalanceCoversIt) {
    setBalance(100);
    // One more than the balance is refused, while the exact balance is accepted below and leaves
    // 0.
    EXPECT_FALSE(gold->spendGold(101));
    EXPECT_FALSE(gold->spendGold(-50)) << "a negative price would make gold";
    EXPECT_EQ(balance(), 100);
    EXPECT_TRUE(gold->spendGold(100));
    EXPECT_EQ(balance(), 0);
    // No frame has run since, so the purchase itself must refresh the labels.
    EXPECT_TRUE(labelsShow(0));
}

// Keeps its own account, `expected`, beside the game: each event changes it by what the rules
// allow, and the stored balance must agree once everything has run out.
TEST_F(Gold, NoInterleavingOfAwardsVideosAndPurchasesLosesOrMakesGold) {
    using Award = Sequence (GoldRewards::*)(int);
    const std::pair<const char*, Award> awards[] = {
        {GoldRewards::kGainGoldAnim, &GoldRewards::gainGoldAnim},
        {GoldRewards::kGainGoldAnimMultiEnds, &GoldRewards::gainGoldAnimMultiEnds},
        {GoldRewards::kGainGoldAnimTournament, &GoldRewards::gainGoldAnimTournament},
        {GoldRewards::kGainGoldAnimDailyRew, &GoldRewards::gainGoldAnimDailyRew},
        {GoldRewards::kGainGoldAnimAfterTournamentMatch, &GoldRewards::gainGoldAnimAfterTournamentMatch},
    };
    // Fixed seeds let a failing run be repeated from its trace. The scene is shared by all of
    // them, so uniforms bought under one seed are already open under the next, and only the
    // balance starts anew.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 pick(seed);
        const int start = std::uniform_int_distribution<int>(0, 500)(pick);
        setBalance(start);
        long expected = start;
        for (int event = 0; event < 40; ++event) {
            switch (std::uniform_int_distribution<int>(0, 3)(pick)) {
            case 0: {
                // The upper bound 4 is the last index of the five awards and must follow if the
                // list changes.
                const auto& [name, award] = awards[std::uniform_int_distribution<std::size_t>(0, 4)(pick)];
                const int amount = std::uniform_int_distribution<int>(1, 2000)(pick);
                ASSERT_TRUE(gold->credit(amount));
                // The amount counts from the credit above. Whatever happens to the presentation,
                // even when the same award starts again over it, must not change the sum.
                gold->startSequence(name, (gold->*award)(amount));
                expected += amount;
                break;
            }
            case 1:
                gold->scclaimgold();
                // Ten steps of 12, so 120, added in full at once because the store gets it when
                // the video ends and not step by step.
                expected += GoldRewards::kVideoStep * GoldRewards::kVideoSteps;
                break;
            case 2: {
                // A uniform from the shop: paid once, only while locked and covered by the balance.
                Customization& shop = *m->customization;
                // Uniform 0 is left out; the draw covers 1 to 39.
                const int n = std::uniform_int_distribution<int>(1, 39)(pick);
                const auto i = static_cast<std::size_t>(n);
                // This key tells the shop which uniform the purchase is for.
                keys::set(scene.settings(), keys::siraBluePivot2, n);
                // The lock, price and balance are read before buying, since the purchase changes
                // them and they decide whether it may go through.
                const bool locked = shop.formalarLockStatusBluePivot[i];
                const int price = shop.formaFiyatListesiGoldint[i];
                const int before = balance();
                shop.BuyFormbluepivot();
                const bool bought = locked && before >= price;
                if (bought) expected -= price;
                // Bought through the blue pivot but checked on the red guard, because one purchase
                // opens the uniform for the other roles as well. A uniform that was open before
                // stays open and costs nothing.
                EXPECT_EQ(shop.formalarLockStatusRedGuard[i], locked && !bought);
                break;
            }
            default: {
                const int price = std::uniform_int_distribution<int>(1, 1500)(pick);
                const int before = balance();
                const bool bought = gold->spendGold(price);
                EXPECT_EQ(bought, before >= price);
                if (bought) expected -= price;
                break;
            }
            }
            // At most 20 frames, a third of a second, is shorter than most presentations, so new
            // events start while earlier ones still run. With 0 frames two events fall in the same
            // frame.
            driver.frames(std::uniform_int_distribution<int>(0, 20)(pick));
            EXPECT_GE(balance(), 0) << "a purchase is never allowed to overdraw";
        }
        gameSeconds(5); // every award and payout has run out
        EXPECT_EQ(balance(), expected);
        EXPECT_TRUE(labelsShow(static_cast<int>(expected))) << "the last refresh shows what the store holds";
    }
}

} // namespace
