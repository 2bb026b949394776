/*
 * Pays and spends the player's gold, shows the balance on the gold bars and runs the panels and
 * coin animations around it. Payments and purchases go through GoldBalance before anything is
 * shown; the award sequences then read the stored balance back, so an interrupted animation loses
 * no gold. shownGold_ remembers the last refreshed number, from which the video reward counts up.
 * The panel methods set open flags on the MainScript of the same object, and two of the panels
 * keep the preview figures out of view while open. Cup claims are also held back by a timed lock,
 * canClaimGold.
 */
#include "economy/GoldRewards.h"

#include "ads/AdManager_RewardedVideo.h"
#include "economy/GoldBalance.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "menus/SaveNotice.h"
#include "menus/effectController.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/LabelMarkup.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace wb {

namespace {

constexpr const char* kPanelDeaktif = "panelDeaktif"; // delayed deactivations, several may run

// A missing object is skipped, so a sequence keeps its timing even when a coin is not set.
void move(GameObject* o, const Vec3& to, float duration) {
    if (o) moveLocal(o->transform(), to, duration);
}

void scale(GameObject* o, float to, float duration) {
    if (o) scaleTo(o->transform(), Vec3(to), duration);
}

/// Parked far away by a gold panel (within a metre: a figure under a parent lands there only nearly).
bool isAway(const GameObject* o) {
    return glm::distance(o->transform().position(), GoldRewards::kFiguresAway) < 1;
}

} // namespace

// ---- the balance ----

int GoldRewards::gold() const {
    // An unreadable balance comes out as 0, just like an empty one. Code that must tell them apart
    // has to ask GoldBalance itself, as spendGold does.
    return GoldBalance(settings()).read().value_or(0);
}

bool GoldRewards::credit(int amount, const std::function<void()>& cause) {
    // GoldBalance writes the refusal to the log; the notice to the player is added here. A false
    // result means that cause has not run, so the caller must not show a reward.
    if (GoldBalance(settings()).credit(amount, cause)) return true;
    reportUnreadableBalance();
    return false;
}

bool GoldRewards::spendGold(int price, const std::function<void()>& purchase) {
    GoldBalance balance(settings());
    // Read ahead of the debit because debit answers false both for too little gold and for an
    // unreadable balance, and only the second calls for a notice.
    if (!balance.read()) {
        reportUnreadableBalance();
        return false;
    }
    // With 100 gold and a price of 150 this leaves without running purchase, playing the effect or
    // touching the labels.
    if (!balance.debit(price, purchase)) return false;
    if (GameObject* o = scene().findWithTag(effectController::kTag))
        if (auto* fx = o->getComponent<effectController>()) fx->coin_spending();
    refreshGoldLabels();
    return true;
}

void GoldRewards::payOnePlayerWin() {
    // Stored the moment the match is decided: the win panel, a between-match video or a closed game must
    // not stand between the player and the gold.
    SettingsStore& store = settings();
    const bool paid = credit(kOnePlayerWin, [&store] {
        // The count of paid wins goes into the same transaction as the gold, so the two cannot
        // drift apart.
        keys::set(store, keys::onePlayerWinsPaid,
                  GoldBalance::saturatedSum(keys::get(store, keys::onePlayerWinsPaid), 1));
    });
    if (paid) startSequence(kGainGoldAnim, gainGoldAnim(kOnePlayerWin));
}

void GoldRewards::refreshGoldLabels() {
    refreshGoldLabels(false);
}

void GoldRewards::refreshGoldLabels(bool chimeAtSixth) {
    const std::optional<int> stored = GoldBalance(settings()).read();
    if (!stored) reportUnreadableBalance();
    // The starting number for SuccessVideo_ClaimGold. An unreadable balance puts 0 here while the
    // labels show a question mark.
    shownGold_ = stored.value_or(0);
    showOnLabels(stored ? std::to_string(*stored) : "?", chimeAtSixth);
}

void GoldRewards::showOnLabels(const std::string& text, bool chimeAtSixth) {
    for (std::size_t i = 0; i < goldBarLabels.size(); ++i) {
        if (goldBarLabels[i]) goldBarLabels[i]->setText(text);
        // Goes by the index alone, so the sound plays even if that label is not set, but not if
        // the list is too short to reach it.
        if (chimeAtSixth && i == kLabelWithSound) playBigGold();
    }
}

