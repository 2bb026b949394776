#pragma once
// Hears how the advertising network's initialisation ended (see AdNetwork.h).

#include "platform/ads/AdError.h"

#include <string>

namespace wb {

class AdInitListener {
public:
    virtual ~AdInitListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(AdError error, const std::string& message) = 0;
};

} // namespace wb
