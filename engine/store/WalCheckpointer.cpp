/*
 * Runs SQLite checkpoints on one worker thread, steered by flags under a single mutex. Request()
 * raises a flag and wakes Run(), which checkpoints with the mutex released, counts the run and
 * wakes WaitUntilIdle(). The destructor raises the stop flag and joins.
 */
#include "engine/store/WalCheckpointer.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

namespace engine {
namespace {
// A connection that has read once: until then SQLite has not seen the log, and a checkpoint on it
// does nothing at all.
sqlite3* OpenConnection(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) return db;
    // A failed open can still leave a handle to close.
    sqlite3_close(db);
    return nullptr;
}
} // namespace

// The thread starts at once, so it must stay the last member: Run() uses the others.
WalCheckpointer::WalCheckpointer(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

int WalCheckpointer::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void WalCheckpointer::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (!requested_ && !running_) || stopping_; });
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        // Stopping comes before a waiting request, which is then dropped.
        if (stopping_) break;
        // Lowered before the work, so a request made during a checkpoint gets a run of its own.
        requested_ = false;
        running_ = true;
        lock.unlock();
        // Opened at the first request, and tried again at the next one if that fails.
        if (!db) db = OpenConnection(file_);
        int rc = db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr)
                    : SQLITE_CANTOPEN;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Log::Warningf("Progress store {}: background checkpoint failed ({})", file_.string(),
                          db ? sqlite3_errmsg(db) : "cannot open a second connection");
        lock.lock();
        ++completed_;
        running_ = false;
        if (!requested_) idle_.notify_all();
    }
    lock.unlock();
    sqlite3_close(db);
}

} // namespace engine
