// Reading a file whole refuses what is not a file or too large before reading it; writing a file
// whole goes through a fresh temporary and never through a link left beside the target.
#include "engine/data/WholeFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

using namespace engine;

namespace {

// Reads in binary and by iterator, so zero bytes and line ends come through unchanged. A file that
// cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WholeFile, ReadsAFileUpToItsLimitAndRefusesWhatIsNotAFileBeforeReading) {
    TempFolder dir;
    PutFile(dir / "small", "12345");
    PutFile(dir / "empty", "");
    std::filesystem::create_directory(dir / "folder");
    // Opening a fifo for reading normally blocks until a writer appears, and none ever does here,
    // so a plain blocking open would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string sockPath = (dir / "socket").string();
    // The path must be shorter than the array: the copy below adds no terminator and relies on the
    // zeroed address for one.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    // Binding is what creates the socket's entry in the folder. Such an entry cannot be opened as
    // a file, so the case below expects Unreadable and not NotAFile.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    { // a sparse file of 3 GB costs no disk and must cost no memory or time either
        int fd = ::open((dir / "sparse").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // ftruncate sets the length without writing data. The cast comes before the shift because
        // 3 << 30 does not fit a 32-bit int.
        ASSERT_EQ(ftruncate(fd, off_t(3) << 30), 0);
        ::close(fd);
    }
    // The path "small/below" goes through a regular file as if it were a folder, and counts as
    // Missing just like an absent name. The sparse file's limit, 4u << 20, is the 4194304 in its
    // message.
    struct Case {
        std::string name;
        std::size_t limit;
        FileReadStatus status;
        std::string error; // part of the error text
    } cases[] = {
        {"small", 5, FileReadStatus::Ok, ""},
        {"empty", 0, FileReadStatus::Ok, ""},
        {"small", 4, FileReadStatus::TooLarge, "small: the file is larger than 4 bytes"},
        {"sparse", 4u << 20, FileReadStatus::TooLarge, "larger than 4194304 bytes"},
        {"missing", 10, FileReadStatus::Missing, "missing: cannot open the file"},
        {"small/below", 10, FileReadStatus::Missing, "cannot open the file"},
        {"folder", 10, FileReadStatus::NotAFile, "folder: a folder, not a file"},
        {"fifo", 10, FileReadStatus::NotAFile, "fifo: not a regular file"},
        {"socket", 10, FileReadStatus::Unreadable, "socket: cannot open the file"},
        {"/dev/null", 10, FileReadStatus::NotAFile, "not a regular file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names starting with a slash are used as they stand, the others are taken inside the
        // temporary folder.
        std::string path = c.name[0] == '/' ? c.name : (dir / c.name).string();
        auto started = std::chrono::steady_clock::now();
        FileRead r = ReadWholeFile(path, c.limit);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
        EXPECT_EQ(r.status, c.status) << r.error;
        EXPECT_EQ(r.ok(), c.status == FileReadStatus::Ok);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // Contents runs only for a successful read. Calling it for the refused cases would block
        // on the fifo and load the 3 GB file.
        EXPECT_EQ(r.bytes, r.ok() ? Contents(path) : "");
    }
    ::close(sock);
}

TEST(WholeFile, AWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder dir;
    std::string path = (dir / "settings.bin").string();
    ASSERT_TRUE(WriteWholeFile(path, std::string("first")));
    // The zero byte shows that the length comes from the vector. The expected string below needs
    // its explicit length of 6 for the same reason, as it would otherwise end after the s.
    std::vector<uint8_t> second = {'s', 0, 'c', 'o', 'n', 'd'};
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path, second, &error)) << error;
    EXPECT_EQ(Contents(path), std::string("s\0cond", 6));
    // One entry in the folder means the target alone is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WholeFile, ALinkLeftWhereTheTemporaryUsedToBeIsNeverWrittenThrough) {
    TempFolder dir, outside;
    std::string path = (dir / "settings.bin").string();
    PutFile(outside / "victim", "keep me");
    // One link points at an existing file and the other at a name that does not exist. Writing
    // through the first would change the victim, and writing through the second would create
    // "elsewhere", so both are looked at afterwards.
    std::filesystem::create_symlink(outside / "victim", path + ".tmp");
    std::filesystem::create_symlink(outside / "elsewhere", path + ".tmp-00000000");
    ASSERT_TRUE(WriteWholeFile(path, std::string("new settings")));
    EXPECT_EQ(Contents(path), "new settings");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(Contents(outside / "victim"), "keep me");
    EXPECT_FALSE(std::filesystem::exists(outside / "elsewhere"));
}

TEST(WholeFile, AWriteThatCannotHappenSaysWhyAndLeavesEverythingAsItWas) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "folder" / "inside");
    // The first write fails before a temporary exists, as its folder is absent. The second fails
    // at the replacing step, because the target is a folder with something in it, so its temporary
    // has to be removed again.
    struct Case {
        std::string path, error;
    } cases[] = {
        {(dir / "no-such-folder" / "file").string(), "cannot create a temporary file beside it"},
        {(dir / "folder").string(), "cannot replace the file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(WriteWholeFile(c.path, std::string("bytes"), &error));
        EXPECT_NE(error.find(c.path + ": " + c.error), std::string::npos) << error << " / " << c.error;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder" / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

} // namespace
