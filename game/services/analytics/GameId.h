#pragma once
// App ids taken out of store links, for the attribution calls.
#include <optional>
#include <string>
#include <string_view>

namespace services {

class GameId {
public:
    // The Android store's app-details link for an empty id, with the language suffix.
    static constexpr std::string_view kStoreLinkTemplate =
        "https://play.google.com/store/apps/details?id=&hl=en";

    // Drops the template's characters from the link, in order, and keeps the rest: for
    // "<details link>?id=<app id>" with or without "&hl=en" that is the app id. Fails (no value,
    // error logged) when the link goes on after the complete template, or when what is left is not
    // an app's package name (com.example.game): an empty or odd link gives no id rather than junk.
    static std::optional<std::string> AndroidID(std::string_view gamelink);
    // The same as AndroidID, on every platform.
    static std::optional<std::string> ID(std::string_view gamelink) { return AndroidID(gamelink); }
    // The last "/"-separated piece of the link with every "id" removed.
    static std::string IOS_ID(std::string_view gamelink);
};

} // namespace services
