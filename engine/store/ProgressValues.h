#pragma once
// The value types of the progress store and the queue of changes that waits for the next commit.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using ProgressValue = std::variant<int32_t, float, std::string>;

// Lets the maps be searched with a string_view without building a std::string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <class T> using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

using ProgressValues = KeyMap<ProgressValue>;

// What changed since the last commit: an optional wipe of every key, then the latest value of each
// key written since (an empty optional deletes the key).
struct ProgressChanges {
    bool clearAll = false;
    KeyMap<std::optional<ProgressValue>> keys;

    bool empty() const { return !clearAll && keys.empty(); }
    size_t size() const { return keys.size() + (clearAll ? 1 : 0); }
    void clear() {
        clearAll = false;
        keys.clear();
    }
};

} // namespace engine
