/*
 * Serves typed values by key from memory and queues changes for the database. Reads look only at
 * values_, which Open fills once. A setter or delete changes values_ at once and, when the store
 * has a file, records the same change in pending_. Nothing reaches the database until Commit,
 * which passes the whole queue to Write and empties it only on success, so a failed commit is
 * retried by the next one. failing_ and failure_ carry the outcome between commits, for the log
 * and for saveProblem.
 */
#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/store/ProgressDatabase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

ProgressStore::ProgressStore() = default;

// Open writes into values_ and inUseElsewhere_ while db_ is being initialised, so both must be
// constructed before db_, as must file_.
ProgressStore::ProgressStore(std::filesystem::path file)
    : file_(std::move(file)), db_(ProgressDatabase::Open(file_, values_, inUseElsewhere_)) {
    if (!db_) failure_ = {"the progress file could not be opened", false};
}

namespace {
std::string Changes(size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}
} // namespace

// The last commit runs in the body, while db_ and the queue still exist; what is left in pending_
// afterwards is lost with the object.
ProgressStore::~ProgressStore() {
    Commit();
    if (!pending_.empty())
        Log::Errorf("Progress store {}: {} of this run could not be saved ({})", file_.string(),
                    Changes(pending_.size()), failure_.reason);
}

namespace {
const char* TypeName(const ProgressValue& value) {
    static const char* const names[] = {"an integer", "a float", "a text"};
    // Indexed by the variant's alternative, so the names must stay in the order of ProgressValue's
    // types.
    return names[value.index()];
}

// A number held under the other numeric type, by its value; nothing for a text or a NaN.
template <class T> std::optional<T> NumberAs(const ProgressValue& held) {
    if constexpr (std::is_same_v<T, float>) {
        if (auto* i = std::get_if<int32_t>(&held)) return float(*i);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (auto* f = std::get_if<float>(&held); f && !std::isnan(*f)) {
            // Clamped as double because a float cannot hold 2147483647 exactly. A held 3e9 gives
            // 2147483647, while 2.5 gives 3 and -2.5 gives -3, as lround rounds halves away from
            // zero.
            double limited = std::clamp(double(*f), double(std::numeric_limits<int32_t>::min()),
                                        double(std::numeric_limits<int32_t>::max()));
            return int32_t(std::lround(limited));
        }
    }
    return std::nullopt;
}
} // namespace

template <class T> std::optional<T> ProgressStore::Find(std::string_view key, const char* typeName) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    std::optional<T> number = NumberAs<T>(it->second);
    WarnMistyped(it->first, it->second, typeName, number.has_value());
    return number;
}

void ProgressStore::WarnMistyped(const std::string& key, const ProgressValue& held, const char* asked,
                                 bool byValue) const {
    // emplace succeeds only for a key not seen before, so each key warns once per store, even if
    // it is later misread as another type.
    if (!warnedKeys_.emplace(key, true).second) return;
    Log::Warningf("Progress store {}: key \"{}\" holds {} but is read as {}; {}",
                  file_.empty() ? "(memory)" : file_.string(), key, TypeName(held), asked,
                  byValue ? "its value is used" : "the default is used");
}

int32_t ProgressStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Find<int32_t>(key, "an integer").value_or(defaultValue);
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue) const {
    return Find<float>(key, "a float").value_or(defaultValue);
}

std::string ProgressStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Find<std::string>(key, "a text");
    return v ? std::move(*v) : std::string(defaultValue);
}

// True for a value of any type, so GetInt may still return its default for a key that exists but
// holds a text.
bool ProgressStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

namespace {
// Equal to the bit: -0 differs from 0, and a NaN is the NaN it was.
bool Identical(const ProgressValue& a, const ProgressValue& b) {
    auto* fa = std::get_if<float>(&a);
    auto* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(*fb);
    // Values of different types are unequal: integer 1 over float 1.0 counts as a change, and the
    // key takes the new type.
    return a == b;
}
} // namespace

void ProgressStore::Set(std::string_view key, ProgressValue value) {
    auto it = values_.find(key);
    auto p = pending_.keys.find(key);
    // What memory holds and is not queued is what the file holds: writing it again changes nothing.
    if (it != values_.end() && p == pending_.keys.end() && Identical(it->second, value)) return;
    if (it == values_.end()) it = values_.emplace(std::string(key), ProgressValue{}).first;
    it->second = value;
    if (file_.empty()) return;
    // An empty optional in the queue means deletion, so this placeholder must be overwritten by
    // the value below.
    if (p == pending_.keys.end()) p = pending_.keys.emplace(std::string(key), std::nullopt).first;
    p->second = std::move(value);
}

void ProgressStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void ProgressStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void ProgressStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void ProgressStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Queued even when absent from memory: the file may hold a row this build could not read.
    if (!file_.empty()) pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void ProgressStore::DeleteAll() {
    values_.clear();
    // Earlier queued changes are dropped because the clear supersedes them; keys set afterwards
    // are queued beside the flag.
    pending_.clear();
    pending_.clearAll = !file_.empty();
}

void ProgressStore::Commit() {
    if (file_.empty() || pending_.empty()) return;
    if (db_ && db_->Write(pending_, failure_)) {
        pending_.clear();
        if (failing_) Log::Infof("Progress store {}: writing works again", file_.string());
        failing_ = false;
        return;
    }
    // A copy of the game that another one holds said so when it opened.
    if (!failing_ && db_ && !inUseElsewhere_) LogRefused();
    // Set only after the check above, so a run of failures is logged once, at its start, until a
    // write succeeds.
    failing_ = true; // a store kept in memory said so when it opened
}

// Needs a non-null db_, which Commit checks before calling.
void ProgressStore::LogRefused() const {
    if (failure_.momentary)
        Log::Warningf("Progress store {}: could not write {} now ({}); they stay queued", file_.string(),
                      Changes(pending_.size()), failure_.reason);
    else if (db_->readOnly())
        Log::Errorf(
            "Progress store {} cannot be written ({}): changes are not saved, and the file is left as it was",
            file_.string(), failure_.reason);
    else
        Log::Errorf("Progress store {}: could not write {} ({}); they stay queued", file_.string(),
                    Changes(pending_.size()), failure_.reason);
}

// Empty until a commit with queued changes has failed, even if the database never opened; a
// momentary failure is not reported, as the next commit may work.
std::string ProgressStore::saveProblem() const {
    return failing_ && !failure_.momentary ? failure_.reason : std::string();
}

bool ProgressStore::readOnly() const {
    return db_ && db_->readOnly();
}

void ProgressStore::Save() {
    Commit();
    // Runs even when nothing was queued or the commit failed, so that earlier commits still in the
    // log are folded into the file.
    if (db_) db_->Checkpoint();
}

} // namespace engine
