#pragma once
// The settings asset "ORV_Settings": this game's name on the cross-promotion server and the
// server's three addresses. Stored as assets/resources/ORV_Settings.asset (JSON with these field
// names); its values replace the initial ones. A server override (--promo-url) replaces the
// server part of all three addresses, keeping the server's layout.
#include <memory>
#include <optional>
#include <string>

namespace ORV_Sorel {

struct ORV_Settings_Data {
    static constexpr const char* kServer = "https://promo.stuntrings.example";
    static constexpr const char* kRemoteSettingsPath = "/wp-content/appsremotesettings/";
    static constexpr const char* kCreativesGroupsPath = "/wp-content/creatives/";
    static constexpr const char* kAppsPath = "/wp-content/AppsList.txt";

    std::string gameName;
    std::string urlRemoteSettings = std::string(kServer) + kRemoteSettingsPath;
    std::string urlCreativesGroups = std::string(kServer) + kCreativesGroupsPath;
    std::string urlllApps = std::string(kServer) + kAppsPath;

    // Reads an asset file; throws std::runtime_error naming the file and the fault.
    static std::shared_ptr<ORV_Settings_Data> LoadFile(const std::string& path);
    // Registers the resource loader for ".asset" files (once).
    static void RegisterLoader();
    // The server that replaces the asset's (no trailing "/"), or none.
    static void SetServerOverride(std::optional<std::string> server);
    static const std::optional<std::string>& ServerOverride();
    // The asset as the library uses it: loaded by name, with the override applied.
    static std::shared_ptr<ORV_Settings_Data> Load(const std::string& name);
};

} // namespace ORV_Sorel
