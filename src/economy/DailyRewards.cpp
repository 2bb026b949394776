#include "economy/DailyRewards.h"

#include "economy/GoldBalance.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wb {

namespace {
constexpr const char* kClaimClaim = "claimclaim";
}

DailyRewards& DailyRewards::instance(Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->name == kObjectName)
            if (auto* d = o->getComponent<DailyRewards>()) return *d;
    GameObject& o = scene.create(kObjectName);
    scene.keepOnReload(o);
    return o.addComponent<DailyRewards>();
}

void DailyRewards::awake() {
    // One calendar only: a copy that finds another live one goes.
    for (const auto& o : scene().objects()) {
        if (o.get() == &gameObject()) continue;
        if (auto* other = o->getComponent<DailyRewards>(); other && other != this) {
            scene().destroy(gameObject());
            return;
        }
    }
}

void DailyRewards::update() {
    // Whole seconds only: the fraction over a second is dropped, so the clock runs a little slow.
    t += time().unscaledDeltaTime();
    if (t >= 1) {
        timer = timer.plusSeconds(1);
        t = 0;
    }
}

void DailyRewards::Initialize() {
    timer = localClock();
    isInitialized = true;
}

bool DailyRewards::readLastRewardTime() {
    const std::string stored = keys::get(settings(), keys::lastRewardTime);
    if (stored.empty()) return false;
    if (auto parsed = LocalDateTime::parseRoundTrip(stored)) {
        lastRewardTime = *parsed;
        return true;
    }
    log::warning("the stored daily reward time \"" + stored + "\" cannot be read; counted as never claimed");
    return false;
}

void DailyRewards::CheckRewards() {
    if (!isInitialized) Initialize();
    lastReward = std::max(0, keys::get(settings(), keys::lastReward));
    if (!readLastRewardTime()) {
        availableReward = 1;
        openPanel();
        return;
    }
    const double hours = timer.secondsSince(lastRewardTime) / 3600.0;
    // A clock set back counts as elapsed days too.
    const int days = static_cast<int>(std::fabs(hours) / 24);
    if (days == 0) {
        availableReward = 0;
        return;
    }
    if (days == 1) {
        // Past the end too: a cycle made shorter by an update must not leave a day that can never be paid.
        if (lastReward >= static_cast<int>(rewards.size())) {
            availableReward = 1;
            lastReward = 0;
            return;
        }
        availableReward = lastReward + 1;
        openPanel();
        log::debug("Player can claim prize " + std::to_string(availableReward));
        return;
    }
    availableReward = 1;
    lastReward = 0;
    openPanel();
    log::debug("Prize reset ");
}

void DailyRewards::ClaimPrize(int day) {
    if (day == availableReward && day >= 1 && day <= static_cast<int>(rewards.size())) {
        const int amount = rewards[static_cast<std::size_t>(day - 1)];
        // The day and its gold are stored together, at the claim: the menu's presentation afterwards only
        // shows them, and a game closed during it has both.
        SettingsStore& store = settings();
        const std::string claimedAt = timer.toRoundTrip();
        auto claim = [&] {
            keys::set(store, keys::lastReward, day);
            keys::set(store, keys::lastRewardTime, claimedAt);
        };
        MainScript* m = mainScript();
        GoldRewards* gold = m ? m->goldRewards : nullptr;
        if (!(gold ? gold->credit(amount, claim) : GoldBalance(store).credit(amount, claim))) {
            CheckRewards();
            return;
        }
        onClaimPrize.fire(day);
        GameObject* o = scene().findIncludingInactive(MainMenuScript::kObjectName);
        auto* menu = o ? o->getComponent<MainMenuScript>() : nullptr;
        if (menu && o->activeInHierarchy())
            menu->startSequence(kClaimClaim, menu->claimclaim(amount));
        else if (gold)
            gold->refreshGoldLabels(); // no presentation to show it: the labels catch up at once
        log::debug("Reward [" + std::to_string(amount) + "] Claimed!");
        CheckRewards();
    } else if (lastReward < day) {
        log::debug("Cannot Claim this reward! Can only claim reward #" + std::to_string(availableReward));
        CheckRewards();
    } else {
        onPrizeAlreadyClaimed.fire(day);
        log::debug("Reward already claimed. Try again tomorrow");
        CheckRewards();
    }
}

void DailyRewards::Reset() {
    keys::remove(settings(), keys::lastReward);
    keys::remove(settings(), keys::lastRewardTime);
}

void DailyRewards::openPanel() {
    MainScript* m = mainScript();
    if (!m) return;
    m->dailyRewardOpenFlag = true;
    if (m->goldRewards) m->goldRewards->dailyRewPanelOpen();
}

MainScript* DailyRewards::mainScript() const {
    GameObject* o = scene().findIncludingInactive(MainScript::kObjectName);
    return o ? o->getComponent<MainScript>() : nullptr;
}

} // namespace wb
