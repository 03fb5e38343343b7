/*
 * Hands the dependency answer from a worker thread to the main thread through two atomics. Start
 * asks, the worker stores the result, and Update picks it up once and lets HandleAnswer subscribe
 * to messages or log the failure.
 */
#include "game/services/analytics/InitHalVex.h"

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsClient.h"

namespace services {

using namespace sdk::analytics;

void InitHalVex::Start() {
    // Runs on the client's worker thread: it touches nothing but the two atomics.
    AnalyticsApp::CheckAndFixDependenciesAsync([](DependencyStatus status) {
        // Stored before answer_, so once Update sees an available status, events are already
        // accepted.
        if (status == DependencyStatus::Available) isInitialized.store(true);
        answer_.store(int(status));
    });
}

void InitHalVex::Update() {
    if (answerHandled_) return;
    int status = answer_.load();
    // A negative value means no answer has arrived yet.
    if (status < 0) return;
    // Set before handling, so this component subscribes at most once.
    answerHandled_ = true;
    HandleAnswer(status);
}

void InitHalVex::HandleAnswer(int status) {
    if (status != int(DependencyStatus::Available)) {
        engine::Log::Errorf("Could not resolve all analytics dependencies: {}",
                            DependencyStatusName(DependencyStatus(status)));
        return;
    }
    Messaging::TokenReceived() += sdk::Guarded(
        *this, [](const TokenReceivedEventArgs&) { engine::Log::Info("Received Registration Token"); });
    Messaging::MessageReceived() += sdk::Guarded(*this, [](const MessageReceivedEventArgs& e) {
        engine::Log::Info("Received a new message from: " + engine::EscapeForLog(e.message.from));
    });
}

void InitHalVex::LogHalvexEvent(const std::string& levelStatus, const std::string& modeName,
                                const std::string& levelNum) {
    if (!isInitialized.load()) return;
    Analytics::LogEvent(levelStatus, modeName, levelNum);
}

// Resets only the shared state; a component that has handled its answer stays finished.
void InitHalVex::ResetForNewRun() {
    isInitialized.store(false);
    answer_.store(-1);
}

} // namespace services
