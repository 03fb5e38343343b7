#pragma once
// Timed commands that drive a headless run from outside (see the README for the format).
//
//   @30 click Canvas/Consent/Accept
//   @2.5s expect pref ConsentPopUp int 1
//   @40 call Canvas/Pause PausePanel.Resume
//   @60 set Canvas/HUD Probe.count 3
//   @60 print text Canvas/HUD/Speed
//   @90 expect scene "Main Menu"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace game {
class LevelAutopilot;
class LevelManager;
} // namespace game

namespace app {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptLine {
    int lineNumber = 0;
    int frame = -1;      // run after this many frames, or
    double seconds = -1; // once this much unscaled time has passed
    std::vector<std::string> words;
    std::string text;
};

class ScriptRunner {
public:
    static constexpr size_t kMaxScriptBytes = 4u << 20; // scripts are small; a bigger file is a mistake

    ScriptRunner();
    ScriptRunner(ScriptRunner&& o) noexcept;
    ~ScriptRunner();
    // Parses the whole script; throws ScriptError naming the file and line of the first bad line.
    static ScriptRunner FromFile(const std::string& file);
    static ScriptRunner FromText(const std::string& text, const std::string& name = "script");

    // Runs every line that is due after `framesDone` frames and `elapsed` seconds.
    // Returns false when an expectation failed (the message is in `failure`).
    bool RunDue(engine::Engine& engine, int framesDone, double elapsed, std::ostream& out);
    bool finished() const { return next_ >= lines_.size(); }
    bool quitRequested() const { return quit_; }
    const std::string& failure() const { return failure_; }
    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    void Run(engine::Engine& engine, const ScriptLine& line, std::ostream& out);
    // While the autopilot is on, it drives the player's car in every level the run enters.
    void StepAutopilot(std::ostream& out);
    std::string name_;
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    bool quit_ = false;
    std::string failure_;
    engine::LogCapture log_;
    bool autopilot_ = false;
    std::unique_ptr<game::LevelAutopilot> pilot_;
    engine::Ref<game::LevelManager> pilotLevel_;
};

// Splits a line into words; "quoted text" is one word.
std::vector<std::string> SplitWords(const std::string& line, bool& ok);

} // namespace app
