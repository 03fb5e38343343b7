#include "sdk/analytics/AnalyticsClient.h"

#include "sdk/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::analytics {
namespace {

// A dependency check asked for and not answered yet.
struct PendingCheck {
    DependencyStatus status;
    std::function<void(DependencyStatus)> onAnswer;
};

struct AnalyticsState {
    // Written by the worker thread, read on the main thread.
    std::shared_ptr<std::atomic<bool>> available = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::shared_ptr<PendingCheck>> pending;
    bool pushScheduled = false;
    Event<TokenReceivedEventArgs> tokenReceived;
    Event<MessageReceivedEventArgs> messageReceived;
};

AnalyticsState& Analytics_() {
    return State<AnalyticsState>();
}

// Push deliveries come once the client works, on the main thread, at the configured times.
void SchedulePush() {
    auto& state = Analytics_();
    if (state.pushScheduled) return;
    state.pushScheduled = true;
    auto& runtime = Runtime::Get();
    auto& config = runtime.config().analytics;
    if (config.tokenAfter >= 0)
        runtime.scheduler().After(config.tokenAfter, [] { Messaging::DeliverToken("standin-push-token"); });
    for (auto& m : config.messages)
        runtime.scheduler().After(m.after, [from = m.from] { Messaging::DeliverMessage(from); });
}

} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    static const char* names[] = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                                  "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
                                  "UnavailableUpdating", "UnavailableOther"};
    int i = int(status);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "Unknown";
}

namespace {

// The answer is given on a worker thread, as the real client's is; the client's clock waits for
// that thread, so the frame in which the answer lands (and which early events are dropped) depends
// on the client's clock alone, never on how fast the machine is.
void Answer(const std::shared_ptr<PendingCheck>& check) {
    auto& pending = Analytics_().pending;
    auto it = std::find(pending.begin(), pending.end(), check);
    if (it == pending.end()) return; // answered already
    pending.erase(it);
    std::thread worker([available = Analytics_().available, &check] {
        if (check->status == DependencyStatus::Available) available->store(true);
        if (check->onAnswer) check->onAnswer(check->status);
    });
    worker.join();
}

} // namespace

void AnalyticsApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer) {
    auto& state = Analytics_();
    auto& runtime = Runtime::Get();
    auto& config = runtime.config().analytics;
    auto check = std::make_shared<PendingCheck>(
        PendingCheck{DependencyStatus(config.dependencyStatus), std::move(onAnswer)});
    runtime.log().Write("analytics", "check_dependencies");
    if (check->status == DependencyStatus::Available) SchedulePush();
    state.pending.push_back(check);
    runtime.scheduler().After(config.dependencyDelay, [check] { Answer(check); });
}

void AnalyticsApp::WaitForDependencyChecks() {
    auto pending = Analytics_().pending;
    for (auto& check : pending)
        Answer(check);
}

bool AnalyticsApp::DependenciesAvailable() {
    return Analytics_().available->load();
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& value) {
    if (!AnalyticsApp::DependenciesAvailable()) return; // not ready: dropped
    Runtime::Get().log().Write("analytics", "log_event",
                               {{"name", name}, {"parameters", {{parameterName, value}}}});
}

Event<TokenReceivedEventArgs>& Messaging::TokenReceived() {
    return Analytics_().tokenReceived;
}
Event<MessageReceivedEventArgs>& Messaging::MessageReceived() {
    return Analytics_().messageReceived;
}

void Messaging::DeliverToken(const std::string& token) {
    Runtime::Get().log().Write("push", "token_received", {{"subscribers", TokenReceived().size()}});
    TokenReceived().Raise(TokenReceivedEventArgs{token});
}

void Messaging::DeliverMessage(const std::string& from) {
    Runtime::Get().log().Write("push", "message_received",
                               {{"from", from}, {"subscribers", MessageReceived().size()}});
    MessageReceived().Raise(MessageReceivedEventArgs{{from}});
}

} // namespace sdk::analytics
