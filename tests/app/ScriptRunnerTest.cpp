/*
 * Checks the script runner in two stages. FromText and FromFile parse a script or throw
 * ScriptError; RunDue then runs the parsed lines whose time has come and returns false when one
 * fails. The parse tests need no engine. The run tests go through RunScript, which makes a single
 * RunDue call, or RunFrames, which steps a clock of 0.1 s a frame, and both give each script a new
 * engine and store.
 */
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
        // A std::string, as two cases append a long run of brackets. Even 100000 of them must end
        // in the message about the 128-level limit.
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
        {"@10 print scene\n# later\n@5 print scene",
         "s:3: out of order: this line is timed before line 1 (@10)"},
        {"@2s print scene\n@40 print scene\n@1.5s quit",
         "s:3: out of order: this line is timed before line 1 (@2s)"},
        {"@1 wait 0s scene 1", "s:1: bad time-out \"0s\""},
        {"@1 wait 5s", "s:1: unknown command"},
        {"@1 wait 5s click Canvas", "s:1: unknown command"},
        {"@1 try wait scene 1", "s:1: unknown command"},
        {"@1 wait autopilot wins", "s:1: \"wins\" is not one of won, lost, finished, driving, off"},
        {"@1 wait active Canvas yes", "s:1: \"yes\" is not one of true, false"},
        {"@+x print scene", "s:1: bad frame number \"@+x\""},
        {"@1 set pref Coins int", "s:1: unknown command"},
        {"@1 autopilot maybe", "s:1: unknown command"},
        {"@1 set pref Coins 1e999 5", "s:1: number out of range: 1e999"},
    };
    for (auto& c : cases) {
        try {
            // The result is dropped: getting past this call at all means that the bad script was
            // accepted.
            app::ScriptRunner::FromText(c.text, "s");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ScriptError& e) {
            // A substring search, so a case may give just the telling part of a message: "s:1: bad
            // time" also fits one that goes on after it.
            EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptRunnerTest, AnUnknownCommandListsTheCommandsAndTheirWords) {
    // Spelled out in full, so a command added to or reworded in the runner's usage text has to be
    // changed here too.
    const std::string usage =
        "commands: click PATH | call PATH Type.Op [ARG] | set PATH Type.field JSON | key down|up NAME | "
        "pad down|up BUTTON | pad axis AXIS VALUE | "
        "print text PATH | print field PATH Type.field | print pref KEY int|float|text [DEFAULT] | print "
        "scene | "
        "print position|rotation|speed|active PATH | print timescale | print gpu | print ghost | "
        "expect text PATH TEXT | expect field PATH Type.field JSON | "
        "expect pref KEY int|float|text VALUE [DEFAULT] | expect scene NAME | expect log TEXT | "
        "expect active PATH true|false | expect timescale VALUE | expect speed PATH below|above M_PER_S | "
        "expect position PATH X Y Z [WITHIN] | expect autopilot won|lost|finished|driving|off | "
        "expect runtime SECONDS | expect ghost SECONDS X Y Z [WITHIN] | "
        "set pref KEY int|float|text VALUE | autopilot on|off | record FILE | replay FILE | quit; "
        "\"wait [Ts] CHECK\" holds the script until an expect CHECK (written without expect) holds; "
        "\"try COMMAND\" ignores a command's failure; PATH may be tag:TAG";
    try {
        app::ScriptRunner::FromText("@1 fly Canvas", "s");
        ADD_FAILURE() << "accepted an unknown command";
    } catch (const app::ScriptError& e) {
        // Compared whole, which fixes the order of the parts: place, error, usage and last the
        // offending line as written.
        EXPECT_EQ(std::string(e.what()), "s:1: unknown command; " + usage + ": @1 fly Canvas");
    }
    // Each shape of a command is accepted: the optional last word, and a sub-word before the plain form.
    for (const char* ok :
         {"@1 call A T.op", "@1 call A T.op 3", "@1 set A T.f 1", "@1 set pref Coins int 5",
          "@1 expect position A 1 2 3", "@1 expect position A 1 2 3 0.1", "@1 touch down A",
          "@1 try pad axis leftx 1", "@1 wait 5s speed A above 3", "@1 record a.run", "@1 replay a.run",
          "@1 wait 9s runtime 4", "@1 expect ghost 4 1 2 3", "@1 expect ghost 4 1 2 3 0.01"})
        EXPECT_NO_THROW(app::ScriptRunner::FromText(ok, "s")) << ok;
}

// A plain open of a pipe without a writer would block, and /dev/zero has no end, so a runner that
// read before looking at the kind of file would hang here instead of failing.
TEST(ScriptRunnerTest, ScriptsThatAreNotSmallRegularFilesAreRefusedUnread) {
    // The process id keeps test processes that run side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("script-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string fifo = (dir / "pipe").string(), big = (dir / "big.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit, the smallest size that must be refused. The temporary stream closes
    // at the end of the statement, so all bytes are written before FromFile looks at the file.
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
            // The folder's name changes with each run, so the wanted texts hold at most the end of
            // the path and the reason.
            EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

// A relative line follows the one above it, and a wait ends at a moment not known while parsing,
// so neither gives the lines below a fixed time to be checked against.
TEST(ScriptRunnerTest, RelativeLinesAndLinesAfterAWaitMayComeInAnyOrderOfTheirTimes) {
    auto r = app::ScriptRunner::FromText("@20 print scene\n@+3 print scene\n@20 wait 90s scene 1\n@5s quit\n"
                                         "@+0.5s print scene\n",
                                         "s");
    ASSERT_EQ(r.lines().size(), 5u);
    EXPECT_TRUE(r.lines()[1].relative);
    // For a relative line frame holds the offset alone: 3, not 20 + 3.
    EXPECT_EQ(r.lines()[1].frame, 3);
    EXPECT_TRUE(r.lines()[2].wait);
    EXPECT_DOUBLE_EQ(r.lines()[2].waitSeconds, 90);
    // A wait is stored in the form of the check it repeats: "wait 90s" is taken off, the time goes
    // to waitSeconds, and "expect" is put in front.
    EXPECT_EQ(r.lines()[2].words, (std::vector<std::string>{"expect", "scene", "1"}));
    // The word after wait is no time here, so the default applies. A written "0s" is refused
    // instead, as the table of bad lines shows.
    EXPECT_DOUBLE_EQ(app::ScriptRunner::FromText("@1 wait scene 1", "s").lines()[0].waitSeconds,
                     app::ScriptRunner::kDefaultWaitSeconds);
}

TEST(ScriptRunnerTest, LinesParseIntoTimesAndWords) {
    auto r = app::ScriptRunner::FromText(
        "@12 click \"Canvas/Consent Popup/Accept\"\n@2.5s expect pref Gems int 3\n", "s");
    ASSERT_EQ(r.lines().size(), 2u);
    // A plain number fills frame, and one ending in s fills seconds, as the second line does with
    // 2.5.
    EXPECT_EQ(r.lines()[0].frame, 12);
    EXPECT_EQ(r.lines()[0].words, (std::vector<std::string>{"click", "Canvas/Consent Popup/Accept"}));
    EXPECT_DOUBLE_EQ(r.lines()[1].seconds, 2.5);
    EXPECT_EQ(r.lines()[1].lineNumber, 2);
    // Starts out false, so the check at the end proves that SplitWords set it.
    bool ok = false;
    // Quotes keep spaces inside one word, and a backslash keeps a quote mark as a character. The
    // raw string hands the backslashes to SplitWords as they stand.
    EXPECT_EQ(app::SplitWords(R"(say "a \"b\" c" d)", ok),
              (std::vector<std::string>{"say", "a \"b\" c", "d"}));
    EXPECT_TRUE(ok);
}

} // namespace

namespace {

// Runs a whole script against a fresh store and the objects `place` makes; the output, or the
// failure of a line.
std::string RunScript(const std::string& text, const std::function<void()>& place = {}) {
    // Declared before the engine and so destroyed after it: the store's folder is still there
    // while the engine is torn down.
    TempFolder data;
    engine::Log::SetConsole(false);
    engine::Engine engine;
    engine::InstallProgressStore(engine, data.path().string());
    // Objects can be made only once the engine exists, and must be there before the script looks
    // them up.
    if (place) place();
    auto runner = app::ScriptRunner::FromText(text, "s");
    std::ostringstream out;
    // The only call, at frame 1 and 0 s: lines at @0 are due, while one timed after frame 1 would
    // not run and would leave no trace in the result.
    bool ok = runner.RunDue(engine, 1, 0, out);
    engine::Log::SetConsole(true);
    // On a failure any output printed before it is dropped, so the caller sees the failure text
    // alone.
    return ok ? out.str() : runner.failure();
}

// The store is new for each case, so what is printed is a default. LevelComplete, Sound and
// NUMOFLEVELPLAYED have non-zero ones, Car7 and TotalDrift read as 0, and a value at the end of
// the line wins over the game's own: LevelComplete gives 9 instead of 1.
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
    // The failure names the object and not X.Y, so the path is looked up before the operation.
    EXPECT_EQ(RunScript("@0 call Nowhere X.Y\n"), "s:1: no active object \"Nowhere\"");
}

// Without a distance, positions may differ by 0.5 m. Box is at z 3.5, so 4.1 is 0.6 m off and
// fails, while 4 is 0.5 m off and passes within the given 0.6.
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
        // Only the parent is switched off. The child keeps its own active flag, hence "set active,
        // under an inactive parent" in the output.
        hidden->SetActive(false);
        auto* box = engine::CreateObject("Box");
        // Lets tag:Player and the path Box reach the same object.
        box->tag = "Player";
        box->transform().SetPosition({1, 2, 3.5f});
    };
    for (auto& c : cases)
        EXPECT_EQ(RunScript(c.line, place), c.want) << c.line;
}

