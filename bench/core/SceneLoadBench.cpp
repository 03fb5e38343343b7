// Loading a scene file of 5,000 objects, against parsing the same file with nlohmann-json alone.
#include "engine/core/Engine.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The names given to field() must match the keys that MakeSceneFile writes under "fields". The
// file's size 2.5 and label "m" differ from the defaults here, so loading has real values to set.
struct Marker : engine::Component {
    float size = 1;
    int index = 0;
    std::string label;
    static void Register(engine::TypeBuilder<Marker>& t) {
        t.field("size", &Marker::size).field("index", &Marker::index).field("label", &Marker::label);
    }
};

// Writes 500 groups with 9 children each: 500 * (1 + 9) = 5000 objects, 4500 of them carrying a
// Marker. The stream closes on return, so the file is complete before a caller opens it.
std::string MakeSceneFile() {
    engine::RegisterType<Marker>("Marker");
    auto path = std::filesystem::temp_directory_path() / "bench-scene-5000.json";
    std::ofstream out(path);
    out << R"({"objects": [)";
    for (int g = 0; g < 500; ++g) {
        out << (g ? "," : "") << R"({"name": "group )" << g << R"(", "transform": {"position": [)" << g
            << R"(, 0, 0]}, "children": [)";
        for (int i = 0; i < 9; ++i)
            out << (i ? "," : "") << R"({"name": "item )" << i << R"(", "transform": {"position": [0, )" << i
                << R"(, 0], "rotation": [0, 45, 0]}, "components": [{"type": "Marker", "fields": {"size": 2.5, "index": )"
                << i << R"(, "label": "m"}}]})";
        out << "]}";
    }
    out << "]}";
    return path.string();
}

// The static local writes the file and registers Marker on the first call only. Both benchmarks
// call this before their timed loop, so neither step is measured.
const std::string& SceneFilePath() {
    static std::string path = MakeSceneFile();
    return path;
}

void BM_LoadScene5000(benchmark::State& state) {
    engine::Engine engine;
    const std::string& file = SceneFilePath();
    for (auto _ : state) {
        auto scene = engine::SceneFile::Load(file, "bench", 0);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

// Reads the file again in every iteration, so the figure covers disk read, string copy and parse,
// not the parse alone.
void BM_ParseOnly5000(benchmark::State& state) {
    const std::string& file = SceneFilePath();
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto doc = nlohmann::json::parse(ss.str());
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseOnly5000)->Unit(benchmark::kMillisecond);

} // namespace
