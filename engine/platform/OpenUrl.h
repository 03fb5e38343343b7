#pragma once
// Opening outside links (privacy page, developer page, store pages). Only http, https and store
// links ("market:", "itms-apps:", "itms-appss:") made of plain URL characters are opened; anything
// else is refused with a log line. Links are handed to the opener as one argument, never to a shell.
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
// Checks the link and opens it; false (and the line "Refused to open link ...") when refused.
bool OpenURL(std::string_view url);
// Installs the opener (SdlUrlOpener in a window); null puts back a RecordingUrlOpener.
void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
UrlOpener& CurrentUrlOpener();

} // namespace engine
