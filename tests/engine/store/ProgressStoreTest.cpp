// The progress store on a real SQLite file in a temporary folder.
#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <variant>

using engine::ProgressStore;
using engine::ProgressValue;

namespace {

// gtest builds a new fixture for each test, so no test sees another's folder or captured log. The
// stores are locals of the test bodies, so they are closed before the folder member is destroyed.
class ProgressStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder / "progress.db"; }
    TempFolder folder;
    engine::LogCapture log;
};

// Picks the setter from the alternative the value holds. get_if gives null for the others, so at
// most one of the three lines writes.
void Write(ProgressStore& store, const std::string& key, const ProgressValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads the key with the value's type and a default that differs from the value.
ProgressValue ReadLike(const ProgressStore& store, const std::string& key, const ProgressValue& like) {
    // These defaults appear nowhere in the value table, so a key that was lost or stored under
    // another type cannot pass for a correct read.
    if (std::holds_alternative<int32_t>(like)) return store.GetInt(key, 12345);
    if (std::holds_alternative<float>(like)) return store.GetFloat(key, 12345.0f);
    return store.GetString(key, "<default>");
}

// Compares floats more strictly than the variant's own == in one way and more loosely in another.
// Plain == finds NaN unequal to itself and takes -0.0 for 0.0; here two NaNs match, and zeros
// match only if their signs agree. Values holding different alternatives go to the variant's ==,
// which is false for them.
bool SameValue(const ProgressValue& a, const ProgressValue& b) {
    auto* fa = std::get_if<float>(&a);
    auto* fb = std::get_if<float>(&b);
    if (fa && fb)
        return std::isnan(*fa) ? std::isnan(*fb) : std::signbit(*fa) == std::signbit(*fb) && *fa == *fb;
    return a == b;
}

// Built once, on the first call, and shared by reference after that. The keys must stay distinct,
// because a test compares the store's size with the number of rows. "WithNul" passes its length of
// 3 since a string made from the bare literal would end at the zero byte.
const std::vector<std::pair<std::string, ProgressValue>>& ValueTable() {
    static const std::vector<std::pair<std::string, ProgressValue>> table = {
        {"Coins", int32_t(2000)},
        {"Zero", int32_t(0)},
        {"NUMOFLEVELPLAYED", int32_t(-1)},
        {"IntMin", std::numeric_limits<int32_t>::min()},
        {"IntMax", std::numeric_limits<int32_t>::max()},
        {"TotalDrift", 350.25f},
        {"Tenth", 0.1f},
        {"NegativeZero", -0.0f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"Largest", std::numeric_limits<float>::max()},
        {"Infinite", -std::numeric_limits<float>::infinity()},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
        {"Mode", std::string("Career")},
        {"Empty", std::string()},
        {"Unicode", std::string("Ringe \xC3\xBC\xC3\xA4 \xF0\x9F\x9A\x97")},
        {"WithNul", std::string("a\0b", 3)},
        {"Quote'; DROP TABLE prefs; --", std::string("it's \"quoted\"")},
        {"Long", std::string(100000, 'x')},
        {"", std::string("empty key")},
    };
    return table;
}

TEST_F(ProgressStoreTest, EveryValueReadsBackBeforeAndAfterReopening) {
    {
        ProgressStore store(File());
        for (auto& [key, value] : ValueTable())
            Write(store, key, value);
        for (auto& [key, value] : ValueTable())
            EXPECT_TRUE(SameValue(ReadLike(store, key, value), value)) << "in memory: " << key;
    }
    // The first store was destroyed at the brace above without a call to Commit, so these values
    // can be found only if closing a store writes what is still queued.
    ProgressStore reopened(File());
    EXPECT_TRUE(reopened.persistent());
    // A size above the table's would mean that a key was stored twice, and one below it that two
    // keys were merged. The empty key counts like the rest.
    EXPECT_EQ(reopened.size(), ValueTable().size());
    for (auto& [key, value] : ValueTable())
        EXPECT_TRUE(SameValue(ReadLike(reopened, key, value), value)) << "after reopening: " << key;
    // Reads with the matching type must log no warning, not even for NaN, the empty text or the
    // empty key.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProgressStoreTest, AbsentKeysGiveTheDefault) {
    ProgressStore store(File());
    EXPECT_EQ(store.GetInt("LevelComplete", 1), 1);
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetFloat("TotalDrift"), 0.0f);
    EXPECT_EQ(store.GetFloat("TotalDrift", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Mode"), "");
    EXPECT_EQ(store.GetString("GameMode", "Button"), "Button");
    // Asking for an absent key with a default must not create it; "Coins" was read above.
    EXPECT_FALSE(store.HasKey("Coins"));
}

TEST_F(ProgressStoreTest, ReadingAnotherTypeGivesANumberByItsValueAndTextTheDefault) {
    constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        // The alternative held by stored picks the setter and the one held by readAs picks the
        // getter. expected must hold the same alternative as readAs, or the comparison fails
        // whatever the number.
        ProgressValue stored, readAs, expected; // readAs carries the default
    };
    // A float read as an integer is rounded to the nearest, not cut off: -2.6 gives -3. Values out
    // of range stop at the limits, so 1e10 gives 2147483647, while NaN has no integer and gives
    // the default. The largest integer has no exact float and becomes 2147483648. Text is not
    // parsed, so "2" read as an integer gives the default of -1.
    const Case cases[] = {
        {int32_t(1), -1.0f, 1.0f},
        {int32_t(-7), -1.0f, -7.0f},
        {kIntMax, -1.0f, 2147483648.0f},
        {3.0f, int32_t(-1), int32_t(3)},
        {2000.4f, int32_t(-1), int32_t(2000)},
        {-2.6f, int32_t(-1), int32_t(-3)},
        {1e10f, int32_t(-1), kIntMax},
        {-std::numeric_limits<float>::infinity(), int32_t(-1), kIntMin},
        {nan, int32_t(-1), int32_t(-1)},
        {std::string("2"), int32_t(-1), int32_t(-1)},
        {std::string("2.5"), -1.0f, -1.0f},
        {int32_t(2), std::string("none"), std::string("none")},
        {2.5f, std::string("none"), std::string("none")},
    };
    ProgressStore store(File());
    for (size_t i = 0; i < std::size(cases); ++i)
        Write(store, "Key" + std::to_string(i), cases[i].stored);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "Key" + std::to_string(i);
        const ProgressValue& asked = cases[i].readAs;
        ProgressValue got;
        if (auto* d = std::get_if<int32_t>(&asked)) got = store.GetInt(key, *d);
        if (auto* d = std::get_if<float>(&asked)) got = store.GetFloat(key, *d);
        if (auto* d = std::get_if<std::string>(&asked)) got = store.GetString(key, *d);
        EXPECT_TRUE(SameValue(got, cases[i].expected)) << key;
        // A read with another type leaves the key in place, even where it returned the default.
        EXPECT_TRUE(store.HasKey(key));
    }
}

