/*
 * Reads a timed script into lines and runs them against an engine as they come due. FromText
 * checks what it can up front: it parses each line's time and any `wait`, looks up the command and
 * checks the time order, and the first problem throws. RunDue is then called again and again with
 * the frames and seconds so far; it works on from `next_`, and a `wait` whose check fails keeps
 * `next_` in place for a later call. Failures while running go to `failure_` with a status.
 */
#include "devtools/ScriptRunner.h"

#include "devtools/ScriptCommands.h"
#include "engine/core/TextFormat.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"
#include "engine/render/RenderSystem.h"

#include <cctype>
#include <cmath>
#include <iostream>
#include <sstream>

namespace app {

namespace {

// "@N", "@Ts", "@+N" or "@+Ts" into the line's time; the problem, or empty.
std::string ParseWhen(const std::string& word, ScriptLine& sl) {
    // After the `@` and an optional `+`, a closing `s` picks the clock: `@+2.5s` sets relative and
    // seconds 2.5, `@30` sets frame 30. The field not set keeps its -1, and a frame of 0 or more
    // is how Due and LineOrder tell the clocks apart.
    std::string when = word.substr(1);
    if (when.starts_with('+')) {
        sl.relative = true;
        when.erase(0, 1);
    }
    if (!when.empty() && when.back() == 's') {
        float s = 0;
        if (!engine::ParseFloat(when.substr(0, when.size() - 1), s) || s < 0 || !std::isfinite(s))
            return "bad time \"" + word + "\"";
        sl.seconds = s;
    } else {
        int f = 0;
        if (!engine::ParseInt(when, f) || f < 0) return "bad frame number \"" + word + "\"";
        sl.frame = f;
    }
    return "";
}

// "wait [Ts] CHECK": the line becomes the `expect CHECK` it waits for.
std::string ParseWait(ScriptLine& sl) {
    if (sl.words.empty() || sl.words[0] != "wait") return "";
    sl.wait = true;
    sl.waitSeconds = ScriptRunner::kDefaultWaitSeconds;
    auto& w = sl.words;
    // The second word is a time-out only when it starts with a digit or a dot and ends in `s`, so
    // a check word that merely ends in `s` is left alone. `wait 90s active X true` sets 90 and
    // becomes `expect active X true`.
    if (w.size() > 1 && w[1].size() > 1 && w[1].back() == 's' &&
        (std::isdigit(static_cast<unsigned char>(w[1][0])) || w[1][0] == '.')) {
        float s = 0;
        // Written as !(s > 0) so that a NaN is refused too.
        if (!engine::ParseFloat(w[1].substr(0, w[1].size() - 1), s) || !(s > 0) || !std::isfinite(s))
            return "bad time-out \"" + w[1] + "\" (seconds above 0, e.g. 90s)";
        sl.waitSeconds = s;
        w.erase(w.begin() + 1);
    }
    w[0] = "expect";
    return "";
}

// The words a line's command reads: all but a leading `try`.
std::vector<std::string> CommandWords(const std::vector<std::string>& words) {
    if (!words.empty() && words[0] == "try") return {words.begin() + 1, words.end()};
    return words;
}

const ScriptCommand* CommandOf(const std::vector<std::string>& words) {
    return FindScriptCommand(CommandWords(words));
}

// Absolute lines of the same clock must come in time order: a line below a later one would run late.
struct LineOrder {
    ScriptLine frameLine, secondsLine; // the last absolute line of each clock

    std::string Check(const ScriptLine& sl) {
        if (sl.relative) return "";
        // Each clock keeps its own last line, since frames and seconds cannot be compared before
        // the run's pace is known. `@60` then `@30` is refused, `@60` twice is fine, and `@60`
        // then `@0.5s` passes here and is left to RunDue.
        ScriptLine& last = sl.frame >= 0 ? frameLine : secondsLine;
        bool later =
            last.lineNumber > 0 && (sl.frame >= 0 ? last.frame > sl.frame : last.seconds > sl.seconds);
        if (later)
            return "out of order: this line is timed before line " + std::to_string(last.lineNumber) + " (" +
                   last.text.substr(0, last.text.find(' ')) + ") above it; put the lines in time order";
        last = sl;
        return "";
    }
};

} // namespace

// A quote opens a quoted word only at the start of a word: `a"b c"` gives `a"b` and `c"`. The
// closing quote ends the word, so `"a b"c` gives `a b` and `c`. An empty `""` is kept as an empty
// word.
std::vector<std::string> SplitWords(const std::string& line, bool& ok) {
    std::vector<std::string> out;
    ok = true;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // Inside quotes a backslash takes the next character as it is, so `\"` puts a
                // quote in the word instead of ending it.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                word += line[i++];
            }
            if (!closed) ok = false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        out.push_back(word);
    }
    return out;
}

