/*
 * Pins the spelling, types and first-launch values of the saved-game keys, since a renamed key
 * would no longer find what an earlier save stored. Fixed keys are checked through their constants
 * and the allKeys() catalogue. Uniform lock keys are built from side, role and number instead, and
 * must stay out of that catalogue.
 */
#include "persistence/Keys.h"

#include "platform/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace wb::keys {
namespace {

TEST(Keys, UsageThroughTheConstants) {
    MemorySettingsStore store;
    EXPECT_EQ(get(store, currentGold), 0) << "a fresh store has no gold until the first launch writes it";
    set(store, currentGold, currentGold.firstLaunchDefault);
    set(store, netStatus, "NetVerified");
    // Read back by literal name, so a change to a constant's spelling fails here even though set
    // and get would still agree with each other.
    EXPECT_EQ(store.getInt("currentGold_"), 150);
    EXPECT_EQ(store.getString("netStatus_"), "NetVerified");
    remove(store, netStatus);
    EXPECT_FALSE(store.hasKey("netStatus_"));
}

TEST(Keys, LockKeysAreSpelledExactlyAtEveryCorner) {
    struct Case {
        Side side;
        Role role;
        int n;
        const char* name;
    };
    // Covers the first and last uniform, 0 and 39, and a two-digit number, which must be written
    // without padding.
    const Case cases[] = {
        {Side::Blue, Role::Pivot, 0, "formalarLockStatusBluePivot0"},
        {Side::Blue, Role::Guard, 39, "formalarLockStatusBlueGuard39"},
        {Side::Red, Role::Pivot, 39, "formalarLockStatusRedPivot39"},
        {Side::Red, Role::Guard, 0, "formalarLockStatusRedGuard0"},
        {Side::Red, Role::Guard, 10, "formalarLockStatusRedGuard10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formalarLockStatus(c.side, c.role, c.n), c.name);
}

TEST(Keys, LockKeysAreAllDistinctAndOnlyUniformZeroStartsOpen) {
    std::set<std::string> names;
    int open = 0;
    for (Side side : {Side::Blue, Side::Red}) {
        for (Role role : {Role::Pivot, Role::Guard}) {
            for (int n = 0; n < uniformCount; ++n) {
                // The set drops repeats, so two combinations that gave the same name would leave
                // it short of the expected size.
                names.insert(formalarLockStatus(side, role, n));
                if (formalarLockStatusDefault(n) == 0) ++open;
            }
        }
    }
    // 2 sides x 2 roles x 40 uniforms = 160 names.
    EXPECT_EQ(names.size(), 160u);
    EXPECT_EQ(open, 4) << "uniform 0 is open for each of the four roles, every other uniform is locked";
}

TEST(Keys, CatalogueHasNoDuplicatesAndNoLockKeys) {
    std::set<std::string_view> seen;
    for (const KeyInfo& key : allKeys()) {
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(key.name).second) << "listed twice: " << key.name;
        // With a start position of 0, rfind can match only at the beginning, so a result of 0
        // means the name starts with the prefix.
        EXPECT_NE(key.name.rfind("formalarLockStatus", 0), 0u) << key.name;
        EXPECT_FALSE(key.name.empty());
    }
}

TEST(Keys, FirstLaunchValuesAndTypesThatPlayDependsOn) {
    struct Case {
        std::string_view name;
        KeyType type;
        int intDefault;
    };
    // Fresh install: 150 gold, one-button control, replays off, effects on, endless off, power-ups on, clear
    // weather; the first-launch marks start at 0 so their switches run.
    const Case cases[] = {
        {"currentGold_", KeyType::Int, 150},      {"twoButtonsToggleStatus", KeyType::Int, 1},
        {"replaysToggleStatus", KeyType::Int, 0}, {"effectToggleStatus", KeyType::Int, 0},
        {"endlessToggleStatus", KeyType::Int, 0}, {"powerUpStatus_", KeyType::Int, 0},
        {"weatherStatus_", KeyType::Int, 0},      {"FirstLogin", KeyType::Int, 0},
        {"firstStartStatus", KeyType::Int, 0},    {"firstOpenforDailyRew", KeyType::Int, 0},
        {"netStatus_", KeyType::Text, 0},         {"LastRewardTime", KeyType::Text, 0},
        {"phone_id", KeyType::Text, 0},           {"lastJoinedRoomId", KeyType::Text, 0},
        {"isMultiplayer_", KeyType::Int, 0},      {"WhichOppFound_", KeyType::Int, 0},
    };
    for (const Case& c : cases) {
        const KeyInfo* found = nullptr;
        for (const KeyInfo& key : allKeys()) {
            if (key.name == c.name) found = &key;
        }
        // Must be an ASSERT: it ends the test before the null pointer would be dereferenced below.
        ASSERT_NE(found, nullptr) << "missing from allKeys(): " << c.name;
        EXPECT_EQ(found->type, c.type) << c.name;
        EXPECT_EQ(found->intDefault, c.intDefault) << c.name;
        // Holds for the Int keys too; their default is carried by intDefault alone.
        EXPECT_TRUE(found->textDefault.empty()) << c.name;
    }
}

} // namespace
} // namespace wb::keys
