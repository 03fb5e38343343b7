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
#include "game/services/crosspromo/orv/ORV_Settings.h"
#include "game/services/crosspromo/orv/SettingsFile.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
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
        // The same remote settings with a banner id that changes on every request: each chain then
        // has a new settings file to write.
        server.Get("/changing/Bench_Game.txt",
                   [this, remote](const httplib::Request&, httplib::Response& res) {
                       json changed = remote;
                       changed["veltoGPBanner"] = "b" + std::to_string(++changes);
                       res.set_content(changed.dump(), "text/plain");
                   });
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
    std::atomic<int> changes{0};
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

Server& TheServer() {
    static Server server;
    return server;
}

// Notes the moment the library turns ready, late in the frame that does it (that frame's
// end-of-frame work, such as the progress store's commit, comes after ready).
class ReadyWatch : public engine::Component {
public:
    void LateUpdate() override {
        if (!readyAt && orv->isInitialized) readyAt = std::chrono::steady_clock::now();
    }
    ORV_Sorel::ORV_Settings* orv = nullptr;
    std::optional<std::chrono::steady_clock::time_point> readyAt;
};

// The game's side of the race: an engine with the progress store and the web client on a data
// folder of its own; Run() enables the library on a new manager object and runs frames until ready.
class Chain {
public:
    // onDisk: the data folder on the temporary folder's disk, else in memory (/dev/shm), which
    // leaves out the file system's flush when the settings file is replaced. changing: the remote
    // settings change on every run, so every run writes a new settings file.
    Chain(bool onDisk, bool changing)
        : folder_((onDisk ? std::filesystem::temp_directory_path() : std::filesystem::path("/dev/shm")) /
                  "stunt-bench-promo") {
        Server& server = TheServer();
        std::filesystem::create_directories(folder_ / "resources");
        std::ofstream(folder_ / "resources" / "ORV_Settings.asset")
            << json({{"gameName", "Bench Game"},
                     {"urlRemoteSettings", server.Url(changing ? "/changing/" : "/s/")},
                     {"urlCreativesGroups", server.Url("/c/")},
                     {"urlllApps", server.Url("/apps.txt")}})
                   .dump();
        engine::Log::SetConsole(false);
        engine_.SetService(
            std::make_unique<engine::Platform>(folder_, engine::PlatformIdentity::Android, "1"));
        engine::InstallProgressStore(engine_, folder_.string());
        engine::WebClient::Install(engine_, {});
        engine::Resources::SetRoot((folder_ / "resources").string());
        ORV_Sorel::RegisterOrvTypes();
    }
    ~Chain() {
        engine::Log::SetConsole(true);
        std::filesystem::remove_all(folder_);
    }

    // One chain from enabling to ready, in seconds; the manager is destroyed afterwards, untimed.
    double Run(benchmark::State& state) {
        auto start = std::chrono::steady_clock::now();
        auto* manager = engine::CreateObject("CrossPromo Manager");
        auto* orv = manager->AddComponent<ORV_Sorel::ORV_Settings>();
        auto* watch = manager->AddComponent<ReadyWatch>();
        watch->orv = orv;
        while (!orv->isInitialized && orv->isInitializing != "false") {
            engine_.Frame(1.0 / 60);
            std::this_thread::yield(); // frames as fast as they come, leaving the processor to the server
        }
        std::chrono::duration<double> took =
            watch->readyAt.value_or(std::chrono::steady_clock::now()) - start;
        if (!orv->isInitialized) state.SkipWithError(orv->error_.c_str());
        engine::Destroy(manager);
        engine_.Frame(1.0 / 60);
        return took.count();
    }

private:
    std::filesystem::path folder_;
    engine::Engine engine_;
};