TEST_F(ProgressStoreTest, AMistypedKeyIsReportedOncePerRunNamingBothTypes) {
    {
        ProgressStore store(File());
        store.SetFloat("Coins", 2500.0f); // an older or hand-edited store
        store.SetString("ConsentPopUp", "2");
    }
    // Opened again so that the types come from the file and not from the memory of the store that
    // wrote them.
    ProgressStore store(File());
    EXPECT_EQ(store.GetInt("Coins"), 2500);
    EXPECT_EQ(store.GetInt("Coins"), 2500);
    EXPECT_EQ(store.GetString("Coins"), "");
    EXPECT_EQ(store.GetInt("ConsentPopUp"), 0);
    EXPECT_EQ(store.GetFloat("ConsentPopUp"), 0.0f);
    // Five mistyped reads of two keys make two lines. The later read of "Coins" as text adds none,
    // so a key is reported once and not once for each pair of types. This is an ASSERT because the
    // next line indexes the list.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.ContainsPart("key \"Coins\" holds a float but is read as an integer"));
    EXPECT_TRUE(log.ContainsPart("key \"ConsentPopUp\" holds a text but is read as an integer"));
    // The next write gives the key the type it is read with.
    store.SetInt("Coins", store.GetInt("Coins") + 2000);
    // The read inside that write turned the float into 2500, and adding 2000 gives 4500. The key
    // now holds an integer, so this read needs no conversion and logs nothing.
    EXPECT_EQ(store.GetInt("Coins"), 4500);
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The integer is already in the file when the text is queued, so closing has to replace both the
// value and its type under the same key.
TEST_F(ProgressStoreTest, AKeyTakesTheTypeOfItsLastWriteAcrossReopening) {
    {
        ProgressStore store(File());
        store.SetInt("Quality", 2);
        store.Commit();
        store.SetString("Quality", "high");
    }
    ProgressStore reopened(File());
    EXPECT_EQ(reopened.GetString("Quality"), "high");
    EXPECT_EQ(reopened.GetInt("Quality", -1), -1);
}

TEST_F(ProgressStoreTest, KeysAreCaseSensitive) {
    {
        ProgressStore store(File());
        store.SetInt("coins", 1);
        store.SetInt("Coins", 2);
        store.SetInt("COINS", 3);
    }
    // Checked on a reopened store because keys could be told apart in memory and still be merged
    // by the table in the file.
    ProgressStore reopened(File());
    EXPECT_EQ(reopened.GetInt("coins"), 1);
    EXPECT_EQ(reopened.GetInt("Coins"), 2);
    EXPECT_EQ(reopened.GetInt("COINS"), 3);
    EXPECT_FALSE(reopened.HasKey("cOins"));
}

TEST_F(ProgressStoreTest, HasKeyFollowsWritesAndDeletes) {
    ProgressStore store(File());
    EXPECT_FALSE(store.HasKey("Car0"));
    // Zero is a stored value like any other, so the key counts as present.
    store.SetInt("Car0", 0);
    EXPECT_TRUE(store.HasKey("Car0"));
    store.DeleteKey("Car0");
    EXPECT_FALSE(store.HasKey("Car0"));
    // Deleting an absent key must neither fail nor upset the commit that follows.
    store.DeleteKey("NeverWritten");
    store.Commit();
    // The first store is still open here, so what this one sees came through Commit and not
    // through closing.
    ProgressStore reopened(File());
    EXPECT_FALSE(reopened.HasKey("Car0"));
}

TEST_F(ProgressStoreTest, DeleteAllRemovesEveryKeyButKeepsLaterWrites) {
    {
        ProgressStore store(File());
        store.SetInt("Coins", 5000);
        store.SetString("Mode", "Free");
        store.Commit();
        store.SetInt("Gems", 9); // queued, then wiped with the rest
        // The wipe has to reach both "Coins", which is already in the file, and "Gems", which is
        // still queued.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Coins"));
        EXPECT_FALSE(store.HasKey("Gems"));
        EXPECT_EQ(store.size(), 0u);
        store.SetInt("Car0", 1); // after the wipe, in the same frame
    }
    ProgressStore reopened(File());
    // Exactly one key shows that the order was kept: a wipe applied after the later write would
    // leave none, and a queued write applied after the wipe would bring "Gems" back.
    EXPECT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened.GetInt("Car0"), 1);
}

