#pragma once
// The records of the cross-promotion library: the remote settings, the creative group, the app
// list and the record that holds all three (in memory and in the settings file).
#include <string>
#include <vector>

namespace ORV_Sorel {

struct RemoteSettings_ORV {
    std::string sorelAdsIOS;
    std::string sorelAdsGP;
    std::string veltoIOSAppID;
    std::string veltoIOSInterstitial;
    std::string veltoIOSRewarded;
    std::string veltoIOSBanner;
    std::string veltoIOSNative;
    std::string veltoGPAppID;
    std::string veltoGPInterstitial;
    std::string veltoGPRewarded;
    std::string veltoGPBanner;
    std::string veltoGPNative;
    std::string creativeGroup;

    // The members in declaration order, with their names.
    static constexpr int kMemberCount = 13;
    static const char* const kMemberNames[kMemberCount];
    std::string* Members(int i);
    const std::string* Members(int i) const { return const_cast<RemoteSettings_ORV*>(this)->Members(i); }
    bool operator==(const RemoteSettings_ORV&) const = default;
};

struct CreativeGroup {
    std::vector<std::string> appNames_GP;
    std::vector<std::string> appNames_IOS;
    bool operator==(const CreativeGroup&) const = default;
};

struct AppData_Struct {
    std::string name;
    std::string playStoreLink;
    std::string appStoreLink;
    std::vector<std::string> imageUrls;
    bool operator==(const AppData_Struct&) const = default;
};

struct AppsList {
    std::vector<AppData_Struct> gameList;
    bool operator==(const AppsList&) const = default;
};

struct ORV_Data {
    RemoteSettings_ORV remoteSettings_ORV;
    AppsList appsList;
    CreativeGroup creativeGroup;
    bool operator==(const ORV_Data&) const = default;
};

} // namespace ORV_Sorel
