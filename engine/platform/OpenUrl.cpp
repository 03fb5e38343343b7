/*
 * Checks links before handing them to a replaceable opener. OpenURL accepts web links and app
 * store links; OpenStoreURL applies the same checks and then narrows the result to store pages.
 * Both go through IsOpenableUrl, which tests length and characters first, splits the text into a
 * Link of views, and then applies the rules of its scheme. A refusal fills in a reason, which is
 * logged with the link, and the opener is not called. The opener lives in one process-wide slot,
 * which starts with an opener that merely records and logs.
 */
#include "engine/platform/OpenUrl.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// Built on first use, so it works whatever the order of static initialisation. The reference is to
// the pointer itself, which lets SetUrlOpener replace the opener.
std::unique_ptr<UrlOpener>& Slot() {
    static std::unique_ptr<UrlOpener> opener = std::make_unique<RecordingUrlOpener>();
    return opener;
}

constexpr size_t kMaxLinkLength = 2048;
constexpr size_t kLoggedLinkLength = 160;

bool IsAlnum(char c) {
    // The cast matters: a negative char passed to the ctype functions is undefined behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The text with its %-escapes decoded (they are checked well-formed before).
std::string Decoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A % without two hex digits after it is copied as it stands, which also keeps std::stoi
        // from throwing. "%41" becomes "A". Decoding is done once, so "%2541" gives "%41" and not
        // "A".
        if (s[i] == '%' && i + 2 < s.size() && IsHex(s[i + 1]) && IsHex(s[i + 2])) {
            out += char(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns false so that a check can give its reason and leave in one statement. The reason is
// optional: a null `why` is skipped.
bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

// scheme://host:port/path?query#fragment
struct Link {
    std::string scheme; // lower case
    // These are views into the text given to Split, which must outlive the Link.
    std::string_view authority, host, port, path, query, fragment;
    bool hasQuery = false;
};

// Characters a link of ours may hold outside %-escapes. Shell and quoting characters (; ' " ` $ ! ( )
// * | < > \ and spaces) never appear in the pages and store links the game opens.
bool IsLinkChar(char c) {
    static const std::string_view allowed = "-._~:/?#@&=+,%";
    return IsAlnum(c) || allowed.find(c) != std::string_view::npos;
}

// What is wrong with the characters of a link, or null.
const char* CharacterProblem(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "the link holds control characters";
        if (!IsLinkChar(c)) return "the link holds characters links cannot have";
    }
    for (size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') continue;
        // Both digits must exist before they are read; "%4" at the end of the link is broken.
        // Passing this loop is what lets later code decode without meeting a malformed escape.
        if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))
            return "the link has a broken %-escape";
        if (url[i + 1] == '0' && url[i + 2] == '0') return "the link holds an encoded NUL (%00)";
        // A first digit of 0 or 1 covers the bytes 00 to 1F, and 7F is the remaining ASCII control
        // character. The raw forms were refused above; this catches the same bytes written as
        // escapes, such as "%0A".
        if (url[i + 1] == '0' || url[i + 1] == '1' || (url[i + 1] == '7' && std::toupper(url[i + 2]) == 'F'))
            return "the link holds an encoded control character";
    }
    return nullptr;
}

// Cuts from the outside in: scheme, authority, fragment, query, and what remains is the path.
// After the slashes, "host:80/p?x=1#f?y" gives host "host", port "80", path "/p", query "x=1" and
// fragment "f?y". Host, port and path are only separated here; their contents are judged by the
// scheme's own check.
bool Split(std::string_view url, Link& link, std::string* why) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return Fail(why, "the link has no scheme");
    std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0])) ||
        !std::all_of(scheme.begin(), scheme.end(),
                     [](char c) { return IsAlnum(c) || c == '+' || c == '-' || c == '.'; }))
        return Fail(why, "the link has no scheme");
    link.scheme = Lower(scheme);
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return Fail(why, "the link has no address after the scheme");
    rest.remove_prefix(2);
    size_t end = rest.find_first_of("/?#");
    link.authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    // The fragment goes first because a ? after the # belongs to it and must not start a query.
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
        link.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (size_t q = rest.find('?'); q != std::string_view::npos) {
        link.hasQuery = true;
        link.query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    link.path = rest;
    // Must come before the port is split off: in "user:pw@host" the first colon is not the port's,
    // and the text before the @ could pass for the host.
    if (link.authority.find('@') != std::string_view::npos)
        return Fail(why, "the link names a user before its host");
    size_t portAt = link.authority.find(':');
    link.host = link.authority.substr(0, portAt);
    if (portAt != std::string_view::npos) link.port = link.authority.substr(portAt + 1);
    return true;
}

