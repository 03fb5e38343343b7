#pragma once
// `promo serve DIR [--port N]`: serves a cross-promotion server folder (laid out like
// assets/promo: wp-content/appsremotesettings/, wp-content/creatives/, wp-content/AppsList.txt) over
// HTTP on the loopback address, until interrupted. A run pointed at it with --promo-url fetches its
// remote settings, creative group, app list and pictures from there.
#include <string>

namespace app {

// Port 0 picks a free one. Prints "promo: serving DIR at http://127.0.0.1:PORT" once listening.
int RunPromoServeCommand(const std::string& folder, int port);

} // namespace app
