#pragma once
// Every key the game keeps in the settings store, as named constants with their type and the value a fresh
// install is given by the first-launch switches. Code reads and writes keys through get()/set() with these
// constants, never with a literal: the exact characters of a name (trailing underscore included) are what is
// on the player's disk, so a name here must never change.
//
// Most keys are absent on a fresh install and read 0 or "". Only three have a first-launch value other than
// that: currentGold_ (150), twoButtonsToggleStatus (1, one-button control) and the uniform locks (see
// formalarLockStatusDefault). The switches' own marks (firstStartStatus, FirstLogin, firstOpenforDailyRew)
// default to 0 because 0 is what tells a switch it still has to run. The first-launch logic itself lives with
// the code that owns those switches, not here.
//
// Depends on platform/settings/SettingsStore.h only. Must never include a store implementation.

#include "platform/settings/SettingsStore.h"

#include <span>
#include <string>
#include <string_view>

namespace wb::keys {

enum class KeyType { Int, Text };

struct IntKey {
    std::string_view name;
    int firstLaunchDefault = 0;
};

struct TextKey {
    std::string_view name;
    std::string_view firstLaunchDefault = {};
};

/// One fixed key for tools (--store-dump) and tests.
struct KeyInfo {
    std::string_view name;
    KeyType type = KeyType::Int;
    int intDefault = 0;                // when type == Int
    std::string_view textDefault = {}; // when type == Text

