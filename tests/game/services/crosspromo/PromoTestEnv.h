/*
 * Sets up a whole game engine beside a local HTTP server, so that tests of the cross-promotion
 * library make real requests and read real files. The constructor installs the services, starts
 * the server and writes a settings asset with its addresses; a test then sets replies with
 * ServeChain, ServeTypical, Serve or Reply, calls StartLibrary and runs frames until its condition
 * holds. Of the methods here, only RunUntil, WaitFor and Seconds advance the engine. The server's
 * handler runs beside the test thread, so the replies and request records they share are kept
 * under one lock.
 */
#pragma once
// A fresh engine with a data folder and progress store, a loopback cross-promotion server whose
// files the test sets, and the settings asset pointing at it.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Platform.h"
#include "engine/render/Png.h"
#include "engine/store/ProgressStoreSystem.h"
#include "game/services/crosspromo/orv/ORV_Settings.h"
#include "game/services/crosspromo/orv/SettingsFile.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace promotest {

// Every pixel starts as four bytes of 255, and only the first of each four is replaced, so the
// picture is opaque and red 60 gives the pixel 60, 255, 255, 255. The PNG comes back as a string
// because that is what Serve takes as a body.
inline std::string Picture(int width, int height, uint8_t red) {
    std::vector<uint8_t> rgba(std::size_t(width * height * 4), 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = red;
    auto png = engine::EncodePng(width, height, rgba);
    return std::string(png.begin(), png.end());
}

// Gives one entry of the app list as JSON text, not as an object: callers join entries with commas
// inside a gameList array, as ServeTypical does.
inline std::string App(const std::string& name, const std::string& id, std::vector<std::string> pictures) {
    nlohmann::json app = {{"name", name},
                          {"playStoreLink", "https://play.google.com/store/apps/details?id=" + id},
                          {"appStoreLink", "https://apps.apple.com/app/id" + id},
                          {"imageUrls", pictures}};
    return app.dump();
}

class PromoEnv {
public:
    // Game seconds per frame. RunUntil divides by it, so its default of 5 seconds is 250 frames.
    static constexpr double kFrame = 0.02;

    explicit PromoEnv(engine::PlatformIdentity platform = engine::PlatformIdentity::Android) {
        engine::Log::SetConsole(false);
        engine_.SetService(std::make_unique<engine::Platform>(data_.path(), platform, "1.0"));
        engine::InstallProgressStore(engine_, data_.path().string());
        engine::WebClientOptions options;
        // A request that gets no answer ends after a second, well inside the ten seconds of wall
        // time that RunUntil and WaitFor allow.
        options.connectTimeoutMs = 1000;
        options.totalTimeoutMs = 1000;
        options.maxBodyBytes = 256 * 1024;
        options.fileRoot = data_.path();
        engine::WebClient::Install(engine_, options);
        ORV_Sorel::RegisterOrvTypes();
        // A fixed seed makes the engine's random draws start from the same state in each test.
        engine::Random::InitState(7);
        // One handler takes every GET path and looks the reply up at request time, so a test can
        // add or change replies while the server runs.
        server.server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::function<void(httplib::Response&)> reply;
            {
                // The lock covers only the bookkeeping. The reply is copied out and called after
                // the lock is released, so a slow reply does not block Hits, Requested or Reply on
                // the test thread. Paths without a reply are counted and listed too, before they
                // get their 404.
                std::lock_guard lock(mutex_);
                ++hits_[req.path];
                requested_.push_back(req.path);
                auto it = replies_.find(req.path);
                if (it != replies_.end()) reply = it->second;
            }
            if (reply)
                reply(res);
            else
                res.status = 404;
        });
        server.server.set_keep_alive_timeout(1); // an idle connection does not hold up the end of a test
        server.Start();
        SetGame("Stunt Rings");
    }
    ~PromoEnv() {
        server.Stop(); // its handler reads the replies below, which go before the server would
        // The resource cache is static and outlives this object; emptied here, it does not carry
        // this test's asset into the next one.
        engine::Resources::ClearCache();
        engine::Log::SetConsole(true);
    }

    // The settings asset, written into a resources folder of this test.
    void SetGame(const std::string& gameName) {
        auto folder = data_.path() / "resources";
        std::filesystem::create_directories(folder);
        nlohmann::json asset = {{"gameName", gameName},
                                {"urlRemoteSettings", server.Url("/wp-content/appsremotesettings/")},
                                {"urlCreativesGroups", server.Url("/wp-content/creatives/")},
                                {"urlllApps", server.Url("/wp-content/AppsList.txt")}};
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the resources are pointed at it.
        std::ofstream(folder / "ORV_Settings.asset") << asset.dump(1);
        engine::Resources::SetRoot(folder.string());
        // A second call overwrites the same asset name, so a copy loaded earlier has to be dropped
        // for the new game name to be seen.
        engine::Resources::ClearCache();
    }

    // The body is captured by value, since the reply runs later on a server thread. Paths match
    // exactly, and a second call for a path replaces its reply.
    void Serve(const std::string& path, std::string body) {
        Reply(path, [body](httplib::Response& res) { res.set_content(body, "text/plain"); });
    }
    // The reply runs on a server thread without the lock held, so whatever it captures must
    // outlive the server's run and needs its own protection if the test also touches it.
    void Reply(const std::string& path, std::function<void(httplib::Response&)> reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Indexing adds a zero entry for a path that was not requested, which is why the method is
        // not const.
        return hits_[path];
    }
    // Paths come in the order the handler recorded them, repeats included. The default empty
    // prefix matches them all.
    std::vector<std::string> Requested(const std::string& prefix = "") {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& p : requested_)
            if (p.rfind(prefix, 0) == 0) out.push_back(p);
        return out;
    }

    // The three files of a complete server, with the given creative group and app list.
    void ServeChain(const std::string& group, const std::string& apps,
                    const std::string& gameFile = "Stunt_Rings") {
        // The creativeGroup member names the group file served below, racing.txt. The default
        // gameFile is the constructor's game name with an underscore for its space; a test that
        // serves another game's settings passes its own.
        nlohmann::json remote = {{"veltoGPAppID", "gp-app"},
                                 {"veltoGPInterstitial", "gp-inter"},
                                 {"veltoGPRewarded", "gp-rewarded"},
                                 {"veltoGPBanner", "gp-banner"},
                                 {"veltoIOSAppID", "ios-app"},
                                 {"veltoIOSInterstitial", "ios-inter"},
                                 {"veltoIOSRewarded", "ios-rewarded"},
                                 {"veltoIOSBanner", "ios-banner"},
                                 {"sorelAdsGP", "ua-gp"},
                                 {"sorelAdsIOS", "ua-ios"},
                                 {"creativeGroup", "racing"},
                                 {"unknownMember", "ignored"}};
        Serve("/wp-content/appsremotesettings/" + gameFile + ".txt", remote.dump());
        Serve("/wp-content/creatives/racing.txt", group);
        Serve("/wp-content/AppsList.txt", apps);
    }

    // A typical server: this game and three others, each with a picture.
    void ServeTypical() {
        ServeChain(
            R"({"appNames_GP": ["Stunt Rings", "Sky Jump", "Drift King", "Tower"], "appNames_IOS": ["Tower"]})",
            "{\"gameList\": [" + App("Stunt Rings", "com.example.stuntrings", {"/pic/self.png"}) + "," +
                App("Sky Jump", "com.example.skyjump", {"/pic/sky.png"}) + "," +
                App("Drift King", "com.example.drift", {"/pic/drift.png"}) + "," +
                App("Tower", "com.example.tower", {"/pic/tower.png"}) + "]}");
        // The red value follows the length of the name: sky gives 60, self 80, and drift and tower
        // both 100, so those last two pictures are identical.
        for (std::string name : {"self", "sky", "drift", "tower"})
            Serve("/pic/" + name + ".png", Picture(8, 4, uint8_t(name.size() * 20)));
    }

    // The cross-promotion manager object with the library component, enabled.
    ORV_Sorel::ORV_Settings* StartLibrary() {
        auto* manager = engine::CreateObject("CrossPromo Manager");
        return manager->AddComponent<ORV_Sorel::ORV_Settings>();
    }

    // Runs frames until `done`, for at most `seconds` of game time and 10 s of wall time; while
    // requests are out, each frame gives the server a little wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The division is cut to whole frames, so a time shorter than one frame runs none.
        for (int frame = 0; frame < int(seconds / kFrame) && std::chrono::steady_clock::now() < deadline;
             ++frame) {
            if (done()) return true;
            engine_.Frame(kFrame);
            if (engine::WebClient::Current().pending() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, because the last frame may have met the condition after the check at
        // the top of the loop.
        return done();
    }
    // Waits for what the network decides, in frames of a millisecond or so of wall time each.
    bool WaitFor(const std::function<bool()>& done) {
        // There is no limit on game time here. Each pass advances it by 0.02 s and sleeps at least
        // 1 ms, so game timers can run up to twenty times as fast as the wall clock.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine_.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The condition is never met, so all the frames run unless the ten seconds of wall time end
    // first.
    void Seconds(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    std::vector<uint8_t> SettingsFileBytes() const {
        // A file that cannot be opened gives an empty vector, the same as an empty file.
        std::ifstream in(ORV_Sorel::ORV_Ads::FilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    engine::Engine& engine() { return engine_; }
    const engine::LogCapture& log() const { return log_; }
    const std::filesystem::path& dir() const { return data_.path(); }

    LoopbackServer server;

private:
    // Declared before the engine, so the folder is still there while the engine is destroyed.
    TempFolder data_;
    engine::Engine engine_;
    engine::LogCapture log_;
    // Guards the three containers below, which the server's handler and the test thread both use.
    std::mutex mutex_;
    std::map<std::string, std::function<void(httplib::Response&)>> replies_;
    std::map<std::string, int> hits_;
    std::vector<std::string> requested_;
};

} // namespace promotest
