#include "sdk/analytics/AnalyticsClient.h"

#include "sdk/core/Runtime.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::analytics {
namespace {

struct AnalyticsState {
    // Written by the worker thread, read on the main thread.
    std::shared_ptr<std::atomic<bool>> available = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::thread> workers;
    bool pushScheduled = false;
    Event<TokenReceivedEventArgs> tokenReceived;
    Event<MessageReceivedEventArgs> messageReceived;

    AnalyticsState() = default;
    AnalyticsState(const AnalyticsState&) = delete;
    ~AnalyticsState() { Join(); }
    void Join() {
        for (auto& w : workers)
            if (w.joinable()) w.join();
        workers.clear();
    }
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

void AnalyticsApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer) {
    auto& state = Analytics_();
    auto& runtime = Runtime::Get();
    auto& config = runtime.config().analytics;
    auto status = DependencyStatus(config.dependencyStatus);
    runtime.log().Write("analytics", "check_dependencies");
    if (status == DependencyStatus::Available) SchedulePush();
    auto delay = std::chrono::duration<double>(config.dependencyDelay);
    // The worker touches nothing but the flag and the caller's answer.
    state.workers.emplace_back([available = state.available, status, delay, onAnswer = std::move(onAnswer)] {
        std::this_thread::sleep_for(delay);
        if (status == DependencyStatus::Available) available->store(true);
        if (onAnswer) onAnswer(status);
    });
}

void AnalyticsApp::WaitForDependencyChecks() {
    Analytics_().Join();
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
