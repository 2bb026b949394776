#include "ads/AdManager_RewardedVideo.h"

namespace wb {

void AdManager_RewardedVideo::LoadRewardedAd() {}
void AdManager_RewardedVideo::ShowInterstitialAd() {}

} // namespace wb
