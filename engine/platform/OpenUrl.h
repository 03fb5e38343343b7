#pragma once
// Opening outside links (privacy page, developer page, store pages). A link is split into scheme,
// host, path and query, and opened only when it is an http or https link with a host name (no user
// before it, no control characters, no encoded NUL, no shell or quoting characters, no empty query
// parameters), or a store link of the shapes the game opens: market://details?id=com.example.game,
// market://dev?id=..., itms-apps://apps.apple.com/.../id123 (or itunes.apple.com, itms-appss:).
// Anything else is refused with one log line. Links are handed to the opener as one argument,
// never to a shell.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

// Used when no device opener is installed (headless runs, tests): remembers and logs the links.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

// Whether a link may be opened; when not, `why` says what is wrong with it.
bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);
// The link as a log line shows it: cut to a sane length, other than printable ASCII as \xNN.
std::string LinkForLog(std::string_view url);
// Checks the link and opens it; false (and the line "Refused to open link ...") when refused.
bool OpenURL(std::string_view url);
// Whether a link that came from the network (the promotion server's app list, the rate link) may
// be opened: besides passing IsOpenableUrl, it must be a store page, and nothing else:
// https://play.google.com/store/apps/details?id=<package name> (or /dev?id=<number>), the same
// pages as market://details?id=... and market://dev?id=..., and https://apps.apple.com/.../id<number>
// (or itms-apps:, itms-appss:). Paths and queries are checked after decoding their %-escapes.
bool IsStoreUrl(std::string_view url, std::string* why = nullptr);
// An app's package name as the Android store knows it: com.example.game (dot-separated pieces of
// letters, digits and '_', each starting with a letter).
bool IsAppPackageName(std::string_view id);
// Checks the link as one from the network and opens it; false (and "Refused to open link ...").
bool OpenStoreURL(std::string_view url);
// Installs the opener (SdlUrlOpener in a window); null puts back a RecordingUrlOpener.
void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
UrlOpener& CurrentUrlOpener();

} // namespace engine
