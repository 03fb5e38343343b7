// The cross-promotion library against a real server on the loopback address: the download chain,
// the settings file, the targeted list, the rotation and the creative cache.
#include "PromoTestEnv.h"

#include "engine/render/Texture.h"
#include "engine/store/PlayerPrefs.h"
#include "game/services/crosspromo/orv/NrbfReader.h"
#include "game/services/crosspromo/orv/NrbfWriter.h"

#include <gtest/gtest.h>

#include <set>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using namespace promotest;
using ORV_Sorel::ORV_Ads;
using ORV_Sorel::ORV_Settings;

namespace {

// Adds one waiting helper to what PromoEnv gives. The tests share one pattern: set the server's
// answers or stop it, start the library, let engine time pass, then compare the library's public
// fields, the log, the requests the server saw and the bytes of the settings file.
class PromoChain : public ::testing::Test, public PromoEnv {
protected:
    // Returns once isInitializing leaves "none", which happens on failure ("false") as well as on
    // success ("true"), so callers must check the outcome themselves. The result of WaitFor is
    // ignored: a wait that runs out shows up only in the caller's own expectations.
    ORV_Settings* StartAndWait() {
        auto* orv = StartLibrary();
        WaitFor([&] { return orv->isInitializing != "none"; });
        return orv;
    }
};

TEST_F(PromoChain, ACompleteChainSavesTheFilesAndCachesCreativesInTurn) {
    ServeTypical();
    auto* orv = StartLibrary();
    EXPECT_FALSE(orv->isInitialized);
    ASSERT_TRUE(RunUntil([&] { return orv->isInitialized; }));
    EXPECT_EQ(Hits("/wp-content/appsremotesettings/Stunt_Rings.txt"), 1) << "the space becomes \"_\"";
    EXPECT_EQ(orv->isInitializing, "true");
    // error_ also carries the name of the stage last worked on, so after a complete chain it reads
    // "AppsList". A non-empty error_ alone is no sign of failure; isInitializing and isInitialized
    // are.
    EXPECT_EQ(orv->error_, "AppsList");

    auto saved = ORV_Ads::GetData();
    ASSERT_TRUE(saved.has_value());
    // Compares the whole structure after a round trip through the file, so a field lost in writing
    // or reading fails here even if no line below names it.
    EXPECT_EQ(*saved, orv->oRV_Data_);
    EXPECT_EQ(saved->remoteSettings_ORV.veltoGPRewarded, "gp-rewarded");
    EXPECT_EQ(saved->appsList.gameList.size(), 4u);

    // The game itself is dropped from the targeted list; the new-game app is the next one.
    EXPECT_EQ(*orv->targeted_Apps, (std::vector<std::string>{"Sky Jump", "Drift King", "Tower"}));
    EXPECT_EQ(orv->newGame, "Sky Jump");
    EXPECT_EQ(orv->GetNewGameAdLink(), "https://play.google.com/store/apps/details?id=com.example.skyjump");
    EXPECT_EQ(orv->GetRateGameLink(), "https://play.google.com/store/apps/details?id=com.example.stuntrings");
    EXPECT_EQ(log().Count("targeted_Apps is null initializing again wait..."), 1);

    // This has to come straight after the wait for isInitialized: once more frames run, the first
    // picture can arrive and the empty result can no longer be seen.
    EXPECT_FALSE(orv->GetIconGameAd().has_value()) << "nothing cached before the first picture arrives";
    // Three apps are targeted, so a fourth creative is needed to see the rotation wrap.
    ASSERT_TRUE(RunUntil([&] { return orv->iconCached_Ads.size() >= 4; }, 15));
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i) {
        auto creative = orv->GetIconGameAd();
        ASSERT_TRUE(creative.has_value());
        ASSERT_NE(creative->texture, nullptr);
        EXPECT_EQ(creative->texture->width(), 8);
        labels.push_back(creative->label);
    }
    // Creatives come out in the order they were cached, and the fourth is "Sky Jump" again because
    // the rotation returned to index 0 after "Tower".
    EXPECT_EQ(labels, (std::vector<std::string>{"Sky Jump", "Drift King", "Tower", "Sky Jump"}));
    EXPECT_EQ(Hits("/pic/self.png"), 0);
}

