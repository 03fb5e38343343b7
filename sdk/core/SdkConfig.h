#pragma once
// What the stand-in clients do: how fast they answer, how often an ad fills, which failures to force.
// Read from assets/settings/sdk-standins.json; a member that is missing keeps its default below, and
// a member of no known name is reported like a bad value (a misspelt one would silently not apply).
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace sdk {

struct AdsConfig {
    double initDelay = 0.5;   // seconds until initialise reports complete
    double loadLatency = 1.0; // seconds from load to loaded (or failed)
    double fillRate = 1.0;    // chance that a load fills, 0..1
    unsigned seed = 1;        // of the fill draws, so runs repeat
    bool failLoad = false;    // every load fails with failLoadMessage
    std::string failLoadMessage = "No fill";
    bool failShow = false;       // every rewarded show fails to show
    double showSeconds = 5.0;    // length of a shown ad; headless it closes by itself after this
    double closeEarlyAfter = -1; // headless: close a shown ad after this many seconds (< 0: never)
    std::string rewardType = "coins";
    double rewardAmount = 1;
};

struct PushMessageConfig {
    double after = 0; // seconds after the dependency check succeeded
    std::string from;
};

struct AnalyticsConfig {
    int dependencyStatus = 0;      // 0 = available; anything else is reported as unresolved
    double dependencyDelay = 0.05; // seconds of the clients' clock until the check answers
    double tokenAfter = 1.0;       // seconds until the push token arrives (< 0: never)
    std::vector<PushMessageConfig> messages;
};

struct SocialConfig {
    double initDelay = 0.2;
};

struct AttributionConfig {
    bool clickOpensStore = true; // false: hand the store link back to the caller instead
    std::string storeLink = "https://play.google.com/store/apps/details?id=";
    double conversionDelay = 1.0;
    // The developer key is a secret: it comes from this configuration, not from a scene, and is
    // never written to a log. Empty in the shipped settings (the stand-in needs none).
    std::string devKey;
};

struct SdkConfig {
    AdsConfig ads;
    AnalyticsConfig analytics;
    SocialConfig social;
    AttributionConfig attribution;
    std::string eventLogFile = "sdk-events.jsonl"; // in the data folder unless absolute

    // Reads members from `j`; every problem is added to `errors` as "<where>: <member>: <what>".
    void Apply(const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors);
    // Reads a file; a missing file is not an error (defaults), a bad one is reported and skipped
    // (the caller says what happens next: the game goes on with the defaults, --sdk-config stops).
    static SdkConfig LoadFile(const std::string& path, std::vector<std::string>& errors);
};

} // namespace sdk
