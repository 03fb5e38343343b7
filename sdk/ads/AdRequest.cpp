/*
 * Collects the request as a list of operation and value pairs through chained builder calls, then
 * turns the list into a JSON array for the log. Nothing is merged or checked: calling the same
 * setter twice leaves two entries.
 */
#include "sdk/ads/AdRequest.h"

#include <fmt/format.h>

namespace sdk::ads {
namespace {
const char* GenderName(Gender g) {
    switch (g) {
    case Gender::Male:
        return "male";
    case Gender::Female:
        return "female";
    default:
        return "unknown";
    }
}
} // namespace

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    request_.entries_.emplace_back("testDevice", std::move(deviceId));
    return *this;
}
AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    request_.entries_.emplace_back("keyword", std::move(keyword));
    return *this;
}
AdRequest::Builder& AdRequest::Builder::SetGender(Gender gender) {
    request_.entries_.emplace_back("gender", GenderName(gender));
    return *this;
}
AdRequest::Builder& AdRequest::Builder::SetBirthday(Date b) {
    // Pads with zeros, so year 2001, month 3, day 7 becomes "2001-03-07".
    request_.entries_.emplace_back("birthday", fmt::format("{:04}-{:02}-{:02}", b.year, b.month, b.day));
    return *this;
}
AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    request_.entries_.emplace_back("childDirected", childDirected);
    return *this;
}
AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    // The inner braces form a key and value pair, so the entry's value is an object such as {"k":
    // "v"}.
    request_.entries_.emplace_back("extra", nlohmann::json{{std::move(key), std::move(value)}});
    return *this;
}

nlohmann::json AdRequest::ToJson() const {
    auto out = nlohmann::json::array();
    // One object for each entry, since a single object could not hold two "keyword" members.
    for (auto& [op, value] : entries_)
        out.push_back({{op, value}});
    return out;
}

} // namespace sdk::ads
