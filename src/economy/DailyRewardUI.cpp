/*
 * Shows a calendar tile's day, reward and state colour, and redirects its three widget pointers
 * through the map when the tile is cloned.
 */
#include "economy/DailyRewardUI.h"

#include "platform/scene/CloneMap.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

#include <string>

namespace wb {

void DailyRewardUI::Refresh() {
    if (txtDay) txtDay->setText("Day " + std::to_string(day));
    if (txtReward) txtReward->setText(std::to_string(reward));
    if (!imgBackground) return;
    // With neither flag set, the background keeps the colour it already has.
    if (isAvailable) imgBackground->color = availableColor;
    if (isClaimed) imgBackground->color = claimedColor;
}

void DailyRewardUI::remapReferences(const CloneMap& map) {
    txtDay = map.map(txtDay);
    txtReward = map.map(txtReward);
    imgBackground = map.map(imgBackground);
}

} // namespace wb
