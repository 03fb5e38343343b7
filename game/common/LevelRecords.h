#pragma once
// A career level's records in the progress store: the best time ("BestTime" + N, float seconds) and
// the best result ("BestResult" + N, float: rings, targets or the speed-trap total) of level N. Both
// read 0 while the level has no won run. Records are the player's own: nothing pays for them.
#include <string>

namespace game {

struct RunRecord {
    float previousBest = 0; // the best time before this run, 0 when there was none
    bool beaten = false;    // this run set a new best time (a first win always does)
};

std::string BestTimeKey(int level);   // "BestTime3"
std::string BestResultKey(int level); // "BestResult3"
float BestTime(int level);
float BestResult(int level);

// Stores a won run of `seconds` with `result` (higher is better): the best time when it is lower
// than the stored one (or none is stored), the best result when it is higher. A time that is not a
// positive finite number is not a run and changes nothing.
RunRecord StoreWonRun(int level, float seconds, float result);

// "41.28 s" (two decimals), as the popup and the level list show times.
std::string TimeText(float seconds);

} // namespace game
