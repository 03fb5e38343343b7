#pragma once
// The cross-promotion library's entry point, on the cross-promotion manager object. Enabling it
// downloads the remote settings, the creative group and the app list one after another, saves
// them in the settings file, and starts a loop that keeps a small queue of ready creatives (name,
// store link, picture) filled, cycling through the apps to advertise with a stored rotation index
// (keys::PromoRotation). Downloads in flight count against the cache's limit, and the cache holds at
// most kMaxIconCacheBytes of decoded pictures, each at most the panel's size (CreativePicture.h).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/crosspromo/orv/Ad_Details_Loaded.h"
#include "game/services/crosspromo/orv/CreativePicture.h"
#include "game/services/crosspromo/orv/ORV_Data.h"
#include "game/services/crosspromo/orv/ORV_Settings_Data.h"
#include "game/services/crosspromo/orv/PictureBackoff.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
class WebRequest;
} // namespace engine

namespace ORV_Sorel {

class ORV_Settings : public engine::Component {
public:
    // Decoded pictures the icon cache may hold, whatever its count limit is set to: 16 icons.
    static constexpr std::size_t kMaxIconCacheBytes = 16 * kMaxCreativeBytes;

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

    // Picture downloads started and not yet handled.
    int IconDownloadsInFlight();
    std::size_t CachedIconBytes() const;

    static void Register(engine::TypeBuilder<ORV_Settings>& t);

private:
    void HandleFile(const std::string& text, const std::string& filename);
    void AdvanceRotation();
    bool HasRoomForIcon();
    std::shared_ptr<engine::Texture2D> UsablePicture(const std::string& url, const std::string& bytes);
    void AddToCache(const AppData_Struct& app, std::shared_ptr<engine::Texture2D> picture);
    std::string StoreLink(const AppData_Struct& app) const;
    const AppData_Struct& AppNamed(const std::string& name) const;

    std::vector<std::weak_ptr<engine::WebRequest>> iconDownloads_; // expire once handled
    PictureBackoff pictureBackoff_;
};

void RegisterOrvTypes();

} // namespace ORV_Sorel
