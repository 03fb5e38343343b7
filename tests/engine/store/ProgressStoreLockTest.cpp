// Two copies of the game on one data folder: the second one to open the store reads it and writes
// nothing, so that it never undoes what the first one saves.
#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using engine::ProgressStore;
namespace fs = std::filesystem;

namespace {

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Another process that holds the store open, having bought a car (5000 coins down to 2000),
// until Finish() lets it close.
class OtherCopy {
public:
    explicit OtherCopy(const fs::path& file) {
        int ready[2], finish[2];
        if (pipe(ready) != 0 || pipe(finish) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(finish[1]);
            {
                ProgressStore store(file);
                store.SetInt("Coins", 2000);
                store.SetInt("Car3", 1);
                store.Commit();
                char c = store.inUseElsewhere() ? 'n' : 'y';
                (void)!write(ready[1], &c, 1);
                (void)!read(finish[0], &c, 1);
            }
            _exit(0);
        }
        close(ready[1]);
        close(finish[0]);
        finish_ = finish[1];
        char c = 0;
        ok_ = read(ready[0], &c, 1) == 1 && c == 'y';
        close(ready[0]);
    }
    ~OtherCopy() { Finish(); }
    bool ok() const { return ok_; }
    // Lets the other copy close its store and end; true when it ended well.
    bool Finish() {
        if (pid_ <= 0) return true;
        close(finish_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = 0;
    int finish_ = -1;
    bool ok_ = false;
};

class ProgressStoreLockTest : public ::testing::Test {
protected:
    fs::path File() const { return folder / "progress.db"; }
    TempFolder folder;
};

TEST_F(ProgressStoreLockTest, ASecondCopyReadsTheStoreAndNeverWritesOverTheFirst) {
    {
        ProgressStore store(File());
        store.SetInt("Coins", 5000);
    }
    OtherCopy first(File());
    ASSERT_TRUE(first.ok());
    engine::LogCapture log;
    {
        ProgressStore second(File());
        EXPECT_TRUE(second.inUseElsewhere());
        EXPECT_TRUE(second.readOnly());
        EXPECT_EQ(second.GetInt("Coins"), 2000) << "it shows what the first copy saved";
        second.SetInt("Coins", second.GetInt("Coins") + 2000); // a level won
        second.Commit();
        EXPECT_EQ(second.pendingChanges(), 1u);
        EXPECT_EQ(second.saveProblem(), "another running copy of the game holds the progress file");
        ASSERT_EQ(log.Lines().size(), 1u) << "one line says so, and the refused commit adds none";
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(log.ContainsPart("another running copy of the game holds the progress file; this copy "
                                     "shows the saved progress and saves nothing"));
    }
    ASSERT_TRUE(first.Finish());
    ProgressStore after(File());
    EXPECT_FALSE(after.inUseElsewhere());
    EXPECT_EQ(after.GetInt("Coins"), 2000);
    EXPECT_EQ(after.GetInt("Car3"), 1);
}

TEST_F(ProgressStoreLockTest, ASecondCopyNeverSetsTheFirstCopysFileAside) {
    OtherCopy first(File());
    ASSERT_TRUE(first.ok());
    // Whatever the second copy makes of the file, it is not its own to move.
    const std::string bytes = ReadWholeFile(File());
    { ProgressStore second(File()); }
    for (auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(File()), bytes);
    ASSERT_TRUE(first.Finish());
}

// The writer helper, a program of its own, writing frames into the folder's store.
int RunWriter(const fs::path& folder, int frames) {
    std::string command = std::string(PROGRESS_STORE_WRITER) + " " + folder.string() + " " +
                          std::to_string(frames) + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST_F(ProgressStoreLockTest, StoresOfOneProcessShareTheLockAndItEndsWithTheLastOne) {
    auto store = std::make_unique<ProgressStore>(File());
    auto reader = std::make_unique<ProgressStore>(File());
    EXPECT_FALSE(reader->inUseElsewhere()) << "the same copy of the game";
    EXPECT_FALSE(reader->readOnly());
    store.reset();
    ASSERT_EQ(RunWriter(folder.path(), 3), 0);
    EXPECT_FALSE(ProgressStore(File()).HasKey("Frame")) << "the reader still holds the lock";
    reader.reset();
    ASSERT_EQ(RunWriter(folder.path(), 3), 0);
    EXPECT_EQ(ProgressStore(File()).GetInt("Frame"), 3);
}

TEST_F(ProgressStoreLockTest, TheLockEndsWithTheProcessThatHeldIt) {
    pid_t pid = fork();
    if (pid == 0) {
        new ProgressStore(File()); // never closed: the process ends holding it, as in a crash
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(fs::exists(engine::StoreLock::LockFileOf(File())));
    ProgressStore store(File());
    EXPECT_FALSE(store.inUseElsewhere());
    EXPECT_FALSE(store.readOnly());
}

} // namespace
