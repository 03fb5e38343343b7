#pragma once
// The engine's web client: sends GETs for text and pictures and hands the results to the frame loop.
// http and https go through libcurl on one worker thread (TLS peer and host verification on, a
// connect and a total timeout, a cap on the body, at most a few redirects, only to http or
// https and only on the host the request named). Error texts are escaped for the log, as they
// quote the server. file URLs are read in the frame loop, so they complete deterministically on the next
// frame; a relative file URL ("file:promo/list.txt") is resolved against the file root (the assets
// folder unless set), and no file URL may reach outside that root.
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct WebClientOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 8u << 20;
    long maxRedirects = 5;
    int maxPictureSide = 4096;
    std::filesystem::path fileRoot; // empty: the assets folder
};

// A decoded picture (rows bottom first) before it becomes a texture on the main thread.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class WebClient : public EngineSystem {
public:
    explicit WebClient(WebClientOptions options = {});
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The current engine's client; one with the default options is installed on first use.
    static WebClient& Current();
    // Installs (or replaces the options of) the engine's client.
    static WebClient& Install(Engine& engine, WebClientOptions options);

    void Send(std::shared_ptr<WebRequest> request);
    void BeginFrame() override;
    const WebClientOptions& options() const { return options_; }
    void SetOptions(WebClientOptions options);
    // Requests sent and not yet handed over.
    int pending() const { return pending_; }

    // The file a file URL names, or nothing with `error` set (bad form, outside the root).
    static std::optional<std::filesystem::path>
    ResolveFileUrl(const std::string& url, const std::filesystem::path& root, std::string* error);

private:
    struct Transfer;
    struct Finished {
        std::shared_ptr<WebRequest> request;
        bool ok = false, httpError = false;
        long status = 0;
        std::string error, body;
        std::optional<DecodedPicture> picture;
    };

    void StartWorker();
    void WorkerLoop();
    // Waits a moment for another request after handing an answer over; true when one came.
    bool AwaitFollowUp() const;
    static constexpr std::chrono::microseconds kFollowUpWait{300};
    Finished ReadFile(const std::shared_ptr<WebRequest>& request) const;
    void Hand(Finished& f);

    WebClientOptions options_;
    int pending_ = 0;
    std::vector<std::shared_ptr<WebRequest>> files_; // file and refused URLs, read next frame

    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<Finished> finished_;
    std::atomic<bool> anyFinished_{false}; // lets the frame skip the lock while nothing arrived
    std::atomic<bool> anyIncoming_{false}; // a request waits in incoming_
    bool stop_ = false;
    void* multi_ = nullptr; // CURLM*
    std::thread worker_;
};

} // namespace engine
