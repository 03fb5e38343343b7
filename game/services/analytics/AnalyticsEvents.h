#pragma once
// The game's analytics and attribution events, each with its exact names and parameters. The
// screens call these; every client drops what it is sent before it is ready.
#include "engine/core/Object.h"

#include <string>

namespace services {

struct AnalyticsEvents {
    // A free-ride track starts: "LevelStarted" "FreeMode"="Start"; "ModeStarted"; progression start.
    static void FreeRideStarted();
    // Career level N starts, is lost or is completed.
    static void CareerLevelStarted(int level);
    static void CareerLevelFailed(int level);
    static void CareerLevelCompleted(int level);
    // The garage's buy button: "Cars" "Unlocked"=index; "CarUnlocked".
    static void CarBought(int carIndex);

    // A native panel shows a creative: "Native" <app name with "_" for " "> = "Show", then the
    // impression. False when no app id could be taken from the link (no impression then).
    static bool NativeShown(const std::string& appName, const std::string& storeLink,
                            const std::string& screenName);
    // A native panel is tapped: the click that opens the store. False when the link gives no app id.
    static bool NativeClicked(const std::string& storeLink, const std::string& screenName,
                              engine::Object* callbackTarget);
    // After the tap and the panel refresh: "Native" <app name then on the panel> = "Click".
    static void NativeClickLogged(const std::string& appName);
    // The new-game button: the click that opens the store for the new-game link.
    static bool NewGameClicked(const std::string& newGameLink, engine::Object* callbackTarget);

    // The parameter name of a "Native" event: the app name with every " " replaced by "_".
    static std::string NativeParameter(const std::string& appName);
};

} // namespace services
