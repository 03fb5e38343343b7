/*
 * Lets code walk the text members of the remote settings by index, through a table of names and a
 * list of member addresses that must keep the same order.
 */
#include "game/services/crosspromo/orv/ORV_Data.h"

namespace ORV_Sorel {

const char* const RemoteSettings_ORV::kMemberNames[kMemberCount] = {
    "sorelAdsIOS",    "sorelAdsGP",     "veltoIOSAppID", "veltoIOSInterstitial", "veltoIOSRewarded",
    "veltoIOSBanner", "veltoIOSNative", "veltoGPAppID",  "veltoGPInterstitial",  "veltoGPRewarded",
    "veltoGPBanner",  "veltoGPNative",  "creativeGroup"};

// The caller keeps `i` within 0 to 12; the pointer is into this object.
std::string* RemoteSettings_ORV::Members(int i) {
    std::string* members[kMemberCount] = {
        &sorelAdsIOS,    &sorelAdsGP,     &veltoIOSAppID, &veltoIOSInterstitial, &veltoIOSRewarded,
        &veltoIOSBanner, &veltoIOSNative, &veltoGPAppID,  &veltoGPInterstitial,  &veltoGPRewarded,
        &veltoGPBanner,  &veltoGPNative,  &creativeGroup};
    return members[i];
}

} // namespace ORV_Sorel
