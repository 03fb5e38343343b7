// The PlayerPrefs facade acts on the engine's progress store, or on process memory without one.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/store/ProgressStoreSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;
using engine::ProgressStore;

namespace {

// A current engine could send the calls to its store, so the test first requires that there is
// none. The opening `DeleteAll` drops values that earlier tests in this process may have left,
// which would otherwise hide the defaults.
TEST(PlayerPrefsWithoutStore, WritesStayInProcessMemory) {
    ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelComplete", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("GameMode", "Button"), "Button");
    PlayerPrefs::SetInt("Coins", 2000);
    PlayerPrefs::SetFloat("TotalDrift", 350.0f);
    PlayerPrefs::SetString("Mode", "Career");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2000);
    EXPECT_EQ(PlayerPrefs::GetFloat("TotalDrift"), 350.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Career");
    // The key exists but holds a string, so an integer read gives the caller's default, -1.
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), -1);
    PlayerPrefs::DeleteKey("Coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Mode"));
}

// Here an engine is current but has no store installed: the write must still be readable after a
// whole frame has run.
TEST(PlayerPrefsWithoutStore, AnEngineWithoutTheServiceDoesNotFail) {
    engine::Engine engine;
    PlayerPrefs::SetInt("Gems", 4);
    engine.Frame(0.02);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 4);
}

// Member order matters: the store is installed into `engine` using the path of `folder`, so both
// must be built first. Destruction runs in reverse, so the engine goes before the folder.
class PlayerPrefsWithStore : public ::testing::Test {
protected:
    // Must match the file name the installer chooses; `ActsOnTheInstalledStore` checks that it
    // does.
    std::filesystem::path File() const { return folder / "progress.db"; }
    TempFolder folder;
    engine::Engine engine;
    ProgressStore& store = engine::InstallProgressStore(engine, folder.path().string());
};

TEST_F(PlayerPrefsWithStore, ActsOnTheInstalledStore) {
    EXPECT_EQ(store.file(), File());
    PlayerPrefs::SetInt("Coins", 2000);
    EXPECT_EQ(store.GetInt("Coins"), 2000);
    store.SetString("Mode", "Free");
    EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Free");
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PlayerPrefsWithStore, TheFramesWritesReachTheFileWhenTheFrameEnds) {
    PlayerPrefs::SetInt("Coins", 2000);
    PlayerPrefs::SetFloat("JumpDistance", 42.5f);
    // A separate store opened on the same file sees what has been written there, not what the
    // engine's store still holds in memory.
    EXPECT_FALSE(ProgressStore(File()).HasKey("Coins"));
    engine.Frame(0.02);
    ProgressStore reader(File());
    EXPECT_EQ(reader.GetInt("Coins"), 2000);
    EXPECT_EQ(reader.GetFloat("JumpDistance"), 42.5f);
}

// No frame runs here, so `Save` alone must bring the value to the file.
TEST_F(PlayerPrefsWithStore, SaveWritesAtOnce) {
    PlayerPrefs::SetInt("Rate", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(ProgressStore(File()).GetInt("Rate"), 1);
}

// The fixture has already installed a store on this folder, so this is the second install. The
// service lookup must now give the newer store, and a write through the facade must still reach
// the file at the frame's end.
TEST_F(PlayerPrefsWithStore, InstallingAgainKeepsOneCommitPerFrame) {
    auto& second = engine::InstallProgressStore(engine, folder.path().string());
    EXPECT_EQ(engine.Service<ProgressStore>(), &second);
    PlayerPrefs::SetInt("Coins", 1);
    engine.Frame(0.02);
    EXPECT_EQ(ProgressStore(File()).GetInt("Coins"), 1);
}

} // namespace
