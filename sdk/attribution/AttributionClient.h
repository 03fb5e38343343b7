#pragma once
// The install-attribution client: records cross-promotion impressions and clicks. A click either
// opens the store page itself or, with attribution.clickOpensStore false, hands the store link back
// to the callback target's "onOpenStoreLinkGenerated". Calls before Start are dropped.
#include "engine/core/Object.h"

#include <map>
#include <string>

namespace sdk::attribution {

using Parameters = std::map<std::string, std::string>;

class Attribution {
public:
    static void Init(const std::string& devKey, const std::string& appId);
    static void SetIsDebug(bool debug);
    // Starts the client; `listener` receives "onConversionDataSuccess" once the conversion data arrive.
    static void Start(engine::Object* listener = nullptr);
    static bool IsStarted();

    static void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                             const Parameters& parameters);
    static void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                      const Parameters& parameters, engine::Object* callbackTarget);
};

} // namespace sdk::attribution
