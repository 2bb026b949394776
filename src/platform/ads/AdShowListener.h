#pragma once
// Hears what became of a placement asked to show (see AdNetwork.h): it started, the player clicked it, it
// could not show, or it ended with a completion state.

#include "platform/ads/AdError.h"

#include <string>

namespace wb {

class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    virtual void onShowStart(const std::string& placement) = 0;
    virtual void onShowClick(const std::string& placement) = 0;
    virtual void onShowFailure(const std::string& placement, AdError error, const std::string& message) = 0;
    virtual void onShowComplete(const std::string& placement, AdCompletion state) = 0;
};

} // namespace wb
