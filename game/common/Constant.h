#pragma once
// Key names shared by several screens, and the build's link settings (read once from
// assets/settings/build.json).
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Constant {
public:
    static constexpr const char* rateGame = "RateGame";
    static constexpr const char* enableCount = "EnableCount";
    static constexpr const char* rateURL = "RateURL";
    static constexpr const char* Quality = "Quality";
    static constexpr const char* SoundVolume = "Sound";
    static constexpr const char* AndriodAppId = "AndriodAppId";
    static constexpr const char* IosAppId = "IosAppId";
    static constexpr const char* AndriodBanner = "AndriodBanner";
    static constexpr const char* IosBanner = "IosBanner";
    static constexpr const char* AndriodInterstitial = "AndriodInterstitial";
    static constexpr const char* IosInterstitial = "IosInterstitial";
    static constexpr const char* AndroidRewarded = "AndroidRewarded";
    static constexpr const char* IosRewarded = "IosRewarded";
    static constexpr const char* Andriod_UAds = "Andriod_UAds";
    static constexpr const char* Ios_UAds = "Ios_UAds";

    // Link settings.
    static const std::string& m_PrivacyPolicy();
    static const std::string& m_MoreGames();
    static const std::string& m_MarloLike();
    static const std::string& m_RateLink(); // the fixed app's store page used by the rate buttons

    // Any other text or list setting of the build file ("" / empty when absent).
    static std::string Setting(std::string_view key);
    static std::vector<std::string> SettingList(std::string_view key);
    // Reads another build file (tests); the default is <assets>/settings/build.json.
    static void LoadFrom(const std::string& file);
};

} // namespace game