void GoldRewards::reportUnreadableBalance() {
    // One notice for the life of this component, however many payments are refused. Later
    // refreshes still put the question mark on the labels themselves.
    if (reportedUnreadable_) return;
    reportedUnreadable_ = true;
    showOnLabels("?", false);
    SaveNotice::post(scene(), "Your gold in the saved game cannot be read, so no gold can be won or spent "
                              "for now. The saved game has been left as it is.");
}

void GoldRewards::playBigGold() {
    if (GameObject* o = scene().findWithTag(effectController::kTag))
        if (auto* fx = o->getComponent<effectController>()) fx->bigwingold();
}

// ---- award sequences ----

Sequence GoldRewards::gainGoldAnim(int amounth) {
    // The amount does not affect what is shown, here or in the next three sequences: coinsFly
    // ignores it and reads the stored balance. The gold must therefore be credited before any of
    // them starts.
    return coinsFly(endGameWinSprite, amounth, kWinCoinsWait, false);
}

Sequence GoldRewards::gainGoldAnimMultiEnds(int amounth) {
    return coinsFly(endGameMultiWinSprite, amounth, kWinCoinsWait, false);
}

// Begins without a wait and, alone among the four, closes the calendar at the end.
Sequence GoldRewards::gainGoldAnimDailyRew(int amounth) {
    return coinsFly(dailygoldSpriteWin, amounth, 0, true);
}

Sequence GoldRewards::gainGoldAnimAfterTournamentMatch(int amounth) {
    return coinsFly(rewAfterAfter, amounth, 0, false);
}

Sequence GoldRewards::coinsFly(std::array<GameObject*, 3> coins, int /*amount*/, double initialWait,
                               bool closesCalendar) {
    // The coins pop up one after another, 0.1 s apart, fly to the gold counter and shrink away there; the
    // labels show the stored balance once the last one has landed (the caller stored the amount).
    const double start = time().time();
    const double t = initialWait; // the steps below are timed from here
    if (t > 0) co_await at(start, t);
    playBigGold();
    // The coins are brought to their starting point before they grow. Each run ends by scaling
    // them to 0, so on a later run this move is not seen.
    for (GameObject* c : coins)
        move(c, kCoinsAppear, 0.05f);
    co_await at(start, t + 0.05);
    scale(coins[0], 1, 0.1f);
    co_await at(start, t + 0.15);
    scale(coins[1], 1, 0.1f);
    co_await at(start, t + 0.25);
    scale(coins[2], 1, 0.1f);
    playBigGold();
    move(coins[0], kCoinsLand, 0.5f);
    co_await at(start, t + 0.35);
    move(coins[1], kCoinsLand, 0.5f);
    co_await at(start, t + 0.45);
    move(coins[2], kCoinsLand, 0.5f);
    // Shrinking overlaps the flight. Counted from the end of the wait, the first coin flies from
    // 0.25 to 0.75 s and shrinks from 0.45 to 1.1 s.
    scale(coins[0], 0, 0.65f);
    co_await at(start, t + 0.6);
    scale(coins[1], 0, 0.65f);
    co_await at(start, t + 0.75);
    scale(coins[2], 0, 0.65f);
    refreshGoldLabels();
    if (!closesCalendar) co_return;
    co_await at(start, t + 2.0);
    // The main script and the menu are looked up after the wait, so no pointer to them is held
    // across it.
    if (MainScript* m = main())
        if (MainMenuScript* menu = m->mainMenu()) menu->closeDailyFull();
}

// The single-coin version for the cup screen, with no wait before it. As in coinsFly, the amount
// is ignored and the labels take the stored balance.
Sequence GoldRewards::gainGoldAnimTournament(int /*amounth*/) {
    GameObject* coin = tournamentgoldSpriteWin;
    const double start = time().time();
    playBigGold();
    move(coin, kCupCoinAppears, 0.05f);
    co_await at(start, 0.05);
    scale(coin, 1, 0.1f);
    co_await at(start, 0.15);
    move(coin, kCoinsLand, 0.5f);
    co_await at(start, 0.25);
    scale(coin, 0, 0.65f);
    refreshGoldLabels();
}

