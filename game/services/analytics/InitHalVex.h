#pragma once
// Starts the analytics and push-messaging client and logs level events through it. The client's
// dependency check answers on a worker thread: that answer sets `isInitialized` there (an atomic,
// read on the main thread); the push subscriptions and the error line follow on the main thread.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <atomic>
#include <string>

namespace services {

class InitHalVex : public engine::Component {
public:
    // False until the client reports its dependencies available; then true for the run.
    static inline std::atomic<bool> isInitialized{false};

    void Start() override;
    void Update() override;

    // An event named `levelStatus` with one text parameter `modeName` = `levelNum`; dropped until
    // the client is initialised.
    static void LogHalvexEvent(const std::string& levelStatus, const std::string& modeName,
                               const std::string& levelNum);

    // Forgets the client's answer, as at a fresh start of the game (tests).
    static void ResetForNewRun();

    static void Register(engine::TypeBuilder<InitHalVex>&) {}

private:
    void HandleAnswer(int status);

    static inline std::atomic<int> answer_{-1}; // the dependency status once it arrived
    bool answerHandled_ = false;
};

} // namespace services
