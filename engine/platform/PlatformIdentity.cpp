/*
 * Settles the platform from the compiler's target macros or from a name given as text, with one
 * table serving both directions between names and values.
 */
#include "engine/platform/PlatformIdentity.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <array>
#include <string>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<std::string_view, PlatformIdentity>, 3> kNames{{
    {"android", PlatformIdentity::Android},
    {"ios", PlatformIdentity::IOS},
    {"other", PlatformIdentity::Other},
}};

// `lower` must already be lower case, since only `text` is folded: "IOS" matches "ios". Just A to
// Z are folded, so the locale has no say.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}
} // namespace

PlatformIdentity BuildPlatformIdentity() {
#if defined(__ANDROID__)
    return PlatformIdentity::Android;
#elif defined(__APPLE__) && TARGET_OS_IOS
    // TARGET_OS_IOS comes from TargetConditionals.h; a macOS build has it as 0 and falls through
    // to Other.
    return PlatformIdentity::IOS;
#else
    return PlatformIdentity::Other;
#endif
}

PlatformIdentity ParsePlatformIdentity(std::string_view text) {
    for (auto& [name, identity] : kNames)
        if (EqualsIgnoringCase(text, name)) return identity;
    throw PlatformIdentityError("--platform: unknown platform \"" + std::string(text) +
                                "\" (accepted: android, ios, other)");
}

std::string_view PlatformIdentityName(PlatformIdentity identity) {
    for (auto& [name, id] : kNames)
        if (id == identity) return name;
    return "other";
}

} // namespace engine
