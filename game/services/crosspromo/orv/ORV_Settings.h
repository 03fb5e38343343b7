#pragma once
// The cross-promotion library's entry point, on the cross-promotion manager object. Enabling it
// downloads the remote settings, the creative group and the app list one after another, saves
// them in the settings file, and starts a loop that keeps a small queue of ready creatives (name,
// store link, picture) filled, cycling through the apps to advertise with a stored rotation index
// (keys::PromoRotation).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/crosspromo/orv/Ad_Details_Loaded.h"
#include "game/services/crosspromo/orv/ORV_Data.h"
#include "game/services/crosspromo/orv/ORV_Settings_Data.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace ORV_Sorel {

class ORV_Settings : public engine::Component {
public:
    std::string error_;
    std::string isInitializing = "none";
    std::shared_ptr<ORV_Settings_Data> oRV_Settings_;
    bool isInitialized = false;
    std::shared_ptr<engine::Texture2D> texture_;
    ORV_Data oRV_Data_;
    std::deque<Ad_Details_Loaded> iconCached_Ads;
    int maxLimit_IconCached_Ads = 5;
    std::shared_ptr<ORV_Data> file_Data_Loaded;
    // The store's list inside file_Data_Loaded itself (not a copy); kept alive with that graph.
    std::shared_ptr<std::vector<std::string>> targeted_Apps;
    std::string newGame;

    void OnEnable() override;

    std::optional<RemoteSettings_ORV> GetRemoteSettings();
    // Throw std::runtime_error when the app list has no such app (the caller's step stops).
    std::string GetRateGameLink();
    std::string GetNewGameAdLink();
    void ShowNewGameAd();
    std::optional<Ad_Details_Loaded> GetIconGameAd();
    std::string GetGameName();

    // The chain and the caching loop.
    void InitRemoteSettings();
    void InitCreativeGroup();
    void InitAllAppsData();
    engine::Routine LoadFile(std::string url, std::string filename);
    void ReadDataFiles(const std::string& text, const std::string& filename);
    void GetTargetedAdsList();
    bool IsAdValid();
    void CacheAllAds();
    void CacheIconAd();
    engine::Routine LoadImage(AppData_Struct gameId);

    static void Register(engine::TypeBuilder<ORV_Settings>& t);

private:
    void HandleFile(const std::string& text, const std::string& filename);
    void AdvanceRotation();
    std::string StoreLink(const AppData_Struct& app) const;
    const AppData_Struct& AppNamed(const std::string& name) const;
};

void RegisterOrvTypes();

} // namespace ORV_Sorel
