#include "devtools/ScriptRunner.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "devtools/LevelAutopilot.h"
#include "devtools/LiveFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/data/JsonParse.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"
#include "vehiclekit/FollowAI.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

namespace app {

namespace {

constexpr float kMilesPerHour = 2.23694f; // per metre per second

const char* kUsage =
    "commands: click PATH | call PATH Type.Op [ARG] | set PATH Type.field JSON | key down|up NAME | "
    "pad down|up BUTTON | pad axis AXIS VALUE | "
    "print text PATH | print field PATH Type.field | print pref KEY int|float|text [DEFAULT] | print scene | "
    "print position|rotation|speed|active PATH | print timescale | print gpu | "
    "expect text PATH TEXT | expect field PATH Type.field JSON | "
    "expect pref KEY int|float|text VALUE [DEFAULT] | expect scene NAME | expect log TEXT | "
    "expect active PATH true|false | expect timescale VALUE | expect speed PATH below|above M_PER_S | "
    "expect position PATH X Y Z [WITHIN] | expect autopilot won|lost|finished|driving|off | "
    "set pref KEY int|float|text VALUE | autopilot on|off | quit; "
    "\"wait [Ts] CHECK\" holds the script until an expect CHECK (written without expect) holds; "
    "\"try COMMAND\" ignores a command's failure; PATH may be tag:TAG";

struct Arity {
    const char* command;
    const char* sub;
    size_t words; // including the command (and sub-command)
    bool atLeast;
};

// clang-format off
const Arity kArities[] = {
    {"set", "pref", 5, false},     {"autopilot", "on", 2, false}, {"autopilot", "off", 2, false},
    {"click", nullptr, 2, false},  {"call", nullptr, 3, true},    {"set", nullptr, 4, false},
    {"key", "down", 3, false},     {"key", "up", 3, false},       {"print", "text", 3, false},
    {"print", "field", 4, false},  {"print", "pref", 4, true},    {"print", "scene", 2, false},
    {"expect", "text", 4, false},  {"expect", "field", 5, false}, {"expect", "pref", 5, true},
    {"expect", "scene", 3, false}, {"expect", "log", 3, false},   {"quit", nullptr, 1, false},
    // Read-only looks at objects and the clock
    {"print", "position", 3, false}, {"print", "rotation", 3, false}, {"print", "speed", 3, false},
    {"print", "active", 3, false},   {"print", "timescale", 2, false},  {"print", "gpu", 2, false},
    {"expect", "active", 4, false},  {"expect", "timescale", 3, false}, {"expect", "speed", 5, false},
    {"expect", "position", 6, true}, {"expect", "autopilot", 3, false},
    {"touch", "down", 3, false},     {"touch", "up", 3, false},
    // A gamepad: buttons by name, axes from -1 to 1
    {"pad", "down", 3, false},       {"pad", "up", 3, false},         {"pad", "axis", 4, false},
};
// clang-format on

bool KnownShape(std::vector<std::string> w) {
    if (!w.empty() && w[0] == "try") w.erase(w.begin());
    if (w.empty()) return false;
    for (auto& a : kArities) {
        if (w[0] != a.command) continue;
        if (a.sub && (w.size() < 2 || w[1] != a.sub)) continue;
        return a.atLeast ? (w.size() >= a.words && w.size() <= a.words + 1) : w.size() == a.words;
    }
    return false;
}

// A JSON word of `set` and `expect field`; a word that is not JSON is a text.
nlohmann::json JsonArgument(const std::string& word) {
    try {
        return engine::ParseJson(word);
    } catch (const engine::JsonError& e) {
        if (e.kind() != engine::JsonError::Kind::Syntax) throw ScriptError(e.what());
        return word;
    }
}

// The JSON word of a line, if its command has one.
const std::string* JsonWord(const std::vector<std::string>& words) {
    size_t at = !words.empty() && words[0] == "try" ? 1 : 0;
    if (words.size() > at + 3 && words[at] == "set") return &words[at + 3];
    if (words.size() > at + 4 && words[at] == "expect" && words[at + 1] == "field") return &words[at + 4];
    return nullptr;
}

engine::Value ParseArgument(const std::string& s) {
    int i = 0;
    float f = 0;
    if (engine::ParseInt(s, i)) return engine::Value(i);
    if (engine::ParseFloat(s, f)) return engine::Value(f);
    if (s == "true") return engine::Value(true);
    if (s == "false") return engine::Value(false);
    return engine::Value(s);
}

// "@N", "@Ts", "@+N" or "@+Ts" into the line's time; the problem, or empty.
std::string ParseWhen(const std::string& word, ScriptLine& sl) {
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
    if (w.size() > 1 && w[1].size() > 1 && w[1].back() == 's' &&
        (std::isdigit(static_cast<unsigned char>(w[1][0])) || w[1][0] == '.')) {
        float s = 0;
        if (!engine::ParseFloat(w[1].substr(0, w[1].size() - 1), s) || !(s > 0) || !std::isfinite(s))
            return "bad time-out \"" + w[1] + "\" (seconds above 0, e.g. 90s)";
        sl.waitSeconds = s;
        w.erase(w.begin() + 1);
    }
    w[0] = "expect";
    return "";
}

// A word that must be one of a few: refused when the script is read, so that a `wait` on a misspelt
// state does not wait to its time-out.
std::string CheckChoices(const std::vector<std::string>& words) {
    std::vector<std::string> w = words;
    if (!w.empty() && w[0] == "try") w.erase(w.begin());
    if (w.size() < 3 || w[0] != "expect") return "";
    auto oneOf = [](const std::string& word, std::initializer_list<const char*> choices) {
        std::string list;
        for (const char* c : choices) {
            if (word == c) return std::string();
            list += (list.empty() ? "" : ", ") + std::string(c);
        }
        return "\"" + word + "\" is not one of " + list;
    };
    if (w[1] == "autopilot") return oneOf(w[2], {"won", "lost", "finished", "driving", "off"});
    if (w[1] == "active" && w.size() == 4) return oneOf(w[3], {"true", "false"});
    if (w[1] == "speed" && w.size() == 5) return oneOf(w[3], {"below", "above"});
    return "";
}

// Absolute lines of the same clock must come in time order: a line below a later one would run late.
struct LineOrder {
    ScriptLine frameLine, secondsLine; // the last absolute line of each clock

