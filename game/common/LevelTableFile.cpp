/*
 * Parses a table's text and checks only its outer form; the rows are left to the caller.
 */
#include "game/common/LevelTableFile.h"

#include "engine/data/JsonParse.h"

#include <stdexcept>

namespace game {

nlohmann::json ParseLevelTable(const std::string& file, const std::string& bytes) {
    nlohmann::json doc;
    try {
        doc = engine::ParseJson(bytes);
    } catch (const engine::JsonError& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    // The order matters: only an object can be asked for a member, and contains keeps operator[]
    // from adding a missing one.
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        throw std::runtime_error(file + ": the top: expected an object with a \"levels\" list");
    return doc;
}

} // namespace game
