#pragma once
// The game-analytics client: initialise, ask whether it has been initialised, send progression
// events with one to three progression texts. Events before initialisation are dropped.
#include <string>

namespace sdk::gameanalytics {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* ProgressionStatusName(ProgressionStatus status);

class GameAnalytics {
public:
    static void Initialize();
    static bool HasBeenInitialized();
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03);
};

} // namespace sdk::gameanalytics
