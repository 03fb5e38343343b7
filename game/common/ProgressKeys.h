#pragma once
// The progress store's keys as the game uses them: each key's type and the default its readers
// get while it is absent. For tools that read the store from outside (scripted runs).
#include <optional>
#include <string_view>

namespace game {

enum class ProgressType { Integer, Float, Text };

struct ProgressKey {
    std::string_view key;
    ProgressType type;
    std::string_view defaultValue; // in text form: "1", "0", ""
};

// The entry for `key` ("Car" + N and "Achievement" + N by their pattern), or none for a key the
// game does not use.
std::optional<ProgressKey> FindProgressKey(std::string_view key);

std::string_view ProgressTypeName(ProgressType type); // "int", "float", "text"

} // namespace game
