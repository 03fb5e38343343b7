/*
 * Records attribution calls in the event log and delivers their results through the runtime's
 * scheduler. Init stores the app id that Start later logs, so Init belongs first. Start sets the
 * flag that lets the two cross-promotion calls through; until then they return without even a log
 * line. Replies go to engine objects as named messages, and an object without a matching receiver
 * is accepted.
 */
#include "sdk/attribution/AttributionClient.h"

#include "engine/platform/OpenUrl.h"
#include "sdk/core/Runtime.h"

namespace sdk::attribution {
namespace {

struct AttributionState {
    bool started = false;
    bool debug = false;
    std::string appId;
    bool hasDevKey = false;
};

AttributionState& Attr() {
    return State<AttributionState>();
}

} // namespace

void Attribution::Init(const std::string& devKey, const std::string& appId) {
    auto& state = Attr();
    state.appId = appId;
    state.hasDevKey = !devKey.empty();
    // The developer key is a secret: the log says only whether one was given.
    Runtime::Get().log().Write("attribution", "init", {{"appId", appId}, {"devKeySet", state.hasDevKey}});
}

void Attribution::SetIsDebug(bool debug) {
    Attr().debug = debug;
    Runtime::Get().log().Write("attribution", "set_debug", {{"value", debug}});
}

void Attribution::Start(engine::Object* listener) {
    auto& state = Attr();
    auto& runtime = Runtime::Get();
    // Set before the conversion delay runs, so cross-promotion calls are accepted as soon as Start
    // returns.
    state.started = true;
    runtime.log().Write("attribution", "start", {{"appId", state.appId}});
    // The listener may be gone when the delay ends, so the callback asks the Ref again and sends
    // nothing on null.
    engine::Ref<engine::Object> target(listener);
    runtime.scheduler().After(runtime.config().attribution.conversionDelay, [target] {
        if (auto* o = target.get())
            o->SendMessage("onConversionDataSuccess", std::string("{\"status\":\"organic\"}"),
                           engine::SendOptions::DontRequireReceiver);
    });
}

bool Attribution::IsStarted() {
    return Attr().started;
}

void Attribution::RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                               const Parameters& parameters) {
    if (!IsStarted()) return; // not ready: dropped
    Runtime::Get().log().Write("attribution", "cross_promote_impression",
                               {{"appId", appId}, {"campaign", campaign}, {"parameters", parameters}});
}

void Attribution::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                        const Parameters& parameters, engine::Object* callbackTarget) {
    if (!IsStarted()) return; // not ready: dropped
    auto& runtime = Runtime::Get();
    auto& config = runtime.config().attribution;
    // Joined without a separator: "store/" and "42" give "store/42", so storeLink must carry its
    // own ending.
    std::string link = config.storeLink + appId;
    // Read once, so the logged handling and the scheduled action agree.
    bool opens = config.clickOpensStore;
    runtime.log().Write("attribution", "attribute_and_open_store",
                        {{"appId", appId},
                         {"campaign", campaign},
                         {"parameters", parameters},
                         {"link", link},
                         {"handling", opens ? "opened by the client" : "handed to the caller"}});
    engine::Ref<engine::Object> target(callbackTarget);
    // When opens is true the target gets no message; when it is false and the target is null, the
    // link appears only in the log.
    runtime.scheduler().After(0, [target, link, opens] {
        if (opens) {
            engine::OpenStoreURL(link);
        } else if (auto* o = target.get()) {
            o->SendMessage("onOpenStoreLinkGenerated", link, engine::SendOptions::DontRequireReceiver);
        }
    });
}

} // namespace sdk::attribution
