#pragma once
// The advertising hooks on "PluginDeposu" that the match asks for between-match advertisements. Until the
// advertising work replaces them they do nothing. Virtual so that tests can listen in.

#include "platform/scene/Component.h"

namespace wb {

class adsManager : public Component {
public:
    static constexpr const char* kObjectName = "PluginDeposu";

    /// Loads a between-match advertisement (every match start and rematch).
    virtual void requestIntAd();
    /// Shows the loaded between-match advertisement.
    virtual void showIntAd();
};

} // namespace wb
