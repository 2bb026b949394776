#pragma once
// The gold side of "MainObj" as the match controller sees it: the award sequences that add gold and
// animate the coins, and the daily reward panel. Until the gold work replaces it, this stand-in does
// nothing; the scene puts the real one on "MainObj" in its place. Virtual so that tests can listen in.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class GoldRewards : public Component {
public:
    static constexpr const char* kGainGoldAnim = "gainGoldAnim";
    static constexpr int kOnePlayerWin = 50; // gold for a one-player match won by Blue

    /// Adds `amounth` gold once and animates the end-of-match coins; started by name on this component.
    virtual Sequence gainGoldAnim(int amounth);
    /// Opens the daily reward calendar (the caller has set dailyRewardOpenFlag).
    virtual void dailyRewPanelOpen();
};

} // namespace wb
