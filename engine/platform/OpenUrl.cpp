#include "engine/platform/OpenUrl.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::unique_ptr<UrlOpener>& Slot() {
    static std::unique_ptr<UrlOpener> opener = std::make_unique<RecordingUrlOpener>();
    return opener;
}

bool IsUrlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    static const std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(char(c)) != std::string_view::npos;
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}
} // namespace

bool RecordingUrlOpener::Open(const std::string& url) {
    opened.push_back(url);
    Log::Info("Open link: " + url);
    return true;
}

bool IsOpenableUrl(std::string_view url, std::string* why) {
    if (url.empty()) return Fail(why, "the link is empty");
    if (url.size() > 4096) return Fail(why, "the link is too long");
    for (char c : url)
        if (!IsUrlChar(static_cast<unsigned char>(c)))
            return Fail(why, "the link holds characters links cannot have");
    for (size_t i = 0; i < url.size(); ++i)
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])))
            return Fail(why, "the link has a broken %-escape");
    if (url.find("$(") != std::string_view::npos) return Fail(why, "the link looks like a shell command");
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return Fail(why, "the link has no scheme");
    std::string scheme = Lower(url.substr(0, colon));
    static const std::string_view web[] = {"http", "https"};
    static const std::string_view store[] = {"market", "itms-apps", "itms-appss"};
    bool isWeb = std::find(std::begin(web), std::end(web), scheme) != std::end(web);
    bool isStore = std::find(std::begin(store), std::end(store), scheme) != std::end(store);
    if (!isWeb && !isStore) return Fail(why, "only http, https and store links are opened");
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return Fail(why, "the link has no address after the scheme");
    std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (isWeb && (host.empty() || host.front() == '-')) return Fail(why, "the link has no host");
    if (isStore && rest.size() <= 2) return Fail(why, "the store link is empty");
    return true;
}

bool OpenURL(std::string_view url) {
    std::string why;
    if (!IsOpenableUrl(url, &why)) {
        Log::Warning("Refused to open link (" + why + "): " + std::string(url));
        return false;
    }
    return Slot()->Open(std::string(url));
}

void SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

UrlOpener& CurrentUrlOpener() {
    return *Slot();
}

} // namespace engine
