#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ScriptRunnerTest, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        std::string text;
        const char* want;
    } cases[] = {
        {"@1 print scene\nclick Canvas", "s:2: a line starts with @FRAME"},
        {"@x click Canvas", "s:1: bad frame number \"@x\""},
        {"@-2s click Canvas", "s:1: bad time"},
        {"# note\n\n@1 fly Canvas", "s:3: unknown command"},
        {"@1 click", "s:1: unknown command"},
        {"@1 click \"Canvas/Open", "s:1: unclosed quote"},
        {"@1 expect pref Coins int", "s:1: unknown command"},
        {"@1 set A T.f 1e999", "s:1: number out of range: 1e999"},
        {"@1 expect field A T.f " + std::string(100000, '['),
         "s:1: [0][0][0][0][0][0][0][0][0][0][0][0]: nested deeper than 128 levels"},
        {"@1 try set A T.f {\"a\":" + std::string(200, '['),
         "s:1: a[0][0][0][0][0][0][0][0][0][0][0]: nested deeper"},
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

TEST(ScriptRunnerTest, ScriptsThatAreNotSmallRegularFilesAreRefusedUnread) {
    auto dir = std::filesystem::temp_directory_path() / ("script-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string fifo = (dir / "pipe").string(), big = (dir / "big.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(big) << std::string(app::ScriptRunner::kMaxScriptBytes + 1, '#');
    struct Case {
        std::string file;
        const char* want;
    } cases[] = {
        {"/dev/zero", "/dev/zero: the script is not a regular file"},
        {fifo, "pipe: the script is not a regular file"},
        {dir.string(), "the script is not a regular file"},
        {big, "big.txt: the script is larger than 4 MB"},
        {(dir / "missing.txt").string(), "missing.txt: cannot open the script"},
    };
    for (auto& c : cases) {
        try {
            app::ScriptRunner::FromFile(c.file);
            ADD_FAILURE() << "accepted: " << c.file;
        } catch (const app::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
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
