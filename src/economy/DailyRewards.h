#pragma once
// The daily reward calendar: which day of the reward cycle may be claimed now, from the stored last claim and
// a clock of its own. Claim day 1, then each following calendar day (24 to 48 hours after the last claim) the
// next; after the last day of the cycle, a day later the cycle starts again at day 1 without opening the
// panel; a gap of 48 hours or more starts the streak again at day 1 and opens it. A claim stores the day and
// its gold in one transaction at once; the main menu's claim presentation (MainMenuScript::claimclaim) and
// its coins only show them.
//
// One live instance, on an object of its own that survives scene reloads; instance() makes it on first use
// and a second copy destroys itself. The clock is read from the device once, at initialisation, and then
// runs on real frame time in whole seconds.

#include "economy/LocalDateTime.h"
#include "platform/scene/Component.h"

#include <functional>
#include <utility>
#include <vector>

namespace wb {

class MainScript;
class Scene;

class DailyRewards : public Component {
public:
    static constexpr const char* kObjectName = "DailyRewards";
    static constexpr double kDaySeconds = 24 * 3600.0;

    /// Listeners of one event with the claimed day; a listener that goes away unsubscribes by its id.
    class Notification {
    public:
        using Listener = std::function<void(int day)>;
        int subscribe(Listener listener) {
            listeners_.emplace_back(++lastId_, std::move(listener));
            return lastId_;
        }
        void unsubscribe(int id) {
            std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
        }
        void fire(int day) const {
            const auto copy = listeners_; // a listener may unsubscribe while it runs
            for (const auto& l : copy)
                l.second(day);
        }

    private:
        std::vector<std::pair<int, Listener>> listeners_;
        int lastId_ = 0;
    };

    std::vector<int> rewards;           // gold of each day of the cycle; entry i is day i + 1 (authored)
    LocalDateTime timer;                // the calendar's clock
    LocalDateTime lastRewardTime;       // time of the last claim, from the store
    int availableReward = 0;            // day that may be claimed now (1-based); 0 when none
    int lastReward = 0;                 // last claimed day (0 after the cycle starts again)
    Notification onClaimPrize;          // a day was claimed
    Notification onPrizeAlreadyClaimed; // a day already taken was asked for
    float t = 0;                        // s towards the clock's next second
    bool isInitialized = false;         // timer has been set
    /// Where Initialize reads the time; the device's local clock unless a test fixes it.
    std::function<LocalDateTime()> localClock = &LocalDateTime::now;

    /// The live calendar of this scene (made, kept across reloads, on first use).
    static DailyRewards& instance(Scene& scene);

    void awake() override;
    void update() override;

    void Initialize();
    /// Decides availableReward and opens the daily reward panel when a day is due.
    void CheckRewards();
    /// Claims a day: only the available one pays, stored with the day at once.
    void ClaimPrize(int day);
    /// Forgets every claim.
    void Reset();

private:
    void openPanel();
    MainScript* mainScript() const;
    /// The stored claim time; an unreadable one counts as no claim at all.
    bool readLastRewardTime();
};

} // namespace wb
