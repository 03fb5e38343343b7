#pragma once
// The build's link settings (read once from assets/settings/build.json). The stored keys are in
// StoredKeys.h.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Constant {
public:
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
