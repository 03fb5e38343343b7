// A progress file that cannot be read is kept aside and the store starts fresh.
#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>

using engine::ProgressStore;
namespace fs = std::filesystem;

namespace {

// Feeds ProgressStore files it cannot use as they are (noise, foreign or keyless tables, newer
// formats, things that are not files, read-only or locked files) and checks what becomes of the
// old bytes, the log and the new writes. Small helpers put bytes or SQL in place under a temporary
// folder, with fixed seeds so that the noise is the same on each run. A test then opens a store on
// that path, and looks at the folder and the captured log lines. Stores mostly live in inner
// blocks, because closing one is what finishes its writes before the files are read back.
std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes)
        b = char(random() & 0xff);
    return bytes;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a store
// opened next sees all the bytes. Existing content is truncated first.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, the same as a file of no bytes.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs every statement of a semicolon-separated script and creates the database when the path is
// missing. The ASSERT macros need a void function, and a failure returns from this helper only,
// not from the calling test.
void ExecSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real progress file of a few pages whose page 2 onwards is overwritten with noise.
std::string DamagedPages(const fs::path& scratch) {
    {
        // The inner block closes the store before the bytes are read, so that the rows are in the
        // database file itself and not in its log.
        ProgressStore store(scratch);
        // 400 values of 200 bytes are 80,000 bytes, far more than one page of 4096, so there are
        // pages after the first to damage.
        for (int i = 0; i < 400; ++i)
            store.SetString("Key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadFile(scratch);
    // The first 4096 bytes stay, and with them the SQLite header and the start of the schema, so
    // the file still looks like a database at first sight. The file must be longer than 4096
    // bytes, or the unsigned subtraction would wrap.
    auto noise = Garbage(bytes.size() - 4096, 7);
    bytes.replace(4096, noise.size(), noise);
    return bytes;
}

// The length is compared first: with a shorter text the unsigned subtraction would wrap and
// compare() would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The kept database files, without the log files kept beside them.
std::vector<fs::path> KeptFiles(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // rfind a prefix test.
        if (name.rfind("progress.db.corrupt-", 0) == 0 && !EndsWith(name, "-wal") && !EndsWith(name, "-shm"))
            kept.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting gives the indexes used by the tests a
    // fixed meaning.
    std::sort(kept.begin(), kept.end());
    return kept;
}

class ProgressStoreDamageTest : public ::testing::Test {
protected:
    fs::path File() const { return folder / "progress.db"; }

    // Opens the damaged file and checks what must always hold: the old bytes are kept beside it
    // under a new name, one line says where, and the fresh store works and persists.
    void ExpectKeptAsideAndFresh(const std::string& original) {
        // Starts before the store opens and outlives it, so the single line expected below covers
        // both opening and closing.
        engine::LogCapture log;
        {
            ProgressStore store(File());
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(store.size(), 0u);
            // There is no Commit here: closing the store at the end of the block has to save the
            // value.
            store.SetInt("Coins", 2000);
        }
        auto kept = KeptFiles(folder.path());
        ASSERT_EQ(kept.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of noise.
        EXPECT_TRUE(ReadFile(kept[0]) == original) << "the kept file is not the one found";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("kept it as " + kept[0].string()), std::string::npos)
            << log.Lines()[0].text;
        // Reopens only after the log was checked, so lines from this second opening cannot disturb
        // the count. It shows that the fresh store reached the disk.
        EXPECT_EQ(ProgressStore(File()).GetInt("Coins"), 2000);
    }

    TempFolder folder;
};

TEST_F(ProgressStoreDamageTest, GarbageBytesAreKeptAside) {
    auto bytes = Garbage(8192, 1);
    WriteFile(File(), bytes);
    ExpectKeptAsideAndFresh(bytes);
}

TEST_F(ProgressStoreDamageTest, ADatabaseHeaderOverNoiseIsKeptAside) {
    // The length of 16 takes in the literal's closing zero byte: 15 characters and the zero form
    // the complete SQLite signature. With 8176 bytes of noise the file is 8192 bytes long.
    std::string bytes = std::string("SQLite format 3", 16) + Garbage(8192 - 16, 2);
    WriteFile(File(), bytes);
    ExpectKeptAsideAndFresh(bytes);
}

TEST_F(ProgressStoreDamageTest, DamagedPagesOfARealFileAreKeptAside) {
    // The scratch store lies in the same folder, but its name does not start with
    // "progress.db.corrupt-", so KeptFiles passes over it.
    auto bytes = DamagedPages(folder / "scratch.db");
    WriteFile(File(), bytes);
    ExpectKeptAsideAndFresh(bytes);
}

TEST_F(ProgressStoreDamageTest, ADatabaseOfAnotherShapeIsKeptAside) {
    // The file is sound as a database and even has a table called prefs; only its columns differ
    // from the key, type and value used elsewhere here.
    ExecSql(File(), "CREATE TABLE prefs(name TEXT, amount REAL)");
    // The argument is read before the call starts, so it holds the bytes from before the store
    // touched the file.
    ExpectKeptAsideAndFresh(ReadFile(File()));
}

// A prefs table that reads but cannot take the store's writes.
class ProgressStoreShapeTest : public ProgressStoreDamageTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgressStoreShapeTest, APrefsTableThatCannotBeWrittenIsKeptAside) {
    ExecSql(File(), GetParam());
    ExpectKeptAsideAndFresh(ReadFile(File()));
}

// In the first shape the key is unique only together with the type, so one key could have two
// rows. In the second, prefs is a view, which SQLite does not let anyone insert into without a
// trigger. In the third, the name belongs to an index and there is no such table.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProgressStoreShapeTest,
    ::testing::Values(
        "CREATE TABLE prefs(key TEXT, type INTEGER, value, PRIMARY KEY(key, type)) WITHOUT ROWID",
        "CREATE TABLE data(key TEXT PRIMARY KEY, type INTEGER, value);"
        "CREATE VIEW prefs AS SELECT key, type, value FROM data",
        "CREATE TABLE data(key TEXT PRIMARY KEY, type INTEGER, value);"
        "CREATE INDEX prefs ON data(type)"));

