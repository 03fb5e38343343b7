#pragma once
// Every payment into or out of a stored balance ("Coins", "Gems") goes through here: the change is
// held at the limits of the stored 32-bit integer, so a large balance never wraps around.
#include "game/common/StoredKeys.h"

#include <cstdint>

namespace game {

// Adds `amount` (negative to take) to the balance stored under `key` (keys::Coins, keys::Gems); returns the
// new balance. The amount is wide so that a price can be taken as -int64_t(price) whatever the price is.
int32_t ChangeBalance(const IntKey& key, int64_t amount);

} // namespace game