WaitAwaiter GoldRewards::at(double start, double offset) const {
    // Waits to a point of the sequence's own timeline rather than for a span from the last step, so the
    // frame each step lands in does not push the later ones back.
    return seconds(std::max(0.0, start + offset - time().time()));
}

// ---- cup claims ----

std::optional<int> GoldRewards::goldOnLabel(std::string_view labelText) {
    // The markup is dropped first, so that the digits of a colour code are not taken for the
    // amount.
    std::string plain;
    for (const ui::TextRun& run : ui::parseLabelMarkup(labelText))
        plain += run.text;
    const auto first = plain.find_first_not_of(" \t");
    const auto last = plain.find_last_not_of(" \t");
    // Covers text that is empty or only blanks. Both searches fail together, so last needs no test
    // of its own.
    if (first == std::string::npos) return std::nullopt;
    const char* begin = plain.data() + first;
    const char* end = plain.data() + last + 1;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole trimmed text must be one number. " 250 " gives 250, while "250 gold" and "1,000"
    // stop early and are refused, as are negative numbers and those too large for an int.
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

bool GoldRewards::claimTournamentGold(std::string_view labelText, const std::function<void()>& alsoStored) {
    return claimWithLock(labelText, true, alsoStored);
}

bool GoldRewards::claimAfterTournamentMatchGold(std::string_view labelText,
                                                const std::function<void()>& alsoStored) {
    return claimWithLock(labelText, false, alsoStored);
}

// Shared path of both cup claims. The order matters: lock, label and payment are each checked
// before the lock is shut, so a refused claim can be tried again at once. The result is true only
// when the gold has been stored, and fixtureScreen merely selects the animation.
bool GoldRewards::claimWithLock(std::string_view labelText, bool fixtureScreen,
                                const std::function<void()>& alsoStored) {
    MainScript* m = main();
    if (!m || !m->canClaimGold) return false;
    // A label without a number pays nothing rather than some made-up amount; the lock stays open.
    const std::optional<int> amount = goldOnLabel(labelText);
    if (!amount) {
        log::warning("a cup reward label shows no amount: \"" + std::string(labelText) + "\"");
        return false;
    }
    SettingsStore& store = settings();
    const int paid = *amount;
    if (!credit(paid, [&store, paid, &alsoStored] {
            // The running total of cup gold, and whatever the caller adds through alsoStored, are
            // written in the same transaction as the payment.
            keys::set(store, keys::cupGoldClaimed,
                      GoldBalance::saturatedSum(keys::get(store, keys::cupGoldClaimed), paid));
            if (alsoStored) alsoStored();
        }))
        return false;
    startSequence(kCanClaimGoldStatusChanger, canClaimGoldStatusChanger());
    // Set here as well as in the sequence, so the lock is shut when this method returns whether or
    // not the sequence has already run its first step.
    m->canClaimGold = false;
    if (fixtureScreen)
        startSequence(kGainGoldAnimTournament, gainGoldAnimTournament(*amount));
    else
        startSequence(kGainGoldAnimAfterTournamentMatch, gainGoldAnimAfterTournamentMatch(*amount));
    return true;
}

// Shuts the lock for kClaimLock seconds, so a second press in that time pays nothing. The main
// script is fetched again after the wait.
Sequence GoldRewards::canClaimGoldStatusChanger() {
    if (MainScript* m = main()) m->canClaimGold = false;
    co_await seconds(kClaimLock);
    if (MainScript* m = main()) m->canClaimGold = true;
}

// ---- rewarded video ----

Sequence GoldRewards::requestVideoAds() {
    if (AdManager_RewardedVideo* ads = adClient) ads->LoadRewardedAd();
    co_await nextFrame();
}

void GoldRewards::requestVideoAdsFunc() {
    startSequence(kRequestVideoAds, requestVideoAds());
}

void GoldRewards::video_reklam_izle() {
    if (AdManager_RewardedVideo* ads = adClient) ads->ShowInterstitialAd();
}

// Pays for a watched video, 12 x 10 = 120 gold, and counts the video in the same transaction. The
// four panels close whether or not the payment succeeds, and those that were not open are closed
// as well.
void GoldRewards::scclaimgold() {
    SettingsStore& store = settings();
    const bool paid = credit(kVideoStep * kVideoSteps, [&store] {
        keys::set(store, keys::rewardedVideosPaid,
                  GoldBalance::saturatedSum(keys::get(store, keys::rewardedVideosPaid), 1));
    });
    if (paid) startSequence(kSuccessVideo_ClaimGold, SuccessVideo_ClaimGold());
    areYouSureWatchVideoClose();
    insuffGold_formClose();
    insuffGoldClose();
    inGoldPanelClose();
}

Sequence GoldRewards::SuccessVideo_ClaimGold() {
    // The 120 is stored already; the labels count up to it from what they showed in ten steps of 12, 0.2 s
    // apart, and the last step shows the stored balance whatever else has changed it meanwhile.
    const double start = time().time();
    // Taken before the first wait, so a refresh during the sequence does not shift the count. From
    // 500 the labels show 512, 524 and so on up to 608 at step nine.
    const int from = shownGold_;
    co_await at(start, 0.1);
    playBigGold();
    co_await at(start, 0.1 + kVideoStepGap);
    for (int step = 1; step < kVideoSteps; ++step) {
        showOnLabels(std::to_string(GoldBalance::saturatedSum(from, step * kVideoStep)), true);
        co_await at(start, 0.1 + (step + 1) * kVideoStepGap);
    }
    // The tenth step, 2.1 s after the start: if nothing else changed the balance, 500 has become
    // 620.
    refreshGoldLabels(true);
}

// ---- gold panels ----

void GoldRewards::openPanel(GameObject* panel, bool& flag, bool loadsVideo) {
    if (loadsVideo) requestVideoAdsFunc();
    // The flag goes up even when the panel object is missing, so code that reads it sees the same
    // state either way.
    flag = true;
    if (!panel) return;
    panel->setActive(true);
    ui::fadeObject(panel, 1, kPanelFade);
}

void GoldRewards::closePanel(GameObject* panel, bool& flag, float duration) {
    flag = false;
    if (!panel) return;
    // Switching the panel off at once would cut the fade short, so that is left to a delayed
    // sequence.
    startSequence(kPanelDeaktif, panelDeaktif(panel));
    ui::fadeObject(panel, 0, duration);
}

Sequence GoldRewards::panelDeaktif(GameObject* panel) {
    // This delay has to be at least as long as the longest fade used with closePanel, or the panel
    // vanishes halfway through it.
    co_await seconds(kPanelOffDelay);
    panel->setActive(false);
}

void GoldRewards::insuffGoldOpen() {
    if (MainScript* m = main()) openPanel(insuffPanel, m->insufficientGoldOpenFlag, true);
}

void GoldRewards::insuffGoldClose() {
    if (MainScript* m = main()) closePanel(insuffPanel, m->insufficientGoldOpenFlag, kPanelFade);
}

// Unlike insuffGoldOpen, this also sends the preview figures away. They stay there until
// insuffGold_formClose or inGoldPanelClose brings them back.
void GoldRewards::insuffGold_formOpen() {
    MainScript* m = main();
    if (!m) return;
    openPanel(insuffGoldinFormPanel, m->insufficientGoldFormOpenFlag, true);
    moveFiguresAway();
}

void GoldRewards::insuffGold_formClose() {
    MainScript* m = main();
    if (!m) return;
    closePanel(insuffGoldinFormPanel, m->insufficientGoldFormOpenFlag, kPanelFade);
    putFiguresBack();
}

void GoldRewards::inGoldPanelOpen() {
    MainScript* m = main();
    if (!m) return;
    openPanel(clickGoldPanel, m->inClickGoldOpenFlag, true);
    moveFiguresAway();
}

void GoldRewards::inGoldPanelClose() {
    MainScript* m = main();
    if (!m) return;
    closePanel(clickGoldPanel, m->inClickGoldOpenFlag, kPanelFade);
    putFiguresBack();
}

void GoldRewards::areYouSureWatchVideoOpen() {
    MainScript* m = main();
    // Not offered while the daily calendar is open. This panel does not request a video when it
    // opens.
    if (!m || m->dailyRewardOpenFlag) return;
    openPanel(areYouSureWatchAdsPanel, m->areYouSureWatchAds, false);
}

void GoldRewards::areYouSureWatchVideoClose() {
    if (MainScript* m = main()) closePanel(areYouSureWatchAdsPanel, m->areYouSureWatchAds, kPanelFade);
}

void GoldRewards::dailyRewPanelOpen() {
    MainScript* m = main();
    if (!m) return;
    // DailyRewardsInterface::start on this canvas runs CheckRewards, which calls this method again
    // when a day is due, so everything here must bear being repeated.
    if (dailyRewPanelCanvas) dailyRewPanelCanvas->setActive(true);
    openPanel(dailyRewPanel, m->dailyRewardOpenFlag, false);
    if (MainMenuScript* menu = m->mainMenu()) menu->dailyAc();
}

void GoldRewards::dailyRewPanelClose() {
    MainScript* m = main();
    if (!m) return;
    closePanel(dailyRewPanel, m->dailyRewardOpenFlag, kDailyPanelFadeOut);
    // The canvas gets a delayed switch-off of its own, since turning it off now would hide the
    // fading panel with it.
    if (dailyRewPanelCanvas) startSequence(kPanelDeaktif, panelDeaktif(dailyRewPanelCanvas));
}

void GoldRewards::moveFiguresAway() {
    // Recorded as they are sent away rather than at the scene's start: the shop may point at its figures
    // later, and a second panel over the first must not record the far-away spot.
    std::vector<GameObject*> figures(previewDummies.begin(), previewDummies.end());
    figures.insert(figures.end(), dummiesForMPEnd.begin(), dummiesForMPEnd.end());
    // Growing the list keeps the spots already recorded; new entries start at the origin. The
    // preview figures come first and the match-end figures after them, the order putFiguresBack
    // relies on.
    startDummyPositions_.resize(figures.size(), Vec3(0));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        GameObject* o = figures[i];
        if (!o) continue;
        if (!isAway(o)) startDummyPositions_[i] = o->transform().position();
        // Figures already away are sent there again but keep the position recorded for them
        // earlier.
        o->transform().setPosition(kFiguresAway);
    }
}