// A prefs table of an older layout, without the key constraint: read as it is, then rebuilt with
// its key, every row with a key kept (of two rows with one key, the later one).
TEST_F(ProgressStoreDamageTest, APrefsTableWithoutItsKeyIsReadAndRebuilt) {
    // One row for each case: two plain values, a type the store cannot read (9), a key given
    // twice, and a row with no key. For Gems the later row wins, so 7 is expected and not 2.
    ExecSql(File(), "CREATE TABLE prefs(key TEXT, type INTEGER, value);"
                    "INSERT INTO prefs VALUES('Coins', 1, 500), ('Mode', 3, 'Career'), ('Odd', 9, x'00'),"
                    "  ('Gems', 1, 2), ('Gems', 1, 7), (NULL, 1, 1)");
    engine::LogCapture log;
    {
        ProgressStore store(File());
        EXPECT_FALSE(store.readOnly());
        EXPECT_EQ(store.GetInt("Coins"), 500);
        EXPECT_EQ(store.GetString("Mode"), "Career");
        EXPECT_EQ(store.GetInt("Gems"), 7);
        EXPECT_TRUE(log.ContainsPart("rebuilt with its key"));
        // Writes a key that was already in the old table, so the rebuilt one must replace the row:
        // the next opening has to find 800 and not 500.
        store.SetInt("Coins", 800);
    }
    EXPECT_TRUE(KeptFiles(folder.path()).empty());
    // Drops the lines of the first opening; otherwise its "rebuilt" line would still be there for
    // the last check to find.
    log.Clear();
    ProgressStore again(File());
    EXPECT_EQ(again.GetInt("Coins"), 800);
    EXPECT_EQ(again.GetInt("Gems"), 7);
    EXPECT_TRUE(log.ContainsPart("key \"Odd\"")) << "the unreadable row is still in the file";
    EXPECT_FALSE(log.ContainsPart("rebuilt")) << "rebuilt once only";
}

// A real store whose header asks for a newer SQLite file format (to write, to read, or both): kept
// aside byte for byte and reported as coming from a newer version, and a fresh store is written.
class ProgressStoreNewerFormatTest : public ProgressStoreDamageTest,
                                     public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ProgressStoreNewerFormatTest, IsKeptAsideAndAFreshStoreIsWritten) {
    {
        ProgressStore store(File());
        store.SetInt("Coins", 2000);
    }
    std::string bytes = ReadFile(File());
    // Bytes 18 and 19 of an SQLite header are the write and read format versions, where 1 stands
    // for the rollback journal and 2 for the write-ahead log. With 3 and 2 the file may still be
    // read but not written; with 2 and 3 it may not be read at all.
    bytes[18] = char(GetParam().first);
    bytes[19] = char(GetParam().second);
    WriteFile(File(), bytes);
    engine::LogCapture log;
    {
        ProgressStore store(File());
        EXPECT_FALSE(store.readOnly());
        EXPECT_EQ(store.size(), 0u);
        store.SetInt("Gems", 6);
        store.Commit();
        EXPECT_EQ(store.saveProblem(), "");
    }
    // These files carry the prefix "progress.db.newer-", which KeptFiles does not look for, so
    // they are gathered here.
    std::vector<fs::path> kept;
    for (auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("progress.db.newer-", 0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadFile(kept[0]) == bytes) << "the kept file changed";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("was written by a newer version of the game")) << log.Lines()[0].text;
    EXPECT_TRUE(log.ContainsPart("kept it as " + kept[0].string()));
    ProgressStore reopened(File());
    EXPECT_EQ(reopened.GetInt("Gems"), 6);
    // The fresh store starts empty: nothing is carried over from the file that was set aside.
    EXPECT_FALSE(reopened.HasKey("Coins"));
}