TEST_F(PromoChain, TheCacheFillsToSixAndThenWaits) {
    ServeTypical();
    auto* orv = StartLibrary();
    Seconds(40);
    // The size is tested before a fetch, not after: at 5 held one more is fetched, which makes 6,
    // and at 6 the fetching stops.
    EXPECT_EQ(orv->iconCached_Ads.size(), 6u) << "cached while it holds 5 or fewer";
    int requested = int(Requested("/pic/").size());
    Seconds(9);
    EXPECT_EQ(int(Requested("/pic/").size()), requested) << "a full cache is looked at every 10 s";
    orv->GetIconGameAd();
    orv->GetIconGameAd();
    // Two creatives were taken, so 4 are left and there is room again. The wait must be longer
    // than the 10 s between two looks at a full cache, or the refill might not have begun.
    Seconds(11);
    EXPECT_GT(int(Requested("/pic/").size()), requested);
}

TEST_F(PromoChain, AStoredRotationBeyondTheListStartsAgainAtTheFirstApp) {
    // The names are listed as One, Three, Solo but the app list holds Solo, One, Three. The
    // different orders show that the rotation follows the names and not the app list.
    ServeChain(R"({"appNames_GP": ["One", "Three", "Solo"]})",
               "{\"gameList\": [" + App("Solo", "solo", {"/pic/solo.png"}) + "," +
                   App("One", "one", {"/pic/one.png"}) + "," +
                   App("Three", "three", {"/pic/three-a.png", "/pic/three-b.png", "/pic/three-c.png"}) +
                   "]}");
    for (std::string p : {"solo", "one", "three-a", "three-b", "three-c"})
        Serve("/pic/" + p + ".png", Picture(2, 2, 9));
    // Index 7 lies past the end of a list of three names. It is stored before the library starts,
    // and the first picture asked for must then be that of "One", at index 0.
    engine::PlayerPrefs::SetInt("lastAdLoaded_Orv", 7);
    auto* orv = StartLibrary();
    for (int turn = 0; turn < 12; ++turn) { // taken out as they come, so the cache never fills
        Seconds(3);
        while (orv->GetIconGameAd()) {
        }
    }
    auto pictures = Requested("/pic/");
    ASSERT_GE(pictures.size(), 12u);
    std::set<std::string> threes;
    // Turn i belongs to name i % 3: turns 0, 3, 6, 9 to One, turns 1, 4, 7, 10 to Three and turns
    // 2, 5, 8, 11 to Solo. rfind(expected, 0) == 0 means "starts with", so "/pic/three" accepts
    // whichever of that app's pictures was picked.
    for (std::size_t i = 0; i < 12; ++i) {
        const char* expected = i % 3 == 0 ? "/pic/one.png" : i % 3 == 1 ? "/pic/three" : "/pic/solo.png";
        EXPECT_EQ(pictures[i].rfind(expected, 0), 0u) << "turn " << i << ": " << pictures[i];
        if (i % 3 == 1) threes.insert(pictures[i]);
    }
    // Three has four turns among the twelve. Both of its first two pictures must turn up in them,
    // and three-c must not.
    EXPECT_EQ(threes, (std::set<std::string>{"/pic/three-a.png", "/pic/three-b.png"})) << "the last never";
}

TEST_F(PromoChain, WithoutNetworkNothingIsSavedAndTheSettingsAreMissing) {
    SetGame("Stunt Rings");
    server.Stop();
    auto* orv = StartAndWait();
    EXPECT_EQ(orv->isInitializing, "false");
    EXPECT_FALSE(orv->isInitialized);
    // Only the start is compared, because the reason that follows the stage name comes from the
    // failed connection and its wording is not fixed here.
    EXPECT_EQ(orv->error_.rfind("Could not download file: AppRemoteSettings", 0), 0u) << orv->error_;
    EXPECT_TRUE(log().Contains(orv->error_));
    EXPECT_FALSE(std::filesystem::exists(ORV_Ads::FilePath()));
    EXPECT_FALSE(orv->GetRemoteSettings().has_value());
    // Checked after the GetRemoteSettings call above: asking for settings when there are none
    // yields an empty result and this log line, not a crash.
    EXPECT_TRUE(log().Contains("ORV SDK not initialize"));
}

