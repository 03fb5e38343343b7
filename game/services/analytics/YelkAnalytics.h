#pragma once
// Starts the social network's app-events client, activates the app at start and on every resume,
// and logs the game's app events through it (dropped until the client is initialised).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace services {

class YelkAnalytics : public engine::Component {
public:
    void Awake() override;
    // Sent by the platform when the application pauses (true) or resumes (false).
    void OnApplicationPause(bool pauseStatus);

    static void LogEvent(const std::string& eventName, const std::string& eventValue);
    static void LogLevelEvent(int level, const std::string& levelStatus, const std::string& modeName);

    static void Register(engine::TypeBuilder<YelkAnalytics>& t) {
        t.op("OnApplicationPause", &YelkAnalytics::OnApplicationPause);
    }

private:
    static void YelkInitCallback();
};

} // namespace services