// The generator turns the pair 3, 2 into "Write3Read2", since test names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Versions, ProgressStoreNewerFormatTest,
                         ::testing::Values(std::pair(3, 2), std::pair(2, 3), std::pair(255, 255)),
                         [](const auto& info) {
                             return "Write" + std::to_string(info.param.first) + "Read" +
                                    std::to_string(info.param.second);
                         });

// Something that is not a file where the store (or its log) should be: never opened (a FIFO would
// hang the game at start), kept aside under a name that says so, and a fresh store is written.
enum class Odd { Fifo, Folder, FifoLog };

class ProgressStoreNotAFileTest : public ProgressStoreDamageTest,
                                  public ::testing::WithParamInterface<Odd> {};

TEST_P(ProgressStoreNotAFileTest, IsKeptAsideUnopenedAndAFreshStoreIsWritten) {
    // For FifoLog the odd thing sits at the path where SQLite keeps the log of progress.db, and
    // progress.db itself does not exist yet.
    const fs::path odd = GetParam() == Odd::FifoLog ? fs::path(File().string() + "-wal") : File();
    if (GetParam() == Odd::Folder)
        fs::create_directory(odd);
    else
        ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
    engine::LogCapture log;
    {
        ProgressStore store(File());
        EXPECT_TRUE(store.persistent());
        store.SetInt("Coins", 2000);
    }
    EXPECT_TRUE(log.ContainsPart("is not a progress file"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_TRUE(log.ContainsPart("not a regular file"));
    int kept = 0;
    for (auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("progress.db.not-a-file-", 0) == 0) ++kept;
    EXPECT_GE(kept, 1) << "nothing was kept aside";
    // Looks at the type without opening the path, so this check cannot block even on a FIFO.
    EXPECT_TRUE(fs::is_regular_file(File()));
    EXPECT_EQ(ProgressStore(File()).GetInt("Coins"), 2000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgressStoreNotAFileTest,
                         ::testing::Values(Odd::Fifo, Odd::Folder, Odd::FifoLog), [](const auto& info) {
                             return std::string(info.param == Odd::Fifo     ? "Fifo"
                                                : info.param == Odd::Folder ? "Folder"
                                                                            : "FifoLog");
                         });

// Makes a file unwritable for this process while it lives: its permission bits, or for root (whom
// those do not stop) the file system's immutable flag. unwritable() is false where neither works.
class UnwritableFile {
public:
    // The current flags are read first and the immutable one is added, so the others stay as they
    // were. immutable_ becomes true only when setting the flag worked, and the destructor acts on
    // nothing else.
    explicit UnwritableFile(const fs::path& file) : file_(file) {
        if (getuid() != 0) {
            fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        } else {
            int fd = open(file_.c_str(), O_RDONLY);
            int flags = 0;
            if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                immutable_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            if (fd >= 0) close(fd);
        }
    }
    // Not even root can delete an immutable file, so the flag has to go before the folder is
    // cleaned up. Plain permission bits can stay, because deleting a file needs write access to
    // its folder and not to the file.
    ~UnwritableFile() {
        if (!immutable_) return;
        int fd = open(file_.c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) close(fd);
    }
    // Asks the kernel for the outcome and does not rely on the steps above having worked. access()
    // judges by the real user id, the same one getuid() returns.
    bool unwritable() const { return access(file_.c_str(), W_OK) != 0; }

private:
    fs::path file_;
    bool immutable_ = false;
};

TEST_F(ProgressStoreDamageTest, AReadOnlyFileInAWritableFolderIsReadWithNothingMadeBesideIt) {
    {
        ProgressStore store(File());
        store.SetInt("Coins", 2500);
    }
    // Made only after the first store has closed, since that one still has to write. As a local it
    // is destroyed before the fixture's folder, which lifts the flag in time.
    UnwritableFile unwritable(File());
    if (!unwritable.unwritable()) GTEST_SKIP() << "cannot make a file unwritable here";
    engine::LogCapture log;
    {
        ProgressStore store(File());
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.GetInt("Coins"), 2500);
        store.SetInt("Coins", 4500);
        store.Commit();
        EXPECT_EQ(store.saveProblem(), "the progress file is read-only");
    }
    std::vector<std::string> names; // besides the lock file of the run that wrote it
    for (auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().extension() != ".lock") names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"progress.db"}) << "no log or shared-memory file beside it";
}

