// The cross-promotion chain from enabling the library to ready (three files fetched one after the
// other, parsed, saved in the settings file and read back), over a loopback server, against its
// plainest peer: three sequential GETs with libcurl and JSON parses with nlohmann-json alone.
// Goal: the chain takes at most 1.2 times the peer. Two parts of the chain are also timed alone, to
// show where its time goes: the three requests through the engine's web client (a worker thread
// and the frame loop), and saving and reading back the settings file.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "engine/store/ProgressStoreSystem.h"
#include "services/crosspromo/orv/ORV_Ads.h"
#include "services/crosspromo/orv/ORV_Settings.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using nlohmann::json;

// A server with this game's remote settings, a creative group and an app list of 20 apps.
struct Server {
    Server() {
        json remote = {{"veltoGPBanner", "b"}, {"veltoGPRewarded", "r"}, {"creativeGroup", "group"}};
        json group = {{"appNames_GP", json::array()}, {"appNames_IOS", json::array()}};
        json apps = {{"gameList", json::array()}};
        for (int i = 0; i < 20; ++i) {
            std::string name = "App " + std::to_string(i);
            group["appNames_GP"].push_back(name);
            apps["gameList"].push_back(
                {{"name", name},
                 {"playStoreLink", "https://play.google.com/store/apps/details?id=app" + std::to_string(i)},
                 {"appStoreLink", "https://apps.apple.com/app/id" + std::to_string(i)},
                 {"imageUrls", json::array()}}); // no picture request in flight across iterations
        }
        apps["gameList"].push_back({{"name", "Bench Game"}, {"playStoreLink", "x"}});
        files = {
            {"/s/Bench_Game.txt", remote.dump()}, {"/c/group.txt", group.dump()}, {"/apps.txt", apps.dump()}};
        server.set_tcp_nodelay(true);
        for (auto& [path, body] : files)
            server.Get(path, [body = body](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, "text/plain");
            });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~Server() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    std::map<std::string, std::string> files;
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

Server& TheServer() {
    static Server server;
    return server;
}

void BM_ChainFromEnablingToReady(benchmark::State& state) {
    Server& server = TheServer();
    // The data folder on the temporary folder's disk, or (1) in memory, which leaves out the file
    // system's flush when the settings file is replaced.
    auto folder =
        (state.range(0) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
        "stunt-bench-promo";
    std::filesystem::create_directories(folder / "resources");
    std::ofstream(folder / "resources" / "ORV_Settings.asset")
        << json({{"gameName", "Bench Game"},
                 {"urlRemoteSettings", server.Url("/s/")},
                 {"urlCreativesGroups", server.Url("/c/")},
                 {"urlllApps", server.Url("/apps.txt")}})
               .dump();
    engine::Log::SetConsole(false);
    engine::Engine engine;
    engine.SetService(std::make_unique<engine::Platform>(folder, engine::PlatformIdentity::Android, "1"));
    engine::InstallProgressStore(engine, folder.string());
    engine::WebClient::Install(engine, {});
    engine::Resources::SetRoot((folder / "resources").string());
    ORV_Sorel::RegisterOrvTypes();
    for (auto _ : state) {
        auto* manager = engine::CreateObject("CrossPromo Manager");
        auto* orv = manager->AddComponent<ORV_Sorel::ORV_Settings>();
        while (!orv->isInitialized && orv->isInitializing != "false")
            engine.Frame(1.0 / 60);
        if (!orv->isInitialized) state.SkipWithError(orv->error_.c_str());
        state.PauseTiming();
        engine::Destroy(manager);
        engine.Frame(1.0 / 60);
        state.ResumeTiming();
    }
    engine::Log::SetConsole(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChainFromEnablingToReady)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThreeWebRequests(benchmark::State& state) {
    Server& server = TheServer();
    engine::Engine engine;
    engine::WebClient::Install(engine, {});
    for (auto _ : state) {
        for (const char* path : {"/s/Bench_Game.txt", "/c/group.txt", "/apps.txt"}) {
            auto r = engine::WebRequest::Get(server.Url(path));
            while (!r->isDone())
                engine.Frame(1.0 / 60);
            benchmark::DoNotOptimize(json::parse(r->text()));
        }
    }
}
BENCHMARK(BM_ThreeWebRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettingsFileSaveAndRead(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "stunt-bench-promo3";
    std::filesystem::create_directories(folder);
    engine::Engine engine;
    engine.SetService(std::make_unique<engine::Platform>(folder, engine::PlatformIdentity::Android, "1"));
    ORV_Sorel::ORV_Data data;
    data.appsList.gameList.resize(20, {"App", "link", "link", {"a"}});
    for (auto _ : state) {
        ORV_Sorel::ORV_Ads::SaveORV_DataFile(data);
        benchmark::DoNotOptimize(ORV_Sorel::ORV_Ads::GetData());
    }
}
BENCHMARK(BM_SettingsFileSaveAndRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

size_t Append(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void BM_ThreeGetsAndParsesWithLibcurl(benchmark::State& state) {
    Server& server = TheServer();
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1");
    for (auto _ : state) {
        for (const char* path : {"/s/Bench_Game.txt", "/c/group.txt", "/apps.txt"}) {
            body.clear();
            curl_easy_setopt(curl, CURLOPT_URL, server.Url(path).c_str());
            if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("GET failed");
            benchmark::DoNotOptimize(json::parse(body));
        }
    }
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_ThreeGetsAndParsesWithLibcurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
