/*
 * Draws the calendar held by DailyRewards and passes the player's clicks back to it. Starting
 * checks the calendar, subscribes to its two events and builds the tiles; after that each action
 * changes the calendar first and calls UpdateUI last, which rebuilds the tiles from
 * availableReward and lastReward. While no day can be claimed, update runs the countdown and
 * repeats the check when it reaches zero.
 */
#include "economy/DailyRewardsInterface.h"

#include "economy/DailyRewardUI.h"
#include "economy/DailyRewards.h"
#include "match/MainScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace wb {

void DailyRewardsInterface::start() {
    rewards_ = &DailyRewards::instance(scene());
    rewards_->CheckRewards();
    claimId_ = rewards_->onClaimPrize.subscribe([this](int day) { OnClaimPrize(day); });
    alreadyId_ = rewards_->onPrizeAlreadyClaimed.subscribe([this](int day) { OnPrizeAlreadyClaimed(day); });
    UpdateUI();
}

void DailyRewardsInterface::onDestroy() {
    // The calendar outlives this canvas on a scene reload and its listeners hold this pointer, so
    // they must be removed here. The pointer is null when start has not run.
    if (!rewards_) return;
    rewards_->onClaimPrize.unsubscribe(claimId_);
    rewards_->onPrizeAlreadyClaimed.unsubscribe(alreadyId_);
    rewards_ = nullptr;
}

void DailyRewardsInterface::update() {
    // UpdateUI hides the countdown label once a day can be claimed, which also ends this polling.
    if (!rewards_ || !txtTimeDue || !txtTimeDue->gameObject().activeInHierarchy()) return;
    // A day that comes due during a match waits for the menu: the calendar never opens over play.
    if (matchInPlay()) return;
    // A full day less the time since the claim: claimed 20 hours ago, 86400 - 72000 leaves 14400
    // s, shown as 04:00:00.
    const double left = DailyRewards::kDaySeconds + rewards_->lastRewardTime.secondsSince(rewards_->timer);
    if (left > 0) {
        txtTimeDue->setText(timeDueText(left));
        return;
    }
    rewards_->CheckRewards();
    UpdateUI();
}

bool DailyRewardsInterface::matchInPlay() const {
    GameObject* o = scene().findIncludingInactive(MainScript::kObjectName);
    auto* m = o ? o->getComponent<MainScript>() : nullptr;
    // Without a main script no match counts as in play, so the countdown goes on.
    return m && (m->_1player || m->_2players || m->_cpuvscpumode || m->_penaltymode);
}

std::string DailyRewardsInterface::timeDueText(double secondsLeft) {
    const long long s = static_cast<long long>(std::floor(secondsLeft));
    char clock[32];
    // Hours are not wrapped at 24. For 3725.8 s the floor is 3725, which gives 01:02:05.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return std::string("REtURN IN [ffff00]") + clock + "[-] tO CLAIM YOUR REWARD.";
}

void DailyRewardsInterface::UpdateUI() {
    if (!rewards_) return;
    if (dailyRewardsGroup) {
        // The children are gathered first, so that destroying them cannot disturb the list being
        // walked. All of them go, so the template must not be kept under this group.
        std::vector<GameObject*> old;
        for (Transform* c : dailyRewardsGroup->transform().children())
            old.push_back(&c->gameObject());
        for (GameObject* o : old)
            scene().destroy(*o);
    }
    bool anyAvailable = false;
    if (dailyRewardsGroup && dailyRewardTemplate) {
        for (std::size_t i = 0; i < rewards_->rewards.size(); ++i) {
            GameObject& tile = scene().instantiate(*dailyRewardTemplate, dailyRewardsGroup);
            tile.transform().setLocalScale({1, 1, 0});
            // Centres the row on the group: seven tiles 160 apart have middle 3 and run from x =
            // -480 to 480.
            const float middle = (static_cast<float>(rewards_->rewards.size()) - 1) / 2;
            tile.transform().setLocalPosition({(static_cast<float>(i) - middle) * tileSpacing, 0, 0});
            auto* ui = tile.getComponent<DailyRewardUI>();
            if (!ui) continue;
            ui->day = static_cast<int>(i) + 1;
            ui->reward = rewards_->rewards[i];
            ui->isAvailable = ui->day == rewards_->availableReward;
            // With lastReward 3, indexes 0 to 2 are marked, which are days 1 to 3.
            ui->isClaimed = static_cast<int>(i) < rewards_->lastReward;
            ui->Refresh();
            anyAvailable = anyAvailable || ui->isAvailable;
            tile.setActive(true);
        }
    } else {
        // Without tiles the button follows the calendar directly; availableReward 0 means nothing
        // to claim.
        anyAvailable = rewards_->availableReward >= 1 &&
                       rewards_->availableReward <= static_cast<int>(rewards_->rewards.size());
    }
    if (btnClaim) btnClaim->setActive(anyAvailable);
    // The countdown shows while nothing can be claimed; it runs the check itself when the day comes.
    if (txtTimeDue) txtTimeDue->gameObject().setActive(!anyAvailable);
}

void DailyRewardsInterface::OnClaimClick() {
    if (!rewards_) return;
    // OnClaimPrize runs inside this call, so the message is up before the tiles are rebuilt.
    rewards_->ClaimPrize(rewards_->availableReward);
    UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    if (!rewards_ || day < 1 || day > static_cast<int>(rewards_->rewards.size())) return;
    if (panelReward) panelReward->setActive(true);
    if (txtReward)
        txtReward->setText("You got " + std::to_string(rewards_->rewards[static_cast<std::size_t>(day - 1)]) +
                           " coins!");
}

void DailyRewardsInterface::OnPrizeAlreadyClaimed(int /*day*/) {}

void DailyRewardsInterface::OnCloseRewardsClick() {
    if (panelReward) panelReward->setActive(false);
}

void DailyRewardsInterface::OnResetClick() {
    if (!rewards_) return;
    rewards_->Reset();
    // CheckRewards leaves this member alone when no claim is stored, so it is cleared here.
    rewards_->lastRewardTime = LocalDateTime();
    rewards_->CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDayClick() {
    if (!rewards_) return;
    // Only the clock in memory moves. Two hours after a claim, one press makes 26 hours and the
    // next day is due; a second makes 50 and the streak restarts at day 1.
    rewards_->timer = rewards_->timer.plusSeconds(DailyRewards::kDaySeconds);
    rewards_->CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
    if (!rewards_) return;
    rewards_->timer = rewards_->timer.plusSeconds(3600);
    rewards_->CheckRewards();
    UpdateUI();
}

const ui::OperationTable<DailyRewardsInterface>& DailyRewardsInterface::operations() {
    // The three test actions are not among the named operations.
    static const ui::Operation<DailyRewardsInterface> kOperations[] = {
        {"OnClaimClick", [](DailyRewardsInterface& c) { c.OnClaimClick(); }},
        {"OnCloseRewardsClick", [](DailyRewardsInterface& c) { c.OnCloseRewardsClick(); }},
    };
    static const ui::OperationTable<DailyRewardsInterface> kTable{
        kObjectName, &ui::componentOn<DailyRewardsInterface>, kOperations};
    return kTable;
}

} // namespace wb
