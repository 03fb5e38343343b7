// What stands at the settings file's place: a FIFO, a folder, a huge sparse file, a file the game
// may not read, a link where the temporary file used to be.
#include "PromoTestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace promotest;
using ORV_Sorel::ORV_Ads;
using ORV_Sorel::ORV_Settings;

namespace {

// Each test gets a new object of this class, and with it its own engine, server and data folder,
// so what one test puts at the settings path does not reach another.
class SettingsFilePlace : public ::testing::Test, public PromoEnv {
protected:
    ORV_Settings* StartAndWait() {
        auto* orv = StartLibrary();
        // The result of the wait is dropped: after a timeout the component is returned as it
        // stands, and the caller has to check its state.
        WaitFor([&] { return orv->isInitializing != "none"; });
        return orv;
    }
};

TEST_F(SettingsFilePlace, AFifoOrAFolderIsLeftAloneAndCountsAsMissing) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;
    } cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "a folder, not a file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ORV_Ads::FilePath();
        c.make(path);
        auto started = std::chrono::steady_clock::now();
        // A FIFO has no writer here, so a plain blocking open for reading would hang. The time
        // limit below shows that the refusal comes without waiting.
        EXPECT_FALSE(ORV_Ads::GetData().has_value());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_TRUE(log().ContainsPart("The settings file cannot be read (" + path + ": " + c.why + ")"));
        EXPECT_TRUE(std::filesystem::exists(path)) << "left where it is";
        // A damaged file is moved to this name, as the sparse file test below expects; something
        // that is not a file must not be.
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        // Both cases use the same path, so it has to be free before the next one is made.
        std::filesystem::remove(path);
    }
}

TEST_F(SettingsFilePlace, AHugeSparseFileIsRefusedBeforeItIsRead) {
    const std::string path = ORV_Ads::FilePath();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Sets the length to 3221225472 bytes without writing data. The cast comes before the shift
    // because 3 << 30 does not fit in an int.
    ASSERT_EQ(ftruncate(fd, off_t(3) << 30), 0);
    ::close(fd);
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(ORV_Ads::GetData().has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_TRUE(log().ContainsPart(path + " is damaged at byte 0: the file is larger than 4194304 bytes"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
}

// The file belongs to another user and may not be read: it is reported and left in place, not
// taken for a damaged file. The game runs as an unprivileged user in a child process.
TEST_F(SettingsFilePlace, AFileTheGameMayNotReadIsReportedAndLeftInPlace) {
    // A valid file with an empty graph, so that the permission is the only reason left for the
    // read to fail.
    ORV_Ads::SaveORV_DataFile({});
    const std::string path = ORV_Ads::FilePath();
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Without this right the child could not rename the file at all, and the checks that it stayed
    // in place would prove nothing.
    ASSERT_EQ(::chmod(dir().c_str(), 0777), 0); // the game may move files in the folder
    // Only root can take on another user's id here, and root itself would read the file whatever
    // its mode.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since the right to change it is lost with the user id. Setting the
        // real, effective and saved ids leaves no way back to root.
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(3);
        bool missing = !ORV_Ads::GetData().has_value();
        bool reported = log().ContainsPart("The settings file cannot be read (" + path +
                                           ": cannot open the file (Permission denied))");
        // A failed expectation in the child would not reach the parent's results, so the outcome
        // travels as the exit status. Leaving with _exit skips the destructors, which would
        // otherwise clean up the fixture the parent still uses.
        _exit(missing && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not reported as unreadable; 3: cannot change user";
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST_F(SettingsFilePlace, ALinkWhereTheTemporaryFileUsedToBeIsNotWrittenThrough) {
    TempFolder outside;
    std::ofstream(outside / "victim") << "keep me";
    const std::string path = ORV_Ads::FilePath();
    std::filesystem::create_symlink(outside / "victim", path + ".tmp");
    ServeTypical();
    ASSERT_TRUE(StartAndWait()->isInitialized);
    // Shows that a save did take place; otherwise the untouched text below would say nothing about
    // how the file is written.
    EXPECT_TRUE(ORV_Ads::GetData().has_value());
    std::ifstream in(outside / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    // Renaming the planted link onto the settings path would leave a link here.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}

} // namespace
