#pragma once
// Timed commands that drive a headless run from outside (see the README for the format).
//
//   @30 click Canvas/Consent/Accept
//   @2.5s expect pref ConsentPopUp int 1
//   @40 call Canvas/Pause PausePanel.Resume
//   @60 set Canvas/HUD Probe.count 3
//   @60 print text Canvas/HUD/Speed
//   @90 expect scene "Main Menu"
//   @100 wait 90s active "Gameplay Canvas/Level Complete" true
//   @+2 click "Gameplay Canvas/Level Complete/Panel/Levels"
#include "devtools/ScriptAutopilot.h"
#include "engine/core/Log.h"

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct ScriptCommand;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptLine {
    int lineNumber = 0;
    int frame = -1;        // run after this many frames, or
    double seconds = -1;   // once this much unscaled time has passed
    bool relative = false; // counted from when the line before it ran (@+N, @+Ts)
    // `wait`: hold the script until the check in `words` (an `expect` line) holds, at most this long.
    bool wait = false;
    double waitSeconds = 0;
    std::vector<std::string> words;
    std::string text;
    const ScriptCommand* command = nullptr; // what the words (after a `try`) run
};

class ScriptRunner {
public:
    static constexpr size_t kMaxScriptBytes = 4u << 20; // scripts are small; a bigger file is a mistake
    static constexpr double kDefaultWaitSeconds = 60;   // how long a `wait` holds unless it says

    ScriptRunner();
    ScriptRunner(ScriptRunner&& o) noexcept;
    ~ScriptRunner();
    // Parses the whole script; throws ScriptError naming the file and line of the first bad line.
    static ScriptRunner FromFile(const std::string& file);
    static ScriptRunner FromText(const std::string& text, const std::string& name = "script");

    // Runs every line that is due after `framesDone` frames and `elapsed` seconds.
    // Returns false when an expectation failed or a wait gave up (the message is in `failure`), or
    // when the script turned out to be bad while running (`failureStatus` 2 then, else 1).
    bool RunDue(engine::Engine& engine, int framesDone, double elapsed, std::ostream& out);
    bool finished() const { return next_ >= lines_.size(); }
    bool quitRequested() const { return quit_; }
    // Whether the script is held by a `wait` whose check has not held yet.
    bool waiting() const { return waitStarted_ >= 0; }
    // What a run that ends now leaves undone: empty when nothing; else the failure of a pending
    // wait (`waiting`), or "the run ended before every script line was due (next: FILE:LINE)".
    std::string Unfinished() const;
    const std::string& failure() const { return failure_; }
    int failureStatus() const { return failureStatus_; }
    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    bool Due(const ScriptLine& l, int framesDone, double elapsed) const;
    // Runs the wait at `next_`; false while it has not held yet (or when it gave up: `failure_` set).
    bool Wait(engine::Engine& engine, const ScriptLine& l, double elapsed, std::ostream& out);
    bool Fail(const ScriptLine& l, const std::string& why, int status);
    // Runs a line's command; a `try` line prints "skipped: LINE (WHY)" when it fails.
    void Run(engine::Engine& engine, const ScriptLine& line, std::ostream& out);
    // The line's command on `words`; throws ScriptError when it fails or its check does not hold.
    void Perform(engine::Engine& engine, const ScriptLine& line, const std::vector<std::string>& words,
                 std::ostream& out);
    std::string name_;
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    bool quit_ = false;
    std::string failure_;
    int failureStatus_ = 1;
    // When the line before `next_` ran (relative lines count from there), and the call before this one.
    int lastRunFrames_ = 0;
    double lastRunElapsed_ = 0;
    int previousFrames_ = -1;
    double previousElapsed_ = 0;
    int waitEndFrames_ = -1; // when the last wait above held (-1: none yet)
    double waitEndElapsed_ = 0;
    double waitStarted_ = -1; // run time at which the pending wait began; < 0 when none
    std::string waitWhy_;     // why its check did not hold the last time
    engine::LogCapture log_;
    ScriptAutopilot autopilot_;
    bool countsAsked_ = false; // a `print gpu` line: the renderer's counters are read
};

// The script of a command's --script option (none when `file` is empty); false, with "error: ..."
// printed to standard error, when the file is bad.
bool LoadScript(const std::string& file, std::optional<ScriptRunner>& script);

// Splits a line into words; "quoted text" is one word.
std::vector<std::string> SplitWords(const std::string& line, bool& ok);

} // namespace app
