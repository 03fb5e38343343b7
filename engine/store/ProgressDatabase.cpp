#include "engine/store/ProgressDatabase.h"

#include "engine/core/Log.h"
#include "engine/store/PurchaseKeys.h"
#include "engine/store/StoreLock.h"
#include "engine/store/WalCheckpointer.h"

#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class Column { Key = 0, Type = 1, Value = 2 };
enum class StoredType { Int = 1, Float = 2, Text = 3 };

const char* const kSchema = "CREATE TABLE IF NOT EXISTS prefs("
                            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
const char* const kUpsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// How an attempt to open the file went: opened; the file is damaged; another program holds it; or
// it cannot be opened for writing now (a full disk, say), which says nothing about its contents.
enum class Outcome { Ok, Unreadable, Busy, Unavailable };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    sqlite3* db = nullptr;
};

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Outcome OutcomeOf(int rc) {
    int primary = rc & 0xff;
    if (IsBusy(rc)) return Outcome::Busy;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Unreadable : Outcome::Unavailable;
}

Attempt Failed(sqlite3* db, int rc) {
    Attempt a{OutcomeOf(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close(db);
    return a;
}

Attempt Failed(sqlite3* db, std::string reason) {
    sqlite3_close(db);
    return {Outcome::Unreadable, std::move(reason)};
}

// Runs a statement that returns at most one row and gives its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc;
}

std::optional<ProgressValue> DecodeFloat(sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, int(Column::Value))) {
    case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN(); // SQLite keeps NaN as NULL
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        double d = sqlite3_column_double(s, int(Column::Value));
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
        return float(d);
    }
    default:
        return std::nullopt;
    }
}

std::optional<ProgressValue> DecodeValue(sqlite3_stmt* s) {
    int column = sqlite3_column_type(s, int(Column::Value));
    switch (StoredType(sqlite3_column_int(s, int(Column::Type)))) {
    case StoredType::Int: {
        sqlite3_int64 v = sqlite3_column_int64(s, int(Column::Value));
        bool fits = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
        if (column == SQLITE_INTEGER && fits) return int32_t(v);
        return std::nullopt;
    }
    case StoredType::Float:
        return DecodeFloat(s);
    case StoredType::Text: {
        if (column != SQLITE_TEXT && column != SQLITE_BLOB) return std::nullopt;
        auto* text = static_cast<const char*>(sqlite3_column_blob(s, int(Column::Value)));
        return std::string(text ? text : "", size_t(sqlite3_column_bytes(s, int(Column::Value))));
    }
    }
    return std::nullopt;
}

std::string ColumnText(sqlite3_stmt* s, Column c) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, int(c)));
    return std::string(text ? text : "", size_t(sqlite3_column_bytes(s, int(c))));
}

// Reads every row. A row whose value does not fit its type is skipped with a warning and left in
// the file as it is.
int LoadValues(sqlite3* db, const char* select, const fs::path& file, ProgressValues& values) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, select, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = ColumnText(s, Column::Key);
        if (auto value = DecodeValue(s)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warningf(
                "Progress store {}: key \"{}\" holds a value of unknown form (type {}); it is ignored",
                file.string(), key, sqlite3_column_int(s, int(Column::Type)));
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE || rc == SQLITE_OK ? SQLITE_OK : rc;
}

int Configure(sqlite3* db, std::string& mode) {
    int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // Once folded back, the log starts again at the next commit, cut back to this size.
    const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(ProgressDatabase::kLogSizeLimit);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, limit.c_str(), nullptr, nullptr, nullptr);
    return rc;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

