// The game's side of the cross-promotion: the ads start only after the remote settings are copied,
// the native panels show and hand out creatives, the new-game button opens the first advertised app.
#include "PromoTestEnv.h"

#include "engine/platform/OpenUrl.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/services/ads/AdRewardManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/AdsTypes.h"
#include "game/services/ads/TavrelMediationScript.h"
#include "game/services/analytics/AnalyticsTypes.h"
#include "game/services/analytics/InitHalVex.h"
#include "game/services/crosspromo/NewGame.h"
#include "game/services/crosspromo/PromoLink.h"
#include "game/services/crosspromo/SetNativeAd.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/attribution/AttributionClient.h"
#include "sdk/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace promotest;
using engine::PlayerPrefs;
using nlohmann::json;
using services::ORV_Ads;
using services::SetNativeAd;

namespace {

// Makes the simulated SDK clients answer almost at once, so that the short waits in the fixture
// and the tests are enough. The conversion delay of 0.1, for example, fits into the 0.2 s that the
// constructor waits after starting attribution.
sdk::SdkConfig QuickClients() {
    sdk::SdkConfig c;
    c.ads.initDelay = 0.1;
    c.ads.loadLatency = 0.2;
    c.analytics.dependencyDelay = 0;
    c.analytics.tokenAfter = -1;
    c.social.initDelay = 0.1;
    c.attribution.conversionDelay = 0.1;
    return c;
}

// Sets up the analytics and attribution clients, then lets each test place the managers and give
// the consent at a moment of its choosing. What the game reports is checked through the SDK's
// event log file, and what it opens through a recording URL opener.
class PromoGame : public ::testing::Test, public PromoEnv {
protected:
    PromoGame() {
        // InitHalVex keeps state beyond a single object, so it is reset both here and in the
        // destructor; otherwise one test's start would be seen by the next.
        services::InitHalVex::ResetForNewRun();
        engine::RegisterUiTypes();
        services::RegisterAdsTypes();
        services::RegisterAnalyticsTypes();
        services::RegisterCrossPromoTypes();
        // The quick timings have to be in place before the analytics component and attribution
        // start below.
        sdk::Runtime::Get().Configure(QuickClients());
        // Replaces the real opener, so that no browser is started and a test can read the
        // addresses from the recorded list.
        engine::SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
        auto* analytics = engine::CreateObject("analytics");
        analytics->AddComponent<services::InitHalVex>();
        // Runs some frames so the new component can start before the next line waits for its
        // dependency checks.
        Seconds(0.02);
        sdk::analytics::AnalyticsApp::WaitForDependencyChecks();
        sdk::attribution::Attribution::Start();
        Seconds(0.2);
    }
    ~PromoGame() override {
        engine::SetUrlOpener(nullptr);
        services::InitHalVex::ResetForNewRun();
    }

    // The splash scene's two service objects: the cross-promotion manager (inactive until the
    // consent) and the ads manager (inactive until ORV_Ads starts it).
    void PlaceManagers() {
        manager = engine::CreateObject("CrossPromo Manager");
        // Switched off before the components are added, so that they don't start until Consent and
        // find their references already set.
        manager->SetActive(false);
        library = manager->AddComponent<ORV_Sorel::ORV_Settings>();
        orvAds = manager->AddComponent<ORV_Ads>();
        orvAds->ORV_Settings_instance = library;
        ads = engine::CreateObject("AdsManager");
        ads->SetActive(false);
        auto* facade = ads->AddComponent<services::AdsManager>();
        controller = ads->AddComponent<services::TavrelMediationScript>();
        ads->AddComponent<services::AdRewardManager>();
        facade->veltoscript = controller;
        facade->oRV_Ads = orvAds;
        // The wiring goes both ways: the ads facade knows ORV_Ads, and ORV_Ads holds the object it
        // has to switch on once the settings are copied.
        orvAds->adsManager = ads;
    }
    // Activating the one object starts the library and ORV_Ads together, as both sit on it.
    void Consent() { manager->SetActive(true); }

    // A native panel: the panel object with its hidden holder of picture and name.
    SetNativeAd* Panel(const std::string& screen) {
        auto* panel = engine::CreateObject("Native Ad Panel " + screen);
        // The panel is returned inactive, so its fields are complete before the component runs.
        // The caller shows it with object().SetActive(true). The holder is not hidden here; the
        // component has to do that itself.
        panel->SetActive(false);
        auto* holder = engine::CreateObject("Holder", panel);
        auto* native = panel->AddComponent<SetNativeAd>();
        native->adHolder = holder;
        native->productIcon = engine::CreateObject("Icon", holder)->AddComponent<engine::Image>();
        native->productName = engine::CreateObject("Name", holder)->AddComponent<engine::Text>();
        native->screenName = screen;
        return native;
    }
    // Looks at the holder and not the panel: a panel can be active while it has no creative to
    // show. The answer means something only after the panel has been activated.
    static bool Showing(SetNativeAd* panel) { return panel->adHolder->activeSelf(); }

