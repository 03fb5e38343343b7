#pragma once
// The stored keys of StoredKeys.h looked up by name, for tools that read the store from outside
// (scripted runs): each key's type and the default its readers get while it is absent.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class ProgressType { Integer, Float, Text };

struct ProgressKey {
    std::string_view key;
    ProgressType type;
    std::string defaultValue; // in text form: "1", "0", ""
};

// The entry for `key` ("Car" + N and "Achievement" + N by their pattern), or none for a key the
// game does not use.
std::optional<ProgressKey> FindProgressKey(std::string_view key);

std::string_view ProgressTypeName(ProgressType type); // "int", "float", "text"

} // namespace game
