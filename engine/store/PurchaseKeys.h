#pragma once
// The progress keys that hold what the player paid for or was paid: the two currencies ("Coins",
// "Gems") and the owned cars ("Car" + N). A commit that writes one of them is flushed to the disk
// before it returns, so that it survives a power loss (see ProgressDatabase.h).
#include <string_view>

namespace engine {

bool IsPurchaseKey(std::string_view key);

} // namespace engine
