#pragma once
// The gold balance as the settings store keeps it (currentGold_), and every change of it. A change is
// written together with what it pays for or comes from (the uniform's lock keys, the claimed day, the count
// of paid videos) in one settings transaction, at the moment it is decided: a game killed at any moment
// then holds either both or neither. Sums saturate at the int range instead of wrapping round.
//
// A stored balance that is no gold amount (a text where the number should be) is never read as 0 and
// overwritten: every change is refused and reported, so the player's file keeps what it holds. Depends on
// the settings store, the keys and the log only.

#include "platform/settings/SettingsStore.h"

#include <functional>
#include <optional>

namespace wb {

class GoldBalance {
public:
    explicit GoldBalance(SettingsStore& store) : store_(store) {}

    /// The stored balance; a fresh install without the key reads 0, a key that is no gold amount nothing.
    std::optional<int> read() const;
    /// Adds `amount` (saturating) and runs `cause`, the writes of what the gold comes from, in one
    /// transaction. Refused (false, nothing written) when the stored balance cannot be read.
    bool credit(int amount, const std::function<void()>& cause = {});
    /// Takes `price` and runs `purchase`, the writes of what it buys, in one transaction, when the balance
    /// covers it; false (nothing written) with too little, a negative price or an unreadable balance.
    bool debit(int price, const std::function<void()>& purchase = {});

    /// a + b clamped to the range of an int.
    static int saturatedSum(int a, int b);

private:
    std::optional<int> readOrReport() const;

    SettingsStore& store_;
};

} // namespace wb