size_t Append(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The peer: three sequential GETs on one libcurl handle and a JSON parse of each body.
class ThreeGets {
public:
    ThreeGets() {
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body_);
        curl_easy_setopt(curl_, CURLOPT_NOPROXY, "127.0.0.1");
    }
    ~ThreeGets() { curl_easy_cleanup(curl_); }

    double Run(benchmark::State& state) {
        auto start = std::chrono::steady_clock::now();
        for (const char* path : {"/s/Bench_Game.txt", "/c/group.txt", "/apps.txt"}) {
            body_.clear();
            curl_easy_setopt(curl_, CURLOPT_URL, TheServer().Url(path).c_str());
            if (curl_easy_perform(curl_) != CURLE_OK) state.SkipWithError("GET failed");
            benchmark::DoNotOptimize(json::parse(body_));
        }
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return took.count();
    }

private:
    CURL* curl_ = curl_easy_init();
    std::string body_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ChainFromEnablingToReady(benchmark::State& state) {
    Chain chain(state.range(0) == 0, state.range(1) != 0);
    for (auto _ : state)
        state.SetIterationTime(chain.Run(state));
}
// Args: the data folder on disk (0) or in memory (1); the same files every run (0), which leaves the
// settings file as it is, or a remote settings file that changes every run (1), which rewrites it.
BENCHMARK(BM_ChainFromEnablingToReady)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// The goal's figure: a chain and the peer in turn, the ratio taken pair by pair (so a machine whose
// speed drifts during the run moves both sides of each pair alike); "ratio" is the median pair.
void BM_ChainOverPeer(benchmark::State& state) {
    Chain chain(state.range(0) == 0, state.range(1) != 0);
    ThreeGets peer;
    std::vector<double> ratios, chains, peers;
    for (auto _ : state) {
        double c = chain.Run(state), p = peer.Run(state);
        chains.push_back(c);
        peers.push_back(p);
        ratios.push_back(c / p);
        state.SetIterationTime(c + p);
    }
    state.counters["chain_us"] = Median(chains) * 1e6;
    state.counters["peer_us"] = Median(peers) * 1e6;
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_ChainOverPeer)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond)->UseManualTime();

// The three requests alone through the engine's web client (worker thread, frame loop), paired
// with the peer like the chain. Fair to the peer: the frame loop yields after each frame, as the
// chain's loop does, so the worker thread is not starved by a spinning caller on a small machine.
void BM_ThreeWebRequestsOverPeer(benchmark::State& state) {
    Server& server = TheServer();
    engine::Engine engine;
    engine::WebClient::Install(engine, {});
    ThreeGets peer;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const char* path : {"/s/Bench_Game.txt", "/c/group.txt", "/apps.txt"}) {
            auto r = engine::WebRequest::Get(server.Url(path));
            while (!r->isDone()) {
                engine.Frame(1.0 / 60);
                std::this_thread::yield(); // as the chain's frames do: the worker gets the processor
            }
            benchmark::DoNotOptimize(json::parse(r->text()));
        }
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        double p = peer.Run(state);
        ratios.push_back(took.count() / p);
        state.SetIterationTime(took.count());
    }
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_ThreeWebRequestsOverPeer)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_SettingsFileSaveAndRead(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "stunt-bench-promo3";
    std::filesystem::create_directories(folder);
    engine::Engine engine;
    engine.SetService(std::make_unique<engine::Platform>(folder, engine::PlatformIdentity::Android, "1"));
    ORV_Sorel::ORV_Data data;
    data.appsList.gameList.resize(20, {"App", "link", "link", {"a"}});
    int run = 0;
    for (auto _ : state) {
        data.remoteSettings_ORV.veltoGPBanner = std::to_string(++run); // a new file every time
        ORV_Sorel::ORV_Ads::SaveORV_DataFile(data);
        benchmark::DoNotOptimize(ORV_Sorel::ORV_Ads::GetData());
    }
}
BENCHMARK(BM_SettingsFileSaveAndRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThreeGetsAndParsesWithLibcurl(benchmark::State& state) {
    ThreeGets peer;
    for (auto _ : state)
        state.SetIterationTime(peer.Run(state));
}
BENCHMARK(BM_ThreeGetsAndParsesWithLibcurl)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