    // "Native" events as "<parameter>=<value>", and the attribution calls as "<kind> <app id> <screen>".
    std::vector<std::string> NativeEvents() {
        std::vector<std::string> out;
        for (auto& e : Events())
            if (e.value("event", "") == "log_event" && e.value("name", "") == "Native")
                out.push_back(e["parameters"].begin().key() + "=" +
                              e["parameters"].begin()->get<std::string>());
        return out;
    }
    // Keeps impressions and store openings in one list in log order, so tests can also check which
    // came first. An entry looks like "cross_promote_impression com.example.skyjump MainMenu".
    std::vector<std::string> Attributions() {
        std::vector<std::string> out;
        for (auto& e : Events()) {
            std::string ev = e.value("event", "");
            if (ev == "cross_promote_impression" || ev == "attribute_and_open_store")
                out.push_back(ev + " " + e["appId"].get<std::string>() + " " +
                              e["parameters"]["af_sub1"].get<std::string>());
        }
        return out;
    }
    // Expects a Google Play link, where the app id is everything after "id=". Links without that
    // text, such as App Store ones, must not be passed.
    static std::string AppId(const std::string& link) { return link.substr(link.find("id=") + 3); }
    // Gives a label the form it has as an event parameter: "Sky Jump" becomes "Sky_Jump".
    static std::string Param(std::string name) {
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    }
    // Reads the whole file on each call, so results pile up from the start of the log. Tests
    // therefore compare complete lists or just the last entry.
    std::vector<json> Events() { return sdk::EventLog::ReadFile(sdk::Runtime::Get().log().path()); }

