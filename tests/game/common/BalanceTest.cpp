// Balance changes stop at the limits of the stored integer instead of wrapping around.
#include "game/common/Balance.h"

#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using engine::PlayerPrefs;

namespace {

TEST(BalanceTest, ChangesStopAtTheLimitsOfTheStoredInteger) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        std::optional<int32_t> stored; // nullopt: the key is absent
        // Wider than the stored type, so that -int64_t(kMin), which is 2147483648 and one more
        // than kMax, can be passed as an amount.
        int64_t amount;
        int32_t expected;
    };
    // 2147483000 + 2000 is 2147485000, past the maximum of 2147483647, so it is held there. kMax +
    // kMin is -1 and needs no limit, although both operands are extremes.
    const Case cases[] = {
        {std::nullopt, 2000, 2000}, {std::nullopt, -1, -1},    {150, -3, 147},
        {2147483000, 2000, kMax},   {kMax, 1, kMax},           {kMax - 6, 6, kMax},
        {kMin + 2, -3, kMin},       {kMin, kMin, kMin},        {-5, kMax, kMax - 5},
        {kMax, kMin, -1},           {0, -int64_t(kMin), kMax}, {2147483000, 0, 2147483000},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        // An absent key counts as 0, so adding 2000 gives 2000.
        if (c.stored) PlayerPrefs::SetInt("Coins", *c.stored);
        SCOPED_TRACE(testing::Message()
                     << (c.stored ? std::to_string(*c.stored) : "absent") << " + " << c.amount);
        EXPECT_EQ(game::ChangeBalance(game::keys::Coins, c.amount), c.expected);
        // The stored value is checked as well as the returned one, so the two cannot drift apart.
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.expected);
    }
    PlayerPrefs::DeleteAll();
}

} // namespace
