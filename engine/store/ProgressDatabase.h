#pragma once
// The SQLite file behind the progress store: one table of typed values by key, in WAL mode.
// Opening checks the file; a file that cannot be read is moved aside (never deleted) and a fresh
// one takes its place. A file this process may not change (a read-only folder or file system), or
// an intact one that cannot be opened for writing now (a full disk), is opened read-only: it is read
// as it is and every write is refused. Commits run in one transaction each.
// SQLite's own checkpoint is off; the log is folded back into the database by a worker thread once it grows,
// on Save and at close.
#include "engine/store/ProgressValues.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

// Why a write did not reach the file.
struct WriteFailure {
    std::string reason;     // "the disk is full", "the progress file is read-only", or SQLite's message
    bool momentary = false; // another program held the file; a later commit may well work
};

class ProgressDatabase {
public:
    // Opens `file`, filling `values` with what it holds. Returns null (after logging why) when no
    // usable database could be opened; the caller then keeps its values in memory only.
    static std::unique_ptr<ProgressDatabase> Open(const std::filesystem::path& file, ProgressValues& values);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;

    // Writes the changes in one transaction. On failure nothing is written, `failure` says why.
    bool Write(const ProgressChanges& changes, WriteFailure& failure);
    // Folds the write-ahead log into the database file now, on the calling thread.
    void Checkpoint();
    bool readOnly() const { return !refusal_.empty(); }

    // Log pages above which the worker thread is asked for a checkpoint (SQLite's usual default).
    static constexpr int kCheckpointPages = 1000;

private:
    ProgressDatabase(sqlite3* db, std::filesystem::path file, std::string refusal);
    // Opens a file that may not or cannot be changed now as it is; `refusal` says why writes fail.
    static std::unique_ptr<ProgressDatabase> OpenUnchangeable(const std::filesystem::path& file,
                                                              ProgressValues& values, std::string refusal);
    void DescribeFailure(WriteFailure& failure) const;
    struct Statements;
    static int OnWalCommit(void* self, sqlite3*, const char*, int pages);
    bool Prepare(std::string& error);
    bool WriteAll(const ProgressChanges& changes);
    bool WriteKey(const std::string& key, const std::optional<ProgressValue>& value);

    sqlite3* db_;
    std::filesystem::path file_;
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::string refusal_; // why every write is refused; empty for a file that is written
    int walPages_ = 0;    // log pages after the last commit, as SQLite reports them
};

} // namespace engine