ScriptRunner ScriptRunner::FromFile(const std::string& file) {
    // A device, a pipe or a folder is refused, not read: reading one would wait forever or never end.
    engine::FileRead read = engine::ReadAsset(file, kMaxScriptBytes);
    if (read.status == engine::FileReadStatus::NotAFile)
        throw ScriptError(file + ": the script is not a regular file");
    if (read.status == engine::FileReadStatus::TooLarge)
        throw ScriptError(file + ": the script is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                          " MB");
    if (!read) throw ScriptError(file + ": cannot open the script (" + read.reason + ")");
    return FromText(read.bytes, file);
}

// The script is set only after the whole file has parsed, so on false it is still as the caller
// passed it.
bool LoadScript(const std::string& file, std::optional<ScriptRunner>& script) {
    if (file.empty()) return true;
    try {
        script.emplace(ScriptRunner::FromFile(file));
    } catch (const ScriptError& e) {
        std::cerr << "error: " << e.what() << "\n";
        return false;
    }
    return true;
}

ScriptRunner ScriptRunner::FromText(const std::string& text, const std::string& name) {
    ScriptRunner r;
    r.name_ = name;
    LineOrder order;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = raw;
        // getline leaves the carriage return of a CRLF file on the line, where it would become
        // part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        auto fail = [&](const std::string& why) {
            std::string shown = line.size() > 200 ? line.substr(0, 200) + "..." : line;
            throw ScriptError(name + ":" + std::to_string(number) + ": " + why + ": " + shown);
        };
        bool ok = true;
        auto words = SplitWords(line, ok);
        if (!ok) fail("unclosed quote");
        if (words.empty() || words[0].size() < 2 || words[0][0] != '@')
            fail("a line starts with @FRAME or @SECONDSs");
        ScriptLine sl;
        sl.lineNumber = number;
        sl.text = line.substr(start);
        std::string why = ParseWhen(words[0], sl);
        if (!why.empty()) fail(why);
        sl.words.assign(words.begin() + 1, words.end());
        why = ParseWait(sl);
        if (!why.empty()) fail(why);
        sl.command = CommandOf(sl.words);
        if (!sl.command) fail("unknown command; " + ScriptUsage());
        if (sl.command->read) why = sl.command->read(CommandWords(sl.words));
        if (!why.empty()) fail(why);
        why = order.Check(sl);
        if (!why.empty()) fail(why);
        // Noted while reading, so that RunDue can turn the draw counter on before the first line
        // runs.
        if (sl.words.size() == 2 && sl.words[0] == "print" && sl.words[1] == "gpu") r.countsAsked_ = true;
        r.lines_.push_back(std::move(sl));
    }
    // Lines run in file order; frame lines and time lines interleave as they come due (a line that
    // comes due before the one above it ran is refused when it runs, as the order depends on --frame-dt).
    return r;
}

// A relative line counts from when the line above it ran or its wait held: `@+2` after a wait that
// held at frame 250 is due at 252. For the first line both starting points are 0. The 1e-9 lets a
// time that rounding left a hair short still count.
bool ScriptRunner::Due(const ScriptLine& l, int framesDone, double elapsed) const {
    if (l.frame >= 0) return framesDone >= l.frame + (l.relative ? lastRunFrames_ : 0);
    return elapsed + 1e-9 >= l.seconds + (l.relative ? lastRunElapsed_ : 0);
}

bool ScriptRunner::Fail(const ScriptLine& l, const std::string& why, int status) {
    failure_ = name_ + ":" + std::to_string(l.lineNumber) + ": " + why;
    failureStatus_ = status;
    return false;
}

// Tries the check once a call and takes an exception as "not yet". The time-out counts from the
// first try, not from the line's own time: a default wait first tried at 10 s gives up at the
// first failed try at 70 s or later. A check that holds late still passes, as the time is looked
// at only after a failed try.
bool ScriptRunner::Wait(engine::Engine& engine, const ScriptLine& l, double elapsed, std::ostream& out) {
    if (waitStarted_ < 0) waitStarted_ = elapsed;
    std::string where = name_ + ":" + std::to_string(l.lineNumber);
    ScriptCall call{engine, l.words, out, where, log_, autopilot_, quit_};
    try {
        l.command->run(call);
    } catch (const std::exception& e) {
        waitWhy_ = e.what();
        if (elapsed - waitStarted_ + 1e-9 >= l.waitSeconds)
            Fail(l, "gave up waiting after " + engine::FloatToText(float(l.waitSeconds)) + " s: " + waitWhy_,
                 1);
        return false;
    }
    out << "ok: " << l.text << " (after " << engine::FloatToText(float(elapsed - waitStarted_)) << " s)\n";
    waitStarted_ = -1;
    return true;
}