TEST_F(ProgressStoreTest, WritesReachTheFileOnlyWhenCommitted) {
    ProgressStore store(File());
    store.SetInt("Coins", 2000);
    store.SetInt("Coins", 4000);
    store.SetInt("Gems", 6);
    // Counts changed keys, not calls: three writes to two keys leave two changes, and "Coins"
    // keeps the last value.
    EXPECT_EQ(store.pendingChanges(), 2u);
    // A second store on the same file shows what has been written so far, while the first one
    // still holds its queue.
    EXPECT_FALSE(ProgressStore(File()).HasKey("Coins"));
    store.Commit();
    EXPECT_EQ(store.pendingChanges(), 0u);
    ProgressStore other(File());
    EXPECT_EQ(other.GetInt("Coins"), 4000);
    EXPECT_EQ(other.GetInt("Gems"), 6);
}

TEST_F(ProgressStoreTest, SaveLeavesEverythingInTheDatabaseFile) {
    ProgressStore store(File());
    store.SetInt("Rate", 1);
    store.Save();
    // A copy of the database file alone, without its log, already holds the value.
    auto copy = folder / "copy.db";
    // Copied while the store is still open, so Save itself must have written the queued value and
    // folded the log into the database; closing cannot have done it.
    std::filesystem::copy_file(File(), copy);
    EXPECT_EQ(ProgressStore(copy).GetInt("Rate"), 1);
}