// Runs a script frame by frame (0.1 s each) for `frames` frames, with `each` before every frame; the
// output, then the failure and its status when a line failed.
std::string RunFrames(const std::string& text, int frames, const std::function<void(int)>& each = {}) {
    TempFolder data;
    engine::Log::SetConsole(false);
    engine::Engine engine;
    engine::InstallProgressStore(engine, data.path().string());
    auto runner = app::ScriptRunner::FromText(text, "s");
    std::ostringstream out;
    // The last frame is included: 12 frames make 13 calls of RunDue, the last at 1.2 s.
    for (int frame = 0; frame <= frames; ++frame) {
        // Runs before RunDue, so an object made for a frame is already seen by the checks of that
        // frame.
        if (each) each(frame);
        if (!runner.RunDue(engine, frame, frame * 0.1, out)) {
            out << "FAILED (" << runner.failureStatus() << ") " << runner.failure();
            break;
        }
    }
    // A wait still open when the frames run out has neither passed nor failed, so it gets a mark
    // of its own.
    if (runner.waiting()) out << "PENDING " << runner.Unfinished();
    engine::Log::SetConsole(true);
    return out.str();
}

TEST(ScriptRunnerTest, AWaitHoldsTheLinesBelowItUntilItsCheckHolds) {
    // The object appears at frame 7; the lines after the wait count from then.
    std::string out = RunFrames("@2 wait 5s active Door true\n@+2 print active Door\n@3 print timescale\n",
                                12, [](int frame) {
                                    if (frame == 7) engine::CreateObject("Door");
                                });
    // The wait starts at frame 2 (0.2 s) and the door is there at frame 7 (0.7 s), which gives 0.5
    // s. The line at @3 is overdue by then, but still keeps its place below the relative one.
    EXPECT_EQ(out, "ok: @2 wait 5s active Door true (after 0.5 s)\nactive Door = true\ntimescale = 1\n");
}

