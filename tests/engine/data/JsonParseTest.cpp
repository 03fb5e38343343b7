/*
 * Checks the limits of the JSON parser and the content of its errors: the kind, the path to the
 * value and a description of the problem. Wrong input is expected to throw JsonError, so a parse
 * that succeeds is itself reported as a failure.
 */
#include "engine/data/JsonParse.h"

#include <gtest/gtest.h>

using engine::JsonError;
using engine::kMaxJsonDepth;
using engine::ParseJson;

namespace {

// Builds arrays inside one another with nothing in them: a depth of 3 gives [[[]]].
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

TEST(ParseJson, NestingUpToTheBoundParsesAndOneLevelMoreIsRefused) {
    EXPECT_NO_THROW(ParseJson(Nested(kMaxJsonDepth)));
    try {
        ParseJson(Nested(kMaxJsonDepth + 1));
        FAIL() << "parsed";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.kind(), JsonError::Kind::TooDeep);
    }
}

TEST(ParseJson, ErrorsSayWhatAndWhere) {
    struct Case {
        const char* text;
        JsonError::Kind kind;
        const char* where;
        const char* problem;
    } cases[] = {
        {R"({"a": [1, {"b": 1e999}]})", JsonError::Kind::NumberOutOfRange, "a[1].b",
         "number out of range: 1e999"},
        {R"([0, 0, -2e308])", JsonError::Kind::NumberOutOfRange, "[2]", "number out of range: -2e308"},
        {R"({"a": 1} x)", JsonError::Kind::Syntax, "", "parse error at line 1, column 10"},
        {R"({"a": [1,)", JsonError::Kind::Syntax, "a[0]", "parse error"},
    };
    // The path names the spot reached in the document. It is empty after the root has closed, as
    // with the stray x in column 10, and a[0] when the text breaks off after the first element.
    // Numbers such as -2e308 fit the grammar but not a double, hence their separate kind.
    for (auto& c : cases) {
        try {
            ParseJson(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text;
            EXPECT_EQ(e.WhereText(), c.where) << c.text;
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
        }
    }
}

} // namespace
