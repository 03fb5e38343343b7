#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/store/ProgressDatabase.h"

namespace engine {

ProgressStore::ProgressStore() = default;

ProgressStore::ProgressStore(std::filesystem::path file)
    : file_(std::move(file)), db_(ProgressDatabase::Open(file_, values_)) {}

ProgressStore::~ProgressStore() {
    Commit();
}

template <class T> const T* ProgressStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t ProgressStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue) const {
    auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string ProgressStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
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
