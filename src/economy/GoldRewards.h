#pragma once
// The gold side of "MainObj": the balance (kept only in the settings store under currentGold_), the award
// sequences that add gold and fly the coins of their panel, the rewarded-video payout, the claim lock of the
// cup rewards, and the gold panels: too little gold (menu, shop), get gold (online end), "watch a video?"
// and the daily reward panel. Other subsystems decide when gold is won or spent and with which amount; the
// match controller, the menu and the back key call in here.
//
// Gold is stored the moment it is decided, in one settings transaction with what it comes from or pays for
// (GoldBalance); the award sequences, coins, count-ups and sounds only show the stored balance afterwards,
// on their own timing. A stored balance that is no gold amount is shown as "?" and the player is told.
// Depends on the scene, sequences, tweens and the UI model; the rewarded video goes through the
// AdManager_RewardedVideo component on the same object. Virtual where tests listen in.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Operation.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class GameObject;
class MainScript;
class AdManager_RewardedVideo;
namespace ui {
class Label;
}

class GoldRewards : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<GoldRewards>& operations();
    // Sequence names; callers start the awards by these names with the amount.
    static constexpr const char* kGainGoldAnim = "gainGoldAnim";
    static constexpr const char* kGainGoldAnimMultiEnds = "gainGoldAnimMultiEnds";
    static constexpr const char* kGainGoldAnimTournament = "gainGoldAnimTournament";
    static constexpr const char* kGainGoldAnimDailyRew = "gainGoldAnimDailyRew";
    static constexpr const char* kGainGoldAnimAfterTournamentMatch = "gainGoldAnimAfterTournamentMatch";
    static constexpr const char* kSuccessVideo_ClaimGold = "SuccessVideo_ClaimGold";
    static constexpr const char* kCanClaimGoldStatusChanger = "canClaimGoldStatusChanger";
    static constexpr const char* kRequestVideoAds = "requestVideoAds";

    static constexpr int kOnePlayerWin = 50;      // gold for a one-player match won by Blue
    static constexpr int kVideoStep = 12;         // gold per step of a watched video
    static constexpr int kVideoSteps = 10;        // steps of a watched video: 120 in all
    static constexpr double kVideoStepGap = 0.2;  // s between two steps; the labels count up with them
    static constexpr double kClaimLock = 3.0;     // s a claimed cup reward stays deaf to more taps
    static constexpr double kWinCoinsWait = 0.65; // s before a match's coins: the win panel slides in first
    static constexpr double kPanelOffDelay = 0.3; // s: a closed panel is deactivated this late
    static constexpr float kPanelFade = 0.3f;     // s a gold panel fades in or out
    static constexpr float kDailyPanelFadeOut = 0.2f; // s the daily reward panel fades out
    static constexpr std::size_t kLabelWithSound = 5; // the video's count-up chimes as this label counts

    // Where the coins pop up (bottom left of their panel) and where they land (the gold counter).
    static constexpr Vec3 kCoinsAppear{-370, -310, 0};
    static constexpr Vec3 kCupCoinAppears{-440, -310, 0};
    static constexpr Vec3 kCoinsLand{5, -7, 0};
    /// Far outside every camera: the 3D figures wait here while a gold panel covers them.
    static constexpr Vec3 kFiguresAway{1000, 1000, 1000};

    // ---- scene references ----
    std::vector<ui::Label*> goldBarLabels; // every label that shows the balance, refreshed in this order
    std::array<GameObject*, 3> endGameWinSprite{};      // coins of the win panel
    std::array<GameObject*, 3> endGameMultiWinSprite{}; // coins of the online end panel
    GameObject* tournamentgoldSpriteWin = nullptr;      // the coin of the cup fixture screen
    std::array<GameObject*, 3> dailygoldSpriteWin{};    // coins of the daily reward panel
    std::array<GameObject*, 3> rewAfterAfter{};         // coins of the after-cup-match reward panel
    GameObject* dailyRewPanel = nullptr;                // the daily reward panel (the claim message)
    GameObject* dailyRewPanelCanvas = nullptr;          // the canvas that carries the calendar
    GameObject* insuffPanel = nullptr;                  // too little gold for a cup or an online room
    GameObject* insuffGoldinFormPanel = nullptr;        // too little gold for a uniform
    GameObject* clickGoldPanel = nullptr;               // too little gold for the next online match
    GameObject* areYouSureWatchAdsPanel = nullptr;      // "watch a video for gold?"
    /// The shop's four 3D preview figures (Blue pivot, Blue guard, Red pivot, Red guard) and the figures of
    /// the online end panel: the panels over them send them away and bring them back.
    std::array<GameObject*, 4> previewDummies{};
    std::vector<GameObject*> dummiesForMPEnd;
    AdManager_RewardedVideo* adClient = nullptr; // the rewarded-video client; absent, videos do nothing

    // ---- the balance ----
    /// The balance as stored; a fresh install without the key reads 0, a stored value that is no gold
    /// amount reads 0 here (and is reported: see credit).
    int gold() const;
    /// Stores `amount` more with `cause` (the writes of what it comes from) in one transaction, at once;
    /// labels are left to the caller's presentation. False, with the player told, when the stored balance
    /// is no gold amount.
    bool credit(int amount, const std::function<void()>& cause = {});
    /// Takes `price` with `purchase` (the writes of what it buys) in one transaction when the balance
    /// covers it, plays the spending sound and refreshes the labels; with too little (or a negative price,
    /// or an unreadable balance) nothing changes and it returns false.
    bool spendGold(int price, const std::function<void()>& purchase = {});
    /// Every gold label shows the stored balance ("?" when it is no gold amount).
    void refreshGoldLabels();

    // ---- payouts: stored at once, then shown by their award sequence ----
    /// A one-player match won by Blue: 50, counted in onePlayerWinsPaid, the coins behind the win panel.
    void payOnePlayerWin();

    // ---- award sequences: the coins and labels of gold the caller has already stored ----
    virtual Sequence gainGoldAnim(int amounth);                     // a one-player match won
    virtual Sequence gainGoldAnimMultiEnds(int amounth);            // an online match won
    virtual Sequence gainGoldAnimTournament(int amounth);           // a cup reward on the fixture screen
    virtual Sequence gainGoldAnimDailyRew(int amounth);             // a day of the calendar; then closes it
    virtual Sequence gainGoldAnimAfterTournamentMatch(int amounth); // a cup reward after a cup match

    // ---- cup claims behind the claim lock ----
    /// The claim of a cup reward label (fixture screen or after-match panel): stores what the label shows
    /// (counted in cupGoldClaimed) and shows it through its award sequence, unless a claim came less than 3 s
    /// ago or the label shows no amount. `alsoStored` (the writes of what the claim ends) goes in the same
    /// transaction as the gold. Returns whether it paid.
    bool claimTournamentGold(std::string_view labelText, const std::function<void()>& alsoStored = {});
    bool claimAfterTournamentMatchGold(std::string_view labelText,
                                       const std::function<void()>& alsoStored = {});
    /// The amount a reward label shows ("[ffcc00]250[-]" → 250); nothing when it holds no whole number.
    static std::optional<int> goldOnLabel(std::string_view labelText);
    Sequence canClaimGoldStatusChanger();

    // ---- rewarded video ----
    Sequence requestVideoAds();
    virtual void requestVideoAdsFunc();
    /// The watch-video buttons: shows the loaded rewarded video.
    void video_reklam_izle();
    /// The ad client's report of a video watched to the end: stores 120 (counted in rewardedVideosPaid) at
    /// once, counts the labels up to it and closes the four gold panels.
    virtual void scclaimgold();
    /// The labels count up from what they showed to the stored balance in ten steps, 0.2 s apart.
    Sequence SuccessVideo_ClaimGold();

    // ---- gold panels ----
    virtual void insuffGoldOpen();
    virtual void insuffGoldClose();
    virtual void insuffGold_formOpen();
    virtual void insuffGold_formClose();
    virtual void inGoldPanelOpen();
    virtual void inGoldPanelClose();
    /// Nothing at all while the daily reward panel is open.
    virtual void areYouSureWatchVideoOpen();
    virtual void areYouSureWatchVideoClose();
    /// Opens the daily reward calendar (the caller has set dailyRewardOpenFlag).
    virtual void dailyRewPanelOpen();
    /// Closes it (the menu's closeDailyFull has faded its canvas out).
    virtual void dailyRewPanelClose();

private:
    Sequence coinsFly(std::array<GameObject*, 3> coins, int amount, double initialWait, bool closesCalendar);
    Sequence panelDeaktif(GameObject* panel);
    WaitAwaiter at(double start, double offset) const;
    bool claimWithLock(std::string_view labelText, bool fixtureScreen,
                       const std::function<void()>& alsoStored);
    void openPanel(GameObject* panel, bool& flag, bool loadsVideo);
    void closePanel(GameObject* panel, bool& flag, float fade);
    void moveFiguresAway();
    void putFiguresBack();
    void refreshGoldLabels(bool chimeAtSixth);
    void showOnLabels(const std::string& text, bool chimeAtSixth);
    void reportUnreadableBalance();
    void playBigGold();
    MainScript* main() const;

    /// Where each figure stood when a panel sent it away: previews 0 to 3, then dummiesForMPEnd in order.
    std::vector<Vec3> startDummyPositions_;
    int shownGold_ = 0;               // what the labels show now (the video's count-up starts there)
    bool reportedUnreadable_ = false; // the player has been told the balance cannot be read
};

} // namespace wb