TEST_F(PromoChain, ALaterLaunchWithoutNetworkReadsTheSavedSettings) {
    ORV_Sorel::ORV_Data saved;
    saved.remoteSettings_ORV.veltoGPBanner = "saved-banner";
    // The name must equal the game's own, since the rate link is looked up by it. The picture list
    // is left empty.
    saved.appsList.gameList.push_back(
        {"Stunt Rings", "https://play.google.com/store/apps/details?id=saved", "", {}});
    ORV_Ads::SaveORV_DataFile(saved);
    server.Stop();
    auto* orv = StartAndWait();
    auto settings = orv->GetRemoteSettings();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->veltoGPBanner, "saved-banner");
    EXPECT_EQ(orv->GetRateGameLink(), "https://play.google.com/store/apps/details?id=saved");
    // In the rotation test a picture comes about every 3 s, so 10 s would be enough for some to
    // appear. The saved file brings back ids and links but no creatives.
    Seconds(10);
    EXPECT_TRUE(orv->iconCached_Ads.empty());
}

TEST_F(PromoChain, AnEmptyGameNameDownloadsNothing) {
    SetGame("");
    ServeTypical();
    // StartAndWait would not do here: without a game name isInitializing stays "none", as the last
    // check shows, so that wait could only run out.
    auto* orv = StartLibrary();
    Seconds(1);
    // Stops the test before front() is called on an empty list, which would be undefined
    // behaviour.
    ASSERT_FALSE(log().Lines().empty());
    EXPECT_TRUE(log().Contains("Game Name Is missing"));
    EXPECT_EQ(log().Lines().front().level, engine::LogLevel::Error);
    EXPECT_TRUE(Requested().empty());
    EXPECT_EQ(orv->isInitializing, "none");
}

// Each bad answer, at each stage of the chain, ends the chain with its message, leaves the saved
// file as it was and does not fetch the later stages.
TEST_F(PromoChain, AHostileServerEndsTheChainAndKeepsTheSavedFile) {
    ORV_Sorel::ORV_Data previous;
    previous.remoteSettings_ORV.creativeGroup = "previous";
    ORV_Ads::SaveORV_DataFile(previous);
    const auto before = SettingsFileBytes();
    // The "silent" case below captures this by reference. Being declared before the cases, it is
    // destroyed after them.
    SilentServer silent;

    // A "{}" in the message stands for the stage under test. For the 404 case at the second stage
    // the expected start becomes "Could not download file: CreativeGroup: HTTP/1.1 404 Not Found".
    struct Case {
        const char* what;
        std::function<void(httplib::Response&)> reply;
        const char* message; // the start of error_
    };
    std::vector<Case> cases = {
        {"404", [](auto& r) { r.status = 404; }, "Could not download file: {}: HTTP/1.1 404 Not Found"},
        {"500", [](auto& r) { r.status = 500; }, "Could not download file: {}: HTTP/1.1 500"},
        {"not JSON", [](auto& r) { r.set_content("<html>oops</html>", "text/html"); },
         "Could not parse config file"},
        {"empty", [](auto& r) { r.set_content("", "text/plain"); }, "Could not parse config file"},
        {"a JSON list", [](auto& r) { r.set_content("[1, 2]", "text/plain"); },
         "Could not parse config file"},
        {"too deep",
         [](auto& r) {
             // The brackets balance, so this is well-formed JSON. What makes it a bad answer is
             // the 200 levels of nesting.
             r.set_content("{\"a\":" + std::string(200, '[') + std::string(200, ']') + "}", "text/plain");
         },
         "Could not parse config file"},
        {"truncated",
         [](auto& r) {
             // Announces 500 bytes but sends only the 17 of the opening text. Returning false
             // makes httplib give up the response, so the client is left with a body shorter than
             // promised, which counts as a failed download and not as a parse error.
             r.set_content_provider(500, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                 sink.write("{\"appNames_GP\": [", 17);
                 return false;
             });
         },
         "Could not download file: {}"},
        {"far larger than the cap",
         [](auto& r) { r.set_content(std::string(4 << 20, ' ') + "{}", "text/plain"); },
         "Could not download file: {}: the body is larger than the cap"},
        {"redirect loop", [](auto& r) { r.set_redirect("/loop"); },
         "Could not download file: {}: Maximum (5) redirects followed"},
        {"silent", [&](auto& r) { r.set_redirect(silent.Url()); }, "Could not download file: {}"},
    };
    Serve("/loop", "");
    // The address redirects to itself, so a client that follows it can only end at its limit of 5
    // redirects.
    Reply("/loop", [](auto& r) { r.set_redirect("/loop"); });
    const std::vector<std::pair<std::string, std::string>> stages = {
        {"AppRemoteSettings", "/wp-content/appsremotesettings/Stunt_Rings.txt"},
        {"CreativeGroup", "/wp-content/creatives/racing.txt"},
        {"AppsList", "/wp-content/AppsList.txt"}};
    // Runs 3 stages times 10 cases. Earlier stages are spoiled first, so a later stage has not
    // been requested in any pass before it is checked, and the expectation of 0 hits holds even if
    // counts add up over passes.
    for (std::size_t s = 0; s < stages.size(); ++s)
        for (auto& c : cases) {
            SCOPED_TRACE(stages[s].first + ": " + c.what);
            // Puts the good answers back before one is spoiled. Otherwise the bad reply of the
            // previous pass would still be there and could end the chain at the wrong stage.
            ServeTypical();
            Reply(stages[s].second, c.reply);
            auto* orv = StartAndWait();
            std::string expected = c.message;
            if (auto at = expected.find("{}"); at != std::string::npos)
                expected.replace(at, 2, stages[s].first);
            EXPECT_EQ(orv->error_.rfind(expected, 0), 0u) << orv->error_;
            EXPECT_EQ(orv->isInitializing, "false");
            EXPECT_FALSE(orv->isInitialized);
            for (std::size_t later = s + 1; later < stages.size(); ++later)
                EXPECT_EQ(Hits(stages[later].second), 0) << stages[later].second;
            // Compares raw bytes and not parsed data, so even a rewrite with equal content but a
            // different layout would be noticed.
            EXPECT_EQ(SettingsFileBytes(), before);
            // Ends this pass's library before the next pass starts its own, so that two instances
            // don't make requests side by side and disturb the counts.
            engine::Destroy(&orv->object());
            Seconds(0.1);
        }
}

