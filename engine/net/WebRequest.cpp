/*
 * Creates shared text and picture requests, hands them to the current web client, and stores the
 * outcome that comes back through Complete or Fail.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/WebClient.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto request = std::make_shared<WebRequest>(std::move(url), WebRequestKind::Text);
    WebClient::Current().Send(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    auto request = std::make_shared<WebRequest>(std::move(url), WebRequestKind::Picture);
    WebClient::Current().Send(request);
    return request;
}

void WebRequest::Complete(long status, std::string body, std::shared_ptr<Texture2D> texture) {
    status_ = status;
    body_ = std::move(body);
    texture_ = std::move(texture);
    done_ = true;
}

// Sets exactly one of the two error flags: a 404 passed with httpError true leaves networkError_
// false. The body and texture stay untouched.
void WebRequest::Fail(bool httpError, long status, std::string error) {
    httpError_ = httpError;
    networkError_ = !httpError;
    status_ = status;
    error_ = std::move(error);
    done_ = true;
}

} // namespace engine
