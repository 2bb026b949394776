/*
 * Holds the part of the key code that needs a table, string building or logging; plain reads and
 * writes are inline in the header. The fixed names sit in one constant table, handed out as a
 * view, while lock names are put together on request from side, role and number. The first-launch
 * check only reads the store: the caller has to act on its answer and write the mark.
 */
#include "persistence/Keys.h"

#include "platform/log/Log.h"

#include <array>

namespace wb::keys {
namespace {

// The array takes its length from this list, and the two KeyInfo constructors set the type from
// the constant, IntKey or TextKey. A key newly declared in the header has to be added here by
// hand, or allKeys() will not report it.
constexpr std::array fixedKeys{
    KeyInfo{firstStartStatus},
    KeyInfo{twoButtonsToggleStatus},
    KeyInfo{replaysToggleStatus},
    KeyInfo{effectToggleStatus},
    KeyInfo{musicToggleStatus},
    KeyInfo{endlessToggleStatus},
    KeyInfo{videoShareFullClose},
    KeyInfo{currentCam},
    KeyInfo{powerUpStatus},
    KeyInfo{weatherStatus},
    KeyInfo{redScorePref},
    KeyInfo{blueScorePref},
    KeyInfo{isMultiplayer},
    KeyInfo{isThisTournamentMatch},
    KeyInfo{turnuvaReadyMatch1Start},
    KeyInfo{turnuvaReadyMatch2Start},
    KeyInfo{tournamentMatchStatus},
    KeyInfo{currentSide},
    KeyInfo{siraCustomizePanel},
    KeyInfo{currentGold},
    KeyInfo{firstLogin},
    KeyInfo{siraBluePivot},
    KeyInfo{siraBlueGuard},
    KeyInfo{siraRedPivot},
    KeyInfo{siraRedGuard},
    KeyInfo{siraBluePivot2},
    KeyInfo{siraBlueGuard2},
    KeyInfo{siraRedPivot2},
    KeyInfo{siraRedGuard2},
    KeyInfo{red1Hair},
    KeyInfo{red1Shirt},
    KeyInfo{red1Shoes},
    KeyInfo{blue1Hair},
    KeyInfo{blue1Shirt},
    KeyInfo{blue1Shoes},
    KeyInfo{firstOpenForDailyRew},
    KeyInfo{lastReward},
    KeyInfo{lastRewardTime},
    KeyInfo{rewardedVideosPaid},
    KeyInfo{onePlayerWinsPaid},
    KeyInfo{cupGoldClaimed},
    KeyInfo{onlineRoomFeesPaid},
    KeyInfo{onlineRoomGoldWon},
    KeyInfo{cupFeesPaid},
    KeyInfo{isThisDailyReward2xGainer},
    KeyInfo{isThisTimedReward2xGainer},
    KeyInfo{isThisReward50PlusGold},
    KeyInfo{dailyRewInPanelCloseTrigger},
    KeyInfo{timedRewInPanelCloseTrigger},
    KeyInfo{adsShowd},
    KeyInfo{netStatus},
    KeyInfo{firstTimeOpen},
    KeyInfo{phoneId},
    KeyInfo{currentHash},
    KeyInfo{alreadyRegisteredAsUser},
    KeyInfo{myUserId},
    KeyInfo{myRUserId},
    KeyInfo{myUserNickName},
    KeyInfo{myCurrentMultiplayerScore},
    KeyInfo{lastJoinedRoomId},
    KeyInfo{whichOppFound},
    KeyInfo{whichMultiplayer},
    KeyInfo{isInTournament},
    KeyInfo{whichTournament},
    KeyInfo{countrySelected},
    KeyInfo{currentCountry},
    KeyInfo{currentCountryId},
    KeyInfo{oppCountryId1},
    KeyInfo{oppCountryId2},
    KeyInfo{oppCountryId3},
    KeyInfo{tournamentFirstMatchStatus},
    KeyInfo{tournamentSecondMatchStatus},
    KeyInfo{sagAltKazanan},
    KeyInfo{tournament1Completed1Time},
    KeyInfo{tournament2Completed1Time},
    KeyInfo{isInTheCup},
    KeyInfo{currentCountryIoc},
    KeyInfo{sessionId},
    KeyInfo{isTodayMatchAvailable},
    KeyInfo{firstTimeChoose},
};

// The spelling becomes part of a stored key name, capitals included, so changing it would orphan
// the locks already saved.
constexpr std::string_view sideName(Side side) {
    return side == Side::Blue ? "Blue" : "Red";
}
constexpr std::string_view roleName(Role role) {
    return role == Role::Pivot ? "Pivot" : "Guard";
}

} // namespace

// The parts join without separators or zero padding: Red, Pivot and 7 give
// "formalarLockStatusRedPivot7".
std::string formalarLockStatus(Side side, Role role, int n) {
    // Out of range is a programming error; the name is still built, but such a key would read 0 (open).
    if (n < 0 || n >= uniformCount) log::error("keys: uniform " + std::to_string(n) + " has no lock key");
    std::string name = "formalarLockStatus";
    name += sideName(side);
    name += roleName(role);
    name += std::to_string(n);
    return name;
}

// The view points at a constant with static lifetime, so callers may keep it.
std::span<const KeyInfo> allKeys() {
    return fixedKeys;
}

bool firstLaunchPending(const SettingsStore& store, IntKey mark) {
    // Absence has to be ruled out first: after this, an empty findInt() can only mean that the key
    // holds something other than an integer.
    if (!store.hasKey(mark.name)) return true;
    if (const std::optional<int> value = store.findInt(mark.name)) return *value == 0;
    log::warning("settings: the first-launch mark \"" + std::string(mark.name) +
                 "\" holds a text; the saved progress is kept as it is");
    return false;
}

} // namespace wb::keys
