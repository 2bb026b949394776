#pragma once
// The daily reward calendar as the player sees it, on the calendar's canvas: a tile per day of the cycle, the
// claim button while a day is due, the "return in" countdown while none is, and the claim message. When the
// canvas starts it checks the calendar (which opens the daily reward panel when a day is due) and builds the
// tiles. Three test actions move the calendar's clock or forget the claims.

#include "platform/scene/Component.h"
#include "platform/ui/Operation.h"

#include <string>

namespace wb {

class GameObject;
class DailyRewards;
namespace ui {
class Label;
}

class DailyRewardsInterface : public Component {
public:
    static constexpr const char* kObjectName = "dailyRewPanelCanvas"; // the calendar's canvas
    /// The operations its buttons name.
    static const ui::OperationTable<DailyRewardsInterface>& operations();
    GameObject* panelReward = nullptr;         // the claim message
    ui::Label* txtReward = nullptr;            // its text
    GameObject* btnClaim = nullptr;            // shown exactly while a tile is available
    ui::Label* txtTimeDue = nullptr;           // the countdown to the next day
    GameObject* dailyRewardsGroup = nullptr;   // holds the tiles
    GameObject* dailyRewardTemplate = nullptr; // a DailyRewardUI tile, inactive
    float tileSpacing = 160;                   // canvas units between neighbouring tiles, in a row

    void start() override;
    void update() override;
    void onDestroy() override;

    /// Rebuilds the tiles from the calendar.
    void UpdateUI();
    void OnClaimClick();
    void OnClaimPrize(int day);
    void OnPrizeAlreadyClaimed(int day);
    void OnCloseRewardsClick();
    void OnResetClick();
    void OnAdvanceDayClick();
    void OnAdvanceHourClick();

    /// The countdown text for that many seconds left ("REtURN IN [ffff00]00:00:59[-] tO CLAIM …").
    static std::string timeDueText(double secondsLeft);

private:
    bool matchInPlay() const;

    DailyRewards* rewards_ = nullptr;
    int claimId_ = 0;
    int alreadyId_ = 0;
};

} // namespace wb