uintmax_t FileSize(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// The first finding of SQLite's report (past its "*** in database main ***" heading), short
// enough for one log line.
std::string OneLine(const std::string& report) {
    std::string line;
    for (size_t start = 0; start < report.size();) {
        size_t end = std::min(report.find('\n', start), report.size());
        line = report.substr(start, end - start);
        if (line.rfind("***", 0) != 0) break;
        start = end + 1;
    }
    return line.size() > 200 ? line.substr(0, 200) + " ..." : line;
}

// What the file's "prefs" is: absent (it is made), a table keyed by its "key" column, or a table
// of an older layout that has the three columns but not that key (it is read, and rebuilt once the
// file may be written).
enum class PrefsShape { Absent, Keyed, Unkeyed };

bool Prepares(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK;
    sqlite3_finalize(s);
    return ok;
}

const char* const kReadUnkeyed = "SELECT key, coalesce(type, 0), value FROM prefs WHERE key IS NOT NULL "
                                 "ORDER BY rowid";

// Anything else than the shapes above (a view, a table without those columns, an index of that
// name) is damage. Reads the schema only.
int CheckPrefsShape(sqlite3* db, PrefsShape& shape, std::string& problem) {
    std::string kind;
    int rc = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", kind);
    shape = kind.empty() ? PrefsShape::Absent : PrefsShape::Keyed;
    if (rc != SQLITE_OK || kind.empty()) return rc;
    if (kind != "table") {
        problem = "\"prefs\" is not a table (" + kind + ")";
        return SQLITE_OK;
    }
    if (Prepares(db, kUpsert)) return SQLITE_OK;
    std::string why = sqlite3_errmsg(db);
    if (Prepares(db, kReadUnkeyed))
        shape = PrefsShape::Unkeyed;
    else
        problem = "the prefs table cannot be written: " + why;
    return SQLITE_OK;
}

// Rebuilds a "prefs" table of the older layout with its key, keeping every row; of rows with the
// same key the last one stays, as it is the one read.
int UpgradePrefs(sqlite3* db) {
    const std::string sql = std::string("BEGIN IMMEDIATE;") +
                            "CREATE TABLE prefs_keyed(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                            "value) WITHOUT ROWID;" +
                            "INSERT OR REPLACE INTO prefs_keyed(key, type, value) " + kReadUnkeyed + ";" +
                            "DROP TABLE prefs; ALTER TABLE prefs_keyed RENAME TO prefs; COMMIT";
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Checks and reads an existing file without changing a byte of it, so that a file found damaged
// is kept aside exactly as it was.
Attempt CheckAndLoad(sqlite3* db, const fs::path& file, ProgressValues& values, PrefsShape& shape) {
    std::string text;
    int rc = QueryText(db, "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) return Failed(db, rc);
    if (text != "ok") return Failed(db, "integrity check failed: " + OneLine(text));
    std::string problem;
    if ((rc = CheckPrefsShape(db, shape, problem)) != SQLITE_OK) return Failed(db, rc);
    if (!problem.empty()) return Failed(db, problem);
    const char* read = shape == PrefsShape::Unkeyed ? kReadUnkeyed : "SELECT key, type, value FROM prefs";
    if (shape != PrefsShape::Absent && (rc = LoadValues(db, read, file, values)) != SQLITE_OK)
        return Failed(db, rc);
    return {Outcome::Ok, {}, db};
}

Attempt CheckAndLoad(sqlite3* db, const fs::path& file, ProgressValues& values) {
    PrefsShape shape = PrefsShape::Absent;
    return CheckAndLoad(db, file, values, shape);
}

Attempt OpenAndConfigure(const fs::path& file, bool existed, ProgressValues& values) {
    // SQLite throws away a log that sits beside an empty file; such a pair is not ours to drop.
    if (existed && FileSize(file) == 0 && FileSize(WithSuffix(file, "-wal")) > 0)
        return {Outcome::Unreadable, "the file is empty but its log is not"};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc);
    sqlite3_busy_timeout(db, 500); // another program may hold the file for a moment
    PrefsShape shape = PrefsShape::Absent;
    if (existed) {
        // Until the file has passed its check, closing must not fold or remove its log.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Attempt checked = CheckAndLoad(db, file, values, shape);
        if (checked.outcome != Outcome::Ok) return checked;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    std::string mode;
    if ((rc = Configure(db, mode)) != SQLITE_OK) return Failed(db, rc);
    if (mode != "wal") return Failed(db, "the file cannot be switched to write-ahead logging");
    if (shape == PrefsShape::Unkeyed) {
        if ((rc = UpgradePrefs(db)) != SQLITE_OK) return Failed(db, rc);
        Log::Infof("Progress store {}: the prefs table of an older layout was rebuilt with its key",
                   file.string());
    }
    if ((rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return Failed(db, rc);
    sqlite3_busy_timeout(db, 20); // commits run inside a frame: do not wait long
    return {Outcome::Ok, {}, db};
}

Attempt TryOpen(const fs::path& file, bool existed, ProgressValues& values) {
    values.clear();
    Attempt a = OpenAndConfigure(file, existed, values);
    if (a.outcome != Outcome::Ok) values.clear();
    return a;
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Why a file that cannot be opened for writing now cannot be: most often a full disk.
std::string WhyUnwritable(const fs::path& file, const Attempt& attempt) {
    struct statvfs disk {};
    if (statvfs(FolderOf(file).c_str(), &disk) == 0 && uint64_t(disk.f_bavail) * disk.f_frsize < 64 * 1024)
        return "the disk is full";
    return "the progress file cannot be written (" + attempt.reason + ")";
}

// Whether this process may change the file and make its log beside it: a read-only file system, a
// folder that cannot be written or a file marked read-only or immutable all say no.
bool Writable(const fs::path& file) {
    std::error_code ec;
    bool there = fs::exists(file, ec);
    return access(FolderOf(file).c_str(), W_OK) == 0 && (!there || access(file.c_str(), W_OK) == 0);
}

// A "file:" address of the path with every byte that could change its meaning percent-encoded.
std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || (c != 0 && std::strchr("/._-~", c)))
            uri += char(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri + "?" + query;
}

// Opens a file this process may not change, changing nothing. With no log waiting beside it the
// file holds everything, and is read as unchanging: SQLite then makes no log or shared-memory file
// beside it. A file that another process may be writing (`shared`) is never read so.
Attempt OpenReadOnly(const fs::path& file, ProgressValues& values, bool shared) {
    values.clear();
    const bool unchanging = !shared && FileSize(WithSuffix(file, "-wal")) == 0;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(FileUri(file, unchanging ? "immutable=1" : "mode=ro").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc);
    sqlite3_busy_timeout(db, 500);
    Attempt a = CheckAndLoad(db, file, values);
    if (a.outcome != Outcome::Ok) values.clear();
    return a;
}

// SQLite's header says which file format reads and writes the file (bytes 18 and 19: 1 for the
// rollback journal, 2 for write-ahead logging). A higher number comes from a newer SQLite, which
// this one may not write (or read): such a file is set aside, not taken for damage.
std::string NewerFormat(const fs::path& file) {
    char header[100] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return {};
    // The payload fractions are fixed in every format so far: bytes that differ are noise.
    if (header[21] != 64 || header[22] != 32 || header[23] != 32) return {};
    const int write = static_cast<unsigned char>(header[18]);
    const int read = static_cast<unsigned char>(header[19]);
    if (write <= 2 && read <= 2) return {};
    return fmt::format(
        "its header asks for file format {} to write and {} to read, this version knows 1 and 2", write,
        read);
}

// What the file is when it is there but is not a regular file (a folder, a FIFO, a socket, a
// device): opening one to read its header would hang or fail, so it is never opened.
std::string NotARegularFile(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal"}) {
        fs::file_status status = fs::status(WithSuffix(file, suffix), ec);
        if (ec || !fs::exists(status) || fs::is_regular_file(status)) continue;
        const char* kind = fs::is_directory(status) ? "a folder"
                           : fs::is_fifo(status)    ? "a FIFO"
                           : fs::is_socket(status)  ? "a socket"
                                                    : "a device or another special file";
        return fmt::format("{} is {}, not a regular file", WithSuffix(file, suffix).filename().string(),
                           kind);
    }
    return {};
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool AnyExists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec) || fs::exists(WithSuffix(file, "-wal"), ec);
}

fs::path FreeKeptName(const fs::path& file, const char* why) {
    std::string base = std::string(".") + why + "-" + TimeStamp();
    fs::path kept = WithSuffix(file, base);
    for (int n = 2; AnyExists(kept); ++n)
        kept = WithSuffix(file, base + "-" + std::to_string(n));
    return kept;
}

// Moves the file and its log and shared-memory companions to one free name beside it, made of the
// file's name, `why` ("corrupt", "newer") and the time.
// Returns the new name of the file, or an empty path (with `error` set) when a move failed.
fs::path KeepAside(const fs::path& file, const char* why, std::string& error) {
    fs::path kept = FreeKeptName(file, why);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = WithSuffix(file, suffix);
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(kept, suffix), ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside: " + ec.message();
            return {};
        }
    }
    return kept;
}

