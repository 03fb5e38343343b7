#pragma once
// The four mediation adapters' consent setters. The stand-ins record each call in the event log.
#include <map>
#include <string>

namespace sdk::ads {

struct Adapter1 {
    static void SetConsent(bool consent);
};

struct Adapter2 {
    static void SetHasUserConsent(bool hasConsent);
    static void SetIsAgeRestrictedUser(bool ageRestricted);
    static void Initialize();
};

struct Adapter3 {
    static void SetConsent(bool consent);
};

struct Adapter4 {
    static void SetConsent(const std::map<std::string, std::string>& consent);
};

} // namespace sdk::ads
