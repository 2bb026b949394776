#pragma once
// The advertising hooks on "PluginDeposu" that the match uses for its between-match advertisement: load a
// video before a match, show it at the end of one (or when a running match is left). Both go to the
// AdManager_RewardedVideo on "MainObj", so a between-match video watched to the end pays like any other.
// Virtual so that tests can listen in.

#include "platform/scene/Component.h"

namespace wb {

class AdManager_RewardedVideo;

class adsManager : public Component {
public:
    static constexpr const char* kObjectName = "PluginDeposu";

    /// Loads a between-match advertisement (every match start and rematch).
    virtual void requestIntAd();
    /// Shows it, where the device supports advertising.
    virtual void showIntAd();

private:
    AdManager_RewardedVideo* client() const;
};

} // namespace wb
