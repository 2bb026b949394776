#pragma once
// One day tile of the daily reward calendar, copied from the calendar's template: the day, its gold and
// whether it is the one to claim now or already taken.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

namespace ui {
class Label;
class Widget;
} // namespace ui

class DailyRewardUI : public Cloneable<DailyRewardUI> {
public:
    ui::Label* txtDay = nullptr;
    ui::Label* txtReward = nullptr;
    ui::Widget* imgBackground = nullptr;
    int day = 0;    // 1-based day of the cycle
    int reward = 0; // gold of that day
    bool isClaimed = false;
    bool isAvailable = false;
    Color availableColor{1, 0.85f, 0.2f, 1};  // the day to claim now
    Color claimedColor{0.3f, 0.3f, 0.34f, 1}; // a day already taken; wins over availableColor

    void Refresh();
    void remapReferences(const CloneMap& map) override;
};

} // namespace wb
