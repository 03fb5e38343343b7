/*
 * Fetches http and https requests on one worker thread through a curl multi handle, and reads
 * file: requests on the thread that calls BeginFrame. Send puts a request in files_ or incoming_;
 * the worker runs the incoming ones and leaves results in finished_, and BeginFrame hands each
 * result to its request. mutex_ guards incoming_, finished_ and stop_, while files_ and options_
 * are used without it, so Send, SetOptions and BeginFrame belong on the same thread.
 */
#include "engine/net/WebClient.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/data/WholeFile.h"
#include "engine/render/Texture.h"

#include <curl/curl.h>
#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>

namespace engine {

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool IsHttpUrl(const std::string& url) {
    return StartsWith(url, "http://") || StartsWith(url, "https://");
}

std::string BodyTooLarge(std::size_t cap) {
    return "the body is larger than the cap of " + std::to_string(cap) + " bytes";
}

std::optional<DecodedPicture> DecodePicture(const std::string& bytes, int maxSide) {
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int w = 0, h = 0, channels = 0;
    // Only the header is read here, so a picture over maxSide is refused before memory for its
    // pixels is taken.
    if (bytes.empty() || !stbi_info_from_memory(data, int(bytes.size()), &w, &h, &channels))
        return std::nullopt;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return std::nullopt;
    // The last argument asks for 4 channels whatever the picture holds, which the row size below
    // relies on.
    stbi_uc* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    DecodedPicture picture{w, h, std::vector<uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    std::size_t row = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y) // textures keep the bottom row first
        std::memcpy(picture.rgba.data() + std::size_t(h - 1 - y) * row, pixels + std::size_t(y) * row, row);
    stbi_image_free(pixels);
    return picture;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two digits must follow the '%': in "a%2F" i is 1 and i + 2 is 3, still inside the 4
        // characters, while "a%2" is refused.
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        // "%00" is refused as well, since a zero byte would end the path early wherever it is read
        // as a C string.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// "Location: ..." (header names are case-insensitive).
bool IsHeader(const std::string& line, std::string_view name) {
    // The length test comes first so that line[name.size()] exists. The name must be given in
    // lower case, because only the line's letters are lowered.
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
    return true;
}

std::string UrlHost(CURLU* url) {
    char* part = nullptr;
    std::string host;
    if (curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) host = part;
    curl_free(part);
    // Host names ignore case, so lowering them lets OnHeader compare two hosts with a plain !=.
    // Scheme and port are not part of the result.
    for (auto& c : host)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

std::string HostOf(const std::string& address) {
    CURLU* url = curl_url();
    std::string host;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) host = UrlHost(url);
    curl_url_cleanup(url);
    return host;
}

constexpr std::size_t kSpareHandles = 4;

void GlobalInit() {
    // curl's global setup must come before its other calls and is needed once per process, however
    // many clients are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// One request on its way through curl. The caller's thread fills in the request and a copy of the
// options, so a later SetOptions does not touch it; after that only the worker uses it. Curl holds
// raw pointers to this object and its errorBuffer, so it must stay at one address until its handle
// has left the multi handle.
struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    WebClientOptions options;
    CURL* easy = nullptr;
    std::string body;
    std::string statusLine;
    bool overCap = false;
    std::string askedHost;    // redirects stay on the host the request named
    std::string refusedHost;  // set when a redirect pointed elsewhere
    bool redirecting = false; // the current hop's status is 3xx
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // MAXFILESIZE in Configure stops a body whose announced size is too big; this check covers
        // bodies that announce none. With a cap of 100 and 90 bytes stored, a block of 20 ends the
        // transfer and none of it is kept.
        if (t->body.size() + n > t->options.maxBodyBytes) {
            t->overCap = true;
            return 0; // ends the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (StartsWith(line, "HTTP/")) { // the status line of each hop; the last one stays
            t->statusLine = line;
            std::size_t space = line.find(' ');
            // In "HTTP/1.1 302 Found" the first space is at 8 and the character after it is '3',
            // so a Location header that follows counts as a redirect. Each new status line sets
            // the flag afresh.
            t->redirecting = space != std::string::npos && line.compare(space + 1, 1, "3") == 0;
        } else if (t->redirecting && IsHeader(line, "location")) {
            // 9 is the length of "location:"; the blanks after it are removed in RedirectHost.
            std::string host = t->RedirectHost(line.substr(9));
            if (host != t->askedHost) {
                t->refusedHost = host.empty() ? line.substr(9) : host;
                return 0; // ends the transfer before the redirect is followed
            }
        }
        return size * count;
    }

    // The host a Location value leads to from the current hop (lower case; "" when it names none).
    std::string RedirectHost(const std::string& location) const {
        char* current = nullptr;
        // The effective URL is that of the current hop. Setting it first lets curl resolve a
        // relative Location such as "/next" against it, which keeps the host.
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
        std::string value = location;
        value.erase(0, value.find_first_not_of(" \t"));
        CURLU* url = curl_url();
        std::string host;
        if (current && curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK &&
            curl_url_set(url, CURLUPART_URL, value.c_str(), 0) == CURLUE_OK)
            host = UrlHost(url);
        curl_url_cleanup(url);
        return host;
    }

    // Sets the transfer up on `handle`: a fresh one or one a finished transfer left (reset here).
    void Configure(CURL* handle) {
        easy = handle;
        // A reused handle still points at the finished transfer's buffers and callbacks, so the
        // reset must come before the new options are set.
        curl_easy_reset(easy);
        askedHost = HostOf(request->url());
        curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for its timeouts, which does not work reliably off the
        // main thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    }

    Finished Result(CURLcode code) {
        Finished f;
        f.request = request;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        f.status = status;
        // The order matters. When OnBody or OnHeader returns 0, curl reports only a general write
        // error, so the reasons they noted are checked before the code. A status of 400 or more
        // comes with CURLE_OK, so it is checked after the code.
        if (overCap || code == CURLE_FILESIZE_EXCEEDED) {
            f.error = BodyTooLarge(options.maxBodyBytes);
        } else if (!refusedHost.empty()) {
            f.error = "a redirect to another host (" + refusedHost + ") is not followed";
        } else if (code != CURLE_OK) {
            f.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        } else if (status >= 400) {
            f.httpError = true;
            f.error = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
        } else {
            f.ok = true;
            // A picture that cannot be decoded still counts as ok: the request completes with no
            // texture. The body is moved out, so Result may be called once per transfer.
            if (request->kind() == WebRequestKind::Picture)
                f.picture = DecodePicture(body, options.maxPictureSide);
            else
                f.body = std::move(body);
        }
        return f;
    }
};

WebClient::WebClient(WebClientOptions options) : options_(std::move(options)) {
    GlobalInit();
}

WebClient::~WebClient() {
    if (worker_.joinable()) {
        {
            // Shutdown order: set stop_, wake the worker so it does not sleep out its poll, join
            // it, and only then free the multi handle it was using. Requests still waiting or
            // running are dropped here without Complete or Fail.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
        worker_.join();
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebClient& WebClient::Current() {
    Engine& engine = Engine::Current();
    if (auto* client = engine.System<WebClient>()) return *client;
    // With none installed, the first use adds a client with default options; the engine owns it.
    return static_cast<WebClient&>(engine.AddSystem(std::make_unique<WebClient>()));
}

WebClient& WebClient::Install(Engine& engine, WebClientOptions options) {
    if (auto* client = engine.System<WebClient>()) {
        // The new options apply to transfers sent from now on and to file requests not yet read,
        // since ReadFile looks at options_ when it runs.
        client->SetOptions(std::move(options));
        return *client;
    }
    return static_cast<WebClient&>(engine.AddSystem(std::make_unique<WebClient>(std::move(options))));
}

void WebClient::SetOptions(WebClientOptions options) {
    options_ = std::move(options);
}

void WebClient::Send(std::shared_ptr<WebRequest> request) {
    // Counted up here and down in Hand, so every request sent must reach Hand once. Any URL that
    // is not http or https joins the file queue, so an unsupported one fails in the next
    // BeginFrame and not inside Send.
    ++pending_;
    if (!IsHttpUrl(request->url())) {
        files_.push_back(std::move(request));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->options = options_;
    // The worker comes first because it creates multi_, which the wakeup below needs.
    StartWorker();
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
        anyIncoming_ = true;
    }
    // Cuts short a curl_multi_poll in progress. If the worker is not polling yet, its next poll
    // returns at once, so the request does not wait out the timeout.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebClient::StartWorker() {
    if (worker_.joinable()) return;
    // Set before the thread starts, because WorkerLoop reads multi_ without a lock. Until the
    // first http request there is no thread at all.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { WorkerLoop(); });
}

void WebClient::WorkerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Owns the transfers in progress, keyed by handle so that a message from curl leads back to
    // its transfer.
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::vector<CURL*> spare; // handles of finished transfers, reused by the next ones
    while (true) {
        std::vector<std::unique_ptr<Transfer>> added;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            // Swapping the list out keeps the lock short; the curl calls run without it, so Send
            // is not held up by them.
            added.swap(incoming_);
            anyIncoming_ = false;
        }
        for (auto& t : added) {
            CURL* easy = spare.empty() ? curl_easy_init() : spare.back();
            if (!spare.empty()) spare.pop_back();
            t->Configure(easy);
            curl_multi_add_handle(multi, t->easy);
            // std::move is only a cast, so t->easy can still be read for the key; ownership passes
            // in the assignment itself.
            running[t->easy] = std::move(t);
        }
        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        bool handedOver = false;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            // Must come before the handle is removed: msg is no longer valid after that. Pictures
            // are decoded in this call, on the worker and outside the lock.
            Finished f = it->second->Result(msg->data.result);
            curl_multi_remove_handle(multi, it->first);
            if (spare.size() < kSpareHandles)
                spare.push_back(it->first);
            else
                curl_easy_cleanup(it->first);
            running.erase(it);
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(f));
            anyFinished_ = true;
            handedOver = true;
        }
        // A caller often sends its next request as soon as it has read an answer (a chain of
        // downloads): stay awake a moment for it rather than sleeping and being woken.
        if (running.empty() && handedOver && AwaitFollowUp()) continue;
        // Sleeps until a socket is ready, curl has a timeout due or a wakeup arrives, and for one
        // second at most.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before they are freed. The destructor frees the multi
    // handle itself after the join.
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    for (CURL* easy : spare)
        curl_easy_cleanup(easy);
}

bool WebClient::AwaitFollowUp() const {
    // A short busy wait on the atomic flag, without the lock. It does not look at stop_, so it can
    // hold up shutdown by about kFollowUpWait. The flag is cleared when WorkerLoop takes the list.
    auto until = std::chrono::steady_clock::now() + kFollowUpWait;
    while (std::chrono::steady_clock::now() < until) {
        if (anyIncoming_.load(std::memory_order_acquire)) return true;
        std::this_thread::yield();
    }
    return false;
}

std::optional<std::filesystem::path>
WebClient::ResolveFileUrl(const std::string& url, const std::filesystem::path& root, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::filesystem::path> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!StartsWith(url, "file:")) return fail("not a file URL: " + url);
    std::string_view rest = std::string_view(url).substr(5);
    if (rest.substr(0, 2) == "//") { // file://host/path: only the local host
        rest.remove_prefix(2);
        // "//localhost/a.txt" leaves "/a.txt", and "///a.txt" has an empty host and leaves the
        // same. A URL without "//", such as "file:a.txt", skips this block and stays relative to
        // the root.
        std::size_t slash = rest.find('/');
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return fail("file URL names another host: " + url);
        if (slash == std::string_view::npos) return fail("file URL without a path: " + url);
        rest.remove_prefix(slash);
    }
    // Looked for before decoding, so a file name may still hold these marks when written as "%3F"
    // or "%23".
    if (rest.find_first_of("?#") != std::string_view::npos) return fail("file URL with a query: " + url);
    auto decoded = PercentDecode(rest);
    if (!decoded || decoded->empty()) return fail("file URL with a bad path: " + url);
    if (root.empty()) return fail("no folder is set for file URLs: " + url);
    std::error_code ec;
    std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
    std::filesystem::path path(*decoded);
    if (path.is_relative()) path = base / path;
    // Resolves ".." and symbolic links in the part that exists, so the test below compares real
    // locations and not the spelling of the URL.
    path = std::filesystem::weakly_canonical(path, ec);
    if (ec) return fail("file URL with a bad path: " + url);
    // Compares whole path components: with a root of /data/web, /data/web/a.txt passes, but
    // /data/web2/a.txt stops at "web2", where a plain text prefix would match. Reaching base.end()
    // means that every part of the root was found.
    auto [b, p] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    if (b != base.end()) return fail("file URL outside " + base.string() + ": " + url);
    return path;
}

WebClient::Finished WebClient::ReadFile(const std::shared_ptr<WebRequest>& request) const {
    Finished f;
    f.request = request;
    const std::string& url = request->url();
    if (!StartsWith(url, "file:")) {
        f.error = "unsupported URL (only http, https and file): " + url;
        return f;
    }
    std::filesystem::path root =
        options_.fileRoot.empty() ? std::filesystem::path(Resources::AssetsRoot()) : options_.fileRoot;
    auto path = ResolveFileUrl(url, root, &f.error);
    if (!path) return f;
    FileRead file = ReadAsset(path->string(), options_.maxBodyBytes);
    if (file.status == FileReadStatus::TooLarge) {
        f.error = BodyTooLarge(options_.maxBodyBytes);
        return f;
    }
    if (!file) {
        f.error = "Couldn't read a file:// file: " + file.error;
        return f;
    }
    std::string bytes = std::move(file.bytes);
    f.ok = true;
    if (request->kind() == WebRequestKind::Picture)
        f.picture = DecodePicture(bytes, options_.maxPictureSide);
    else
        f.body = std::move(bytes);
    return f;
}

void WebClient::Hand(Finished& f) {
    // Lowered before the request is told, so code that runs from Complete or Fail no longer counts
    // this one.
    --pending_;
    if (!f.ok) { // error texts quote the server (status line) and the address: safe for a log line
        f.request->Fail(f.httpError, f.status, EscapeForLog(f.error));
        return;
    }
    // The texture is made here, on the thread that calls BeginFrame; the worker only prepares the
    // pixels.
    std::shared_ptr<Texture2D> texture;
    if (f.picture)
        texture =
            std::make_shared<Texture2D>(f.picture->width, f.picture->height, std::move(f.picture->rgba));
    f.request->Complete(f.status, std::move(f.body), std::move(texture));
}

void WebClient::BeginFrame() {
    std::vector<std::shared_ptr<WebRequest>> files;
    // Working on a swapped-out list means a file request sent during the loop waits for the next
    // frame and does not change the vector being walked.
    files.swap(files_);
    for (auto& request : files) {
        Finished f = ReadFile(request);
        Hand(f);
    }
    // The flag is cleared before the list is taken. A result that arrives in between is either
    // taken below or sets the flag again, so none is lost; at worst the next frame finds an empty
    // list.
    if (!anyFinished_.exchange(false)) return;
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (auto& f : done)
        Hand(f);
}

} // namespace engine
