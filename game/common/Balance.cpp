#include "game/common/Balance.h"

#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <limits>

namespace game {

int32_t ChangeBalance(std::string_view key, int64_t amount) {
    using Limits = std::numeric_limits<int32_t>;
    int64_t sum = int64_t(engine::PlayerPrefs::GetInt(key)) + amount;
    auto balance = int32_t(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
    engine::PlayerPrefs::SetInt(key, balance);
    return balance;
}

} // namespace game
