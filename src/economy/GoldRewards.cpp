#include "economy/GoldRewards.h"

namespace wb {

Sequence GoldRewards::gainGoldAnim(int /*amounth*/) {
    co_return;
}

void GoldRewards::dailyRewPanelOpen() {}

} // namespace wb