// example.com, www.example.co.uk: letters, digits and inner hyphens in dot-separated labels.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    // Running while start equals the size gives a trailing dot one more, empty label, which is
    // refused: "a.com." fails, while "a.com" ends the loop after "com".
    while (start <= host.size()) {
        size_t dot = std::min(host.find('.', start), host.size());
        std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; }))
            return false;
        start = dot + 1;
    }
    return true;
}

bool IsPort(std::string_view port) {
    // At most five digits keeps std::stoi in range. "0" and "65536" pass this line and fail the
    // range test below.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit)) return false;
    int n = std::stoi(std::string(port));
    return n >= 1 && n <= 65535;
}

// name=value&name=value: no empty parameters, no "&&".
bool IsQuery(std::string_view q) {
    // A bare ? with nothing after it is allowed. Otherwise a leading, doubled or trailing & leaves
    // an empty parameter and fails: in "a=1&" the last round finds start at the end of the text.
    if (q.empty()) return true;
    size_t start = 0;
    while (start <= q.size()) {
        size_t amp = std::min(q.find('&', start), q.size());
        if (amp == start) return false;
        start = amp + 1;
    }
    return true;
}

// The value of the query's first parameter when it is `name`, else "".
std::string_view FirstParameter(std::string_view q, std::string_view name) {
    std::string_view first = q.substr(0, q.find('&'));
    // Requires at least one character after the equals sign, so "id=" gives the same empty result
    // as a missing parameter. The equals sign must follow the name directly: "idx=5" does not
    // match "id".
    if (first.size() <= name.size() + 1 || first.substr(0, name.size()) != name || first[name.size()] != '=')
        return {};
    return first.substr(name.size() + 1);
}

bool IsPackageName(std::string_view id) { // com.example.game
    if (id.find('.') == std::string_view::npos) return false;
    size_t start = 0;
    while (start <= id.size()) {
        size_t dot = std::min(id.find('.', start), id.size());
        std::string_view part = id.substr(start, dot - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0])) ||
            !std::all_of(part.begin(), part.end(), [](char c) { return IsAlnum(c) || c == '_'; }))
            return false;
        start = dot + 1;
    }
    return true;
}

// The Android store's app page (market://details?id=com.example.game) and developer page
// (market://dev?id=123).
bool IsAndroidStoreLink(const Link& link, std::string* why) {
    // In a market: link the host position names the kind of page. The comparison is
    // case-sensitive, and the id is checked undecoded, so a % in it fails.
    if (link.host != "details" && link.host != "dev")
        return Fail(why, "a market: link opens an app page (details) or a developer page (dev)");
    if (!link.port.empty() || !link.path.empty() || !link.fragment.empty())
        return Fail(why, "a market: link has no port, path or fragment");
    std::string_view id = FirstParameter(link.query, "id");
    bool good = link.host == "details"
                    ? IsPackageName(id)
                    : !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
                          return IsAlnum(c) || c == '+' || c == '_' || c == '-' || c == '.';
                      });
    if (!good) return Fail(why, "a market: link starts its query with the app's id=");
    return true;
}

