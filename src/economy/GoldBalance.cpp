/*
 * Reads the stored amount first, gives up if it is not a number, and only then opens the
 * transaction that writes the new amount and runs the caller's own writes.
 */
#include "economy/GoldBalance.h"

#include "persistence/Keys.h"
#include "platform/log/Log.h"

#include <limits>

namespace wb {

std::optional<int> GoldBalance::read() const {
    // Tests for the key separately, to tell a missing balance from one that is present but
    // unreadable.
    if (!store_.hasKey(keys::currentGold.name)) return 0;
    return store_.findInt(keys::currentGold.name);
}

std::optional<int> GoldBalance::readOrReport() const {
    const std::optional<int> balance = read();
    if (!balance)
        log::error("gold: the stored balance \"" + std::string(keys::currentGold.name) +
                   "\" holds no gold amount; no gold is added or taken until it is mended");
    return balance;
}

bool GoldBalance::credit(int amount, const std::function<void()>& cause) {
    const std::optional<int> balance = readOrReport();
    if (!balance) return false;
    store_.transaction([&] {
        // The callback runs after this write, so it must not write the gold key itself or it would
        // replace the sum.
        keys::set(store_, keys::currentGold, saturatedSum(*balance, amount));
        if (cause) cause();
    });
    return true;
}

bool GoldBalance::debit(int price, const std::function<void()>& purchase) {
    if (price < 0) return false;
    const std::optional<int> balance = readOrReport();
    if (!balance || *balance < price) return false;
    store_.transaction([&] {
        keys::set(store_, keys::currentGold, *balance - price);
        if (purchase) purchase();
    });
    return true;
}

int GoldBalance::saturatedSum(int a, int b) {
    // Added in the wider type: 2147483647 + 1 gives 2147483648 here and is then clamped to
    // 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace wb
