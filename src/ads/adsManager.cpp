#include "ads/adsManager.h"

namespace wb {

void adsManager::requestIntAd() {}
void adsManager::showIntAd() {}

} // namespace wb
