// The player is told, once while it lasts, that progress cannot be saved.
#include "engine/ui/SaveFailureNotice.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ProgressStoreSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    // The folder has to exist in the state the test wants before this call, so the tests create
    // their disk or folder first.
    void Install(const std::string& folder) {
        InstallProgressStore(engine, folder);
        engine.AddSystem(std::make_unique<SaveFailureNotice>(engine));
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.1 s is 6 frames, 0.5 s is 30.
        for (int n = 0; n < int(s * 60 + 0.5); ++n)
            engine.Frame(1.0 / 60.0);
    }
    // The banner's message, or "" while none is shown.
    std::string Shown() const {
        // Looked up afresh at each call, since the banner's objects come and go; a missing object
        // reads as "".
        Object* o = engine.Find(std::string(SaveFailureNotice::kObject) + "/Banner/Message");
        return o ? o->GetComponent<Text>()->text : "";
    }

    Engine engine;
    LogCapture log;
};

TEST_F(SaveFailureNoticeTest, AFullDiskIsShownOnceUntilSavingHasWorkedAgain) {
    SmallDisk disk(256 * 1024);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    Install(disk.path().string());
    PlayerPrefs::SetInt("Coins", 2000);
    Seconds(0.5);
    EXPECT_EQ(Shown(), "") << "nothing to tell while saving works";

    disk.Fill();
    // 64 KiB of new text needs room that the filled disk no longer has.
    PlayerPrefs::SetString("Note", std::string(64 * 1024, 'n'));
    Seconds(0.1);
    EXPECT_EQ(Shown(), "Progress cannot be saved: the disk is full");
    Seconds(SaveFailureNotice::kSeconds);
    EXPECT_EQ(Shown(), "") << "the banner goes after a few seconds";
    PlayerPrefs::SetInt("Coins", 4000);
    Seconds(SaveFailureNotice::kSeconds);
    EXPECT_EQ(Shown(), "") << "shown once while the disk stays full";

    disk.Free();
    // Six frames with free space let the pending save succeed, which ends the first failure and
    // lets the next one be shown.
    Seconds(0.1);
    disk.Fill();
    PlayerPrefs::SetString("Note", std::string(64 * 1024, 'm'));
    Seconds(0.1);
    EXPECT_EQ(Shown(), "Progress cannot be saved: the disk is full") << "full again after saving had worked";
}

TEST_F(SaveFailureNoticeTest, AStoreKeptInMemoryIsShownAtTheFirstChange) {
    TempFolder folder;
    // The test does not create "missing", so the progress file cannot be opened there.
    Install((folder / "missing").string());
    Seconds(0.5);
    EXPECT_EQ(Shown(), "");
    PlayerPrefs::SetInt("Coins", 2000);
    Seconds(0.1);
    EXPECT_EQ(Shown(), "Progress cannot be saved: the progress file could not be opened");
}

} // namespace
