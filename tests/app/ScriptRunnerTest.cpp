#include "devtools/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/ProgressStoreSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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

namespace {

// Runs a whole script against a fresh store and the objects `place` makes; the output, or the
// failure of a line.
std::string RunScript(const std::string& text, const std::function<void()>& place = {}) {
    TempFolder data;
    engine::Log::SetConsole(false);
    engine::Engine engine;
    engine::InstallProgressStore(engine, data.path().string());
    if (place) place();
    auto runner = app::ScriptRunner::FromText(text, "s");
    std::ostringstream out;
    bool ok = runner.RunDue(engine, 1, 0, out);
    engine::Log::SetConsole(true);
    return ok ? out.str() : runner.failure();
}

TEST(ScriptRunnerTest, AnAbsentPrefReadsAsTheGamesDefaultOrTheOneTheScriptNames) {
    struct Case {
        const char* line;
        const char* want;
    } cases[] = {
        {"@0 print pref LevelComplete int", "pref LevelComplete = 1\n"},
        {"@0 print pref Sound int", "pref Sound = 1\n"},
        {"@0 print pref NUMOFLEVELPLAYED int", "pref NUMOFLEVELPLAYED = 2\n"},
        {"@0 print pref Car7 int", "pref Car7 = 0\n"},
        {"@0 print pref TotalDrift float", "pref TotalDrift = 0\n"},
        {"@0 print pref Bonus int 5", "pref Bonus = 5\n"},
        {"@0 print pref LevelComplete int 9", "pref LevelComplete = 9\n"},
        {"@0 expect pref LevelComplete int 1", "ok: @0 expect pref LevelComplete int 1\n"},
        {"@0 print pref LevelComplete text", "s:1: pref LevelComplete is stored as int, not text"},
        {"@0 print pref Bonus int many", "s:1: the default of an int must be an integer"},
    };
    for (auto& c : cases)
        EXPECT_EQ(RunScript(c.line), c.want) << c.line;
    EXPECT_EQ(RunScript("@0 call Nowhere X.Y\n"), "s:1: no active object \"Nowhere\"");
}

TEST(ScriptRunnerTest, TheLooksAtObjectsNameWhatTheyFound) {
    struct Case {
        const char* line;
        const char* want;
    } cases[] = {
        {"@0 print timescale", "timescale = 1\n"},
        {"@0 expect timescale 0", "s:1: expected the time scale to be 0, got 1"},
        {"@0 print active Hidden/Child",
         "active Hidden/Child = false (set active, under an inactive parent)\n"},
        {"@0 expect active Hidden true", "s:1: expected Hidden active to be true, got false"},
        {"@0 print position tag:Player", "position tag:Player = (1, 2, 3.5)\n"},
        {"@0 expect position tag:Player 1 2 4.1",
         "s:1: expected the position of tag:Player to be (1, 2, 4.1) within 0.5 m, "
         "got (1, 2, 3.5)"},
        {"@0 expect position Box 1 2 4 0.6", "ok: @0 expect position Box 1 2 4 0.6\n"},
        {"@0 print speed Box", "s:1: \"Box\" has no Rigidbody"},
    };
    auto place = [] {
        auto* hidden = engine::CreateObject("Hidden");
        engine::CreateObject("Child", hidden);
        hidden->SetActive(false);
        auto* box = engine::CreateObject("Box");
        box->tag = "Player";
        box->transform().SetPosition({1, 2, 3.5f});
    };
    for (auto& c : cases)
        EXPECT_EQ(RunScript(c.line, place), c.want) << c.line;
}

} // namespace