TEST_F(ProgressStoreTest, ClosingRemovesTheLogFile) {
    {
        ProgressStore store(File());
        store.SetString("Mode", "Career");
        store.Commit();
        // SQLite keeps committed pages in this side file until a checkpoint, and removes it when
        // the last connection closes in good order.
        EXPECT_TRUE(std::filesystem::exists(File().string() + "-wal"));
    }
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-wal"));
    EXPECT_EQ(ProgressStore(File()).GetString("Mode"), "Career");
}

TEST_F(ProgressStoreTest, ManyLargeCommitsStayIntactWhileTheLogIsFoldedBack) {
    // Enough data to pass the log size at which the worker thread folds the log back, several times.
    const std::string blob(64 * 1024, 'r');
    {
        ProgressStore store(File());
        for (int frame = 0; frame < 200; ++frame) {
            // The 200 frames rewrite 20 keys in turn, about 12.5 MB in all, so the same pages go
            // through the log again and again. The frame number at the end tells one version of a
            // blob from another.
            store.SetString("Blob" + std::to_string(frame % 20), blob + std::to_string(frame));
            store.SetInt("Frame", frame);
            store.Commit();
        }
    }
    ProgressStore reopened(File());
    EXPECT_EQ(reopened.GetInt("Frame"), 199);
    // Key k was last written in frame 180 + k, so "Blob5" must end in 185; an older ending would
    // mean that a commit was lost or folded back out of order.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(reopened.GetString("Blob" + std::to_string(k)), blob + std::to_string(180 + k));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProgressStoreTest, TheWorkerFoldsTheLogBackAndTheNextWriteStartsItAfresh) {
    namespace fs = std::filesystem;
    const fs::path wal = File().string() + "-wal";
    // The letter differs each time a key is rewritten: "Blob0" holds a's in frame 0 and u's in
    // frame 20, so every commit carries a real change.
    auto blob = [](int frame) { return std::string(64 * 1024, char('a' + frame % 26)); };
    ProgressStore store(File());
    // About 5 MB of log written, past the size at which the worker thread is asked to fold it back.
    uintmax_t largest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        store.SetString("Blob" + std::to_string(frame % 20), blob(frame));
        store.Commit();
        // The largest size is kept because the log may already shrink while the loop is running.
        largest = std::max(largest, fs::file_size(wal));
    }
    // Without this the test could pass on a log that never grew enough to be folded back.
    ASSERT_GT(largest, uintmax_t(engine::ProgressDatabase::kLogSizeLimit));
    // Nothing reads meanwhile, so a checkpoint folds every frame and the next commit starts the log
    // again from its beginning, cut back to a small size (this may already have happened above).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The worker runs at its own pace, so the test polls instead of waiting a fixed time. The
    // small commit in each round is needed, since the log starts again only when something is
    // written. The deadline ends the loop if that never happens.
    for (int n = 0; fs::file_size(wal) > 1u << 20 && std::chrono::steady_clock::now() < deadline; ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        store.SetInt("Frame", n);
        store.Commit();
    }
    EXPECT_LE(fs::file_size(wal), 1u << 20) << "the log was never folded back";
    // The 20 blobs take 1.25 MB together, so the database file can pass 1 MB only once their pages
    // have left the log.
    EXPECT_GT(fs::file_size(File()), 1u << 20) << "the database file holds the folded pages";
}

TEST_F(ProgressStoreTest, MemoryOnlyStoreKeepsValuesForTheRun) {
    ProgressStore store;
    EXPECT_FALSE(store.persistent());
    store.SetFloat("JumpDistance", 12.5f);
    store.Commit();
    store.Save();
    EXPECT_EQ(store.GetFloat("JumpDistance"), 12.5f);
    // Commit empties the queue even with no file behind the store, so a run without one does not
    // pile up changes.
    EXPECT_EQ(store.pendingChanges(), 0u);
}

} // namespace
