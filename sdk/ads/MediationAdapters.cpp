/*
 * Turns each adapter call into one line of the "ads" log and keeps nothing else. Consent calls
 * share the "adapter.consent" event and differ in their adapter, call and value fields; the age
 * restriction and initialisation have events of their own.
 */
#include "sdk/ads/MediationAdapters.h"

#include "sdk/core/Runtime.h"

namespace sdk::ads {
namespace {
// The value is JSON so that one helper takes both the plain flags and adapter4's map, which
// becomes an object.
void Record(const char* adapter, const char* call, nlohmann::json value) {
    Runtime::Get().log().Write("ads", "adapter.consent",
                               {{"adapter", adapter}, {"call", call}, {"value", value}});
}
} // namespace

void Adapter1::SetConsent(bool consent) {
    Record("adapter1", "SetConsent", consent);
}

void Adapter2::SetHasUserConsent(bool hasConsent) {
    Record("adapter2", "SetHasUserConsent", hasConsent);
}

void Adapter2::SetIsAgeRestrictedUser(bool ageRestricted) {
    Runtime::Get().log().Write("ads", "adapter.age_restricted",
                               {{"adapter", "adapter2"}, {"value", ageRestricted}});
}

void Adapter2::Initialize() {
    Runtime::Get().log().Write("ads", "adapter.initialize", {{"adapter", "adapter2"}});
}

void Adapter3::SetConsent(bool consent) {
    Record("adapter3", "SetConsent", consent);
}

void Adapter4::SetConsent(const std::map<std::string, std::string>& consent) {
    Record("adapter4", "SetConsent", nlohmann::json(consent));
}

} // namespace sdk::ads
