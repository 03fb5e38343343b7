#include "engine/data/JsonParse.h"

#include <algorithm>

namespace engine {

namespace {

using json = nlohmann::json;

std::string StepText(const std::vector<JsonStep>& steps) {
    std::string s;
    for (auto& step : steps) {
        if (step.index >= 0)
            s += "[" + std::to_string(step.index) + "]";
        else
            s += (s.empty() ? "" : ".") + step.key;
    }
    return s;
}

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
std::string WithoutId(std::string_view what) {
    if (what.substr(0, 1) == "[")
        if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    return std::string(what);
}

// Builds the document with the library's own builder while counting depth and keeping the path of
// the value being read, so an error can say where it is.
class BoundedBuilder {
public:
    explicit BoundedBuilder(json& result) : dom_(result, false) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) {
        return Value() && dom_.number_float(v, s);
    }
    bool string(std::string& v) {
        if (!frames_.empty() && frames_.back().index < 0 &&
            (frames_.back().key == "name" || frames_.back().key == "type") && frames_.back().label.empty())
            frames_.back().label = v;
        return Value() && dom_.string(v);
    }
    bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool key(std::string& k) {
        frames_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) {
            Value(); // the number that overflowed is the next element
            Fail(JsonError::Kind::NumberOutOfRange, "number out of range: " + token.substr(0, 40));
        } else
            Fail(JsonError::Kind::Syntax, WithoutId(e.what()));
        return false;
    }

    bool failed = false;
    JsonError::Kind kind = JsonError::Kind::Syntax;
    std::string problem;
    std::vector<JsonStep> where;

private:
    struct Frame {
        bool array = false;
        long index = -1; // the element being read, in an array
        std::string key; // the member being read, in an object
        std::string label;
    };
    // Every value, containers included, starts by moving on to the next array element.
    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool Open(bool array) {
        Value();
        if (frames_.size() >= size_t(kMaxJsonDepth)) {
            Fail(JsonError::Kind::TooDeep, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            return false;
        }
        Frame f;
        f.array = array;
        frames_.push_back(std::move(f));
        return true;
    }
    void Fail(JsonError::Kind k, std::string what) {
        failed = true;
        kind = k;
        problem = std::move(what);
        // Too deep: the first levels say where the deep value sits; the rest would only repeat.
        size_t shown = k == JsonError::Kind::TooDeep ? std::min(frames_.size(), size_t(12)) : frames_.size();
        for (size_t i = 0; i < shown; ++i) {
            const Frame& f = frames_[i];
            JsonStep step;
            if (f.array)
                step.index = f.index;
            else
                step.key = f.key;
            step.label = f.label;
            if (f.array ? f.index >= 0 : !f.key.empty()) where.push_back(std::move(step));
        }
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Frame> frames_;
};

} // namespace

JsonError::JsonError(Kind kind, std::string what, std::vector<JsonStep> where)
    : std::runtime_error(where.empty() ? what : StepText(where) + ": " + what), kind_(kind),
      problem_(std::move(what)), where_(std::move(where)) {}

std::string JsonError::WhereText() const {
    return StepText(where_);
}

namespace {
// The deepest nesting of objects and arrays in the text, counted outside strings; stops counting
// once past the bound.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxJsonDepth) break;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}
} // namespace

json ParseJson(std::string_view text) {
    // Well-formed documents within the bound take the library's own parser; anything else goes
    // through the bounded builder, which says what is wrong and where.
    if (NestingDepth(text) <= kMaxJsonDepth) {
        try {
            return json::parse(text);
        } catch (const json::exception&) {
        }
    }
    json result;
    BoundedBuilder builder(result);
    json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.failed) throw JsonError(builder.kind, builder.problem, builder.where);
    return result;
}

} // namespace engine
