// A writer process killed in the middle of its frames leaves a readable store that holds every
// frame committed before it died, each frame's writes whole or not at all.
#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using engine::ProgressStore;

namespace {

// A running writer whose printed frame numbers the test reads.
class Writer {
public:
    Writer(const std::filesystem::path& folder, int frames) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::string count = std::to_string(frames);
            execl(PROGRESS_STORE_WRITER, PROGRESS_STORE_WRITER, folder.c_str(), count.c_str(), nullptr);
            _exit(127);
        }
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~Writer() {
        if (pid_ > 0) Kill();
        if (out_) std::fclose(out_);
    }

    // Reads printed frame numbers until one reaches `frame` or the writer ends; returns the last.
    int ReadUntil(int frame) {
        int n = 0, last = 0;
        while (last < frame && std::fscanf(out_, "%d", &n) == 1)
            last = n;
        return last;
    }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    int Kill() {
        kill(pid_, SIGKILL);
        return Wait();
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

class ProgressStoreCrashTest : public ::testing::Test {
protected:
    // Checks the store the writer left: frames 1..F whole, nothing of frame F + 1. Returns F.
    int ExpectWholeFrames() {
        engine::LogCapture log;
        ProgressStore store(folder / "progress.db");
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
        int last = store.GetInt("Frame");
        EXPECT_EQ(store.GetFloat("Distance"), float(last) * 0.5f);
        for (int n = 1; n <= last; ++n)
            if (store.GetString("Key" + std::to_string(n)) != "value " + std::to_string(n)) {
                ADD_FAILURE() << "frame " << n << " of " << last << " is missing";
                break;
            }
        EXPECT_FALSE(store.HasKey("Key" + std::to_string(last + 1)));
        EXPECT_EQ(store.size(), size_t(last) + 2);
        return last;
    }

    TempFolder folder;
};

TEST_F(ProgressStoreCrashTest, AFinishedWriterLeavesEveryFrameForTheNextProcess) {
    Writer writer(folder.path(), 40);
    EXPECT_EQ(writer.ReadUntil(1000), 40);
    int status = writer.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ExpectWholeFrames(), 40);
}

TEST_F(ProgressStoreCrashTest, AKilledWriterLosesAtMostTheFrameItDiedIn) {
    int seen = 0;
    for (int round = 0; round < 4; ++round) {
        Writer writer(folder.path(), 0);
        seen = writer.ReadUntil(seen + 150 + 37 * round);
        int status = writer.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        int stored = ExpectWholeFrames();
        EXPECT_GE(stored, seen) << "a frame that had ended was lost";
        seen = stored;
    }
}

} // namespace
