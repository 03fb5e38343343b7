#pragma once
// The SQLite file behind the progress store: one table of typed values by key, in WAL mode.
// Opening checks the file; a file that cannot be read is moved aside (never deleted) and a fresh
// one takes its place. Commits run in one transaction each. SQLite's own checkpoint is off; the
// log is folded back into the database by a worker thread once it grows, on Save and at close.
#include "engine/store/ProgressValues.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

class ProgressDatabase {
public:
    // Opens `file`, filling `values` with what it holds. Returns null (after logging why) when no
    // usable database could be opened; the caller then keeps its values in memory only.
    static std::unique_ptr<ProgressDatabase> Open(const std::filesystem::path& file, ProgressValues& values);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;

    // Writes the changes in one transaction. On failure nothing is written, `error` says why.
    bool Write(const ProgressChanges& changes, std::string& error);
    // Folds the write-ahead log into the database file now, on the calling thread.
    void Checkpoint();

    // Log pages above which the worker thread is asked for a checkpoint (SQLite's usual default).
    static constexpr int kCheckpointPages = 1000;

private:
    ProgressDatabase(sqlite3* db, std::filesystem::path file);
    struct Statements;
    static int OnWalCommit(void* self, sqlite3*, const char*, int pages);
    bool Prepare(std::string& error);
    bool WriteAll(const ProgressChanges& changes);
    bool WriteKey(const std::string& key, const std::optional<ProgressValue>& value);

    sqlite3* db_;
    std::filesystem::path file_;
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    int walPages_ = 0; // log pages after the last commit, as SQLite reports them
};

} // namespace engine