void LogMemoryOnly(const fs::path& file, const std::string& reason) {
    Log::Errorf("Progress store {} could not be opened ({}); progress is kept in memory for this run only",
                file.string(), reason);
}

} // namespace

struct ProgressDatabase::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (auto* s : {begin, commit, rollback, upsert, remove, removeAll})
            sqlite3_finalize(s);
    }
};

std::unique_ptr<ProgressDatabase> ProgressDatabase::OpenUnchangeable(const fs::path& file,
                                                                     ProgressValues& values,
                                                                     std::string refusal, bool shared) {
    Attempt a = OpenReadOnly(file, values, shared);
    if (a.outcome == Outcome::Ok) {
        sqlite3_close(a.db); // everything is read: nothing more is asked of the file
        return std::unique_ptr<ProgressDatabase>(new ProgressDatabase(nullptr, file, refusal));
    }
    LogMemoryOnly(file, a.reason + "; " + refusal + ", so the file is left as it is");
    return nullptr;
}

namespace {
const char* const kInUse = "another running copy of the game holds the progress file";

// Keeps a file aside for `reason`, naming it `why`; false (after logging) when it cannot be moved.
bool SetAside(const fs::path& file, const char* why, const std::string& problem, const std::string& reason) {
    std::string error;
    fs::path kept = KeepAside(file, why, error);
    if (kept.empty()) {
        LogMemoryOnly(file, reason + "; " + error);
        return false;
    }
    Log::Errorf("Progress store {} {} ({}); kept it as {} and started a fresh store", file.string(), problem,
                reason, kept.string());
    return true;
}
} // namespace

