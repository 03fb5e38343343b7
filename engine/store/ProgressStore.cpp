#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/store/ProgressDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

ProgressStore::ProgressStore() = default;

ProgressStore::ProgressStore(std::filesystem::path file)
    : file_(std::move(file)), db_(ProgressDatabase::Open(file_, values_)) {}

ProgressStore::~ProgressStore() {
    Commit();
}

namespace {
const char* TypeName(const ProgressValue& value) {
    static const char* const names[] = {"an integer", "a float", "a text"};
    return names[value.index()];
}

// A number held under the other numeric type, by its value; nothing for a text or a NaN.
template <class T> std::optional<T> NumberAs(const ProgressValue& held) {
    if constexpr (std::is_same_v<T, float>) {
        if (auto* i = std::get_if<int32_t>(&held)) return float(*i);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (auto* f = std::get_if<float>(&held); f && !std::isnan(*f)) {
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

bool ProgressStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void ProgressStore::Set(std::string_view key, ProgressValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), ProgressValue{}).first;
    it->second = value;
    if (!db_) return;
    auto p = pending_.keys.find(key);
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
    if (db_) pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void ProgressStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    pending_.clearAll = db_ != nullptr;
}

void ProgressStore::Commit() {
    if (!db_ || pending_.empty()) return;
    std::string error;
    if (db_->Write(pending_, error)) {
        pending_.clear();
        if (failing_) Log::Infof("Progress store {}: writing works again", file_.string());
        failing_ = false;
        return;
    }
    if (!failing_)
        Log::Errorf("Progress store {}: could not write {} changes ({}); they stay queued", file_.string(),
                    pending_.size(), error);
    failing_ = true;
}

void ProgressStore::Save() {
    Commit();
    if (db_) db_->Checkpoint();
}

} // namespace engine