    std::string Check(const ScriptLine& sl) {
        if (sl.relative) return "";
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
        if (sl.words.empty() || !KnownShape(sl.words)) fail(std::string("unknown command; ") + kUsage);
        why = CheckChoices(sl.words);
        if (!why.empty()) fail(why);
        try {
            if (const std::string* json = JsonWord(sl.words)) JsonArgument(*json);
        } catch (const ScriptError& e) {
            fail(e.what());
        }
        why = order.Check(sl);
        if (!why.empty()) fail(why);
        if (sl.words.size() == 2 && sl.words[0] == "print" && sl.words[1] == "gpu") r.countsAsked_ = true;
        r.lines_.push_back(std::move(sl));
    }
    // Lines run in file order; frame lines and time lines interleave as they come due (a line that
    // comes due before the one above it ran is refused when it runs, as the order depends on --frame-dt).
    return r;
}

bool ScriptRunner::Due(const ScriptLine& l, int framesDone, double elapsed) const {
    if (l.frame >= 0) return framesDone >= l.frame + (l.relative ? lastRunFrames_ : 0);
    return elapsed + 1e-9 >= l.seconds + (l.relative ? lastRunElapsed_ : 0);
}

bool ScriptRunner::Fail(const ScriptLine& l, const std::string& why, int status) {
    failure_ = name_ + ":" + std::to_string(l.lineNumber) + ": " + why;
    failureStatus_ = status;
    return false;
}

bool ScriptRunner::Wait(engine::Engine& engine, const ScriptLine& l, double elapsed, std::ostream& out) {
    if (waitStarted_ < 0) waitStarted_ = elapsed;
    try {
        Check(engine, l.words);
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
        if (!l.relative && next_ > 0 && previousFrames_ >= 0 && !afterWait && waitStarted_ < 0 &&
            Due(l, previousFrames_, previousElapsed_))
            return Fail(l,
                        "out of order: this line came due before the line above it (line " +
                            std::to_string(lines_[next_ - 1].lineNumber) +
                            ") ran; put the lines in time order",
                        2);
        if (l.wait && !Wait(engine, l, elapsed, out)) {
            if (!failure_.empty()) return false;
            break;
        }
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
    previousFrames_ = framesDone;
    previousElapsed_ = elapsed;
    StepAutopilot(out);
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
ScriptRunner::ScriptRunner(ScriptRunner&& o) noexcept
    : name_(std::move(o.name_)), lines_(std::move(o.lines_)), next_(o.next_), quit_(o.quit_),
      lastRunFrames_(o.lastRunFrames_), lastRunElapsed_(o.lastRunElapsed_),
      previousFrames_(o.previousFrames_), previousElapsed_(o.previousElapsed_),
      waitEndFrames_(o.waitEndFrames_), waitEndElapsed_(o.waitEndElapsed_), waitStarted_(o.waitStarted_),
      autopilot_(o.autopilot_), pilot_(std::move(o.pilot_)), pilotLevel_(o.pilotLevel_),
      countsAsked_(o.countsAsked_) {}

void ScriptRunner::StepAutopilot(std::ostream& out) {
    if (!autopilot_) return;
    auto* level = engine::FindObjectOfType<game::LevelManager>();
    if (!level) {
        pilot_.reset();
        return;
    }
    if (!pilot_ || pilotLevel_ != level) {
        pilot_ = std::make_unique<game::LevelAutopilot>();
        pilotLevel_ = level;
    }
    if (pilot_->outcome() != game::AutopilotOutcome::Running) return;
    pilot_->Step();
    if (pilot_->outcome() != game::AutopilotOutcome::Running)
        out << "autopilot: " << (pilot_->outcome() == game::AutopilotOutcome::Won ? "won" : "lost") << " \""
            << engine::Engine::Current().activeScene().name() << "\"\n";
}

namespace {

// The renderer's counters of the last frame drawn, and the particles alive now.
std::string GpuText() {
    engine::RenderSystem* r = engine::RenderSystem::Current();
    if (!r) return "gpu: no renderer";
    const engine::DeviceStats& st = r->device().stats;
    return "gpu: draw calls " + std::to_string(st.drawCalls) + ", triangles " + std::to_string(st.triangles) +
           ", particles " + std::to_string(st.particles) + " (alive " +
           std::to_string(engine::ParticleSystem::LiveCount()) + ", budget " +
           std::to_string(engine::ParticleSystem::budget()) + ")";
}

// An active object by path or name, or "tag:TAG" for the active object with that tag.
engine::Object& Target(engine::Engine& engine, const std::string& path) {
    engine::Object* o = path.starts_with("tag:") ? engine.FindWithTag(path.substr(4)) : engine.Find(path);
    if (!o) throw ScriptError("no active object \"" + path + "\"");
    return *o;
}

// The same, also when it or a parent is inactive.
engine::Object& AnyTarget(engine::Engine& engine, const std::string& path) {
    if (path.starts_with("tag:")) return Target(engine, path);
    std::string_view p = path;
    if (p.starts_with('/')) p.remove_prefix(1);
    for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        if (engine::Object* o = scene->FindPath(p)) return *o;
    return Target(engine, path); // a name deeper down: only active objects are searched
}

std::string VectorText(const engine::Vec3& v) {
    return "(" + engine::FloatToText(v.x) + ", " + engine::FloatToText(v.y) + ", " +
           engine::FloatToText(v.z) + ")";
}

float SpeedOf(engine::Object& o) {
    auto* body = o.GetComponent<engine::Rigidbody>();
    if (!body) throw ScriptError("\"" + o.Path() + "\" has no Rigidbody");
    return body->velocity().Magnitude();
}

float NumberWord(const std::string& word) {
    float f = 0;
    if (!engine::ParseFloat(word, f)) throw ScriptError("expected a number, got \"" + word + "\"");
    return f;
}

bool BoolWord(const std::string& word) {
    if (word != "true" && word != "false") throw ScriptError("expected true or false, got \"" + word + "\"");
    return word == "true";
}

std::string ActiveText(const engine::Object& o) {
    std::string text = o.activeInHierarchy() ? "true" : "false";
    if (o.activeSelf() && !o.activeInHierarchy()) text += " (set active, under an inactive parent)";
    return text;
}

std::string TimeScaleText(engine::Engine& engine) {
    std::string text = engine::FloatToText(engine.time().requestedTimeScale);
    if (engine.applicationPaused()) {
        text += " (application paused:";
        for (auto& reason : engine.pauseReasons())
            text += " " + reason;
        text += ")";
    }
    return text;
}

engine::Component& ComponentOf(engine::Object& o, const std::string& type) {
    engine::Component* c = engine::FindComponentByType(o, type);
    if (!c) throw ScriptError("\"" + o.Path() + "\" has no component " + type);
    return *c;
}

std::pair<std::string, std::string> SplitMember(const std::string& s) {
    auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        throw ScriptError("expected Type.member, got \"" + s + "\"");
    return {s.substr(0, dot), s.substr(dot + 1)};
}

const engine::FieldBase& FieldOf(engine::Component& c, const std::string& name) {
    const engine::FieldBase* f = c.type() ? c.type()->FindField(name) : nullptr;
    if (!f)
        throw ScriptError((c.type() ? c.type()->name : std::string("component")) + " has no field \"" + name +
                          "\"");
    return *f;
}

// A field's value now: the running one for a live physics field, else the component's member.
std::string FieldText(engine::Component& c, const engine::FieldBase& f) {
    nlohmann::json j;
    if (ReadLiveField(c, c.type()->name, f.name(), j)) return j.dump();
    engine::SaveContext s;
    f.Write(c.type()->cast(&c), j, s);
    return j.dump();
}

std::string WidgetText(engine::Object& o) {
    auto* t = o.GetComponent<engine::Text>();
    if (!t) throw ScriptError("\"" + o.Path() + "\" has no Text");
    return t->text;
}

// What the game reads for `key` as `type`: an absent key gives the game's default for it (the
// store's table of keys), or the default the script names.
std::string PrefText(const std::string& key, const std::string& type, const std::string* givenDefault) {
    if (type != "int" && type != "float" && type != "text")
        throw ScriptError("pref type must be int, float or text, got \"" + type + "\"");
    std::string fallback = type == "text" ? "" : "0";
    if (auto known = game::FindProgressKey(key)) {
        if (game::ProgressTypeName(known->type) != type)
            throw ScriptError("pref " + key + " is stored as " +
                              std::string(game::ProgressTypeName(known->type)) + ", not " + type);
        fallback = known->defaultValue;
    }
    if (givenDefault) fallback = *givenDefault;
    if (type == "int") {
        int d = 0;
        if (!engine::ParseInt(fallback, d)) throw ScriptError("the default of an int must be an integer");
        return std::to_string(engine::PlayerPrefs::GetInt(key, d));
    }
    if (type == "float") return engine::FloatToText(engine::PlayerPrefs::GetFloat(key, NumberWord(fallback)));
    return engine::PlayerPrefs::GetString(key, fallback);
}

// Writes the progress store as the game would; a value that does not read as the type is refused.
void SetPref(const std::string& key, const std::string& type, const std::string& value) {
    if (type == "text") {
        engine::PlayerPrefs::SetString(key, value);
    } else if (type == "int") {
        int i = 0;
        if (!engine::ParseInt(value, i)) throw ScriptError("\"" + value + "\" is not an integer");
        engine::PlayerPrefs::SetInt(key, i);
    } else if (type == "float") {
        float f = 0;
        if (!engine::ParseFloat(value, f)) throw ScriptError("\"" + value + "\" is not a number");
        engine::PlayerPrefs::SetFloat(key, f);
    } else {
        throw ScriptError("pref type must be int, float or text, got \"" + type + "\"");
    }
}

// Hands the player's car back to its driver.
void StopAutopilot() {
    if (engine::Object* car = engine::FindWithTag(game::tags::Car))
        if (auto* ai = car->GetComponentInChildren<vehiclekit::FollowAI>(true)) ai->SetEnabled(false);
}

// A gamepad's buttons ("a", "b", "start", "dpup"...) and axes ("leftx", "lefty", "rightx",
// "righty", "lefttrigger", "righttrigger"); the first use connects the pad.
void SimulatePad(const std::vector<std::string>& w) {
    static const std::map<std::string, engine::GamepadAxis> kAxes = {
        {"leftx", engine::GamepadAxis::LeftX},
        {"lefty", engine::GamepadAxis::LeftY},
        {"rightx", engine::GamepadAxis::RightX},
        {"righty", engine::GamepadAxis::RightY},
        {"lefttrigger", engine::GamepadAxis::LeftTrigger},
        {"righttrigger", engine::GamepadAxis::RightTrigger}};
    static const std::set<std::string> kButtons = {"a",
                                                   "b",
                                                   "x",
                                                   "y",
                                                   "back",
                                                   "guide",
                                                   "start",
                                                   "leftstick",
                                                   "rightstick",
                                                   "leftshoulder",
                                                   "rightshoulder",
                                                   "dpup",
                                                   "dpdown",
                                                   "dpleft",
                                                   "dpright"};
    engine::Input::SetGamepadConnected(true);
    if (w[1] == "axis") {
        auto axis = kAxes.find(w[2]);
        if (axis == kAxes.end()) throw ScriptError("no gamepad axis \"" + w[2] + "\"");
        engine::Input::SimulateGamepadAxis(axis->second, NumberWord(w[3]));
        return;
    }
    if (!kButtons.contains(w[2])) throw ScriptError("no gamepad button \"" + w[2] + "\"");
    engine::Input::SimulateGamepadButton(w[2], w[1] == "down");
}

void Expect(bool ok, const std::string& what, const std::string& want, const std::string& got) {
    if (!ok) throw ScriptError("expected " + what + " to be " + want + ", got " + got);
}

} // namespace

void ScriptRunner::Run(engine::Engine& engine, const ScriptLine& line, std::ostream& out) {
    if (line.words[0] == "try") {
        ScriptLine inner = line;
        inner.words.erase(inner.words.begin());
        try {
            Run(engine, inner, out);
        } catch (const std::exception& e) {
            out << "skipped: " << line.text << " (" << e.what() << ")\n";
        }
        return;
    }
    const auto& w = line.words;
    const std::string& cmd = w[0];
    if (cmd == "quit") {
        quit_ = true;
    } else if (cmd == "click") {
        engine::Object& o = Target(engine, w[1]);
        auto* b = o.GetComponent<engine::Button>();
        if (!b) throw ScriptError("\"" + w[1] + "\" has no Button");
        b->SimulateClick();
    } else if (cmd == "call") {
        engine::Object& o = Target(engine, w[1]);
        auto [type, op] = SplitMember(w[2]);
        engine::Component& c = ComponentOf(o, type);
        const engine::Operation* fn = c.type()->FindOperation(op);
        if (!fn) throw ScriptError(type + " has no operation \"" + op + "\"");
        (*fn)(c, w.size() > 3 ? ParseArgument(w[3]) : engine::Value{});
    } else if (cmd == "set" && w.size() == 5 && w[1] == "pref") {
        SetPref(w[2], w[3], w[4]);
    } else if (cmd == "autopilot") {
        autopilot_ = w[1] == "on";
        if (!autopilot_) StopAutopilot();
        pilot_.reset();
    } else if (cmd == "set") {
        engine::Object& o = Target(engine, w[1]);
        auto [type, field] = SplitMember(w[2]);
        engine::Component& c = ComponentOf(o, type);
        const engine::FieldBase& f = FieldOf(c, field);
        nlohmann::json value = JsonArgument(w[3]);
        engine::LoadContext ctx(name_ + ":" + std::to_string(line.lineNumber), nullptr);
        ctx.objectPath = o.Path();
        ctx.fieldPath = {type, field};
        if (!WriteLiveField(c, c.type()->name, field, value, ctx)) f.Read(c.type()->cast(&c), value, ctx);
        ctx.RunDeferred();
    } else if (cmd == "key") {
        engine::Input::SimulateKey(w[2], w[1] == "down");
    } else if (cmd == "pad") {
        SimulatePad(w);
    } else if (cmd == "touch") {
        // A finger on the middle of a widget, as the on-screen controls are held.
        engine::Object& o = Target(engine, w[2]);
        auto* rect = o.GetComponent<engine::RectTransform>();
        if (!rect) throw ScriptError("\"" + w[2] + "\" has no RectTransform");
        engine::Input::SimulatePointer(0, rect->screenRect().center(), w[1] == "down");
    } else if (cmd == "print") {
        const std::string& what = w[1];
        if (what == "text")
            out << w[2] << ": " << WidgetText(Target(engine, w[2])) << "\n";
        else if (what == "field") {
            engine::Object& o = Target(engine, w[2]);
            auto [type, field] = SplitMember(w[3]);
            engine::Component& c = ComponentOf(o, type);
            out << w[2] << " " << w[3] << " = " << FieldText(c, FieldOf(c, field)) << "\n";
        } else if (what == "pref")
            out << "pref " << w[2] << " = " << PrefText(w[2], w[3], w.size() > 4 ? &w[4] : nullptr) << "\n";
        else if (what == "scene")
            out << "scene " << engine.activeScene().buildIndex() << " \"" << engine.activeScene().name()
                << "\"\n";
        else if (what == "position")
            out << "position " << w[2] << " = " << VectorText(Target(engine, w[2]).transform().position())
                << "\n";
        else if (what == "rotation")
            out << "rotation " << w[2] << " = " << VectorText(Target(engine, w[2]).transform().eulerAngles())
                << "\n";
        else if (what == "speed") {
            float speed = SpeedOf(Target(engine, w[2]));
            out << "speed " << w[2] << " = " << engine::FloatToText(speed) << " m/s ("
                << engine::FloatToText(speed * kMilesPerHour) << " mph)\n";
        } else if (what == "active")
            out << "active " << w[2] << " = " << ActiveText(AnyTarget(engine, w[2])) << "\n";
        else if (what == "timescale")
            out << "timescale = " << TimeScaleText(engine) << "\n";
        else if (what == "gpu")
            out << GpuText() << "\n";
        out.flush();
    } else if (cmd == "expect") {
        Check(engine, w);
        out << "ok: " << line.text << "\n";
    }
}

void ScriptRunner::Check(engine::Engine& engine, const std::vector<std::string>& w) {
    const std::string& what = w[1];
    if (what == "text") {
        std::string got = WidgetText(Target(engine, w[2]));
        Expect(got == w[3], "the text of " + w[2], "\"" + w[3] + "\"", "\"" + got + "\"");
    } else if (what == "field") {
        engine::Object& o = Target(engine, w[2]);
        auto [type, field] = SplitMember(w[3]);
        engine::Component& c = ComponentOf(o, type);
        std::string got = FieldText(c, FieldOf(c, field));
        nlohmann::json want = JsonArgument(w[4]);
        nlohmann::json gotJson = nlohmann::json::parse(got);
        bool same = gotJson == want || (gotJson.is_number() && want.is_number() &&
                                        std::abs(gotJson.get<double>() - want.get<double>()) < 1e-4);
        Expect(same, w[3] + " of " + w[2], want.dump(), got);
    } else if (what == "pref") {
        std::string got = PrefText(w[2], w[3], w.size() > 5 ? &w[5] : nullptr);
        bool same = got == w[4];
        if (!same && w[3] == "float") {
            float a = 0, b = 0;
            same = engine::ParseFloat(got, a) && engine::ParseFloat(w[4], b) && std::abs(a - b) < 1e-4f;
        }
        Expect(same, "pref " + w[2], w[4], got);
    } else if (what == "scene") {
        const std::string& got = engine.activeScene().name();
        int index = -1;
        bool same =
            got == w[2] || (engine::ParseInt(w[2], index) && index == engine.activeScene().buildIndex());
        Expect(same, "the active scene", "\"" + w[2] + "\"", "\"" + got + "\"");
    } else if (what == "log") {
        Expect(log_.ContainsPart(w[2]), "a log line containing", "\"" + w[2] + "\"", "no such line");
    } else if (what == "active") {
        engine::Object& o = AnyTarget(engine, w[2]);
        Expect(o.activeInHierarchy() == BoolWord(w[3]), w[2] + " active", w[3], ActiveText(o));
    } else if (what == "timescale") {
        float want = NumberWord(w[2]);
        Expect(std::abs(engine.time().requestedTimeScale - want) < 1e-4f, "the time scale", w[2],
               TimeScaleText(engine));
    } else if (what == "speed") {
        if (w[3] != "below" && w[3] != "above") throw ScriptError("expect speed PATH below|above M_PER_S");
        float speed = SpeedOf(Target(engine, w[2])), limit = NumberWord(w[4]);
        Expect(w[3] == "below" ? speed < limit : speed > limit, "the speed of " + w[2] + " (m/s)",
               w[3] + " " + w[4], engine::FloatToText(speed));
    } else if (what == "position") {
        engine::Vec3 want{NumberWord(w[3]), NumberWord(w[4]), NumberWord(w[5])};
        float within = w.size() > 6 ? NumberWord(w[6]) : 0.5f;
        engine::Vec3 got = Target(engine, w[2]).transform().position();
        Expect((got - want).Magnitude() <= within, "the position of " + w[2],
               VectorText(want) + " within " + engine::FloatToText(within) + " m", VectorText(got));
    } else if (what == "autopilot") {
        std::string got = AutopilotState();
        bool same = got == w[2] || (w[2] == "finished" && (got == "won" || got == "lost"));
        Expect(same, "the autopilot", w[2], got);
    }
}

std::string ScriptRunner::AutopilotState() const {
    if (!autopilot_) return "off";
    if (!pilot_ || pilot_->outcome() == game::AutopilotOutcome::Running) return "driving";
    return pilot_->outcome() == game::AutopilotOutcome::Won ? "won" : "lost";
}

} // namespace app