std::unique_ptr<ProgressDatabase> ProgressDatabase::Open(const fs::path& file, ProgressValues& values,
                                                         bool& inUseElsewhere) {
    inUseElsewhere = false;
    if (std::string odd = NotARegularFile(file); !odd.empty()) {
        if (!SetAside(file, "not-a-file", "is not a progress file", odd)) return nullptr;
    }
    bool existed = AnyExists(file);
    if (existed && !Writable(file)) return OpenUnchangeable(file, values, "the progress file is read-only");
    std::shared_ptr<StoreLock> lock;
    std::string error;
    switch (StoreLock::Acquire(file, lock, error)) {
    case StoreLock::Result::HeldElsewhere:
        inUseElsewhere = true;
        Log::Warningf("Progress store {}: {}; this copy shows the saved progress and saves nothing",
                      file.string(), kInUse);
        if (!existed) return nullptr;
        return OpenUnchangeable(file, values, kInUse, true);
    case StoreLock::Result::Failed:
    case StoreLock::Result::Held:
        break;
    }
    auto db = OpenWritable(file, values);
    if (db && !lock)
        Log::Warningf("Progress store {}: {}; another copy of the game could write the file as well",
                      file.string(), error);
    if (db) db->lock_ = std::move(lock);
    return db;
}

std::unique_ptr<ProgressDatabase> ProgressDatabase::OpenWritable(const fs::path& file,
                                                                 ProgressValues& values) {
    bool existed = AnyExists(file);
    if (std::string newer = existed ? NewerFormat(file) : std::string(); !newer.empty()) {
        if (!SetAside(file, "newer", "was written by a newer version of the game", newer)) return nullptr;
        return OpenWritable(file, values);
    }
    Attempt first = TryOpen(file, existed, values);
    if (first.outcome == Outcome::Ok) {
        std::unique_ptr<ProgressDatabase> db(new ProgressDatabase(first.db, file, {}));
        std::string error;
        if (db->Prepare(error)) {
            db->Fold(); // a log that an earlier run left is folded back while there is room for it
            return db;
        }
        LogMemoryOnly(file, error);
        return nullptr;
    }
    // An intact file that cannot be written now still shows the player's progress.
    if (existed && first.outcome == Outcome::Unavailable)
        return OpenUnchangeable(file, values, WhyUnwritable(file, first));
    if (first.outcome != Outcome::Unreadable || !existed) {
        LogMemoryOnly(file, first.reason);
        return nullptr;
    }
    if (!SetAside(file, "corrupt", "could not be read", first.reason)) return nullptr;
    return OpenWritable(file, values);
}

ProgressDatabase::ProgressDatabase(sqlite3* db, fs::path file, std::string refusal)
    : db_(db), file_(std::move(file)), statements_(std::make_unique<Statements>()),
      refusal_(std::move(refusal)) {
    if (db_) sqlite3_wal_hook(db_, &ProgressDatabase::OnWalCommit, this);
}

