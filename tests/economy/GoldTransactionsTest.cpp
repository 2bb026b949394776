// Gold against every state a killed game can leave on disk: each purchase, reward and payout is stored with
// what it pays for or comes from in one commit, at the moment it is decided, so that at every commit the
// balance equals what the stored keys say was earned and bought. Also the checked arithmetic of the balance:
// it saturates at the int limit, and a stored balance that is no gold amount is told, never overwritten.
#include "economy/CommitRecordingStore.h"
#include "economy/Customization.h"
#include "economy/GoldBalance.h"
#include "economy/GoldFixture.h"
#include "menus/SaveNotice.h"
#include "platform/ui/Button.h"

#include <limits>
#include <string>

using namespace wb;

namespace {

struct RecordedStore {
    wb::testing::CommitRecordingStore recorded;
};

// The store comes first so that it outlives the scene.
class GoldLedger : public RecordedStore, public wb::testing::GoldFixture {
protected:
    void SetUp() override {
        scene.setSettings(&recorded);
        GoldFixture::SetUp();
    }

    /// The balance less what the keys say was earned, plus what they say was bought: constant while no
    /// gold is lost or made.
    long ledger(const SettingsStore& s) const {
        long earned = keys::get(s, keys::rewardedVideosPaid) * 120L +
                      keys::get(s, keys::onePlayerWinsPaid) * 50L + keys::get(s, keys::cupGoldClaimed);
        for (int day = 1; day <= keys::get(s, keys::lastReward); ++day)
            earned += calendar->rewards[static_cast<std::size_t>(day - 1)];
        long bought = keys::get(s, keys::cupFeesPaid);
        const Customization& shop = *m->customization;
        for (int n = 1; n < keys::uniformCount; ++n)
            if (s.getInt(keys::formalarLockStatus(keys::Side::Blue, keys::Role::Pivot, n)) == 0)
                bought += shop.formaFiyatListesiGoldint[static_cast<std::size_t>(n)];
        return keys::get(s, keys::currentGold) - earned + bought;
    }
    /// Every uniform is locked or open for all four roles alike, and every worn uniform is an open one.
    static bool locksAgree(const SettingsStore& s) {
        using keys::Role;
        using keys::Side;
        for (int n = 0; n < keys::uniformCount; ++n) {
            const int blue = s.getInt(keys::formalarLockStatus(Side::Blue, Role::Pivot, n));
            for (auto [side, role] : {std::pair{Side::Blue, Role::Guard}, std::pair{Side::Red, Role::Pivot},
                                      std::pair{Side::Red, Role::Guard}})
                if (s.getInt(keys::formalarLockStatus(side, role, n)) != blue) return false;
        }
        for (keys::IntKey worn :
             {keys::siraBluePivot, keys::siraBlueGuard, keys::siraRedPivot, keys::siraRedGuard})
            if (s.getInt(keys::formalarLockStatus(keys::Side::Blue, keys::Role::Pivot, keys::get(s, worn))) !=
                0)
                return false;
        return true;
    }
};

TEST_F(GoldLedger, EveryCommitOfPurchasesRewardsAndPayoutsKeepsTheBalanceEqualToWhatTheKeysSay) {
    setBalance(2000);
    const long base = ledger(recorded);
    int bad = 0;
    recorded.onCommit = [&](const SettingsStore& s) {
        if (ledger(s) != base || !locksAgree(s)) ++bad;
    };
    const int before = recorded.commits;

    keys::set(scene.settings(), keys::siraBluePivot2, 1);
    m->customization->BuyFormbluepivot(); // uniform 1, 100
    gold->scclaimgold();                  // a video, 120
    gold->payOnePlayerWin();              // 50
    ASSERT_TRUE(gold->claimTournamentGold("[ffcc00]300[-]"));
    calendar->timer = calendar->timer.plusSeconds(DailyRewards::kDaySeconds);
    calendar->CheckRewards();
    calendar->ClaimPrize(2); // 50
    gameSeconds(5);          // every presentation has run out

    EXPECT_GT(recorded.commits, before);
    EXPECT_EQ(bad, 0) << "a commit that a kill could leave on disk disagrees with the stored keys";
    EXPECT_EQ(balance(), 2000 - 100 + 120 + 50 + 300 + 50);
    EXPECT_EQ(keys::get(scene.settings(), keys::siraBluePivot), 1) << "the bought uniform is worn";
    EXPECT_TRUE(labelsShow(balance())) << "the labels end on the stored balance";
}

TEST_F(GoldLedger, AClaimWhileTheMenuIsInactiveStoresTheDayWithItsGoldAndTheLabelsShowIt) {
    setBalance(100);
    gold->refreshGoldLabels();
    m->MainMenuButtonsPanel_->setActive(false);
    calendar->timer = calendar->timer.plusSeconds(DailyRewards::kDaySeconds);
    calendar->CheckRewards();
    calendar->ClaimPrize(2);
    EXPECT_EQ(keys::get(scene.settings(), keys::lastReward), 2);
    EXPECT_EQ(balance(), 150) << "the day's gold with the day, without the menu's presentation";
    EXPECT_TRUE(labelsShow(150));
    gameSeconds(3);
    EXPECT_EQ(balance(), 150);
}

TEST_F(GoldLedger, ABalanceNearTheIntLimitSaturatesInsteadOfWrappingNegative) {
    const int top = std::numeric_limits<int>::max();
    setBalance(top - 100);
    gold->scclaimgold();
    EXPECT_EQ(balance(), top);
    gold->payOnePlayerWin();
    EXPECT_EQ(balance(), top);
    EXPECT_EQ(GoldBalance::saturatedSum(std::numeric_limits<int>::min(), -1),
              std::numeric_limits<int>::min());
    gameSeconds(3);
    EXPECT_TRUE(labelsShow(top));
}

TEST_F(GoldLedger, AStoredBalanceThatIsNoGoldAmountIsToldOnScreenAndNeitherShownAsZeroNorOverwritten) {
    scene.settings().setString(keys::currentGold.name, "lots");
    gold->refreshGoldLabels();
    EXPECT_EQ(labels().front(), "?") << "not 0";
    GameObject& notice = object(SaveNotice::kObjectName);
    EXPECT_TRUE(notice.activeSelf()) << "the player is told on screen";
    EXPECT_NE(object("saveNoticeLine1").getComponent<ui::Label>()->text().find("gold"), std::string::npos);

    gold->scclaimgold();
    gold->payOnePlayerWin();
    EXPECT_FALSE(gold->claimTournamentGold("300"));
    EXPECT_FALSE(gold->spendGold(10));
    keys::set(scene.settings(), keys::siraBluePivot2, 1);
    m->customization->BuyFormbluepivot();
    calendar->timer = calendar->timer.plusSeconds(DailyRewards::kDaySeconds);
    calendar->CheckRewards();
    calendar->ClaimPrize(2);
    gameSeconds(3);
    EXPECT_EQ(scene.settings().getString(keys::currentGold.name), "lots") << "left as it is";
    EXPECT_EQ(keys::get(scene.settings(), keys::rewardedVideosPaid), 0);
    EXPECT_EQ(keys::get(scene.settings(), keys::lastReward), 1) << "the day stays to be claimed";
    EXPECT_EQ(scene.settings().getInt(keys::formalarLockStatus(keys::Side::Red, keys::Role::Guard, 1)), 1);

    object("saveNoticeOkButton").getComponent<ui::Button>()->click();
    EXPECT_FALSE(notice.activeSelf());
}

} // namespace
