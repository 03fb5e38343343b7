/*
 * Refuses an address that lacks a lower-case http or https scheme, or that holds a query, fragment
 * or space, before the settings class gets it.
 */
#include "setup/PromoServer.h"

#include "game/services/crosspromo/orv/ORV_Settings_Data.h"

namespace app {

bool SetPromoServer(const std::string& url, std::string& error) {
    bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http || url.find_first_of("?# ") != std::string::npos) {
        error =
            "--promo-url \"" + url + "\": expected an http or https address such as http://127.0.0.1:8080";
        return false;
    }
    ORV_Sorel::ORV_Settings_Data::SetServerOverride(url);
    return true;
}

} // namespace app
