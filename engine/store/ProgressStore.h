#pragma once
// The progress store: typed values (32-bit integer, 32-bit float, text) by case-sensitive key,
// kept in an SQLite file in the data folder.
//
// Reads come from memory and never fail: an absent key gives the default. A key that holds another
// type than the one asked for (an older or hand-edited store) is reported once per run; a number is
// then read by its value (a float rounded to the nearest integer within the integer's range), a text
// or a non-number gives the default. Writes are visible at once and queued; Commit() writes the queue
// in one transaction (the engine does so at the end of every frame) and Save() commits at once and
// folds the database's log back into the file. A crash therefore loses at most the writes of the
// frame it happens in, and never leaves a damaged file.
//
// What a commit survives (a crash of the process, a power loss) is said in ProgressDatabase.h: every
// commit survives a crash; those that write a purchase (coins, gems, an owned car) a power loss too.
//
// A file that cannot be read when the store opens is kept aside under a new name and the store
// starts fresh; a file this process may not change, or one that another running copy of the game
// holds, is read as it is and every write is refused; if no file can be opened at all, the store
// keeps its values in memory for this run. Changes that do not reach the file stay queued, and
// when the store closes it says how many were never saved. A commit refused because another
// program held the file for a moment is a warning; the changes go with the next commit.
#include "engine/store/ProgressDatabase.h"
#include "engine/store/ProgressValues.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ProgressStore {
public:
    // A store that lives in memory only.
    ProgressStore();
    // A store kept in `file` (created when missing).
    explicit ProgressStore(std::filesystem::path file);
    ~ProgressStore(); // commits what is queued, and logs how many changes could not be saved
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every queued change in one transaction. When the database refuses, the changes stay
    // queued for the next commit and the failure is logged once (until writing works again).
    void Commit();
    // Commits now and folds the log back into the database file.
    void Save();

    bool persistent() const { return db_ != nullptr; } // false when kept in memory only
    bool readOnly() const;                             // read from a file that may not be changed
    // Another running copy of the game holds the file (this store is read-only, or in memory).
    bool inUseElsewhere() const { return inUseElsewhere_; }
    // Why the last commit left changes unsaved, while it lasts: "the disk is full", "the progress
    // file is read-only", ... Empty while writing works or when the file was only busy for a moment.
    std::string saveProblem() const;
    const std::filesystem::path& file() const { return file_; }
    size_t pendingChanges() const { return pending_.size(); }
    size_t size() const { return values_.size(); }

private:
    template <class T> std::optional<T> Find(std::string_view key, const char* typeName) const;
    void WarnMistyped(const std::string& key, const ProgressValue& held, const char* asked,
                      bool byValue) const;
    void Set(std::string_view key, ProgressValue value);
    void LogRefused() const;

    std::filesystem::path file_;
    ProgressValues values_;
    ProgressChanges pending_;
    bool inUseElsewhere_ = false; // set by the opening of db_, so declared before it
    std::unique_ptr<ProgressDatabase> db_;
    bool failing_ = false;            // the last commit left changes queued
    WriteFailure failure_;            // why
    mutable KeyMap<bool> warnedKeys_; // keys already reported as read with another type
};

} // namespace engine