    engine::Object* manager = nullptr;
    engine::Object* ads = nullptr;
    ORV_Sorel::ORV_Settings* library = nullptr;
    ORV_Ads* orvAds = nullptr;
    services::TavrelMediationScript* controller = nullptr;
};

TEST_F(PromoGame, AFirstLaunchStartsTheAdsOnlyAfterAllThreeFilesArrived) {
    ServeTypical();
    PlaceManagers();
    Consent();
    bool adsBeforeDownload = false;
    ASSERT_TRUE(WaitFor([&] {
        // Looks at the order on every poll and remembers a breach with |=. A single check after
        // the wait would miss it, because by then both flags could be true.
        adsBeforeDownload |= ads->activeSelf() && !library->isInitialized;
        return ads->activeSelf();
    }));
    EXPECT_FALSE(adsBeforeDownload);
    EXPECT_EQ(Hits("/wp-content/AppsList.txt"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Initiilzed"), 1);
    // The keys are spelled differently from one another ("Andriod", "Android") and must stay
    // exactly so: with another spelling, values already stored on a device would no longer be
    // found.
    const std::pair<const char*, const char*> stored[] = {
        {"AndriodAppId", "gp-app"},
        {"IosAppId", "ios-app"},
        {"AndriodBanner", "gp-banner"},
        {"IosBanner", "ios-banner"},
        {"AndriodInterstitial", "gp-inter"},
        {"IosInterstitial", "ios-inter"},
        {"AndroidRewarded", "gp-rewarded"},
        {"IosRewarded", "ios-rewarded"},
        {"Andriod_UAds", "ua-gp"},
        {"Ios_UAds", "ua-ios"},
        {"RateURL", "https://play.google.com/store/apps/details?id=com.example.stuntrings"}};
    for (auto& [key, value] : stored)
        EXPECT_EQ(PlayerPrefs::GetString(key), value) << key;
    EXPECT_TRUE(
        log().Contains("Rate Link https://play.google.com/store/apps/details?id=com.example.stuntrings"));
    // The ads object has only just become active; a few more frames let its controller start and
    // read the stored ids.
    Seconds(0.1);
    EXPECT_EQ(controller->android_Banner, "gp-banner") << "the controller read the ids as it started";
    EXPECT_EQ(controller->andriod_Rewarded, "gp-rewarded");
}

TEST_F(PromoGame, WithoutNetworkTheFirstLaunchWaitsAndALaterOneStartsFromTheFile) {
    server.Stop();
    PlaceManagers();
    Consent();
    WaitFor([&] { return library->isInitializing != "none"; });
    // The download has already failed at this point. The extra 2 s show that the ads don't start
    // late either.
    Seconds(2);
    EXPECT_FALSE(ads->activeSelf());
    // GetInt gives 0 for a key that was not set, so this means no launch has been marked as
    // complete.
    EXPECT_EQ(PlayerPrefs::GetInt("Initiilzed"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("AndroidRewarded"));
    EXPECT_FALSE(PlayerPrefs::HasKey("RateURL"));
    EXPECT_TRUE(orvAds->lifetime().Alive());

    // A later launch, after an earlier complete download, still without network.
    ORV_Sorel::ORV_Data saved;
    saved.remoteSettings_ORV.veltoGPRewarded = "saved-rewarded";
    saved.appsList.gameList.push_back(
        {"Stunt Rings", "https://play.google.com/store/apps/details?id=saved", "", {}});
    ORV_Sorel::ORV_Ads::SaveORV_DataFile(saved);
    // The start without network needs both parts: the saved file for the values and this mark of
    // an earlier complete launch.
    PlayerPrefs::SetInt("Initiilzed", 1);
    // Both objects go, and some frames pass, before new ones are placed, which imitates a fresh
    // launch and keeps the old managers from acting alongside the new ones.
    engine::Destroy(manager);
    engine::Destroy(ads);
    Seconds(0.1);
    PlaceManagers();
    Consent();
    // A tenth of a second is enough, as nothing has to be downloaded: the values come from the
    // file.
    Seconds(0.1);
    EXPECT_TRUE(ads->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("AndroidRewarded"), "saved-rewarded");
    EXPECT_EQ(PlayerPrefs::GetString("RateURL"), "https://play.google.com/store/apps/details?id=saved");
}

TEST_F(PromoGame, ASavedFileWithoutThisGameStoresTheIdsButStartsNoAds) {
    // The game list stays empty, so there is no rate link to find for this game. The ids are
    // copied all the same, but the ads object stays off despite the mark of an earlier launch.
    ORV_Sorel::ORV_Data saved;
    saved.remoteSettings_ORV.veltoGPBanner = "saved-banner";
    ORV_Sorel::ORV_Ads::SaveORV_DataFile(saved);
    PlayerPrefs::SetInt("Initiilzed", 1);
    server.Stop();
    PlaceManagers();
    Consent();
    Seconds(0.5);
    EXPECT_EQ(PlayerPrefs::GetString("AndriodBanner"), "saved-banner");
    EXPECT_FALSE(PlayerPrefs::HasKey("RateURL"));
    EXPECT_FALSE(ads->activeSelf());
}

TEST_F(PromoGame, ANativePanelShowsACreativeOnceOneIsCachedAndTapsMoveOn) {
    ServeTypical();
    Reply("/pic/sky.png", [](httplib::Response& res) { // the first picture takes a while
        // Holds the picture back for 300 ms so that the panel can be activated while the cache is
        // still empty. Without it the check for a hidden panel would depend on timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content(Picture(8, 4, 60), "image/png");
    });
    PlaceManagers();
    Consent();
    ASSERT_TRUE(WaitFor([&] { return ads->activeSelf(); }));
    auto* panel = Panel("MainMenu");
    panel->object().SetActive(true);
    EXPECT_FALSE(Showing(panel)) << "hidden until a creative is cached";
    ASSERT_TRUE(WaitFor([&] { return Showing(panel); }));
    const std::string first = panel->productName->text, firstId = AppId(panel->productLink);
    EXPECT_EQ(panel->productLink, "https://play.google.com/store/apps/details?id=" + firstId);
    ASSERT_NE(panel->productIcon->sprite.get(), nullptr);
    EXPECT_EQ(panel->productIcon->sprite->rect.width, 8);
    EXPECT_EQ(panel->productIcon->sprite->pixelsPerUnit, 100);
    // Gives the panel time in which it could wrongly report the same creative again.
    Seconds(0.5);
    EXPECT_EQ(NativeEvents(), (std::vector<std::string>{Param(first) + "=Show"})) << "shown once";

    // A tap while the next creative is cached: the store opens for the tapped app, the panel
    // switches at once and the click carries the next app's name.
    ASSERT_TRUE(WaitFor([&] { return !library->iconCached_Ads.empty(); }));
    const std::string next = library->iconCached_Ads.front().label;
    // If both had the same name, the checks below could not tell the tapped app from the next one.
    ASSERT_NE(next, first);
    panel->OpenLink();
    EXPECT_EQ(panel->productName->text, next);
    const std::string nextId = AppId(panel->productLink);
    EXPECT_EQ(NativeEvents(), (std::vector<std::string>{Param(first) + "=Show", Param(next) + "=Show",
                                                        Param(next) + "=Click"}));
    // The store opening carries the first app's id and comes before the second impression: the tap
    // is attributed to the old creative before the panel takes the new one.
    EXPECT_EQ(Attributions(), (std::vector<std::string>{"cross_promote_impression " + firstId + " MainMenu",
                                                        "attribute_and_open_store " + firstId + " MainMenu",
                                                        "cross_promote_impression " + nextId + " MainMenu"}));
    // The address is not opened within the tap itself, so some time has to pass before the
    // recorded list is read. The cast is valid because the constructor installed a
    // RecordingUrlOpener.
    Seconds(0.2);
    auto& opened = static_cast<engine::RecordingUrlOpener&>(engine::CurrentUrlOpener()).opened;
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.back().find(firstId), std::string::npos) << opened.back();

    // With the cache empty, the click carries the tapped app's name and the panel keeps it.
    while (library->GetIconGameAd()) {
    }
    panel->OpenLink();
    EXPECT_EQ(panel->productName->text, next);
    EXPECT_EQ(NativeEvents().back(), Param(next) + "=Click");
}

// A first launch on a slow network: the main menu's panel is shown before the downloads end (and so
// before the ads manager exists); it fills as soon as the first creative is cached, and only once.
TEST_F(PromoGame, APanelShownBeforeTheDownloadsEndFillsWhenTheFirstCreativeArrives) {
    ServeTypical();
    const std::string apps = "{\"gameList\": [" +
                             App("Stunt Rings", "com.example.stuntrings", {"/pic/self.png"}) + "," +
                             App("Sky Jump", "com.example.skyjump", {"/pic/sky.png"}) + "]}";
    // Overrides just the app list of the typical answers and delays it by 400 ms, well beyond the
    // 0.1 s after which the ads are checked to be still off. The text is captured by copy because
    // the server can call this after the test body's variables are gone.
    Reply("/wp-content/AppsList.txt", [apps](httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        res.set_content(apps, "text/plain");
    });
    PlaceManagers();
    Consent();
    auto* panel = Panel("MainMenu");
    panel->object().SetActive(true);
    Seconds(0.1);
    ASSERT_FALSE(ads->activeSelf()) << "the panel is shown before the ads manager exists";
    ASSERT_TRUE(WaitFor([&] { return Showing(panel); })) << "filled while it is shown";
    EXPECT_TRUE(ads->activeSelf());
    EXPECT_EQ(panel->productName->text, "Sky Jump");
    ASSERT_NE(panel->productIcon->sprite.get(), nullptr);
    // Longer than the roughly 3 s between two pictures, so further creatives can be cached. The
    // panel must keep its first one and report it a single time.
    Seconds(4);
    EXPECT_EQ(NativeEvents(), (std::vector<std::string>{"Sky_Jump=Show"})) << "filled once";
    EXPECT_EQ(Attributions(),
              (std::vector<std::string>{"cross_promote_impression com.example.skyjump MainMenu"}));
}

TEST_F(PromoGame, TwoPanelsReceiveDifferentCreatives) {
    ServeTypical();
    PlaceManagers();
    Consent();
    // Two creatives must be waiting, since each panel takes one out of the cache as it is
    // activated.
    ASSERT_TRUE(WaitFor([&] { return library->iconCached_Ads.size() >= 2; }));
    auto* menu = Panel("MainMenu");
    auto* popup = Panel("LevelComplete");
    menu->object().SetActive(true);
    popup->object().SetActive(true);
    // No time passes between activation and this check: with a filled cache a panel is filled at
    // once, not on a later frame.
    ASSERT_TRUE(Showing(menu) && Showing(popup));
    EXPECT_NE(menu->productName->text, popup->productName->text);
}

TEST_F(PromoGame, WithoutTheAdsManagerPanelsStayHiddenAndTheNewGameButtonDoesNothing) {
    // The server would answer normally. What holds everything back is that Consent is not called,
    // so the managers stay inactive.
    ServeTypical();
    PlaceManagers();
    auto* panel = Panel("MainMenu");
    panel->object().SetActive(true);
    auto* button = engine::CreateObject("New Game")->AddComponent<services::NewGame>();
    button->NewGameButton();
    Seconds(0.5);
    EXPECT_FALSE(Showing(panel));
    EXPECT_TRUE(Attributions().empty());
}

TEST_F(PromoGame, TheNewGameButtonOpensTheFirstAdvertisedApp) {
    ServeTypical();
    PlaceManagers();
    Consent();
    ASSERT_TRUE(WaitFor([&] { return ads->activeSelf(); }));
    auto* button = engine::CreateObject("New Game")->AddComponent<services::NewGame>();
    button->NewGameButton();
    // The app is the first in the targeted list, after the game itself was dropped. "MainMenu" is
    // reported as the screen although no panel exists here, and neither an impression nor a
    // "Native" event is logged.
    EXPECT_EQ(Attributions(),
              (std::vector<std::string>{"attribute_and_open_store com.example.skyjump MainMenu"}));
    EXPECT_TRUE(NativeEvents().empty());
}

} // namespace