// The iOS store's app page: itms-apps://apps.apple.com/us/app/some-name/id123456789.
bool IsAppleStoreLink(const Link& link, std::string* why) {
    std::string host = Lower(link.host);
    if ((host != "apps.apple.com" && host != "itunes.apple.com") || !link.port.empty())
        return Fail(why, "an App Store link goes to apps.apple.com or itunes.apple.com");
    // Decoded first so that escaped dots and slashes are judged like plain ones: "/%2e%2e/" is
    // caught by the search for "/.".
    std::string path = Decoded(link.path);
    std::string_view last = std::string_view(path).substr(path.rfind('/') + 1);
    // The size test has to precede begin() + 2, which would run past the end of a shorter piece.
    // It also demands at least one digit after "id".
    if (path.substr(0, 1) != "/" || path.find("/.") != std::string::npos || last.size() < 3 ||
        last.substr(0, 2) != "id" || !std::all_of(last.begin() + 2, last.end(), IsDigit))
        return Fail(why, "an App Store link ends its path with the app's id (.../id123)");
    return true;
}

// Store links from the network: the pieces of a path or a query hold only these once decoded.
bool IsPlainPiece(std::string_view piece) {
    return !piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) {
        return IsAlnum(c) || c == '-' || c == '_' || c == '.';
    });
}

bool IsNumericId(std::string_view id) {
    return !id.empty() && id.size() <= 20 && std::all_of(id.begin(), id.end(), IsDigit);
}

// name=value&name=value, each piece plain once decoded.
bool IsPlainQuery(std::string_view query) {
    size_t start = 0;
    while (start < query.size()) {
        size_t amp = std::min(query.find('&', start), query.size());
        // The split at & comes before decoding, so an escaped & stays inside its pair and then
        // fails as a piece that is not plain. A second equals sign fails the same way, since only
        // the first one separates name and value.
        std::string pair = Decoded(query.substr(start, amp - start));
        size_t eq = pair.find('=');
        if (eq == std::string::npos || !IsPlainPiece(pair.substr(0, eq)) ||
            !IsPlainPiece(pair.substr(eq + 1)))
            return false;
        start = amp + 1;
    }
    return true;
}

// A plain query whose first parameter is id=<an id `good` accepts>.
bool IsStoreQuery(std::string_view query, bool (*good)(std::string_view)) {
    std::string_view first = query.substr(0, query.find('&'));
    // The "id=" must be written literally, while its value is decoded before `good` sees it.
    // IsPlainQuery then covers the remaining parameters too.
    return first.substr(0, 3) == "id=" && good(Decoded(first.substr(3))) && IsPlainQuery(query);
}

// The Android store's pages: app details by package name, developer page by number.
bool IsAndroidStorePage(std::string_view page, const Link& link) {
    if (page == "details") return IsStoreQuery(link.query, IsAppPackageName);
    if (page == "dev") return IsStoreQuery(link.query, IsNumericId);
    return false;
}

// /us/app/some-name/id123: plain pieces (no "." or ".." once decoded), the last one id<digits>.
bool IsAppleStorePath(std::string_view encoded) {
    std::string path = Decoded(encoded);
    if (path.size() < 2 || path[0] != '/') return false;
    std::string_view rest = std::string_view(path).substr(1);
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole text is taken as the
    // last piece.
    std::string_view last = rest.substr(rest.rfind('/') + 1);
    if (last.substr(0, 2) != "id" || !IsNumericId(last.substr(2))) return false;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t slash = std::min(rest.find('/', start), rest.size());
        std::string_view piece = rest.substr(start, slash - start);
        // IsPlainPiece allows dots for the sake of package names; in a path they are refused
        // altogether. Empty pieces fail as well, so a doubled slash is not accepted.
        if (!IsPlainPiece(piece) || piece.find('.') != std::string_view::npos) return false;
        start = slash + 1;
    }
    return true;
}

