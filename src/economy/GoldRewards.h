#pragma once
// The gold side of "MainObj" as the match controller and the menu see it: the award sequences that add gold
// and animate the coins, the daily reward panel, the gold panels the back key closes and the rewarded-video
// request of a match set-up. Until the gold work replaces it, this stand-in does nothing; the scene puts the
// real one on "MainObj" in its place. Virtual so that tests can listen in.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class GoldRewards : public Component {
public:
    static constexpr const char* kGainGoldAnim = "gainGoldAnim";
    static constexpr const char* kGainGoldAnimDailyRew = "gainGoldAnimDailyRew";
    static constexpr int kOnePlayerWin = 50; // gold for a one-player match won by Blue

    /// Adds `amounth` gold once and animates the end-of-match coins; started by name on this component.
    virtual Sequence gainGoldAnim(int amounth);
    /// Adds a claimed day of the daily calendar and flies the coins in; started by name on this component.
    virtual Sequence gainGoldAnimDailyRew(int amounth);
    /// Opens the daily reward calendar (the caller has set dailyRewardOpenFlag).
    virtual void dailyRewPanelOpen();
    /// Closes it (the menu's closeDailyFull has faded its canvas out).
    virtual void dailyRewPanelClose();
    /// The three gold panels the back key closes, topmost first.
    virtual void inGoldPanelClose();
    virtual void insuffGold_formClose();
    virtual void insuffGoldClose();
    /// Asks for a rewarded video to be loaded, so that the shop's watch-video offer can show one at once.
    virtual void requestVideoAdsFunc();
};

} // namespace wb
