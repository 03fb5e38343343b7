// Mutated progress store files opened by the game's store: each is read, or kept aside exactly as it
// was while the store starts fresh, or read as it is without writing; a value the store saved
// without complaint must be there when the file is opened again. The seeds are stores the store
// itself writes, made in a folder of this run. An exception, a crash, a sanitizer report, a file
// lost or changed when kept aside, or a saved value lost is a fault.
#include "Mutator.h"
#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kIntKeys[] = {"Coins",       "Gems",          "Car0",      "Car3",
                                "CarSelected", "LevelComplete", "Initiilzed"};
const char* const kFloatKeys[] = {"DriftScore", "AirTimeDistance", "VehiclePurchase"};
const char* const kTextKeys[] = {"RateURL", "AndriodBanner"};
constexpr int32_t kProbe = 424242;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A store as a player's would be: currencies, owned cars, statistics, texts; `extra` more keys
// spread it over more pages.
std::string SeedStore(const fs::path& folder, int extra) {
    fs::create_directories(folder);
    {
        engine::ProgressStore store(folder / "progress.db");
        int n = 0;
        for (const char* key : kIntKeys)
            store.SetInt(key, 1000 * ++n);
        for (const char* key : kFloatKeys)
            store.SetFloat(key, 2.5f * float(++n));
        store.SetString("RateURL", "https://play.google.com/store/apps/details?id=com.stuntrings.game");
        store.SetString("AndriodBanner", "stuntrings-test/1001");
        for (int i = 0; i < extra; ++i)
            store.SetString("Achievement" + std::to_string(i),
                            std::string(std::size_t(40 + i % 90), 'a' + char(i % 26)));
        store.Save();
    }
    return ReadBytes(folder / "progress.db");
}

// Files beside the store that hold what was kept aside (the store's own companions are not).
std::vector<fs::path> KeptAside(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool companion = name == "progress.db" || name.ends_with("-wal") || name.ends_with("-shm") ||
                         name.ends_with("lock");
        if (!companion && entry.is_regular_file()) kept.push_back(entry.path());
    }
    return kept;
}

// Opens `input` as the store's file, reads every key, saves a probe value. Returns whether the store
// said it saved it. Inputs kept aside or read without writing count as refused.
bool OpenReadAndSave(const fs::path& file, std::string& fault, const std::string& input) {
    engine::ProgressStore store(file);
    for (const char* key : kIntKeys)
        (void)store.GetInt(key);
    for (const char* key : kFloatKeys)
        (void)store.GetFloat(key);
    for (const char* key : kTextKeys)
        (void)store.GetString(key);
    std::vector<fs::path> kept = KeptAside(file.parent_path());
    bool keptExactly = false;
    for (auto& k : kept)
        keptExactly = keptExactly || ReadBytes(k) == input;
    if (!kept.empty() && !keptExactly) fault = "a file kept aside is not the file as it was";
    if (!store.persistent() && kept.empty() && ReadBytes(file) != input)
        fault = "a file the store could not open was changed or lost";
    store.SetInt("FuzzProbe", kProbe);
    store.Save();
    return store.persistent() && !store.readOnly() && store.saveProblem().empty() &&
           store.pendingChanges() == 0;
}

} // namespace

int main(int argc, char** argv) {
    fuzz::Options options = fuzz::ParseOptions(argc, argv);
    engine::Log::SetConsole(false);
    fs::path base = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                    ("stunt-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(base);
    std::vector<std::string> seeds = {SeedStore(base / "seed-small", 0), SeedStore(base / "seed-large", 400)};
    // SQLite's header and page kinds, sizes and counts that reach too far, the store's own names.
    fuzz::Mutator mutator(std::move(seeds),
                          {std::string("SQLite format 3\0", 16), std::string("\x10\x00\x02\x02", 4),
                           std::string("\x01\x01", 2), std::string("\x02\x03", 2), std::string("\xff\xff", 2),
                           std::string("\x0d\x00\x00\x00\xff", 5), std::string("\x05", 1),
                           std::string("\x0a", 1), std::string("\x7f\xff\xff\xff", 4), std::string(9, '\xff'),
                           "CREATE TABLE prefs", "PRIMARY KEY", "Coins", std::string("\0\0\0\0", 4)});
    fs::path folder = base / "run", file = folder / "progress.db";
    int status =
        fuzz::Run("progress-store", options, mutator, [&](const std::string& input, std::string& fault) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            WriteBytes(file, input);
            bool saved = OpenReadAndSave(file, fault, input);
            if (!fault.empty()) return false;
            bool refused = !KeptAside(folder).empty() || !saved;
            engine::ProgressStore again(file);
            if (saved && again.GetInt("FuzzProbe") != kProbe) fault = "a value the store saved was lost";
            return !refused;
        });
    fs::remove_all(base);
    return status;
}
