// The progress store on a real small disk that fills up or turns read-only.
#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

using engine::ProgressStore;
namespace fs = std::filesystem;

namespace {

// Runs ProgressStore on a small mounted disk that the tests fill, free or turn read-only, and
// checks which changes reach the file, which stay queued and what the log says. The fixture
// supplies the disk and a log capture that lasts for the whole test, so tests clear it when
// earlier lines would confuse a count. Some tests play many small commits to see that the
// write-ahead log is folded back before it takes the disk. Others compare the folder's contents
// before and after, to show that a store that cannot write leaves the files alone.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

class ProgressStoreDiskTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so no test touches the path unless
    // the disk is mounted.
    void SetUp() override {
        if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    }
    fs::path File() const { return disk / "progress.db"; }

    SmallDisk disk{512 * 1024};
    engine::LogCapture log;
};

TEST_F(ProgressStoreDiskTest, AFullDiskKeepsChangesQueuedAndTheStoreSaysHowManyWereNeverSaved) {
    {
        ProgressStore store(File());
        // Committed while there is room, so the database exists before the disk is filled.
        store.SetInt("Coins", 2000);
        store.Commit();
        disk.Fill();
        // Eight strings of 16 KiB are 128 KiB of new data. With the Coins change after them that
        // makes the 9 pending changes, and the second Commit adds neither a change nor a log line.
        for (int i = 0; i < 8; ++i)
            store.SetString("Note" + std::to_string(i), std::string(16 * 1024, char('a' + i)));
        store.SetInt("Coins", 4000);
        store.Commit();
        store.Commit();
        EXPECT_EQ(store.pendingChanges(), 9u);
        EXPECT_EQ(store.saveProblem(), "the disk is full");
        EXPECT_EQ(store.GetInt("Coins"), 4000) << "the game goes on with what it wrote";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.ContainsPart("could not write 9 changes (the disk is full); they stay queued"));

        // Room again: the queue is written and the problem is gone.
        disk.Free();
        store.Commit();
        EXPECT_EQ(store.pendingChanges(), 0u);
        EXPECT_EQ(store.saveProblem(), "");
        EXPECT_TRUE(log.ContainsPart("writing works again"));

        disk.Fill();
        store.SetInt("Gems", 6);
        store.SetString("Big", std::string(64 * 1024, 'b'));
        store.Commit();
        // Clears the lines of the failed commit, so the one expected next can only come from
        // closing the store with Gems and Big still queued.
        log.Clear();
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.ContainsPart("2 changes of this run could not be saved (the disk is full)"))
        << log.Lines()[0].text;

    disk.Free();
    log.Clear();
    ProgressStore reopened(File());
    // The message after << is evaluated only when the check fails, that is when there is at least
    // one line, so index 0 exists.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    EXPECT_EQ(reopened.GetInt("Coins"), 4000);
    // The eighth string was filled with 'a' + 7, which is 'h'.
    EXPECT_EQ(reopened.GetString("Note7"), std::string(16 * 1024, 'h'));
    EXPECT_FALSE(reopened.HasKey("Gems"));
}

TEST_F(ProgressStoreDiskTest, AnIntactStoreOpenedOnAFullDiskShowsTheProgressAndStaysWhereItIs) {
    {
        ProgressStore store(File());
        store.SetInt("Coins", 2500);
    }
    disk.Fill();
    // Taken after filling the disk and before the store opens, so any difference later is the
    // store's doing.
    const std::string before = FilesIn(disk.path())["progress.db"];
    {
        ProgressStore store(File());
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.GetInt("Coins"), 2500);
        store.SetInt("Coins", 4500);
        store.Commit();
        EXPECT_EQ(store.saveProblem(), "the disk is full");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.ContainsPart("cannot be written (the disk is full)")) << log.Lines()[0].text;
    }
    EXPECT_TRUE(FilesIn(disk.path())["progress.db"] == before) << "the file was moved or changed";
    disk.Free();
    // The 4500 lived only in memory and went with the refused store, even though there is room
    // again.
    EXPECT_EQ(ProgressStore(File()).GetInt("Coins"), 2500);
}

// A missing file counts as 0 bytes, so a log that was removed and one that was cut to nothing look
// the same to the callers.
uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// Frames of the game's kind: a few small values written and committed each frame.
void PlayFrames(ProgressStore& store, int first, int count) {
    // Numbers run from first to first + count - 1: starting at 10 with 400 frames, the last value
    // stored is 409. Each frame changes the values, so every commit has something to write.
    for (int n = first; n < first + count; ++n) {
        store.SetInt("Frame", n);
        store.SetFloat("Distance", float(n) * 0.5f);
        store.SetString("Note", "frame " + std::to_string(n));
        store.Commit();
    }
}

// A store that has run before: its pages are in the file, the next frames only rewrite them.
void PlayedBefore(const fs::path& file) {
    ProgressStore store(file);
    PlayFrames(store, 0, 10);
}

