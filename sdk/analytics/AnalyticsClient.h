#pragma once
// The analytics and push-messaging client. Its dependency check answers on a worker thread; every
// other call and notification happens on the main thread. Events logged before the check reported
// the dependencies available are dropped.
#include "sdk/core/Event.h"

#include <functional>
#include <string>

namespace sdk::analytics {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsApp {
public:
    // Checks (and would fix) the client's dependencies; `onAnswer` runs on a worker thread with
    // analytics.dependencyStatus once analytics.dependencyDelay seconds of the client's clock have
    // passed. The main thread waits for that answer within the frame it falls due in, so a run at
    // a fixed frame time sees it in the same frame on every machine.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer);
    // Answers every dependency check asked so far now, without waiting for its delay (tests).
    static void WaitForDependencyChecks();
    static bool DependenciesAvailable();
};

class Analytics {
public:
    // One event with one text parameter.
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
};

struct TokenReceivedEventArgs {
    std::string token;
};
struct Message {
    std::string from;
};
struct MessageReceivedEventArgs {
    Message message;
};

class Messaging {
public:
    static Event<TokenReceivedEventArgs>& TokenReceived();
    static Event<MessageReceivedEventArgs>& MessageReceived();
    // What the push service would deliver; tests and the configuration (analytics.tokenAfter,
    // analytics.messages) trigger them.
    static void DeliverToken(const std::string& token);
    static void DeliverMessage(const std::string& from);
};

} // namespace sdk::analytics
