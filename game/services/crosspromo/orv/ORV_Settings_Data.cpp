/*
 * Reads the library's settings from a JSON asset and can point its addresses at another server.
 * Load is the way in: it makes sure the loader is registered, lets the resource system call
 * LoadFile, and then applies the override, which is shared by the whole process. LoadFile reports
 * problems by throwing, and the registered loader turns them into a log line and a null result.
 */
#include "game/services/crosspromo/orv/ORV_Settings_Data.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <stdexcept>

namespace ORV_Sorel {

namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> server;
    return server;
}
} // namespace

std::shared_ptr<ORV_Settings_Data> ORV_Settings_Data::LoadFile(const std::string& path) {
    engine::FileRead file = engine::ReadAsset(path);
    if (!file) throw std::runtime_error(path + ": cannot open the settings asset: " + file.reason);
    const std::string& text = file.bytes;
    nlohmann::json j;
    try {
        j = engine::ParseJson(text);
    } catch (const engine::JsonError& e) {
        throw std::runtime_error(path + ": not JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(path + ": the settings asset is not a JSON object");
    auto data = std::make_shared<ORV_Settings_Data>();
    // Strict about what is there, lenient about what is not: an unknown key or a value that is not
    // text throws, while an absent key leaves its field at the default.
    for (auto& [key, value] : j.items()) {
        std::string* field = key == "gameName"             ? &data->gameName
                             : key == "urlRemoteSettings"  ? &data->urlRemoteSettings
                             : key == "urlCreativesGroups" ? &data->urlCreativesGroups
                             : key == "urlllApps"          ? &data->urlllApps
                                                           : nullptr;
        if (!field) throw std::runtime_error(path + ": unknown field \"" + key + "\"");
        if (!value.is_string()) throw std::runtime_error(path + ": field \"" + key + "\" is not a text");
        *field = value.get<std::string>();
    }
    return data;
}

void ORV_Settings_Data::RegisterLoader() {
    // Both Load and RegisterOrvTypes call this, so the flag keeps the loader from being registered
    // twice.
    static bool done = false;
    if (done) return;
    done = true;
    engine::Resources::RegisterLoader<ORV_Settings_Data>(
        ".asset", [](const std::string& path) -> std::shared_ptr<ORV_Settings_Data> {
            try {
                return LoadFile(path);
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
                return nullptr;
            }
        });
}

void ORV_Settings_Data::SetServerOverride(std::optional<std::string> server) {
    // Trailing slashes go because the paths are appended directly: "host//" becomes "host".
    // Passing nullopt clears the override.
    while (server && !server->empty() && server->back() == '/')
        server->pop_back();
    Override() = std::move(server);
}

const std::optional<std::string>& ORV_Settings_Data::ServerOverride() {
    return Override();
}

std::shared_ptr<ORV_Settings_Data> ORV_Settings_Data::Load(const std::string& name) {
    RegisterLoader();
    auto asset = engine::Resources::Load<ORV_Settings_Data>(name);
    if (!asset || !Override()) return asset;
    // The override goes into a copy, so the loaded asset keeps its own addresses and a Load after
    // clearing returns them. The game name is carried over unchanged.
    auto copy = std::make_shared<ORV_Settings_Data>(*asset);
    copy->urlRemoteSettings = *Override() + kRemoteSettingsPath;
    copy->urlCreativesGroups = *Override() + kCreativesGroupsPath;
    copy->urlllApps = *Override() + kAppsPath;
    return copy;
}

} // namespace ORV_Sorel