ProgressDatabase::~ProgressDatabase() {
    checkpointer_.reset();
    statements_.reset();
    if (db_ && !readOnly()) Fold();
    sqlite3_close(db_); // the last connection to close removes the log
}

int ProgressDatabase::Fold() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

int ProgressDatabase::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<ProgressDatabase*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

bool ProgressDatabase::Prepare(std::string& error) {
    auto& s = *statements_;
    const std::pair<sqlite3_stmt**, const char*> list[] = {
        {&s.begin, "BEGIN IMMEDIATE"},
        {&s.commit, "COMMIT"},
        {&s.rollback, "ROLLBACK"},
        {&s.upsert, kUpsert},
        {&s.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&s.removeAll, "DELETE FROM prefs"},
    };
    for (auto [stmt, sql] : list) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

namespace {
bool Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

void BindValue(sqlite3_stmt* s, const ProgressValue& value) {
    sqlite3_bind_int(s, 2, int(value.index()) + 1); // StoredType follows the variant's order
    if (auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(s, 3, double(*f));
    } else {
        auto& text = std::get<std::string>(value);
        sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}
} // namespace

bool ProgressDatabase::WriteKey(const std::string& key, const std::optional<ProgressValue>& value) {
    sqlite3_stmt* s = value ? statements_->upsert : statements_->remove;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (value) BindValue(s, *value);
    return Run(s);
}

namespace {
bool HasPurchase(const ProgressChanges& changes) {
    return std::any_of(changes.keys.begin(), changes.keys.end(),
                       [](const auto& change) { return IsPurchaseKey(change.first); });
}
} // namespace

bool ProgressDatabase::WriteAll(const ProgressChanges& changes) {
    if (changes.clearAll && !Run(statements_->removeAll)) return false;
    for (auto& [key, value] : changes.keys)
        if (!WriteKey(key, value)) return false;
    return Run(statements_->commit);
}

void ProgressDatabase::DescribeFailure(WriteFailure& failure) const {
    int code = sqlite3_extended_errcode(db_) & 0xff;
    failure.momentary = IsBusy(code);
    if (code == SQLITE_FULL)
        failure.reason = "the disk is full";
    else if (code == SQLITE_READONLY)
        failure.reason = "the progress file is read-only";
    else
        failure.reason = sqlite3_errmsg(db_);
}

int ProgressDatabase::TryWrite(const ProgressChanges& changes, WriteFailure& failure) {
    // SQLite takes this setting when the statement is compiled, so it is run afresh each time:
    // FULL flushes the log to the disk before the commit returns, NORMAL leaves that to the fold.
    const bool durable = HasPurchase(changes);
    if (durable) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    int rc = WriteInTransaction(changes, failure);
    if (durable) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return rc;
}

int ProgressDatabase::WriteInTransaction(const ProgressChanges& changes, WriteFailure& failure) {
    if (!Run(statements_->begin)) {
        DescribeFailure(failure);
        return sqlite3_extended_errcode(db_) & 0xff;
    }
    if (!WriteAll(changes)) {
        DescribeFailure(failure);
        int code = sqlite3_extended_errcode(db_) & 0xff;
        if (!sqlite3_get_autocommit(db_)) Run(statements_->rollback);
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    }
    return SQLITE_OK;
}

bool ProgressDatabase::Write(const ProgressChanges& changes, WriteFailure& failure) {
    if (readOnly()) {
        failure = {refusal_, false};
        return false;
    }
    int rc = TryWrite(changes, failure);
    // The log itself may have taken the last of the disk: folded back and cut, it gives it back.
    if (rc == SQLITE_FULL) {
        if (checkpointer_) checkpointer_->WaitUntilIdle(); // its checkpoint would hold the fold up
        if (Fold() == SQLITE_OK) rc = TryWrite(changes, failure);
    }
    if (rc != SQLITE_OK) return false;
    AfterCommit();
    return true;
}

void ProgressDatabase::AfterCommit() {
    if (walPages_ < kCheckpointPages) return;
    if (!checkpointer_) checkpointer_ = std::make_unique<WalCheckpointer>(file_);
    checkpointer_->Request();
}

void ProgressDatabase::Checkpoint() {
    if (readOnly()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Warningf("Progress store {}: checkpoint failed ({})", file_.string(), sqlite3_errmsg(db_));
}

} // namespace engine
