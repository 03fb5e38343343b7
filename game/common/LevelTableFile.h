#pragma once
// The form the per-level tables of the assets share: a JSON object whose "levels" list holds one row
// a level.
#include <nlohmann/json.hpp>

#include <string>

namespace game {

// The document of a table file's bytes. Throws std::runtime_error naming the file when the bytes are
// no JSON or the document has no "levels" list.
nlohmann::json ParseLevelTable(const std::string& file, const std::string& bytes);

} // namespace game