void GoldRewards::putFiguresBack() {
    auto back = [this](GameObject* o, std::size_t i) {
        // Only figures still away: a close without its open (a video's payout closes every panel) leaves
        // figures that have moved since where they are.
        if (o && i < startDummyPositions_.size() && isAway(o))
            o->transform().setPosition(startDummyPositions_[i]);
    };
    for (std::size_t i = 0; i < previewDummies.size(); ++i)
        back(previewDummies[i], i);
    // The indexes continue after the preview figures: with two of those, the first match-end
    // figure uses entry 2.
    for (std::size_t k = 0; k < dummiesForMPEnd.size(); ++k)
        back(dummiesForMPEnd[k], previewDummies.size() + k);
}

// ---- helpers ----

MainScript* GoldRewards::main() const {
    // This component must sit on the same object as MainScript. Otherwise this is null, the panel
    // methods do nothing and cup claims are refused.
    return gameObject().getComponent<MainScript>();
}

namespace {

/// The gold operations go through the rewards the match controller uses now.
GoldRewards* goldOfMatch(GameObject& o) {
    // Null without a match controller or while it has no gold rewards set.
    auto* m = o.getComponent<MainScript>();
    return m ? m->goldRewards : nullptr;
}

} // namespace

const ui::OperationTable<GoldRewards>& GoldRewards::operations() {
    // Only starting a video and opening or closing panels are named here; the methods that pay
    // gold are not.
    static const ui::Operation<GoldRewards> kOperations[] = {
        {"video_reklam_izle", [](GoldRewards& g) { g.video_reklam_izle(); }},
        {"areYouSureWatchVideoOpen", [](GoldRewards& g) { g.areYouSureWatchVideoOpen(); }},
        {"areYouSureWatchVideoClose", [](GoldRewards& g) { g.areYouSureWatchVideoClose(); }},
        {"insuffGoldClose", [](GoldRewards& g) { g.insuffGoldClose(); }},
        {"insuffGold_formClose", [](GoldRewards& g) { g.insuffGold_formClose(); }},
        {"inGoldPanelClose", [](GoldRewards& g) { g.inGoldPanelClose(); }},
    };
    // Static like the array it is built from, so the returned reference stays valid after the
    // call.
    static const ui::OperationTable<GoldRewards> kTable{MainScript::kObjectName, &goldOfMatch, kOperations};
    return kTable;
}

} // namespace wb
