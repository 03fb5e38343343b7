// What reaches the disk when: a commit of a purchase (coins, gems, an owned car) is flushed to the
// disk before it returns, so that it survives a power loss; other commits wait for the next fold.
// SQLite's file layer is watched through a thin layer of its own that counts the log's flushes.
#include "engine/store/ProgressStore.h"

#include "engine/store/PurchaseKeys.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>

using engine::ProgressStore;

namespace {

// The default file layer with the flushes of log files counted.
class CountingFiles {
public:
    CountingFiles() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "counting";
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
        instance_ = this;
    }
    ~CountingFiles() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        instance_ = nullptr;
    }
    int logFlushes() const { return logFlushes_; }

private:
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<CountingFiles*>(vfs->pAppData);
        int rc = self->real_->xOpen(self->real_, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !file->pMethods) return rc;
        // Each kind of file (the database, its log, ...) has its own methods: each gets its copy.
        auto [it, added] = self->copies_.try_emplace(file->pMethods, *file->pMethods);
        if (added) {
            it->second.xSync = &Sync;
            it->second.xClose = &Close;
            self->realOf_[&it->second] = it->first;
        }
        file->pMethods = &it->second;
        if (flags & SQLITE_OPEN_WAL) self->logs_.insert(file);
        return rc;
    }
    static const sqlite3_io_methods* RealOf(sqlite3_file* file) {
        return instance_->realOf_.at(file->pMethods);
    }
    static int Sync(sqlite3_file* file, int flags) {
        if (instance_->logs_.count(file)) ++instance_->logFlushes_;
        return RealOf(file)->xSync(file, flags);
    }
    static int Close(sqlite3_file* file) {
        instance_->logs_.erase(file);
        return RealOf(file)->xClose(file);
    }

    static inline CountingFiles* instance_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> copies_; // by the real ones
    std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> realOf_;
    std::set<sqlite3_file*> logs_;
    int logFlushes_ = 0;
};

TEST(PurchaseKeys, AreTheCurrenciesAndTheOwnedCars) {
    for (const char* key : {"Coins", "Gems", "Car0", "Car1", "Car15"})
        EXPECT_TRUE(engine::IsPurchaseKey(key)) << key;
    for (const char* key : {"coins", "Car", "CarSelected", "Car1x", "Cars", "TierNo", "", "Gems "})
        EXPECT_FALSE(engine::IsPurchaseKey(key)) << key;
}

TEST(ProgressStoreDurability, APurchaseReachesTheDiskWithItsCommitAndOtherWritesWaitForTheFold) {
    TempFolder folder;
    CountingFiles files;
    ProgressStore store(folder / "progress.db");
    // The first commit starts the log, whose header SQLite flushes whatever the commit holds.
    store.SetString("Mode", "Career");
    store.Commit();
    struct Case {
        const char* key;
        bool flushed;
    };
    const Case cases[] = {{"Distance", false}, {"Coins", true}, {"Mode", false},
                          {"Car4", true},      {"Gems", true},  {"Frame", false}};
    int value = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int before = files.logFlushes();
        store.SetInt(c.key, ++value);
        store.SetInt("LevelsPlayedCount", value); // written along with it
        store.Commit();
        ASSERT_EQ(store.pendingChanges(), 0u);
        EXPECT_EQ(files.logFlushes() > before, c.flushed);
    }
    // After a flushed commit the next ones go back to waiting.
    const int before = files.logFlushes();
    for (int n = 0; n < 5; ++n) {
        store.SetInt("Frame", 100 + n);
        store.Commit();
    }
    EXPECT_EQ(files.logFlushes(), before);
}

} // namespace
