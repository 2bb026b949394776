#pragma once
// The rewarded-video client on "MainObj" as the gold panels reach it: load a rewarded video, show it. The ad
// network reports a video watched to the end by calling GoldRewards::scclaimgold; a skipped or failed video
// reports nothing. Until the advertising work replaces it, this stand-in loads and shows nothing, so no
// payout is ever reported. Virtual so that the real client and tests can take its place.

#include "platform/scene/Component.h"

namespace wb {

class AdManager_RewardedVideo : public Component {
public:
    /// Starts loading a rewarded video, so that a watch-video button can show one at once.
    virtual void LoadRewardedAd();
    /// Shows the loaded rewarded video (the rewarded placement, where the network supports it).
    virtual void ShowInterstitialAd();
};

} // namespace wb