TEST_F(ProgressStoreDiskTest, FrameAfterFrameTheLogNeverTakesASmallDisk) {
    {
        ProgressStore store(File());
        // Each commit adds at least one page of 4096 bytes to the log. Over 3000 frames that is
        // about 12 MB, many times the 512 KiB disk, so this passes only if the log is reused along
        // the way.
        PlayFrames(store, 0, 3000);
        EXPECT_EQ(store.pendingChanges(), 0u);
        EXPECT_EQ(store.saveProblem(), "");
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    EXPECT_EQ(ProgressStore(File()).GetInt("Frame"), 2999);
}

TEST_F(ProgressStoreDiskTest, WhenTheLogTakesTheLastOfTheDiskItIsFoldedBackAndTheWriteTriedAgain) {
    PlayedBefore(File());
    disk.FillLeaving(96 * 1024); // less than the log's bound: the log fills the disk first
    {
        ProgressStore store(File());
        PlayFrames(store, 10, 400);
        EXPECT_EQ(store.pendingChanges(), 0u);
        EXPECT_EQ(store.saveProblem(), "");
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    EXPECT_EQ(ProgressStore(File()).GetInt("Frame"), 409);
}

TEST_F(ProgressStoreDiskTest, ALogThatAnEarlierRunLeftOnAFullDiskIsFoldedBackAtStart) {
    // Creates the Frame row that the UPDATE below changes; without it nothing would be written and
    // the log would not grow.
    PlayedBefore(File());
    {
        // An earlier run that never folded its log back filled the disk with it, and ended.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // Both settings are needed: this one stops the folding during the run, the next one stops
        // it when the connection closes.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int rc = SQLITE_OK;
        // Ends at the first error, which should be the full disk; the limit only keeps the loop
        // finite.
        for (int n = 0; rc == SQLITE_OK && n < 100000; ++n) {
            std::string sql = "UPDATE prefs SET value = " + std::to_string(n) + " WHERE key = 'Frame'";
            rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        // The low byte is the basic result code; extended codes put their detail in the higher
        // bits.
        ASSERT_EQ(rc & 0xff, SQLITE_FULL);
        sqlite3_close(db);
    }
    // Makes sure the starting point is real: the leftover log takes up most of the disk.
    ASSERT_GT(SizeOf(File().string() + "-wal"), 400u * 1024);
    {
        ProgressStore store(File());
        EXPECT_FALSE(store.readOnly());
        EXPECT_EQ(SizeOf(File().string() + "-wal"), 0u) << "the log was not folded back at start";
        PlayFrames(store, 10, 50);
        EXPECT_EQ(store.pendingChanges(), 0u);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    EXPECT_FALSE(fs::exists(File().string() + "-wal")) << "closing folds the log back and removes it";
    EXPECT_EQ(ProgressStore(File()).GetInt("Frame"), 59);
}

// A store that a crash left open (its log and shared-memory files still beside it), or one that
// closed cleanly (no other file beside it).
void WriteProgress(const fs::path& file, bool crash) {
    // The store lives in a child process, so it can end without closing while the test goes on.
    // The child leaves through _exit on both paths, so it never returns into the test or runs the
    // fixture's cleanup.
    pid_t pid = fork();
    if (pid == 0) {
        auto* store = new ProgressStore(file);
        store->SetInt("Coins", 2500);
        store->SetInt("ConsentPopUp", 2);
        store->Commit();
        // _exit runs no destructors, so the store is not closed and its log stays beside the file.
        if (crash) _exit(0);
        delete store;
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class ProgressStoreReadOnlyTest : public ProgressStoreDiskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgressStoreReadOnlyTest, AReadOnlyDiskShowsTheProgressAndRefusesWritesWithOneLine) {
    const bool crashed = GetParam();
    WriteProgress(File(), crashed);
    // Checks that the child left the state the parameter asks for: a log after a crash, none after
    // a clean close.
    EXPECT_EQ(fs::exists(File().string() + "-wal"), crashed);
    ASSERT_TRUE(disk.SetReadOnly(true));
    const auto before = FilesIn(disk.path());
    {
        ProgressStore store(File());
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.GetInt("Coins"), 2500);
        EXPECT_EQ(store.GetInt("ConsentPopUp"), 2);
        store.SetInt("ConsentPopUp", 2); // as it is stored: nothing to write, nothing refused
        store.Commit();
        EXPECT_EQ(store.pendingChanges(), 0u);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
        store.SetInt("Coins", 4500);
        store.Commit();
        // A second changed key after a refused commit. With Coins it makes the 2 changes reported
        // at closing, while the log still has one line after Commit and Save.
        store.SetInt("Gems", 1);
        store.Save();
        EXPECT_EQ(store.GetInt("Coins"), 4500) << "the run goes on with what it wrote";
        EXPECT_EQ(store.saveProblem(), "the progress file is read-only");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.ContainsPart("cannot be written (the progress file is read-only): changes are not "
                                     "saved, and the file is left as it was"));
    }
    EXPECT_TRUE(log.ContainsPart("2 changes of this run could not be saved"));
    // Compares names and contents of the whole folder, so a new file beside the store would fail
    // it too.
    EXPECT_TRUE(FilesIn(disk.path()) == before) << "a file changed on the read-only disk";
    ASSERT_TRUE(disk.SetReadOnly(false));
    // On a writable disk the same file opens normally and still holds 2500, also when a crash left
    // its log behind.
    ProgressStore writable(File());
    EXPECT_FALSE(writable.readOnly());
    EXPECT_EQ(writable.GetInt("Coins"), 2500);
}

INSTANTIATE_TEST_SUITE_P(States, ProgressStoreReadOnlyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LeftOpenByACrash" : "ClosedCleanly"; });

} // namespace
