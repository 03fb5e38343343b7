#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptRunnerTest, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"@1 print scene\nclick Canvas", "s:2: a line starts with @FRAME"},
        {"@x click Canvas", "s:1: bad frame number \"@x\""},
        {"@-2s click Canvas", "s:1: bad time"},
        {"# note\n\n@1 fly Canvas", "s:3: unknown command"},
        {"@1 click", "s:1: unknown command"},
        {"@1 click \"Canvas/Open", "s:1: unclosed quote"},
        {"@1 expect pref Coins int", "s:1: unknown command"},
    };
    for (auto& c : cases) {
        try {
            app::ScriptRunner::FromText(c.text, "s");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptRunnerTest, LinesParseIntoTimesAndWords) {
    auto r = app::ScriptRunner::FromText(
        "@12 click \"Canvas/Consent Popup/Accept\"\n@2.5s expect pref Gems int 3\n", "s");
    ASSERT_EQ(r.lines().size(), 2u);
    EXPECT_EQ(r.lines()[0].frame, 12);
    EXPECT_EQ(r.lines()[0].words, (std::vector<std::string>{"click", "Canvas/Consent Popup/Accept"}));
    EXPECT_DOUBLE_EQ(r.lines()[1].seconds, 2.5);
    EXPECT_EQ(r.lines()[1].lineNumber, 2);
    bool ok = false;
    EXPECT_EQ(app::SplitWords(R"(say "a \"b\" c" d)", ok),
              (std::vector<std::string>{"say", "a \"b\" c", "d"}));
    EXPECT_TRUE(ok);
}

} // namespace
