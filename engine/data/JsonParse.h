#pragma once
// The one way the game turns JSON text into a document: scene and prefab files, settings files,
// script arguments and downloaded files all go through ParseJson, so every one of them has the same
// nesting bound and the same kinds of error.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Deeper documents are refused: printing or comparing them recurses once per level.
inline constexpr int kMaxJsonDepth = 128;

// One step from the document's top to where parsing stopped: a member key or an array index.
// `label` is the text of the enclosing object's "name" or "type" member when it came before.
struct JsonStep {
    std::string key;
    long index = -1; // >= 0 for an array element
    std::string label;
};

class JsonError : public std::runtime_error {
public:
    enum class Kind { Syntax, TooDeep, NumberOutOfRange };
    JsonError(Kind kind, std::string what, std::vector<JsonStep> where);
    Kind kind() const { return kind_; }
    // What is wrong, without the location ("number out of range: 1e999").
    const std::string& problem() const { return problem_; }
    const std::vector<JsonStep>& where() const { return where_; }
    // The location as `objects[2].components[0].fields.wait` ("" at the top).
    std::string WhereText() const;

private:
    Kind kind_;
    std::string problem_;
    std::vector<JsonStep> where_;
};

// Parses one JSON document; throws JsonError (never another exception) when the text is not JSON,
// nests deeper than kMaxJsonDepth or holds a number that does not fit a double.
nlohmann::json ParseJson(std::string_view text);

} // namespace engine
