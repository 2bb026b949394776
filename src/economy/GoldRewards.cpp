#include "economy/GoldRewards.h"

#include "match/MainScript.h"
#include "platform/scene/GameObject.h"

namespace wb {

Sequence GoldRewards::gainGoldAnim(int /*amounth*/) {
    co_return;
}

Sequence GoldRewards::gainGoldAnimDailyRew(int /*amounth*/) {
    co_return;
}

void GoldRewards::dailyRewPanelOpen() {}
void GoldRewards::dailyRewPanelClose() {
    // Even the stand-in lets go of the flag, or the back key would close the calendar for ever after.
    if (auto* m = gameObject().getComponent<MainScript>()) m->dailyRewardOpenFlag = false;
}
void GoldRewards::inGoldPanelClose() {}
void GoldRewards::insuffGold_formClose() {}
void GoldRewards::insuffGoldClose() {}
void GoldRewards::requestVideoAdsFunc() {}

} // namespace wb