TEST_F(PromoChain, ABadPictureDropsOnlyThatCreative) {
    // Each app stands for one outcome: Good has a real picture, Text gets bytes that don't decode,
    // and Gone has no answer set up, so the server replies 404. Bare has no pictures and is not
    // among the names.
    ServeChain(R"({"appNames_GP": ["Good", "Text", "Gone"]})",
               "{\"gameList\": [" + App("Good", "good", {"/pic/good.png"}) + "," +
                   App("Text", "text", {"/pic/text.png"}) + "," + App("Gone", "gone", {"/pic/gone.png"}) +
                   "," + App("Bare", "bare", {}) + "]}");
    Serve("/pic/good.png", Picture(4, 4, 1));
    Serve("/pic/text.png", "this is not a picture");
    auto* orv = StartLibrary();
    ASSERT_TRUE(RunUntil([&] { return orv->isInitialized; }));
    // Gives 10 s, room for four turns at one every 3 s (0, 3, 6 and 9): Good, Text, Gone, Good.
    // Two of the four leave a creative, which is why "Good" is expected twice.
    Seconds(3 * 3 + 1);
    std::vector<std::string> labels;
    for (auto& c : orv->iconCached_Ads)
        labels.push_back(c.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Good", "Good"}));
    // Both failures write to error_ and the later one replaces the earlier, so either text is
    // accepted here. The log keeps both, and the next two checks look for each.
    EXPECT_TRUE(orv->error_ == "Texture is null" ||
                orv->error_.rfind("Could not download creative ", 0) == 0);
    EXPECT_TRUE(log().Contains("Texture is null"));
    EXPECT_TRUE(log().Contains("Could not download creative HTTP/1.1 404 Not Found"));
}

TEST_F(PromoChain, ADamagedSettingsFileCountsAsMissingAndIsKeptAside) {
    ORV_Ads::SaveORV_DataFile({});
    auto bytes = SettingsFileBytes();
    bytes.resize(bytes.size() / 2);
    // The stream is a temporary, closed at the end of this statement, so the shortened file is
    // complete on disk before GetData reads it.
    std::ofstream(ORV_Ads::FilePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // This call also does the moving: reading finds the damage, logs it and renames the file. The
    // checks below depend on it having run.
    EXPECT_FALSE(ORV_Ads::GetData().has_value());
    EXPECT_TRUE(log().ContainsPart(ORV_Ads::FilePath() + " is damaged at byte "));
    EXPECT_TRUE(std::filesystem::exists(ORV_Ads::FilePath() + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(ORV_Ads::FilePath()));

    ServeTypical();
    auto* orv = StartAndWait();
    EXPECT_TRUE(orv->isInitialized) << "the next complete download writes a fresh file";
    EXPECT_TRUE(ORV_Ads::GetData().has_value());
}

// Settings written from another library (the game's first build, the server's tools) are read
// like ours: the ids and the rate link are there, nothing is moved aside.
TEST_F(PromoChain, ASettingsFileFromAnotherLibraryKeepsItsIdsAndRateLink) {
    ORV_Sorel::ORV_Data saved;
    saved.remoteSettings_ORV.veltoGPRewarded = "their-rewarded";
    saved.appsList.gameList.push_back(
        {"Stunt Rings", "https://play.google.com/store/apps/details?id=theirs", "", {"/pic/a.png"}});
    saved.creativeGroup.appNames_GP = {"Stunt Rings", "Sky Jump"};
    for (std::string library :
         {"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "PromoTools"}) {
        SCOPED_TRACE(library);
        // The same data is written under two library names, one with version and key parts and one
        // a bare word. Both must read back equal to the original, so the name must not decide
        // whether a file is accepted.
        auto bytes = ORV_Sorel::WriteNrbf(saved, library);
        std::ofstream(ORV_Ads::FilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        auto data = ORV_Ads::GetData();
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(*data, saved);
        EXPECT_FALSE(std::filesystem::exists(ORV_Ads::FilePath() + ".damaged"));
        EXPECT_FALSE(log().ContainsPart("is damaged"));
    }
    // With the server down the settings can come only from disk, where the file of the last pass,
    // written as "PromoTools", is lying.
    server.Stop();
    auto* orv = StartAndWait();
    ASSERT_TRUE(orv->GetRemoteSettings().has_value());
    EXPECT_EQ(orv->GetRemoteSettings()->veltoGPRewarded, "their-rewarded");
    EXPECT_EQ(orv->GetRateGameLink(), "https://play.google.com/store/apps/details?id=theirs");
}

TEST_F(PromoChain, ARepeatedDownloadLeavesAnUnchangedFileAloneAndReplacesAChangedOne) {
    // The inode number tells whether the file is still the same one: a new file put in its place
    // has another number, whereas equal contents would hide a needless rewrite. It yields 0 when
    // the file is missing, so the first value is checked against 0 before use.
    auto inode = [] {
        struct stat st {};
        return ::stat(ORV_Ads::FilePath().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ServeTypical();
    ASSERT_TRUE(StartAndWait()->isInitialized);
    const auto first = inode();
    ASSERT_NE(first, 0u);

    ASSERT_TRUE(StartAndWait()->isInitialized);
    EXPECT_EQ(inode(), first) << "the same three files: nothing to write";

    ServeChain(R"({"appNames_GP": ["Tower"], "appNames_IOS": []})",
               "{\"gameList\": [" + App("Tower", "com.example.tower", {"/pic/tower.png"}) + "]}");
    auto* orv = StartAndWait();
    ASSERT_TRUE(orv->isInitialized);
    EXPECT_NE(inode(), first) << "a changed download replaces the file";
    EXPECT_EQ(ORV_Ads::GetData()->creativeGroup.appNames_GP, std::vector<std::string>{"Tower"});
}

TEST_F(PromoChain, ASettingsFileThatCannotBeWrittenFailsTheChainAndKeepsTheOldOne) {
    ORV_Ads::SaveORV_DataFile({});
    const auto before = SettingsFileBytes();
    ServeTypical();
    // The data folder turns read-only (bound onto itself): no temporary file can be made in it.
    const std::string folder = dir().string();
    // Bind-mounting needs privileges that a test run may lack, in which case the test is skipped.
    // Taking away write permission would not do instead, as a process running as root ignores it.
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    // A second call is needed because Linux ignores MS_RDONLY on the first bind; only a remount of
    // the bind makes it read-only.
    bool readOnly = mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    auto* orv = readOnly ? StartAndWait() : nullptr;
    // Unmounts before any assertion, since a failed ASSERT leaves the function at once and the
    // folder would stay read-only. MNT_DETACH works even if something still has the folder open.
    umount2(folder.c_str(), MNT_DETACH);
    // Also guards the lines below: orv is null when the remount failed.
    ASSERT_TRUE(readOnly) << std::strerror(errno);
    // A failed save ends with the same text as an unreadable answer, so this message alone does
    // not tell the two apart.
    EXPECT_EQ(orv->error_, "Could not parse config file");
    EXPECT_FALSE(orv->isInitialized);
    EXPECT_EQ(SettingsFileBytes(), before);
}

// An app list within the download cap whose settings the file could not hold is refused before
// anything is written: the old file stays, nothing is moved aside as damaged.
TEST_F(PromoChain, SettingsTooLargeForTheFileAreRefusedAndTheSavedFileIsKept) {
    engine::WebClientOptions options = engine::WebClient::Current().options();
    // Raises the download cap to 8,388,608 bytes so that the list gets through the download and is
    // refused by the limit of the settings file instead.
    options.maxBodyBytes = 8u << 20;
    engine::WebClient::Install(engine(), options);
    ORV_Sorel::ORV_Data previous;
    previous.remoteSettings_ORV.veltoGPBanner = "previous-banner";
    ORV_Ads::SaveORV_DataFile(previous);
    const auto before = SettingsFileBytes();

    std::string apps = "{\"gameList\": [" + App("Stunt Rings", "com.example.stuntrings", {}) + ",";
    // Each path has 31 + 200 = 231 characters, so 24 of them in 1000 apps make at least 5,544,000
    // bytes, above the file's limit and below the raised cap.
    const std::vector<std::string> pictures(24, "/wp-content/creatives/pictures/" + std::string(200, 'p'));
    for (int i = 0; i < 1000; ++i)
        apps += App("App " + std::to_string(i), "com.example.app" + std::to_string(i), pictures) + ",";
    // The loop leaves a comma at the end; it is overwritten with the bracket that closes the list.
    apps.back() = ']';
    apps += "}";
    // These two checks keep the test meaningful: if either limit changes so that the size no
    // longer lies between them, the test stops here instead of passing or failing for another
    // reason.
    ASSERT_GT(apps.size(), ORV_Sorel::kMaxSettingsFileBytes);
    ASSERT_LT(apps.size(), options.maxBodyBytes);
    ServeChain(R"({"appNames_GP": ["App 1"]})", apps);

    auto* orv = StartAndWait();
    EXPECT_EQ(orv->error_, "Could not parse config file");
    EXPECT_FALSE(orv->isInitialized);
    EXPECT_TRUE(log().ContainsPart("the settings file may hold; the saved file is kept as it is"));
    EXPECT_EQ(SettingsFileBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(ORV_Ads::FilePath() + ".damaged"));
    ASSERT_TRUE(ORV_Ads::GetData().has_value());
    EXPECT_EQ(ORV_Ads::GetData()->remoteSettings_ORV.veltoGPBanner, "previous-banner");
}

TEST_F(PromoChain, TheStoreDecidesTheListsAndLinks) {
    // iOS uses the "IOS" list and the app-store link.
    ServeTypical();
    // The platform is replaced before the library starts, so that the lists and links are chosen
    // for iOS from the beginning.
    engine().SetService(std::make_unique<engine::Platform>(dir(), engine::PlatformIdentity::IOS, "1.0"));
    auto* orv = StartLibrary();
    ASSERT_TRUE(RunUntil([&] { return !orv->iconCached_Ads.empty(); }));
    EXPECT_EQ(orv->newGame, "Tower");
    // The app id is put directly after "id" in this form of link. The typical answers use
    // package-style ids, hence the unusual result.
    EXPECT_EQ(orv->GetRateGameLink(), "https://apps.apple.com/app/idcom.example.stuntrings");
    EXPECT_EQ(orv->GetIconGameAd()->appURL, "https://apps.apple.com/app/idcom.example.tower");
}

} // namespace
