#pragma once
// One GET for text or a picture. It is sent when created and completes in the frame loop (the
// main thread), never on the worker: a routine waits for it with
//
//   auto request = WebRequest::Get(url);
//   while (!request->isDone()) co_await NextFrame{};
//
// Results carry a network-error flag (no answer, timeout, refused URL, body over the cap, a picture
// that does not decode), an HTTP-error flag (status 400 and above) and an error text.
#include <memory>
#include <string>

namespace engine {

class Texture2D;

enum class WebRequestKind { Text, Picture };

class WebRequest {
public:
    // Sends a GET through the engine's web client (installed on first use).
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> GetTexture(std::string url);

    WebRequest(std::string url, WebRequestKind kind) : url_(std::move(url)), kind_(kind) {}

    const std::string& url() const { return url_; }
    WebRequestKind kind() const { return kind_; }
    bool isDone() const { return done_; }
    bool isNetworkError() const { return networkError_; }
    bool isHttpError() const { return httpError_; }
    long responseCode() const { return status_; }
    // "HTTP/1.1 404 Not Found" for an HTTP error; what went wrong for a network error; else "".
    const std::string& error() const { return error_; }
    const std::string& text() const { return body_; }
    // The decoded picture of a picture request that succeeded; else null.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Called by the web client, in the frame loop.
    void Complete(long status, std::string body, std::shared_ptr<Texture2D> texture);
    void Fail(bool httpError, long status, std::string error);

private:
    std::string url_;
    WebRequestKind kind_;
    bool done_ = false;
    bool networkError_ = false, httpError_ = false;
    long status_ = 0;
    std::string error_;
    std::string body_;
    std::shared_ptr<Texture2D> texture_;
};

} // namespace engine
