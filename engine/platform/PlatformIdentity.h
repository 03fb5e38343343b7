#pragma once
// Which kind of device the game runs on. Desktop builds are Other; the --platform option overrides
// it so that store-dependent behaviour can be tried on the desktop.
#include <stdexcept>
#include <string_view>

namespace engine {

enum class PlatformIdentity { Android, IOS, Other };

class PlatformIdentityError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The platform this build was made for.
PlatformIdentity BuildPlatformIdentity();
// "android", "ios" or "other", in any letter case. Throws PlatformIdentityError naming the text and
// the accepted values for anything else.
PlatformIdentity ParsePlatformIdentity(std::string_view text);
// The lower-case name that ParsePlatformIdentity accepts.
std::string_view PlatformIdentityName(PlatformIdentity identity);

} // namespace engine
