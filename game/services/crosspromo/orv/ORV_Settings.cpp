/*
 * Runs a chain of three downloads and then a repeating timer that fills the creative queue.
 * LoadFile fetches a text, ReadDataFiles catches what goes wrong in it, and HandleFile stores the
 * result and starts the next link, so a failure ends the chain there. The finished graph lands in
 * file_Data_Loaded, which the link getters, the rotation and the timer all read. The timer picks
 * one app per turn, and LoadImage downloads, checks and caches its picture across several frames.
 */
#include "game/services/crosspromo/orv/ORV_Settings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Platform.h"
#include "game/common/StoredKeys.h"
#include "game/services/crosspromo/orv/RemoteFiles.h"
#include "game/services/crosspromo/orv/SettingsFile.h"

#include <algorithm>
#include <stdexcept>

namespace ORV_Sorel {

namespace {
bool IsIOS() {
    return engine::Platform::platform() == engine::PlatformIdentity::IOS;
}

std::string Underscored(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}
} // namespace

// Without a game name no download starts, since the name is part of the first address.
void ORV_Settings::OnEnable() {
    oRV_Settings_ = ORV_Settings_Data::Load("ORV_Settings");
    isInitialized = false;
    if (!oRV_Settings_ || oRV_Settings_->gameName.empty()) {
        engine::Log::Error("Game Name Is missing");
        return;
    }
    InitRemoteSettings();
}

// A game called "My Game" asks for "My_Game.txt" under the settings address.
void ORV_Settings::InitRemoteSettings() {
    StartRoutine(LoadFile(oRV_Settings_->urlRemoteSettings + Underscored(oRV_Settings_->gameName) + ".txt",
                          "AppRemoteSettings"));
}

// Must follow the remote settings, which supply the group's name; it goes into the address as it
// stands.
void ORV_Settings::InitCreativeGroup() {
    StartRoutine(
        LoadFile(oRV_Settings_->urlCreativesGroups + oRV_Data_.remoteSettings_ORV.creativeGroup + ".txt",
                 "CreativeGroup"));
}

void ORV_Settings::InitAllAppsData() {
    StartRoutine(LoadFile(oRV_Settings_->urlllApps, "AppsList"));
}

// The texts are taken by value because the routine goes on in later frames, after the caller's
// temporaries are gone.
engine::Routine ORV_Settings::LoadFile(std::string url, std::string filename) {
    auto request = engine::WebRequest::Get(url);
    while (!request->isDone())
        co_await engine::NextFrame{};
    if (request->isNetworkError() || request->isHttpError()) {
        error_ = "Could not download file: " + filename + ": " + request->error();
        isInitializing = "false";
        engine::Log::Info(error_);
        co_return;
    }
    ReadDataFiles(request->text(), filename);
}

// Parse errors and the failed read-back thrown in HandleFile both end here, so they mark the
// start-up as failed instead of leaving the routine.
void ORV_Settings::ReadDataFiles(const std::string& text, const std::string& filename) {
    try {
        HandleFile(text, filename);
    } catch (const std::exception& e) {
        error_ = "Could not parse config file";
        engine::Log::Info("Could not parse config file");
        engine::Log::Infof("ORV_Settings: {}: {}", filename, engine::EscapeForLog(e.what()));
        isInitializing = "false";
    }
}

// `filename` is a label for the step, not a path. On success error_ receives the name of the step
// reached, so a text in it does not by itself mean failure.
void ORV_Settings::HandleFile(const std::string& text, const std::string& filename) {
    if (filename == "AppRemoteSettings") {
        oRV_Data_.remoteSettings_ORV = ParseRemoteSettings(text);
        InitCreativeGroup();
    } else if (filename == "CreativeGroup") {
        oRV_Data_.creativeGroup = ParseCreativeGroup(text);
        error_ = "CreativeGroups";
        InitAllAppsData();
    } else if (filename == "AppsList") {
        oRV_Data_.appsList = ParseAppsList(text);
        error_ = "AppsList";
        // A file the save found already holding exactly this graph has been read back by it.
        auto saved = ORV_Ads::SaveORV_DataFile(oRV_Data_) ? ORV_Ads::GetData() : oRV_Data_;
        if (!saved) throw std::runtime_error("the settings file just written cannot be read back");
        // Set before CacheAllAds, whose first turn reads the app names from this graph, and before
        // isInitialized, on which GetRemoteSettings relies to use the pointer unchecked.
        file_Data_Loaded = std::make_shared<ORV_Data>(std::move(*saved));
        CacheAllAds();
        isInitialized = true;
        isInitializing = "true";
    }
}

void ORV_Settings::GetTargetedAdsList() {
    if (!file_Data_Loaded) return;
    auto& group = file_Data_Loaded->creativeGroup;
    // This pointer shares ownership of the whole graph but points at one list inside it, so the
    // erase below changes file_Data_Loaded too.
    targeted_Apps = std::shared_ptr<std::vector<std::string>>(file_Data_Loaded, IsIOS() ? &group.appNames_IOS
                                                                                        : &group.appNames_GP);
    // The running game must not advertise itself: for game B the list A, B, C becomes A, C, and
    // newGame is A.
    auto self = std::find(targeted_Apps->begin(), targeted_Apps->end(), oRV_Settings_->gameName);
    if (self != targeted_Apps->end()) targeted_Apps->erase(self);
    if (!targeted_Apps->empty()) newGame = targeted_Apps->front();
}

bool ORV_Settings::IsAdValid() {
    if (!targeted_Apps) {
        engine::Log::Info("targeted_Apps is null initializing again wait...");
        GetTargetedAdsList();
    }
    if (!targeted_Apps || targeted_Apps->empty()) return false;
    // The index is stored between runs and the list may have become shorter, so an index outside
    // it goes back to 0. CacheIconAd reads the index again and uses it without a check of its own.
    int r = game::ReadPref(game::keys::PromoRotation);
    if (r < 0 || r >= int(targeted_Apps->size())) game::WritePref(game::keys::PromoRotation, 0);
    return true;
}

// Both branches schedule the next turn, so the loop goes on when the cache is full, just with a
// delay of 10 instead of 3.
void ORV_Settings::CacheAllAds() {
    if (HasRoomForIcon()) {
        CacheIconAd();
        Invoke([this] { CacheAllAds(); }, 3, "CacheAllAds");
    } else {
        Invoke([this] { CacheAllAds(); }, 10, "CacheAllAds");
    }
}

// Room for one more creative, counting the downloads on their way at the largest size they may keep.
bool ORV_Settings::HasRoomForIcon() {
    std::size_t inFlight = std::size_t(IconDownloadsInFlight());
    // The byte test reserves full size for each download on its way and for the new one. With two
    // in flight, three shares of the 16 are reserved, so the cached pictures may take up to 13.
    return int(iconCached_Ads.size() + inFlight) <= maxLimit_IconCached_Ads &&
           CachedIconBytes() + (inFlight + 1) * kMaxCreativeBytes <= kMaxIconCacheBytes;
}

// Counting live requests instead of keeping a counter means that no exit from LoadImage has to
// remember to count down.
int ORV_Settings::IconDownloadsInFlight() {
    std::erase_if(iconDownloads_, [](const std::weak_ptr<engine::WebRequest>& r) { return r.expired(); });
    return int(iconDownloads_.size());
}

std::size_t ORV_Settings::CachedIconBytes() const {
    std::size_t bytes = 0;
    for (auto& creative : iconCached_Ads)
        bytes += creative.texture ? PictureBytes(*creative.texture) : 0;
    return bytes;
}

void ORV_Settings::CacheIconAd() {
    if (!IsAdValid()) return;
    int r = game::ReadPref(game::keys::PromoRotation);
    const std::string& name = (*targeted_Apps)[std::size_t(r)];
    auto& apps = file_Data_Loaded->appsList.gameList;
    auto app =
        std::find_if(apps.begin(), apps.end(), [&](const AppData_Struct& a) { return a.name == name; });
    if (app != apps.end()) StartRoutine(LoadImage(*app));
    // Moves on even when the app list lacks the name, so one unknown entry cannot hold up the
    // rotation.
    AdvanceRotation();
}

void ORV_Settings::AdvanceRotation() {
    int next = game::ReadPref(game::keys::PromoRotation) + 1;
    game::WritePref(game::keys::PromoRotation, next);
    // With three apps the index runs 0, 1, 2, 0.
    if (next >= int(targeted_Apps->size())) game::WritePref(game::keys::PromoRotation, 0);
}

// Works on its own copy of the app entry, since the graph may be replaced while the download is
// waiting.
engine::Routine ORV_Settings::LoadImage(AppData_Struct gameId) {
    if (gameId.imageUrls.empty()) co_return;
    int i = engine::Random::Range(0, int(gameId.imageUrls.size()) - 1);
    std::string url = ResolveAddress(gameId.imageUrls[std::size_t(i)], oRV_Settings_->urlllApps);
    if (!pictureBackoff_.MayRequest(url, engine::Time::time())) co_return;
    pictureBackoff_.Requested(url);
    // Declared outside the block so that the request is released, and stops counting as in flight,
    // before the picture enters the cache.
    std::shared_ptr<engine::Texture2D> picture;
    { // the bytes, not a decoded picture: the size is checked before anything is decoded
        auto request = engine::WebRequest::Get(url);
        iconDownloads_.push_back(request);
        while (!request->isDone())
            co_await engine::NextFrame{};
        if (request->isNetworkError() || request->isHttpError()) {
            error_ = "Could not download creative " + request->error();
            engine::Log::Info(error_);
            // A failed transfer is reported apart from a picture that arrived but cannot be used,
            // which UsablePicture reports through Failed.
            pictureBackoff_.Unanswered(url, engine::Time::time());
            co_return;
        }
        picture = UsablePicture(url, request->text());
    }
    if (picture) AddToCache(gameId, std::move(picture));
}

std::shared_ptr<engine::Texture2D> ORV_Settings::UsablePicture(const std::string& url,
                                                               const std::string& bytes) {
    std::string why;
    auto picture = DecodeCreativePicture(bytes, why);
    if (picture) {
        pictureBackoff_.Succeeded(url);
        return picture;
    }
    error_ = "Texture is null";
    engine::Log::Info(error_);
    // The backoff tells whether this failure was the one that ends the attempts for the address.
    bool givenUp = pictureBackoff_.Failed(url, engine::Time::time());
    engine::Log::Infof("Creative picture {} is not used ({}){}", engine::EscapeForLog(url), why,
                       givenUp ? "; it is not asked for again in this run" : "");
    return nullptr;
}

// A safety net: HasRoomForIcon already keeps what is on its way within both limits.
void ORV_Settings::AddToCache(const AppData_Struct& app, std::shared_ptr<engine::Texture2D> picture) {
    if (int(iconCached_Ads.size()) > maxLimit_IconCached_Ads ||
        CachedIconBytes() + PictureBytes(*picture) > kMaxIconCacheBytes) {
        engine::Log::Infof("The icon cache is full: the creative of {} is dropped",
                           engine::EscapeForLog(app.name));
        return;
    }
    // Shares the newest cached picture; it has to be copied before the next line moves the pointer
    // away.
    texture_ = picture;
    iconCached_Ads.push_back({app.name, StoreLink(app), std::move(picture)});
}

// Hands over the oldest creative and removes it, which makes room for the timer to fetch another.
std::optional<Ad_Details_Loaded> ORV_Settings::GetIconGameAd() {
    if (iconCached_Ads.empty()) return std::nullopt;
    Ad_Details_Loaded first = std::move(iconCached_Ads.front());
    iconCached_Ads.pop_front();
    return first;
}

std::optional<RemoteSettings_ORV> ORV_Settings::GetRemoteSettings() {
    if (isInitialized) return file_Data_Loaded->remoteSettings_ORV;
    // Until the chain has finished, each call reads the saved file again, so settings from an
    // earlier run can serve meanwhile.
    auto saved = ORV_Ads::GetData();
    file_Data_Loaded = saved ? std::make_shared<ORV_Data>(std::move(*saved)) : nullptr;
    if (!file_Data_Loaded) {
        engine::Log::Info("ORV SDK not initialize");
        return std::nullopt;
    }
    return file_Data_Loaded->remoteSettings_ORV;
}

std::string ORV_Settings::StoreLink(const AppData_Struct& app) const {
    return IsIOS() ? app.appStoreLink : app.playStoreLink;
}

// Matches the exact name. The reference points into file_Data_Loaded, so use it before that graph
// is replaced; the callers here take the link at once.
const AppData_Struct& ORV_Settings::AppNamed(const std::string& name) const {
    if (file_Data_Loaded)
        for (auto& app : file_Data_Loaded->appsList.gameList)
            if (app.name == name) return app;
    throw std::runtime_error("no app named \"" + name + "\" in the app list");
}

std::string ORV_Settings::GetRateGameLink() {
    // Without settings the lookup uses an empty name.
    return StoreLink(AppNamed(oRV_Settings_ ? oRV_Settings_->gameName : std::string()));
}

std::string ORV_Settings::GetNewGameAdLink() {
    // newGame stays empty until GetTargetedAdsList finds an app to advertise, so that case gives
    // an empty link rather than an exception.
    if (newGame.empty()) return "";
    return StoreLink(AppNamed(newGame));
}

void ORV_Settings::ShowNewGameAd() {
    if (newGame.empty()) return;
    engine::OpenStoreURL(StoreLink(AppNamed(newGame)));
}

std::string ORV_Settings::GetGameName() {
    return oRV_Settings_ ? oRV_Settings_->gameName : std::string();
}

void ORV_Settings::Register(engine::TypeBuilder<ORV_Settings>& t) {
    t.field("maxLimit_IconCached_Ads", &ORV_Settings::maxLimit_IconCached_Ads)
        .field("isInitialized", &ORV_Settings::isInitialized)
        .field("isInitializing", &ORV_Settings::isInitializing)
        .field("error_", &ORV_Settings::error_)
        .field("newGame", &ORV_Settings::newGame)
        .op("ShowNewGameAd", &ORV_Settings::ShowNewGameAd);
}

void RegisterOrvTypes() {
    ORV_Settings_Data::RegisterLoader();
    engine::RegisterType<ORV_Settings>("ORV_Settings");
}

} // namespace ORV_Sorel
