#pragma once
// The video client's twin: the same placement names and game identifier as AdManager_RewardedVideo, the
// identifier chosen for the platform when the scene starts, and nothing else. Every video goes through
// AdManager_RewardedVideo.

#include "platform/scene/Component.h"

#include <string>

namespace wb {

class AdManager_Video : public Component {
public:
    std::string gameID; // set at start: the Android (and desktop) or the iPhone identifier
    std::string RewardedVideo_ad = "rewardedVideo";
    std::string Interstitial_ad = "interstitial";
    std::string Banner_ad = "banner";
    std::string Video_ad = "video";

    void start() override;
};

} // namespace wb
