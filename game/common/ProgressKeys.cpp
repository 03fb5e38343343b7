/*
 * Answers which type and default a stored key has, given only its name. A lookup goes through the
 * fixed table, then the control options, then the numbered families, and ends with no entry. The
 * fixed names and defaults are taken from StoredKeys, so a changed default there shows up here by
 * itself. A new key must still be added to the table by hand, or it is reported as unknown.
 */
#include "game/common/ProgressKeys.h"

#include "engine/core/TextFormat.h"
#include "game/common/ControlOptions.h"
#include "game/common/StoredKeys.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

namespace {

using T = ProgressType;

// The overload chosen by the key's kind sets the type, so a table row cannot disagree with the
// key's declaration. The default becomes text: LevelComplete's 1 turns into "1".
ProgressKey Entry(const IntKey& k) {
    return {k.name, T::Integer, std::to_string(k.absent)};
}
ProgressKey Entry(const FloatKey& k) {
    return {k.name, T::Float, engine::FloatToText(k.absent)};
}
ProgressKey Entry(const TextKey& k) {
    return {k.name, T::Text, std::string(k.absent)};
}

// Holds the keys with one fixed name; the numbered families are matched by pattern in
// FindProgressKey instead.
const ProgressKey kKeys[] = {
    // Progress and currencies
    Entry(keys::Coins),
    Entry(keys::Gems),
    Entry(keys::LevelComplete),
    Entry(keys::CarSelected),
    // Modes and options (the control scheme absent reads as "Button" in the driving controls only)
    Entry(keys::Mode),
    Entry(keys::IsStuntMode),
    Entry(keys::ControlScheme),
    Entry(keys::Sound),
    Entry(keys::Quality),
    Entry(keys::ShadowToggle),
    Entry(keys::CameraOption),
    Entry(keys::ControlBindings),
    Entry(keys::FirstRunHintShown),
    Entry(keys::Ghosts),
    Entry(keys::GhostRun),
    // Statistics for achievements
    Entry(keys::TotalDrift),
    Entry(keys::SingleDrift),
    Entry(keys::DriftDistance),
    Entry(keys::SingleDriftDistance),
    Entry(keys::JumpDistance),
    Entry(keys::SingleJumpDistance),
    Entry(keys::CarRepaired),
    Entry(keys::LevelRestarted),
    Entry(keys::StuntMode),
    Entry(keys::Levels),
    Entry(keys::VehiclePurchase),
    Entry(keys::LikeMarlo),
    Entry(keys::RateGame),
    Entry(keys::Share),
    Entry(keys::FreeMode),
    Entry(keys::LevelsPlayedCount),
    // Achievement bookkeeping
    Entry(keys::TierNo),
    Entry(keys::Skip),
    Entry(keys::LastTierSettled),
    // Advertising, consent and cross-promotion
    Entry(keys::ConsentPopUp),
    Entry(keys::AndroidBanner),
    Entry(keys::IosBanner),
    Entry(keys::AndroidInterstitial),
    Entry(keys::IosInterstitial),
    Entry(keys::AndroidRewarded),
    Entry(keys::IosRewarded),
    Entry(keys::AndroidAppId),
    Entry(keys::IosAppId),
    Entry(keys::AndroidUnityAds),
    Entry(keys::IosUnityAds),
    Entry(keys::PromoInitialized),
    Entry(keys::RateURL),
    Entry(keys::PromoRotation),
    // Rate prompt
    Entry(keys::Rate),
    Entry(keys::EnableCount),
    Entry(keys::NumOfLevelPlayed),
    Entry(keys::RateLaterStart),
    Entry(keys::RateLaterLevel),
};

// "Car7" -> true for prefix "Car"; digits only after the prefix.
bool NumberedKey(std::string_view key, std::string_view prefix) {
    // The size test refuses the bare prefix: for "Car" nothing would be left, and all_of is true
    // for an empty range.
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return false;
    key.remove_prefix(prefix.size());
    // Taking each character as unsigned char keeps bytes above 127 from reaching isdigit as
    // negative values, which it does not allow.
    return std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

// A key matched by a numbered pattern is returned as a view of the caller's own text, so that text
// must outlive the entry. A match in the fixed table returns the table's view instead.
std::optional<ProgressKey> FindProgressKey(std::string_view key) {
    for (const ProgressKey& k : kKeys)
        if (k.key == key) return k;
    if (auto control = FindControlKey(key)) return control;
    const NumberedIntKey& car = keys::OwnedCar;
    // Any run of digits counts, so "Car7" and "Car007" both match, while "CarSelected" was already
    // found in the table.
    if (NumberedKey(key, car.prefix)) return ProgressKey{key, T::Integer, std::to_string(car.absent)};
    // Career records per level: the best time in seconds and the best result (0 until a win)
    for (const NumberedFloatKey& record : {keys::BestTime, keys::BestResult})
        if (NumberedKey(key, record.prefix))
            return ProgressKey{key, T::Float, engine::FloatToText(record.absent)};
    // Only three rows exist, so the names are compared whole: "Achievement2" is found and
    // "Achievement3" is not.
    const NumberedIntKey& done = keys::AchievementDone;
    for (int row = 0; row < 3; ++row)
        if (key == done.Name(row)) return ProgressKey{key, T::Integer, std::to_string(done.absent)};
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
