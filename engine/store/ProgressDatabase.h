#pragma once
// The SQLite file behind the progress store: one table of typed values by key, in WAL mode.
// Opening checks the file; a file that cannot be read is moved aside (never deleted) and a fresh
// one takes its place, and so is a file written by a newer version of the game (its header asks for
// a newer SQLite file format). A file this process may not change (a read-only folder or file
// system), an intact one that cannot be opened for writing now (a full disk), or one that another
// running copy of the game holds (see StoreLock.h) is opened read-only: it is read as it is and
// every write is refused. A "prefs" table of an older layout (without its key constraint) is read
// and rebuilt with it. Commits run in one transaction each.
//
// What a commit survives: with synchronous=NORMAL in WAL mode a commit survives a crash of the
// process at once, but reaches the disk itself only when the log is next folded back, so a power
// loss or a crash of the system may undo the last commits (never damaging the file). A commit
// that writes a purchase key (PurchaseKeys.h) runs with synchronous=FULL: the log is flushed to
// the disk before the commit returns, so it survives a power loss as well.
//
// SQLite's own checkpoint is off; the log is folded back into the database by a worker thread once
// it passes kCheckpointPages, and at once at open, on Save, at close and when a write fails for a
// full disk (the write is then tried once more): the log never takes the disk for itself.
#include "engine/store/ProgressValues.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreLock;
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
    // `inUseElsewhere` tells whether another running copy of the game holds the file.
    static std::unique_ptr<ProgressDatabase> Open(const std::filesystem::path& file, ProgressValues& values,
                                                  bool& inUseElsewhere);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;

    // Writes the changes in one transaction. On failure nothing is written, `failure` says why.
    bool Write(const ProgressChanges& changes, WriteFailure& failure);
    // Folds the write-ahead log into the database file now, on the calling thread.
    void Checkpoint();
    bool readOnly() const { return !refusal_.empty(); }

    // Log pages (of 4 KB) above which the worker thread is asked for a checkpoint: a quarter of a
    // megabyte, small beside the free space a player's disk has.
    static constexpr int kCheckpointPages = 64;
    // What the log is cut back to once it has been folded back.
    static constexpr int kLogSizeLimit = kCheckpointPages * 4096;

private:
    ProgressDatabase(sqlite3* db, std::filesystem::path file, std::string refusal);
    // Opens a file that may not or cannot be changed now as it is; `refusal` says why writes fail.
    // `shared`: another process may be writing it, so it is never read as unchanging.
    static std::unique_ptr<ProgressDatabase> OpenUnchangeable(const std::filesystem::path& file,
                                                              ProgressValues& values, std::string refusal,
                                                              bool shared = false);
    static std::unique_ptr<ProgressDatabase> OpenWritable(const std::filesystem::path& file,
                                                          ProgressValues& values);
    // Folds the whole log back and cuts it to nothing; SQLite's result.
    int Fold();
    // One attempt at writing the changes: SQLite's primary result code.
    int TryWrite(const ProgressChanges& changes, WriteFailure& failure);
    void AfterCommit();
    void DescribeFailure(WriteFailure& failure) const;
    struct Statements;
    static int OnWalCommit(void* self, sqlite3*, const char*, int pages);
    bool Prepare(std::string& error);
    int WriteInTransaction(const ProgressChanges& changes, WriteFailure& failure);
    bool WriteAll(const ProgressChanges& changes);
    bool WriteKey(const std::string& key, const std::optional<ProgressValue>& value);

    sqlite3* db_; // null for a read-only file, which is read once when it opens
    std::filesystem::path file_;
    std::shared_ptr<StoreLock> lock_; // held while the file is written
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::string refusal_; // why every write is refused; empty for a file that is written
    int walPages_ = 0;    // log pages after the last commit, as SQLite reports them
};

} // namespace engine
