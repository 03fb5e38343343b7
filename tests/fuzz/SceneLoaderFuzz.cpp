// Mutated scene and prefab files through the scene loader: each loads or fails with a load error;
// anything else (another exception, a sanitizer report, a crash) is a fault.
#include "Mutator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "setup/AppSetup.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

// Passes each mutated text to the scene loader through one temporary file, so loading goes by path
// as it does for a real scene. The engine, assets root and component types are set up once before
// the run and shared by all inputs. A load counts as handled and a SceneLoadError as refused,
// while any other exception leaves the callback for the runner.
int main(int argc, char** argv) {
    fuzz::Options options = fuzz::ParseOptions(argc, argv);
    fuzz::Mutator mutator(fuzz::LoadCorpus(options.corpusFiles),
                          {"\"prefab\": \"Gameplay Canvas\"", "{\"prefab\": \"Ring\"}", "\"children\": [",
                           "\"components\": [", "\"fields\": {", "{\"resource\": \"click4\"}",
                           "\"type\": \"Splash\"", "\"name\": \"", "\"transform\": {\"position\": [",
                           "{\"path\": \"Canvas\"}",
                           "{\"target\": \"Canvas\", \"component\": \"Button\", \"op\": \"Press\"}"});
    engine::Engine engine;
    engine::Resources::SetAssetsRoot(STUNT_ASSETS);
    app::RegisterAllTypes();
    engine::Log::SetConsole(false);
    // The process id keeps runs going on side by side from writing over each other's file.
    std::string file =
        (std::filesystem::temp_directory_path() / ("fuzz-scene-" + std::to_string(::getpid()) + ".json"))
            .string();
    int status = fuzz::Run("scene-loader", options, mutator, [&](const std::string& input, std::string&) {
        // The unnamed stream closes at the end of this statement, so the whole input is written
        // out before Load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << input;
        try {
            engine::SceneFile::Load(file, "fuzz", 0);
            return true;
        } catch (const engine::SceneLoadError&) {
            return false;
        }
    });
    std::filesystem::remove(file);
    return status;
}
