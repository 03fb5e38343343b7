/*
 * Serves text settings from one JSON file, which is read the first time a setting is asked for.
 * The accessors go through Loaded, which calls LoadFrom once; a failed read is logged and leaves
 * every setting empty.
 */
#include "game/common/Constant.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace game {

namespace {
struct Settings {
    nlohmann::json doc = nlohmann::json::object();
    std::string privacy, moreGames, social, rate;
    bool loaded = false;
};

Settings& State() {
    static Settings s;
    return s;
}

// A value of another type, such as a number, counts as absent.
std::string Text(const nlohmann::json& doc, std::string_view key) {
    auto it = doc.find(std::string(key));
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Settings& Loaded() {
    Settings& s = State();
    if (!s.loaded) Constant::LoadFrom(engine::Resources::AssetsRoot() + "/settings/build.json");
    return s;
}
} // namespace

void Constant::LoadFrom(const std::string& file) {
    Settings& s = State();
    // Set before reading, so a missing or broken file is tried and logged once and not on every
    // access.
    s.loaded = true;
    s.doc = nlohmann::json::object();
    engine::FileRead read = engine::ReadAsset(file);
    if (!read) {
        engine::Log::Error("build settings: " + read.error);
    } else {
        try {
            s.doc = engine::ParseJson(read.bytes);
            // Valid JSON of another kind, such as an array, ends in the catch below, which puts
            // back an empty object so that later lookups find nothing.
            if (!s.doc.is_object()) throw std::runtime_error("the file must hold one JSON object");
        } catch (const std::exception& e) {
            engine::Log::Error("build settings: " + file + ": " + e.what());
            s.doc = nlohmann::json::object();
        }
    }
    // Kept as strings of their own because the accessors return references. These stay valid, but
    // their text changes if LoadFrom runs again.
    s.privacy = Text(s.doc, "privacyPolicy");
    s.moreGames = Text(s.doc, "moreGames");
    s.social = Text(s.doc, "socialPage");
    s.rate = Text(s.doc, "rateLink");
}

const std::string& Constant::m_PrivacyPolicy() {
    return Loaded().privacy;
}
const std::string& Constant::m_MoreGames() {
    return Loaded().moreGames;
}
const std::string& Constant::m_MarloLike() {
    return Loaded().social;
}
const std::string& Constant::m_RateLink() {
    return Loaded().rate;
}

std::string Constant::Setting(std::string_view key) {
    return Text(Loaded().doc, key);
}

std::vector<std::string> Constant::SettingList(std::string_view key) {
    std::vector<std::string> out;
    auto& doc = Loaded().doc;
    auto it = doc.find(std::string(key));
    if (it != doc.end() && it->is_array())
        for (auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

} // namespace game