bool ScriptRunner::RunDue(engine::Engine& engine, int framesDone, double elapsed, std::ostream& out) {
    // A headless renderer counts its draws only for a script that prints them.
    if (countsAsked_)
        if (engine::RenderSystem* r = engine::RenderSystem::Current()) r->countDraws = true;
    while (next_ < lines_.size()) {
        const ScriptLine& l = lines_[next_];
        if (!Due(l, framesDone, elapsed)) break;
        // Due already at the call before, yet held back by a line above it that was timed later (a
        // line timed before the end of a wait above it runs once the wait is over).
        bool afterWait = waitEndFrames_ >= 0 && Due(l, waitEndFrames_, waitEndElapsed_);
        // Due at the call before but not run then means a line above held it back. At 0.02 s a
        // frame, `@2s` runs at frame 100 and an `@30` below it was already due at 99, so the
        // script is refused. A wait being retried was due before as well, hence the test that none
        // is pending.
        if (!l.relative && next_ > 0 && previousFrames_ >= 0 && !afterWait && waitStarted_ < 0 &&
            Due(l, previousFrames_, previousElapsed_))
            return Fail(l,
                        "out of order: this line came due before the line above it (line " +
                            std::to_string(lines_[next_ - 1].lineNumber) +
                            ") ran; put the lines in time order",
                        2);
        if (l.wait && !Wait(engine, l, elapsed, out)) {
            // Wait returns false both while still trying and on giving up; only giving up sets
            // `failure_`.
            if (!failure_.empty()) return false;
            break;
        }
        // Moved on before the command runs, so a line that fails is not run again by a later call.
        ++next_;
        lastRunFrames_ = framesDone;
        lastRunElapsed_ = elapsed;
        if (l.wait) {
            waitEndFrames_ = framesDone;
            waitEndElapsed_ = elapsed;
            continue;
        }
        try {
            Run(engine, l, out);
        } catch (const std::exception& e) {
            return Fail(l, e.what(), 1);
        }
        if (quit_) break;
    }
    // Reached also while a wait is pending or after a quit, so the autopilot keeps stepping during
    // a wait; a failure returns before this.
    previousFrames_ = framesDone;
    previousElapsed_ = elapsed;
    autopilot_.Step(out);
    return true;
}

std::string ScriptRunner::Unfinished() const {
    if (finished() || quit_) return "";
    const ScriptLine& l = lines_[next_];
    std::string where = name_ + ":" + std::to_string(l.lineNumber);
    if (waiting()) return where + ": the run ended while waiting: " + waitWhy_;
    return "the run ended before every script line was due (next: " + where + ")";
}

ScriptRunner::ScriptRunner() = default;
ScriptRunner::~ScriptRunner() = default;
// The log capture is not moved: the new runner starts one of its own. `failure_`, its status and
// `waitWhy_` start afresh too, so move a runner before its first RunDue.
ScriptRunner::ScriptRunner(ScriptRunner&& o) noexcept
    : name_(std::move(o.name_)), lines_(std::move(o.lines_)), next_(o.next_), quit_(o.quit_),
      lastRunFrames_(o.lastRunFrames_), lastRunElapsed_(o.lastRunElapsed_),
      previousFrames_(o.previousFrames_), previousElapsed_(o.previousElapsed_),
      waitEndFrames_(o.waitEndFrames_), waitEndElapsed_(o.waitEndElapsed_), waitStarted_(o.waitStarted_),
      autopilot_(std::move(o.autopilot_)), countsAsked_(o.countsAsked_) {}

void ScriptRunner::Run(engine::Engine& engine, const ScriptLine& line, std::ostream& out) {
    if (line.words[0] != "try") {
        Perform(engine, line, line.words, out);
        return;
    }
    // The failure ends here, so RunDue goes on to the next line and `failure_` stays empty.
    try {
        Perform(engine, line, CommandWords(line.words), out);
    } catch (const std::exception& e) {
        out << "skipped: " << line.text << " (" << e.what() << ")\n";
    }
}

void ScriptRunner::Perform(engine::Engine& engine, const ScriptLine& line,
                           const std::vector<std::string>& words, std::ostream& out) {
    std::string where = name_ + ":" + std::to_string(line.lineNumber);
    ScriptCall call{engine, words, out, where, log_, autopilot_, quit_};
    line.command->run(call);
    if (line.command->name == "expect") out << "ok: " << line.text << "\n";
}

} // namespace app