// The first two cases have 30 frames, or 3 s, so waits of 1 s from frame 2 and of 2 s from frame 0
// both run out. Ten frames cover just 1 s of the 60 s wait, which is left pending.
TEST(ScriptRunnerTest, AWaitThatNeverHoldsFailsAtItsTimeOutNamingTheLineAndTheLastValue) {
    struct Case {
        std::string text;
        int frames;
        const char* want;
    } cases[] = {
        {"@1 print scene\n@2 wait 1s active Door true\n@+1 quit\n", 30,
         "FAILED (1) s:2: gave up waiting after 1 s: no active object \"Door\""},
        {"@0 wait 2s pref Coins int 5\n", 30,
         "FAILED (1) s:1: gave up waiting after 2 s: expected pref Coins to be 5, got 0"},
        // The run ends first: the pending wait says so.
        {"@0 wait 60s pref Coins int 5\n", 10,
         "PENDING s:1: the run ended while waiting: expected pref Coins"},
    };
    for (auto& c : cases) {
        std::string out = RunFrames(c.text, c.frames);
        EXPECT_NE(out.find(c.want), std::string::npos) << out;
    }
}

// Frames and seconds can't be compared until the run sets the length of a frame, so this order
// passes the parser and is refused by RunDue.
TEST(ScriptRunnerTest, ALineHeldBackByALaterTimedLineOfTheOtherClockIsRefused) {
    // @0.2s comes due at frame 2, but the frame line above it waits for frame 5: it would run late.
    std::string out = RunFrames("@5 print timescale\n@0.2s print timescale\n", 10);
    // The status is 2 here, where a wait that gave up has 1, so the two kinds of failure can be
    // told apart.
    EXPECT_NE(out.find("FAILED (2) s:2: out of order: this line came due before the line above it (line 1)"),
              std::string::npos)
        << out;
    // In time order both clocks interleave; after a wait a line runs once it is over.
    EXPECT_EQ(RunFrames("@1 print timescale\n@0.3s print timescale\n@5 print timescale\n", 10),
              "timescale = 1\ntimescale = 1\ntimescale = 1\n");
    // Coins is unset and reads 0, so the wait holds at once in frame 1, at 0.1 s. The line at 0.05
    // s comes due in that same frame and runs as soon as the wait is over.
    EXPECT_EQ(RunFrames("@1 wait 1s pref Coins int 0\n@0.05s print timescale\n", 3),
              "ok: @1 wait 1s pref Coins int 0 (after 0 s)\ntimescale = 1\n");
}

} // namespace