// Takes a Link that has already passed IsOpenableUrl and keeps only the store pages. A market:
// link names its page in the host, a web link in the path after the 12 characters of
// "/store/apps/". Both then meet the same id rules.
bool IsStorePage(const Link& link) {
    if (!link.port.empty() || !link.fragment.empty()) return false;
    std::string host = Lower(link.host);
    if (link.scheme == "market") return link.path.empty() && IsAndroidStorePage(host, link);
    bool web = link.scheme == "https";
    if (web && host == "play.google.com") {
        std::string path = Decoded(link.path);
        return path.substr(0, 12) == "/store/apps/" && IsAndroidStorePage(path.substr(12), link);
    }
    if ((web || link.scheme == "itms-apps" || link.scheme == "itms-appss") && host == "apps.apple.com")
        return IsAppleStorePath(link.path) && IsPlainQuery(link.query);
    return false;
}
} // namespace

// Launches nothing: it keeps the link in `opened`, logs it and reports success.
bool RecordingUrlOpener::Open(const std::string& url) {
    opened.push_back(url);
    Log::Info("Open link: " + url);
    return true;
}

// The order counts: CharacterProblem vouches for the escapes before anything decodes them, and
// Split fills the Link that the later checks read. `why` is written only on refusal.
bool IsOpenableUrl(std::string_view url, std::string* why) {
    if (url.empty()) return Fail(why, "the link is empty");
    if (url.size() > kMaxLinkLength) return Fail(why, "the link is too long");
    if (const char* problem = CharacterProblem(url)) return Fail(why, problem);
    Link link;
    if (!Split(url, link, why)) return false;
    if (link.hasQuery && !IsQuery(link.query)) return Fail(why, "the link's query has an empty parameter");
    if (link.path.find('&') != std::string_view::npos || link.fragment.find('&') != std::string_view::npos)
        return Fail(why, "the link has & outside its query");
    if (link.scheme == "http" || link.scheme == "https") {
        if (!IsHostName(link.host)) return Fail(why, "the link has no host");
        // Looks for the colon and not for a port, because "host:" leaves the port empty just as
        // "host" does; the first is refused, the second accepted.
        if (link.authority.find(':') != std::string_view::npos && !IsPort(link.port))
            return Fail(why, "the link has a bad port");
        return true;
    }
    if (link.scheme == "market") return IsAndroidStoreLink(link, why);
    if (link.scheme == "itms-apps" || link.scheme == "itms-appss") return IsAppleStoreLink(link, why);
    return Fail(why, "only http, https and store links are opened");
}

std::string LinkForLog(std::string_view url) {
    return EscapeForLog(url, kLoggedLinkLength);
}

bool IsAppPackageName(std::string_view id) {
    return id.size() <= 255 && IsPackageName(id);
}

bool IsStoreUrl(std::string_view url, std::string* why) {
    if (!IsOpenableUrl(url, why)) return false;
    Link link;
    // The result can be ignored: IsOpenableUrl has just split the same text successfully.
    Split(url, link, why);
    if (!IsStorePage(link))
        return Fail(why,
                    "a link from the network opens only a store page (play.google.com, apps.apple.com or "
                    "market:) with the app's package name or number");
    return true;
}

bool OpenStoreURL(std::string_view url) {
    std::string why;
    if (!IsStoreUrl(url, &why)) {
        // A refused link may hold control characters or be of any length, so it is logged through
        // LinkForLog, with its limit of 160.
        Log::Warning("Refused to open link (" + why + "): " + LinkForLog(url));
        return false;
    }
    return Slot()->Open(std::string(url));
}

bool OpenURL(std::string_view url) {
    std::string why;
    if (!IsOpenableUrl(url, &why)) {
        Log::Warning("Refused to open link (" + why + "): " + LinkForLog(url));
        return false;
    }
    return Slot()->Open(std::string(url));
}

// Takes ownership and destroys the previous opener, so references from CurrentUrlOpener end here.
// Null puts back a new recording opener with an empty list, which keeps the slot filled for the
// calls that dereference it unchecked.
void SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

UrlOpener& CurrentUrlOpener() {
    return *Slot();
}

} // namespace engine
