/*
 * Turns a JSON settings file into an SdkConfig whose defaults stand wherever the file gives no
 * usable value. A Reader checks one member at a time, writes to its target only when type and
 * range fit, and otherwise adds an error and goes on, so one pass reports many problems. It also
 * remembers which names were read from each object, and RefuseUnknown compares the object with
 * that list; it must therefore run after the last read of that object.
 */
#include "sdk/core/SdkConfig.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/data/JsonParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <utility>

namespace sdk {
namespace {

using nlohmann::json;

// Holds references to the caller's file name and error list, so it must not outlive the Apply call
// that makes it.
struct Reader {
    const std::string& where;
    std::vector<std::string>& errors;
    // Keyed by the address of the JSON node, so the document must stay in place and unchanged
    // while it is read.
    std::map<const json*, std::vector<std::string>> asked; // the members read of each object

    void Fail(const std::string& member, const std::string& what) {
        errors.push_back(where + ": " + member + ": " + what);
    }
    // Records the name even when the member is absent or later proves to have a bad value, so the
    // list of known names is complete and a bad value is not reported a second time as unknown.
    bool Has(const json& obj, const char* key) {
        asked[&obj].push_back(key);
        return obj.contains(key);
    }
    // A member of `obj` that none of the reads above asked for is a mistake (a misspelt name would
    // otherwise be ignored and leave its default standing).
    void RefuseUnknown(const json& obj, const std::string& path) {
        // For example, a member "sed" in the ads section is reported as "ads.sed", followed by the
        // names that ReadAds asked for.
        const auto& known = asked[&obj];
        for (auto& [key, value] : obj.items()) {
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            std::string names;
            for (auto& k : known)
                names += (names.empty() ? "" : ", ") + k;
            Fail(path.empty() ? key : path + "." + key, "unknown member (known: " + names + ")");
        }
    }
    // Both bounds are inclusive and whole numbers are accepted too. With bounds 0 and 1, a
    // fillRate of 1.5 is reported and the earlier value stays.
    void Number(const json& obj, const char* key, const std::string& path, double& out, double lo,
                double hi) {
        if (!Has(obj, key)) return;
        const json& v = obj[key];
        if (!v.is_number()) return Fail(path + "." + key, "expected a number, got " + v.dump());
        double d = v.get<double>();
        if (d < lo || d > hi)
            return Fail(path + "." + key,
                        fmt::format("expected a number from {} to {}, got {}", lo, hi, v.dump()));
        out = d;
    }
    void Integer(const json& obj, const char* key, const std::string& path, int& out) {
        if (!Has(obj, key)) return;
        const json& v = obj[key];
        // A value written as 1.0 is stored as floating point and is refused here, even though it
        // is whole.
        if (!v.is_number_integer()) return Fail(path + "." + key, "expected an integer, got " + v.dump());
        // The parser keeps non-negative integers as unsigned, so each kind is compared in its own
        // type; a huge unsigned value read as signed could wrap and seem to fit. With a 32-bit
        // int, 3000000000 is refused because the limit is 2147483647.
        bool fits = v.is_number_unsigned() ? std::in_range<int>(v.get<json::number_unsigned_t>())
                                           : std::in_range<int>(v.get<json::number_integer_t>());
        if (!fits) return Fail(path + "." + key, "integer out of range, got " + v.dump());
        out = v.get<int>();
    }
    void Flag(const json& obj, const char* key, const std::string& path, bool& out) {
        if (!Has(obj, key)) return;
        const json& v = obj[key];
        if (!v.is_boolean()) return Fail(path + "." + key, "expected true or false, got " + v.dump());
        out = v.get<bool>();
    }
    void Text(const json& obj, const char* key, const std::string& path, std::string& out) {
        if (!Has(obj, key)) return;
        const json& v = obj[key];
        if (!v.is_string()) return Fail(path + "." + key, "expected a text, got " + v.dump());
        out = v.get<std::string>();
    }
    // Null means there is nothing to read: either the section is absent, which is no error, or it
    // is not an object, which is reported. A returned pointer points into root.
    const json* Section(const json& root, const char* key) {
        if (!Has(root, key)) return nullptr;
        if (!root[key].is_object()) {
            Fail(key, "expected an object, got " + root[key].dump());
            return nullptr;
        }
        return &root[key];
    }
};

// One day in seconds (86400), the upper limit for most of the delays below.
constexpr double kLong = 24 * 3600;

void ReadAds(Reader& r, const json& s, AdsConfig& c) {
    r.Number(s, "initDelay", "ads", c.initDelay, 0, kLong);
    r.Number(s, "loadLatency", "ads", c.loadLatency, 0, kLong);
    r.Number(s, "fillRate", "ads", c.fillRate, 0, 1);
    // Integer works on an int, so the seed goes through one and back. If the member is missing or
    // bad, the round trip restores the earlier seed; a negative seed wraps to a large unsigned
    // one.
    int seed = int(c.seed);
    r.Integer(s, "seed", "ads", seed);
    c.seed = unsigned(seed);
    r.Flag(s, "failLoad", "ads", c.failLoad);
    r.Text(s, "failLoadMessage", "ads", c.failLoadMessage);
    r.Flag(s, "failShow", "ads", c.failShow);
    r.Number(s, "showSeconds", "ads", c.showSeconds, 0, kLong);
    // The lower limit of -1 lets the file give the negative value that means never.
    r.Number(s, "closeEarlyAfter", "ads", c.closeEarlyAfter, -1, kLong);
    r.Text(s, "rewardType", "ads", c.rewardType);
    r.Number(s, "rewardAmount", "ads", c.rewardAmount, 0, 1e9);
    r.RefuseUnknown(s, "ads");
}

void ReadAnalytics(Reader& r, const json& s, AnalyticsConfig& c) {
    r.Integer(s, "dependencyStatus", "analytics", c.dependencyStatus);
    r.Number(s, "dependencyDelay", "analytics", c.dependencyDelay, 0, 60);
    r.Number(s, "tokenAfter", "analytics", c.tokenAfter, -1, kLong);
    // The array is read by index further down, not through the Reader, so its name is recorded
    // here; otherwise RefuseUnknown on the next line would report it.
    bool hasMessages = r.Has(s, "messages");
    r.RefuseUnknown(s, "analytics");
    if (!hasMessages) return;
    if (!s["messages"].is_array())
        return r.Fail("analytics.messages", "expected an array, got " + s["messages"].dump());
    // Entries are added to those already in c, so applying a second document extends the list. An
    // entry that is not an object is skipped, while one with a bad member is still added with that
    // member's default.
    for (size_t i = 0; i < s["messages"].size(); ++i) {
        const json& m = s["messages"][i];
        std::string path = "analytics.messages[" + std::to_string(i) + "]";
        if (!m.is_object()) {
            r.Fail(path, "expected an object, got " + m.dump());
            continue;
        }
        PushMessageConfig msg;
        r.Number(m, "after", path, msg.after, 0, kLong);
        r.Text(m, "from", path, msg.from);
        r.RefuseUnknown(m, path);
        c.messages.push_back(msg);
    }
}

} // namespace

// Lays j over the present values: members it does not give keep what they had, and an error in one
// section does not stop the others.
void SdkConfig::Apply(const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors) {
    Reader r{where, errors, {}};
    if (!j.is_object()) return r.Fail("(top)", "expected an object, got " + j.dump());
    if (auto* s = r.Section(j, "ads")) ReadAds(r, *s, ads);
    if (auto* s = r.Section(j, "analytics")) ReadAnalytics(r, *s, analytics);
    if (auto* s = r.Section(j, "social")) {
        r.Number(*s, "initDelay", "social", social.initDelay, 0, kLong);
        r.RefuseUnknown(*s, "social");
    }
    if (auto* s = r.Section(j, "attribution")) {
        r.Flag(*s, "clickOpensStore", "attribution", attribution.clickOpensStore);
        r.Text(*s, "storeLink", "attribution", attribution.storeLink);
        r.Number(*s, "conversionDelay", "attribution", attribution.conversionDelay, 0, kLong);
        r.Text(*s, "devKey", "attribution", attribution.devKey);
        r.RefuseUnknown(*s, "attribution");
    }
    if (auto* s = r.Section(j, "eventLog")) {
        r.Text(*s, "file", "eventLog", eventLogFile);
        r.RefuseUnknown(*s, "eventLog");
    }
    // Comes last because each Section call above records its name as known at the top level.
    r.RefuseUnknown(j, "");
}

SdkConfig SdkConfig::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    SdkConfig config;
    if (!engine::AssetExists(path)) return config;
    engine::FileRead file = engine::ReadAsset(path);
    if (!file) {
        errors.push_back(path + ": cannot be read: " + file.reason);
        return config;
    }
    json j;
    try {
        j = engine::ParseJson(file.bytes);
    } catch (const engine::JsonError& e) {
        errors.push_back(path + ": not valid JSON (" + e.what() + ")");
        return config;
    }
    // Problems found here do not discard the file; its valid members still take effect beside the
    // reported ones.
    config.Apply(j, path, errors);
    return config;
}

} // namespace sdk
