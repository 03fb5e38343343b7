/*
 * Builds each level's key names from StoredKeys and keeps the better of the stored and the new
 * value. Time and result are judged separately, but a run without a valid time stores neither.
 */
#include "game/common/LevelRecords.h"

#include "engine/store/PlayerPrefs.h"
#include "game/common/StoredKeys.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

using engine::PlayerPrefs;

std::string BestTimeKey(int level) {
    return keys::BestTime.Name(level);
}

std::string BestResultKey(int level) {
    return keys::BestResult.Name(level);
}

float BestTime(int level) {
    return PlayerPrefs::GetFloat(BestTimeKey(level), keys::BestTime.absent);
}

float BestResult(int level) {
    return PlayerPrefs::GetFloat(BestResultKey(level), keys::BestResult.absent);
}

RunRecord StoreWonRun(int level, float seconds, float result) {
    RunRecord r;
    r.previousBest = BestTime(level);
    if (!std::isfinite(seconds) || seconds <= 0) return r;
    // A stored value that is no time (hand-edited, negative) is replaced by the first real one.
    const bool noBest = !std::isfinite(r.previousBest) || r.previousBest <= 0;
    // A stored -5 is reported as 0, so the caller never shows it as a time; a 41.28 s run then
    // counts as beaten.
    if (noBest) r.previousBest = 0;
    r.beaten = noBest || seconds < r.previousBest;
    if (r.beaten) PlayerPrefs::SetFloat(BestTimeKey(level), seconds);
    // A slower run can still raise the best result; an equal one writes nothing.
    if (std::isfinite(result) && result > BestResult(level))
        PlayerPrefs::SetFloat(BestResultKey(level), result);
    return r;
}

std::string TimeText(float seconds) {
    return fmt::format("{:.2f} s", seconds);
}

} // namespace game
