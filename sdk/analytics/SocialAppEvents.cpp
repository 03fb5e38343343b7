/*
 * Turns app-event calls into entries of the shared event log, gated by a flag held per engine.
 * Init only schedules its completion; once the scheduler runs that task the flag is set, and
 * ActivateApp and LogAppEvent begin to write.
 */
#include "sdk/analytics/SocialAppEvents.h"

#include "sdk/core/Runtime.h"

namespace sdk::social {
namespace {

struct SocialState {
    bool initialized = false;
    bool initializing = false;
};

SocialState& Social() {
    return State<SocialState>();
}

nlohmann::json ToJson(const Parameters& parameters) {
    auto j = nlohmann::json::object();
    // The visitor stores whichever type is held, so an int stays a JSON number; an empty map gives
    // {} rather than null.
    for (auto& [key, value] : parameters)
        std::visit([&, k = key](auto& v) { j[k] = v; }, value);
    return j;
}

} // namespace

bool AppEvents::IsInitialized() {
    return Social().initialized;
}

void AppEvents::Init(std::function<void()> onInitComplete) {
    auto& runtime = Runtime::Get();
    runtime.log().Write("social", "init");
    Social().initializing = true;
    runtime.scheduler().After(runtime.config().social.initDelay, [done = std::move(onInitComplete)] {
        // Set before the callback runs, so that onInitComplete can already log events.
        Social().initialized = true;
        Runtime::Get().log().Write("social", "initialized");
        if (done) done();
    });
}

void AppEvents::ActivateApp() {
    if (!IsInitialized()) return;
    Runtime::Get().log().Write("social", "activate_app");
}

void AppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const Parameters& parameters) {
    if (!IsInitialized()) return;
    nlohmann::json fields{{"name", name}, {"parameters", ToJson(parameters)}};
    // No value is written as null, which keeps it distinct from 0.
    fields["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    Runtime::Get().log().Write("social", "log_app_event", std::move(fields));
}

} // namespace sdk::social
