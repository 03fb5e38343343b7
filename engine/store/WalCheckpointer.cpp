#include "engine/store/WalCheckpointer.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

namespace engine {
namespace {
sqlite3* OpenConnection(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 1000);
    return db;
}
} // namespace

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

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;
        lock.unlock();
        if (!db) db = OpenConnection(file_);
        int rc = db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr)
                    : SQLITE_CANTOPEN;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Log::Warningf("Progress store {}: background checkpoint failed ({})", file_.string(),
                          db ? sqlite3_errmsg(db) : "cannot open a second connection");
        lock.lock();
        ++completed_;
    }
    lock.unlock();
    sqlite3_close(db);
}

} // namespace engine
