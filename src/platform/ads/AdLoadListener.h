#pragma once
// Hears whether a placement loaded (see AdNetwork.h).

#include "platform/ads/AdError.h"

#include <string>

namespace wb {

class AdLoadListener {
public:
    virtual ~AdLoadListener() = default;
    virtual void onAdLoaded(const std::string& placement) = 0;
    virtual void onAdFailedToLoad(const std::string& placement, AdError error,
                                  const std::string& message) = 0;
};

} // namespace wb
