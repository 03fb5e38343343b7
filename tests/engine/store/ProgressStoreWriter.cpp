// Helper for the crash tests: writes progress frame after frame through the engine, the way the
// game does, and prints each frame's number once the frame has ended.
//   progress_store_writer <data folder> <frames, 0 = until killed>
// It continues from the frame number found in the store.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ProgressStoreSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using engine::PlayerPrefs;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <frames>\n", argv[0]);
        return 2;
    }
    int frames = std::atoi(argv[2]);
    engine::Engine engine;
    engine::InstallProgressStore(engine, argv[1]);
    int first = PlayerPrefs::GetInt("Frame") + 1;
    for (int n = first; frames == 0 || n < first + frames; ++n) {
        PlayerPrefs::SetString("Key" + std::to_string(n), "value " + std::to_string(n));
        PlayerPrefs::SetFloat("Distance", float(n) * 0.5f);
        PlayerPrefs::SetInt("Frame", n);
        engine.Frame(0.02);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
