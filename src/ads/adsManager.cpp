/*
 * Passes the match's advertisement requests on to the rewarded-video client, which is looked up on
 * each call so that no stale pointer is kept. Without that client nothing is loaded or shown.
 */
#include "ads/adsManager.h"

#include "ads/AdManager_RewardedVideo.h"
#include "match/MainScript.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

void adsManager::requestIntAd() {
    if (AdManager_RewardedVideo* ads = client()) ads->LoadRewardedAd();
}

void adsManager::showIntAd() {
    if (AdManager_RewardedVideo* ads = client()) ads->ShowInterstitialAd();
    log::debug("Ad Showd - User");
}

AdManager_RewardedVideo* adsManager::client() const {
    GameObject* o = scene().find(MainScript::kObjectName);
    return o ? o->getComponent<AdManager_RewardedVideo>() : nullptr;
}

} // namespace wb