    constexpr KeyInfo(IntKey key) : name(key.name), type(KeyType::Int), intDefault(key.firstLaunchDefault) {}
    constexpr KeyInfo(TextKey key)
        : name(key.name), type(KeyType::Text), textDefault(key.firstLaunchDefault) {}
};

// --- Match and settings
// ---------------------------------------------------------------------------------------
/// 0 until the first start has written its toggle defaults; then 1.
inline constexpr IntKey firstStartStatus{"firstStartStatus"};
/// 0: two-button control; any other value: one-button control. A fresh install plays with one button.
inline constexpr IntKey twoButtonsToggleStatus{"twoButtonsToggleStatus", 1};
/// 1: replays on (they do not change play). Off on a fresh install.
inline constexpr IntKey replaysToggleStatus{"replaysToggleStatus", 0};
/// 0: sound effects on; 1: off.
inline constexpr IntKey effectToggleStatus{"effectToggleStatus"};
/// Non-zero hides the music tick of the settings panel. Nothing writes it.
inline constexpr IntKey musicToggleStatus{"musicToggleStatus"};
/// Non-zero: endless mode (goal limit 500). Cup and online matches force it to 0.
inline constexpr IntKey endlessToggleStatus{"endlessToggleStatus"};
/// 1 hides the video-sharing button of the settings panel. Nothing writes it.
inline constexpr IntKey videoShareFullClose{"EVERYPLAYFULLCLOSE"};
/// Active camera, 0, 1 or 2. Set to 1 at every match scene start, so its fresh-install value never shows.
inline constexpr IntKey currentCam{"currentCam_"};
/// 0: power-ups on; 1: off.
inline constexpr IntKey powerUpStatus{"powerUpStatus_"};
/// 0 clear, 1 rain, 2 snow.
inline constexpr IntKey weatherStatus{"weatherStatus_"};
/// Each side's score after its last goal. Nothing reads them back.
inline constexpr IntKey redScorePref{"redScorePref"};
inline constexpr IntKey blueScorePref{"blueScorePref"};

// --- Match in progress (cleared at every match scene start and on leaving a match)
// ------------------------------
/// 1 while an online match is set up or running.
inline constexpr IntKey isMultiplayer{"isMultiplayer_"};
/// 1 while a cup match is set up or running.
inline constexpr IntKey isThisTournamentMatch{"isThisTournamentMatch"};
/// 1: the first (semi-final) or second (final) cup match is about to start.
inline constexpr IntKey turnuvaReadyMatch1Start{"turnuvaReadymatch1Start"};
inline constexpr IntKey turnuvaReadyMatch2Start{"turnuvaReadymatch2Start"};
/// Cup match being played: 0 none yet, 1 semi-final, 2 final.
inline constexpr IntKey tournamentMatchStatus{"tournamentMatchStatus"};
/// Online: 1 the player holds Blue, 0 Red. Drawn at random per online match.
inline constexpr IntKey currentSide{"currentSide"};
/// Tab the customize panel opens on: 0 Blue pivot, 1 Blue guard, 2 Red pivot, 3 Red guard. 0 or 1 also marks
/// a one-player set-up.
inline constexpr IntKey siraCustomizePanel{"sira_customizePanel"};

// --- Economy, shop and appearance
// -------------------------------------------------------------------------------
/// Gold balance. A fresh install starts with 150.
inline constexpr IntKey currentGold{"currentGold_", 150};
/// 0 until the first launch has written the gold and the uniform locks; then 1.
inline constexpr IntKey firstLogin{"FirstLogin"};
/// Worn uniform of each role, 0 to 39. Absent reads 0: the first uniform.
inline constexpr IntKey siraBluePivot{"sira_bluepivot"};
inline constexpr IntKey siraBlueGuard{"sira_blueguard"};
inline constexpr IntKey siraRedPivot{"sira_redpivot"};
inline constexpr IntKey siraRedGuard{"sira_redguard"};
/// Uniform being browsed in the shop for each role, 0 to 39; copied from the worn keys when a shop opens.
inline constexpr IntKey siraBluePivot2{"sira_bluepivot2"};
inline constexpr IntKey siraBlueGuard2{"sira_blueguard2"};
inline constexpr IntKey siraRedPivot2{"sira_redpivot2"};
inline constexpr IntKey siraRedGuard2{"sira_redguard2"};
/// Chosen hair, shirt and shoes of each team (indices into the appearance lists).
inline constexpr IntKey red1Hair{"red1hair"};
inline constexpr IntKey red1Shirt{"red1shirt"};
inline constexpr IntKey red1Shoes{"red1shoes"};
inline constexpr IntKey blue1Hair{"blue1hair"};
inline constexpr IntKey blue1Shirt{"blue1shirt"};
inline constexpr IntKey blue1Shoes{"blue1shoes"};
/// 0: open the daily reward panel at start; 1 once the first launch has shown it.
inline constexpr IntKey firstOpenForDailyRew{"firstOpenforDailyRew"};
/// Last claimed day of the daily cycle. Deleted (with lastRewardTime) when the calendar resets.
inline constexpr IntKey lastReward{"LastReward"};
/// Time of the last daily claim, date and time in the standard round-trip text form.
inline constexpr TextKey lastRewardTime{"LastRewardTime"};
/// What gold was paid for, written in the same transaction as the gold: rewarded videos watched to the end
/// (120 each), one-player matches won (50 each), and the gold of every cup reward claimed.
inline constexpr IntKey rewardedVideosPaid{"rewardedVideosPaid"};
inline constexpr IntKey onePlayerWinsPaid{"onePlayerWinsPaid"};
inline constexpr IntKey cupGoldClaimed{"cupGoldClaimed"};
/// The online rooms' gold, written in the same transaction as the gold: the fees taken (less those given
/// back when a match could not start) and the rewards of the matches won.
inline constexpr IntKey onlineRoomFeesPaid{"onlineRoomFeesPaid"};
inline constexpr IntKey onlineRoomGoldWon{"onlineRoomGoldWon"};
/// The gold of every cup entry fee paid, written in the same transaction as the fee.
inline constexpr IntKey cupFeesPaid{"cupFeesPaid"};

// --- Advertising
// ------------------------------------------------------------------------------------------------
/// 1 while a rewarded video of that kind is showing.
inline constexpr IntKey isThisDailyReward2xGainer{"isThisDailyReward2xGainer"};
inline constexpr IntKey isThisTimedReward2xGainer{"isThisTimedReward2xGainer"};
inline constexpr IntKey isThisReward50PlusGold{"isThisReward_50PlusGold"};
/// "1" after a completed doubling video. Nothing reads them back.
inline constexpr TextKey dailyRewInPanelCloseTrigger{"dailyRewInPanelCloseTrigger"};
inline constexpr TextKey timedRewInPanelCloseTrigger{"timedRewInPanelCloseTrigger"};
/// Scene starts on which the promotion panel is skipped.
inline constexpr IntKey adsShowd{"adsShowd"};

// --- Service identity and online play
// ---------------------------------------------------------------------------
/// Name of the reachability state; "NetVerified" when the internet is reachable. Emptied at every scene
/// start.
inline constexpr TextKey netStatus{"netStatus_"};
/// 1 once the device has been given its identity (on the first entry into the online menu).
inline constexpr IntKey firstTimeOpen{"firstTimeOpen"};
/// Six-digit device number, e.g. "402913".
inline constexpr TextKey phoneId{"phone_id"};
/// Request hash, 32 hexadecimal characters.
inline constexpr TextKey currentHash{"currentHash"};
/// 1 once a nickname is registered.
inline constexpr IntKey alreadyRegisteredAsUser{"alreadyRegisteredAsUser"};
/// User id given by the game service.
inline constexpr TextKey myUserId{"myUserID"};
/// User id + "_" + device number.
inline constexpr TextKey myRUserId{"myRUserID"};
/// Registered nickname.
inline constexpr TextKey myUserNickName{"myUserNickName"};
/// The player's points as the service reports them (kept as the service's text).
inline constexpr TextKey myCurrentMultiplayerScore{"myCurrentMultiplayerScore"};
/// Room of the current online match: "1", "2" or "3".
inline constexpr TextKey lastJoinedRoomId{"lastJoinedRoomId"};
/// Number of candidate opponents.
inline constexpr IntKey whichOppFound{"WhichOppFound_"};
/// 1 once an online match is set up. Nothing reads it back.
inline constexpr IntKey whichMultiplayer{"whichMultiplayer"};

// --- Cup tournaments
// --------------------------------------------------------------------------------------------
/// 1 while a cup tournament runs.
inline constexpr IntKey isInTournament{"is_in_tournament"};
/// Tier of the running tournament, 1 to 3; 0 none.
inline constexpr IntKey whichTournament{"whichTournament"};
/// 1 once the player's country is picked.
inline constexpr IntKey countrySelected{"CountrySelected"};
/// The player's country code.
inline constexpr TextKey currentCountry{"currentCountry"};
/// Index of the player's country.
inline constexpr IntKey currentCountryId{"currentCountry_id"};
/// The three other countries of the fixture (indices).
inline constexpr IntKey oppCountryId1{"oppCountry_id1"};
inline constexpr IntKey oppCountryId2{"oppCountry_id2"};
inline constexpr IntKey oppCountryId3{"oppCountry_id3"};
/// Result of the semi-final and of the final: 1 won, 0 lost.
inline constexpr IntKey tournamentFirstMatchStatus{"tournament_firstMatch_Status"};
inline constexpr IntKey tournamentSecondMatchStatus{"tournament_secondMatch_Status"};
/// Winner of the other semi-final, 0 or 1 at random.
inline constexpr IntKey sagAltKazanan{"sagAltKazanan"};
/// 1: tier 2, respectively tier 3, is open.
inline constexpr IntKey tournament1Completed1Time{"tournament_1completed_1time"};
inline constexpr IntKey tournament2Completed1Time{"tournament_2completed_1time"};

// --- World Cup
// --------------------------------------------------------------------------------------------------
/// 1 once the player joined the World Cup.
inline constexpr IntKey isInTheCup{"isInTheCup"};
/// The player's World Cup country code.
inline constexpr TextKey currentCountryIoc{"currentCountryIOC"};
/// World Cup session id.
inline constexpr TextKey sessionId{"sessionID"};
/// 1: the player's country plays today. Nothing reads it back.
inline constexpr IntKey isTodayMatchAvailable{"isTodayMatchAvailable"};
/// 1 once the country chooser has been shown.
inline constexpr IntKey firstTimeChoose{"firstTimeChoose"};

// --- Uniform locks: "formalarLockStatus" + side + role + n, 160 keys
// --------------------------------------------
enum class Side { Blue, Red };
enum class Role { Pivot, Guard };
/// Uniforms per role; n runs 0 to 39.
inline constexpr int uniformCount = 40;

/// The lock key of uniform n (0 to 39) for one role, e.g. "formalarLockStatusBluePivot0" or
/// "formalarLockStatusRedGuard39". The key holds 1 while the uniform is locked, 0 once it is open; buying
/// uniform n opens it for all four roles.
std::string formalarLockStatus(Side side, Role role, int n);
/// First-launch value of a lock key: uniform 0 is open on a fresh install (0), 1 to 39 are locked (1).
constexpr int formalarLockStatusDefault(int n) {
    return n == 0 ? 0 : 1;
}

/// Every fixed key above (not the lock keys), each once.
std::span<const KeyInfo> allKeys();

inline int get(const SettingsStore& store, IntKey key) {
    return store.getInt(key.name);
}
inline void set(SettingsStore& store, IntKey key, int value) {
    store.setInt(key.name, value);
}
inline std::string get(const SettingsStore& store, TextKey key) {
    return store.getString(key.name);
}
inline void set(SettingsStore& store, TextKey key, std::string_view value) {
    store.setString(key.name, value);
}
/// Whether a first-launch switch (FirstLogin, firstStartStatus, firstOpenforDailyRew) still has to run: its
/// mark is absent or holds 0. A mark of the wrong type (a text) is a damaged file, not a first launch: the
/// defaults must not be written over the player's progress, so it counts as done (and is logged).
bool firstLaunchPending(const SettingsStore& store, IntKey mark);

/// Only the daily-reward calendar deletes keys (LastReward and LastRewardTime on its reset).
inline void remove(SettingsStore& store, IntKey key) {
    store.deleteKey(key.name);
}
inline void remove(SettingsStore& store, TextKey key) {
    store.deleteKey(key.name);
}

} // namespace wb::keys
