#include "game/common/ProgressKeys.h"

#include "game/common/ControlOptions.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

using T = ProgressType;

constexpr ProgressKey kKeys[] = {
    // Progress and currencies
    {"Coins", T::Integer, "0"},
    {"Gems", T::Integer, "0"},
    {"LevelComplete", T::Integer, "1"},
    {"CarSelected", T::Integer, "0"},
    // Modes and options ("GameMode" absent reads as "Button" in the driving controls only)
    {"Mode", T::Text, ""},
    {"IsStuntMode", T::Integer, "0"},
    {"GameMode", T::Text, ""},
    {"Sound", T::Integer, "1"},
    {"Quality", T::Integer, "0"},
    {"ShadowToggle", T::Integer, "1"},
    {"cam_Option", T::Integer, "1"},
    // Statistics for achievements
    {"TotalDrift", T::Float, "0"},
    {"SingleDrift", T::Float, "0"},
    {"DriftDistance", T::Float, "0"},
    {"SingleDriftDistance", T::Float, "0"},
    {"JumpDistance", T::Float, "0"},
    {"SingleJumpDistance", T::Float, "0"},
    {"CarRepaired", T::Float, "0"},
    {"LevelRestarted", T::Float, "0"},
    {"StuntMode", T::Float, "0"},
    {"Levels", T::Float, "0"},
    {"VehiclePurchase", T::Float, "0"},
    {"LikeMarlo", T::Float, "0"},
    {"RateGame", T::Float, "0"},
    {"Share", T::Float, "0"},
    {"FreeMode", T::Float, "0"},
    {"LevelsPlayedCount", T::Float, "0"},
    // Achievement bookkeeping
    {"TierNo", T::Integer, "0"},
    {"Skip", T::Integer, "0"},
    {"LastTierSettled", T::Integer, "0"},
    // Advertising, consent and cross-promotion
    {"ConsentPopUp", T::Integer, "0"},
    {"AndriodBanner", T::Text, ""},
    {"IosBanner", T::Text, ""},
    {"AndriodInterstitial", T::Text, ""},
    {"IosInterstitial", T::Text, ""},
    {"AndroidRewarded", T::Text, ""},
    {"IosRewarded", T::Text, ""},
    {"AndriodAppId", T::Text, ""},
    {"IosAppId", T::Text, ""},
    {"Andriod_UAds", T::Text, ""},
    {"Ios_UAds", T::Text, ""},
    {"Initiilzed", T::Integer, "0"},
    {"RateURL", T::Text, ""},
    {"lastAdLoaded_Orv", T::Integer, "0"},
    // Rate prompt
    {"Rate", T::Integer, "0"},
    {"EnableCount", T::Integer, "0"},
    {"NUMOFLEVELPLAYED", T::Integer, "2"},
    {"RateLaterStart", T::Integer, "0"},
    {"RateLaterLevel", T::Integer, "0"},
};

// "Car7" -> true for prefix "Car"; digits only after the prefix.
bool NumberedKey(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return false;
    key.remove_prefix(prefix.size());
    return std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

std::optional<ProgressKey> FindProgressKey(std::string_view key) {
    for (const ProgressKey& k : kKeys)
        if (k.key == key) return k;
    if (auto control = FindControlKey(key)) return control;
    if (NumberedKey(key, "Car")) return ProgressKey{key, T::Integer, "0"};
    if (key == "Achievement0" || key == "Achievement1" || key == "Achievement2")
        return ProgressKey{key, T::Integer, "0"};
    return std::nullopt;
}

std::string_view ProgressTypeName(ProgressType type) {
    switch (type) {
    case ProgressType::Integer:
        return "int";
    case ProgressType::Float:
        return "float";
    default:
        return "text";
    }
}

} // namespace game
