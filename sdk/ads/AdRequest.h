#pragma once
// An ad request as the ad client's builder makes it. The stand-in keeps every entry, in the order
// it was added, so that the event log shows exactly what the game asked for.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace sdk::ads {

enum class Gender { Unknown, Male, Female };

struct Date {
    int year = 0, month = 0, day = 0;
};

class AdRequest {
public:
    // The test-device marker that stands for every emulator.
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

    class Builder;

    // Each entry is {operation, value}: ("testDevice", "SIMULATOR"), ("gender", "male")...
    const std::vector<std::pair<std::string, nlohmann::json>>& entries() const { return entries_; }
    // [{"testDevice": "SIMULATOR"}, {"keyword": "game"}, ...]
    nlohmann::json ToJson() const;

private:
    std::vector<std::pair<std::string, nlohmann::json>> entries_;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string deviceId);
    Builder& AddKeyword(std::string keyword);
    Builder& SetGender(Gender gender);
    Builder& SetBirthday(Date birthday);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

} // namespace sdk::ads
