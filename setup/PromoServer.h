#pragma once
// --promo-url: the cross-promotion server a run fetches its remote settings, creative group, app
// list and pictures from, in place of the settings asset's.
#include <string>

namespace app {

// Checks the address (http or https, no query) and points the settings asset at it.
// False with `error` set for a bad address.
bool SetPromoServer(const std::string& url, std::string& error);

} // namespace app
