/*
 * Changes a stored whole number in one read, clamp and write.
 */
#include "game/common/Balance.h"

#include <algorithm>
#include <limits>

namespace game {

int32_t ChangeBalance(const IntKey& key, int64_t amount) {
    using Limits = std::numeric_limits<int32_t>;
    // Summed in 64 bits before clamping: 2147483000 + 1000 is stored as 2147483647.
    int64_t sum = int64_t(ReadPref(key)) + amount;
    auto balance = int32_t(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
    WritePref(key, balance);
    return balance;
}

} // namespace game
