// One frame's worth of progress writes (1,000 keys) including the end-of-frame commit, against the
// same 1,000 upserts done on SQLite directly in one transaction with the same settings; and the
// cost of flushing a purchase to the disk with its commit, against a frame's commit without one.
#include "engine/store/ProgressStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kWrites = 1000;

// A new temporary folder for each benchmark run, deleted with its contents at the end. Declare it
// before whatever opens the database in it, so that the database is closed before the folder is
// removed.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stunt-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the path can be taken from the
        // string only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::filesystem::path File() const { return path_ / "progress.db"; }

private:
    std::filesystem::path path_;
};

// Built on the first call and shared by all the benchmarks, so later calls build no strings.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kWrites; ++i)
            k.push_back("Key" + std::to_string(i));
        return k;
    }();
    return keys;
}

// Both text benchmarks call this inside the timed loop, so its cost weighs equally on the two
// sides of the comparison.
std::string TextFor(int i) {
    return "value " + std::to_string(i);
}

template <bool Text> void ProgressStoreFrame(benchmark::State& state) {
    Folder folder;
    engine::ProgressStore store(folder.File());
    int round = 0;
    for (auto _ : state) {
        // Moving the values on each round means no key is rewritten with what it already holds:
        // key 5 gets 6 in round 1 and 7 in round 2.
        ++round;
        for (int i = 0; i < kWrites; ++i) {
            if constexpr (Text)
                store.SetString(Keys()[i], TextFor(round + i));
            else
                store.SetInt(Keys()[i], round + i);
        }
        store.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

// One frame's commit of a few values, as the game makes them: without a purchase key the log waits
// for the next fold to reach the disk; with one ("Coins") the commit flushes it first.
template <bool Purchase> void SmallFrameCommit(benchmark::State& state) {
    Folder folder;
    engine::ProgressStore store(folder.File());
    int round = 0;
    for (auto _ : state) {
        ++round;
        store.SetFloat("Distance", float(round) * 0.5f);
        store.SetInt("Frame", round);
        store.SetInt(Purchase ? "Coins" : "LevelsPlayedCount", round);
        store.Commit();
    }
}

// SQLite on its own: the same table, settings and prepared upsert, with the log folded back
// outside the timed part whenever it passes the same size as the store's worker uses.
class DirectDatabase {
public:
    explicit DirectDatabase(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        // With automatic checkpoints off, COMMIT never folds the log back inside the timed part;
        // SqliteDirect does so itself with the clock stopped.
        Exec("PRAGMA wal_autocheckpoint=0");
        Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert_, nullptr);
        // SQLite calls the hook after a commit with the number of pages now in the log. It keeps
        // the raw `this`, so the object must stay at one address while the database is open.
        sqlite3_wal_hook(
            db_,
            [](void* self, sqlite3*, const char*, int pages) {
                static_cast<DirectDatabase*>(self)->walPages_ = pages;
                return SQLITE_OK;
            },
            this);
    }
    ~DirectDatabase() {
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // A non-null text is stored and the value ignored; otherwise the integer is stored.
    // SQLITE_STATIC makes SQLite keep the pointers without copying, so key and text must live
    // until the step is done.
    void Upsert(const std::string& key, int type, int value, const std::string* text) {
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, type);
        if (text)
            sqlite3_bind_text(upsert_, 3, text->data(), int(text->size()), SQLITE_STATIC);
        else
            sqlite3_bind_int(upsert_, 3, value);
        sqlite3_step(upsert_);
        // A stepped statement takes no new bindings until it is reset. Old bindings survive the
        // reset, but each call replaces all three.
        sqlite3_reset(upsert_);
    }
    bool LogIsLong() const { return walPages_ >= 1000; }
    void Checkpoint() {
        // A passive checkpoint does not wait for other users of the database. walPages_ keeps its
        // old count until the next commit reports a new one.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    int walPages_ = 0;
};

template <bool Text> void SqliteDirect(benchmark::State& state) {
    Folder folder;
    DirectDatabase db(folder.File());
    int round = 0;
    for (auto _ : state) {
        ++round;
        // One transaction around the whole round gives one commit per 1,000 upserts, and IMMEDIATE
        // takes the write lock here instead of at the first upsert.
        db.Exec("BEGIN IMMEDIATE");
        for (int i = 0; i < kWrites; ++i) {
            if constexpr (Text) {
                std::string text = TextFor(round + i);
                db.Upsert(Keys()[i], 3, 0, &text);
            } else {
                db.Upsert(Keys()[i], 1, round + i, nullptr);
            }
        }
        db.Exec("COMMIT");
        if (db.LogIsLong()) {
            // The store folds its log back on a worker, so that work is kept off the clock here
            // too.
            state.PauseTiming();
            db.Checkpoint();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

BENCHMARK(ProgressStoreFrame<false>)
    ->Name("ProgressStore/1000 int writes + commit")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteDirect<false>)->Name("SQLite direct/1000 int upserts")->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressStoreFrame<true>)
    ->Name("ProgressStore/1000 text writes + commit")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteDirect<true>)->Name("SQLite direct/1000 text upserts")->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallFrameCommit<false>)
    ->Name("ProgressStore/3 writes + commit, no purchase")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallFrameCommit<true>)
    ->Name("ProgressStore/3 writes + commit, a purchase (flushed)")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
