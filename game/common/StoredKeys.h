#pragma once
// Every key of the progress store that the game reads or writes: its stored name, its type (by the
// kind of key) and the value its readers get while it is absent. The names are what players' stored
// files hold, so they never change, misspellings included. Read and write through ReadPref and
// WritePref, which take the type and the default from here:
//
//   game::WritePref(game::keys::Coins, game::ReadPref(game::keys::Coins) + 10);
#include "engine/store/PlayerPrefs.h"

#include <string>
#include <string_view>

namespace game {

struct IntKey {
    std::string_view name;
    int absent = 0;
};
struct FloatKey {
    std::string_view name;
    float absent = 0;
};
struct TextKey {
    std::string_view name;
    std::string_view absent;
};
// A family of integer keys: the prefix followed by a number ("Car7").
struct NumberedIntKey {
    std::string_view prefix;
    int absent = 0;
    std::string Name(int number) const { return std::string(prefix) + std::to_string(number); }
    std::string Name(std::string_view suffix) const { return std::string(prefix) + std::string(suffix); }
};
// A family of float keys: the prefix followed by a number ("BestTime3").
struct NumberedFloatKey {
    std::string_view prefix;
    float absent = 0;
    std::string Name(int number) const { return std::string(prefix) + std::to_string(number); }
};

namespace keys {
// Progress and currencies
inline constexpr IntKey Coins{"Coins", 0};
inline constexpr IntKey Gems{"Gems", 0};
inline constexpr IntKey LevelComplete{"LevelComplete", 1}; // the highest career level open
inline constexpr IntKey CarSelected{"CarSelected", 0};
inline constexpr NumberedIntKey OwnedCar{"Car", 0}; // 1 once garage car N is bought
// Career records of level N: the best time in seconds and the best result (rings, targets or the
// speed-trap total), 0 until a win
inline constexpr NumberedFloatKey BestTime{"BestTime", 0};
inline constexpr NumberedFloatKey BestResult{"BestResult", 0};
// Modes and options
inline constexpr TextKey Mode{"Mode", ""}; // "Free" or "Career"
inline constexpr IntKey IsStuntMode{"IsStuntMode", 0};
inline constexpr TextKey ControlScheme{"GameMode", ""}; // "Button", "Steering" or "Tilt"
inline constexpr IntKey Sound{"Sound", 1};
inline constexpr IntKey Quality{"Quality", 0};
inline constexpr IntKey ShadowToggle{"ShadowToggle", 1};
inline constexpr IntKey CameraOption{"cam_Option", 1};
// The keys and pad buttons of each action, as engine::InputBindings writes them; "" for the defaults
inline constexpr TextKey ControlBindings{"ControlBindings", ""};
inline constexpr IntKey FirstRunHintShown{"FirstRunHintShown", 0}; // 1 once the driving hint was shown
inline constexpr IntKey Ghosts{"Ghosts", 1};                       // 0: career levels show no ghost car
inline constexpr TextKey GhostRun{"GhostRun", "best"};             // the ghost raced: "best" or "developer"
// Statistics the achievements measure
inline constexpr FloatKey TotalDrift{"TotalDrift", 0};
inline constexpr FloatKey SingleDrift{"SingleDrift", 0};
inline constexpr FloatKey DriftDistance{"DriftDistance", 0};
inline constexpr FloatKey SingleDriftDistance{"SingleDriftDistance", 0};
inline constexpr FloatKey JumpDistance{"JumpDistance", 0};
inline constexpr FloatKey SingleJumpDistance{"SingleJumpDistance", 0};
inline constexpr FloatKey CarRepaired{"CarRepaired", 0};
inline constexpr FloatKey LevelRestarted{"LevelRestarted", 0};
inline constexpr FloatKey StuntMode{"StuntMode", 0};
inline constexpr FloatKey Levels{"Levels", 0};
inline constexpr FloatKey VehiclePurchase{"VehiclePurchase", 0};
inline constexpr FloatKey LikeMarlo{"LikeMarlo", 0};
inline constexpr FloatKey RateGame{"RateGame", 0};
inline constexpr FloatKey Share{"Share", 0};
inline constexpr FloatKey FreeMode{"FreeMode", 0};
inline constexpr FloatKey LevelsPlayedCount{"LevelsPlayedCount", 0};
// Achievement bookkeeping
inline constexpr IntKey TierNo{"TierNo", 0};
inline constexpr IntKey Skip{"Skip", 0};
inline constexpr IntKey LastTierSettled{"LastTierSettled", 0};     // 1 once the last tier's bonus is paid
inline constexpr NumberedIntKey AchievementDone{"Achievement", 0}; // row 0..2 of the current tier
// Consent, the ad unit ids and cross-promotion
inline constexpr IntKey ConsentPopUp{"ConsentPopUp", 0}; // 1 accepted, 2 passed on to the ads
inline constexpr TextKey AndroidAppId{"AndriodAppId", ""};
inline constexpr TextKey IosAppId{"IosAppId", ""};
inline constexpr TextKey AndroidBanner{"AndriodBanner", ""};
inline constexpr TextKey IosBanner{"IosBanner", ""};
inline constexpr TextKey AndroidInterstitial{"AndriodInterstitial", ""};
inline constexpr TextKey IosInterstitial{"IosInterstitial", ""};
inline constexpr TextKey AndroidRewarded{"AndroidRewarded", ""};
inline constexpr TextKey IosRewarded{"IosRewarded", ""};
inline constexpr TextKey AndroidUnityAds{"Andriod_UAds", ""};
inline constexpr TextKey IosUnityAds{"Ios_UAds", ""};
inline constexpr IntKey PromoInitialized{"Initiilzed", 0}; // 1 after the first complete download
inline constexpr TextKey RateURL{"RateURL", ""};
inline constexpr IntKey PromoRotation{"lastAdLoaded_Orv", 0}; // the next app to advertise
// Rate prompt
inline constexpr IntKey Rate{"Rate", 0}; // 1 once rated
// After "Later": the menu starts and the open level when it was pressed (the prompt waits from there)
inline constexpr IntKey RateLaterStart{"RateLaterStart", 0};
inline constexpr IntKey RateLaterLevel{"RateLaterLevel", 0};
inline constexpr IntKey EnableCount{"EnableCount", 0};
inline constexpr IntKey NumOfLevelPlayed{"NUMOFLEVELPLAYED", 2}; // -1 after "Never"
} // namespace keys

inline int ReadPref(const IntKey& k) {
    return engine::PlayerPrefs::GetInt(k.name, k.absent);
}
inline float ReadPref(const FloatKey& k) {
    return engine::PlayerPrefs::GetFloat(k.name, k.absent);
}
inline std::string ReadPref(const TextKey& k) {
    return engine::PlayerPrefs::GetString(k.name, k.absent);
}
inline int ReadPref(const NumberedIntKey& k, int number) {
    return engine::PlayerPrefs::GetInt(k.Name(number), k.absent);
}
inline void WritePref(const IntKey& k, int value) {
    engine::PlayerPrefs::SetInt(k.name, value);
}
inline void WritePref(const FloatKey& k, float value) {
    engine::PlayerPrefs::SetFloat(k.name, value);
}
inline void WritePref(const TextKey& k, std::string_view value) {
    engine::PlayerPrefs::SetString(k.name, value);
}
inline void WritePref(const NumberedIntKey& k, int number, int value) {
    engine::PlayerPrefs::SetInt(k.Name(number), value);
}

} // namespace game
