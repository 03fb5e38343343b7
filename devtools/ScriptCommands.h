#pragma once
// The commands of a script (the format is in ScriptRunner.h), in one table: for each command its
// words, the checks made when the script is read, what it does when it runs and its part of the
// usage text. The reader and the runner both look commands up here.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class LogCapture;
} // namespace engine

namespace app {

class ScriptAutopilot;

// What a command runs on: the run, the words of its line (without `try`), where it prints and the
// parts of the runner it reads or changes.
struct ScriptCall {
    engine::Engine& engine;
    const std::vector<std::string>& w;
    std::ostream& out;
    const std::string& where; // FILE:LINE, as the values a line loads name their origin
    const engine::LogCapture& log;
    ScriptAutopilot& autopilot;
    bool& quit;
};

struct ScriptCommand {
    std::string_view name;
    std::string_view sub; // the second word, or empty when the command has none
    size_t words;         // the words of a line, the command and its sub-word included
    bool optional;        // one more word may follow
    // The problem the words have, found when the script is read; empty when none. Null: no checks.
    std::string (*read)(const std::vector<std::string>& w);
    // Runs the line; throws ScriptError when it fails. An `expect` throws when its check does not
    // hold; the runner prints "ok: LINE" when it does, and `wait` holds the script on it.
    void (*run)(ScriptCall& call);
    std::string_view usage; // its part of the usage text; empty when another entry's part covers it
};

// The command whose shape the words have (without `try`); null when none has.
const ScriptCommand* FindScriptCommand(const std::vector<std::string>& w);
// The commands and the words they take, as an unknown command's error lists them.
const std::string& ScriptUsage();

} // namespace app
