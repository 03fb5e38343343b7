/*
 * Each static call is passed on to one ProgressStore, looked up afresh every time, so nothing is
 * cached here. That store does the type checks, the defaults and the queueing. Values written
 * before the engine offers its store stay in the fallback and are not carried over.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"

namespace engine {
namespace {
// The engine's store; without one (tools, tests that need none) a store of this process's memory.
ProgressStore& Store() {
    if (auto* engine = Engine::TryCurrent())
        if (auto* store = engine->Service<ProgressStore>()) return *store;
    // Made on first use and kept until the process exits. It has no file, so Save has nothing to
    // write.
    static ProgressStore local;
    return local;
}
} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}

} // namespace engine