TEST_F(ProgressStoreDamageTest, TheLogFilesMoveWithTheFile) {
    auto bytes = Garbage(4096, 3);
    auto wal = Garbage(1000, 4);
    WriteFile(File(), bytes);
    WriteFile(File().string() + "-wal", wal);
    WriteFile(File().string() + "-shm", "shm");
    ExpectKeptAsideAndFresh(bytes);
    auto kept = KeptFiles(folder.path());
    ASSERT_EQ(kept.size(), 1u);
    // The log keeps its suffix behind the new name, so SQLite would still find it as the log of
    // the kept file.
    EXPECT_EQ(ReadFile(kept[0].string() + "-wal"), wal);
    EXPECT_TRUE(fs::exists(kept[0].string() + "-shm"));
}

// Without a log an empty file counts as a new store, as AnEmptyFileIsAFreshStore shows. Here the
// log beside it has content, so both are kept.
TEST_F(ProgressStoreDamageTest, AnEmptyFileWithALogIsKeptAside) {
    auto wal = Garbage(1000, 8);
    WriteFile(File(), "");
    WriteFile(File().string() + "-wal", wal);
    ExpectKeptAsideAndFresh("");
    EXPECT_EQ(ReadFile(KeptFiles(folder.path())[0].string() + "-wal"), wal);
}

TEST_F(ProgressStoreDamageTest, ASecondDamageInTheSameSecondGetsItsOwnName) {
    WriteFile(File(), Garbage(4096, 5));
    { ProgressStore store(File()); }
    // Overwrites the fresh store of the first round. Another seed gives other bytes, so the last
    // check can tell the two kept files apart.
    WriteFile(File(), Garbage(4096, 6));
    { ProgressStore store(File()); }
    auto kept = KeptFiles(folder.path());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(ReadFile(kept[0]), ReadFile(kept[1]));
}

TEST_F(ProgressStoreDamageTest, AnEmptyFileIsAFreshStore) {
    WriteFile(File(), "");
    engine::LogCapture log;
    ProgressStore store(File());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(KeptFiles(folder.path()).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProgressStoreDamageTest, AnUnreadableRowIsSkippedAndLeftInTheFile) {
    {
        ProgressStore store(File());
        store.SetInt("Coins", 10);
    }
    // Neither row can be read: 9 is not a type the store knows, and 9999999999 is above
    // 2147483647, the largest 32-bit integer.
    ExecSql(File(), "INSERT INTO prefs(key, type, value) VALUES ('Odd', 9, x'00'), ('Big', 1, 9999999999)");
    engine::LogCapture log;
    {
        ProgressStore store(File());
        EXPECT_EQ(store.GetInt("Coins"), 10);
        EXPECT_FALSE(store.HasKey("Odd"));
        EXPECT_FALSE(store.HasKey("Big"));
        EXPECT_TRUE(log.ContainsPart("key \"Odd\""));
        EXPECT_TRUE(log.ContainsPart("key \"Big\""));
        store.SetInt("Coins", 20);
    }
    EXPECT_TRUE(KeptFiles(folder.path()).empty());
    log.Clear();
    ProgressStore again(File());
    EXPECT_EQ(again.GetInt("Coins"), 20);
    EXPECT_TRUE(log.ContainsPart("key \"Odd\"")); // still there, untouched
}

TEST_F(ProgressStoreDamageTest, ARefusedCommitKeepsItsChangesForTheNextOne) {
    ProgressStore store(File());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // commits below are refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
              SQLITE_OK); // holds the write lock
    engine::LogCapture log;
    store.SetInt("Coins", 2000);
    store.Commit();
    store.SetInt("Gems", 6);
    store.Commit();
    // Coins was refused twice and Gems once, but what counts is the changes waiting, not the
    // attempts: 2.
    EXPECT_EQ(store.pendingChanges(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u); // one line for the whole run of failures
    EXPECT_TRUE(log.ContainsPart("they stay queued"));
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning) << "a moment's contention is no error";
    EXPECT_EQ(store.saveProblem(), "");
    EXPECT_EQ(store.GetInt("Coins"), 2000);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.Commit();
    EXPECT_EQ(store.pendingChanges(), 0u);
    EXPECT_TRUE(log.ContainsPart("writing works again"));
    ProgressStore reader(File());
    EXPECT_EQ(reader.GetInt("Coins"), 2000);
    EXPECT_EQ(reader.GetInt("Gems"), 6);
}

TEST_F(ProgressStoreDamageTest, AFileThatCannotBeCreatedLeavesAStoreInMemory) {
    engine::LogCapture log;
    // The parent folder is missing and the store does not create it, so there is nowhere to put
    // the file.
    auto file = folder / "missing-folder" / "progress.db";
    ProgressStore store(file);
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart(file.string()));
    EXPECT_TRUE(log.ContainsPart("kept in memory for this run only"));
    store.SetInt("Gems", 3);
    store.Commit();
    EXPECT_EQ(store.GetInt("Gems"), 3);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
