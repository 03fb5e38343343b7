#pragma once
// Every payment into or out of a stored balance ("Coins", "Gems") goes through here: the change is
// held at the limits of the stored 32-bit integer, so a large balance never wraps around.
#include <cstdint>
#include <string_view>

namespace game {

// Adds `amount` (negative to take) to the balance stored under `key`; returns the new balance. The
// amount is wide so that a price can be taken as -int64_t(price) whatever the price is.
int32_t ChangeBalance(std::string_view key, int64_t amount);

} // namespace game
