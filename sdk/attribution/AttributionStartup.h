#pragma once
// Starts the install-attribution client with the developer key, app id and debug flag set on the
// object, and logs the conversion and deep-link results it receives. A developer key left empty on
// the object is taken from the clients' configuration (attribution.devKey), where the shipped
// game keeps it rather than in a scene file.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace sdk::attribution {

class AttributionStartup : public engine::Component {
public:
    std::string devKey;
    std::string appId;
    bool isDebug = false;

    void Start() override;

    void onConversionDataSuccess(std::string conversionData);
    void onConversionDataFail(std::string error);
    void onAppOpenAttribution(std::string attributionData);
    void onAppOpenAttributionFailure(std::string error);

    static void Register(engine::TypeBuilder<AttributionStartup>& t);
};

} // namespace sdk::attribution
