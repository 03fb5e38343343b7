/*
 * Runs the commands of a test script from one table. FindScriptCommand matches a line, already
 * split into words, to its entry and checks the word count; the entry may hold a read check, which
 * returns an error text or an empty string, and holds a run function. Run functions reach the
 * engine, output, log and autopilot through the ScriptCall and report failure by throwing
 * ScriptError. They index the words directly, so a line has to pass FindScriptCommand before its
 * function is run. ScriptUsage draws its help from the same table.
 */
#include "devtools/ScriptCommands.h"

#include "devtools/LiveFields.h"
#include "devtools/ReplayScriptCommands.h"
#include "devtools/ScriptAutopilot.h"
#include "devtools/ScriptRunFiles.h"
#include "devtools/ScriptRunner.h"
#include "devtools/ScriptValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/GamepadNames.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <initializer_list>
#include <ostream>

namespace app {

namespace {

using namespace script;
using Words = std::vector<std::string>;

// 10 m/s comes out as 22.3694 mph.
constexpr float kMilesPerHour = 2.23694f; // per metre per second

void Expect(bool ok, const std::string& what, const std::string& want, const std::string& got) {
    // Throwing, rather than returning a flag, lets a check be written as a plain sequence of
    // calls: nothing after a failed Expect runs.
    if (!ok) throw ScriptError("expected " + what + " to be " + want + ", got " + got);
}

// A word that must be one of a few: refused when the script is read, so that a `wait` on a misspelt
// state does not wait to its time-out.
std::string OneOf(const std::string& word, std::initializer_list<const char*> choices) {
    // An empty result means the word is accepted. A refusal lists the choices, so "belw" gives:
    // "belw" is not one of below, above.
    std::string list;
    for (const char* c : choices) {
        if (word == c) return std::string();
        list += (list.empty() ? "" : ", ") + std::string(c);
    }
    return "\"" + word + "\" is not one of " + list;
}

// A JSON word that cannot be read (nested too deep, a number out of range) is refused when the
// script is read.
std::string JsonProblem(const std::string& word) {
    try {
        // The parsed value is thrown away, since only the error matters here; the command parses
        // the word again when it runs.
        JsonArgument(word);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "";
}

// --- Acting on objects and the store ---

void RunClick(ScriptCall& c) {
    engine::Object& o = Target(c.engine, c.w[1]);
    auto* b = o.GetComponent<engine::Button>();
    if (!b) throw ScriptError("\"" + c.w[1] + "\" has no Button");
    b->SimulateClick();
}

void RunCall(ScriptCall& c) {
    engine::Object& o = Target(c.engine, c.w[1]);
    auto [type, op] = SplitMember(c.w[2]);
    engine::Component& comp = ComponentOf(o, type);
    // The argument is optional: a line of three words hands the operation a default Value, while a
    // fourth word is parsed and passed on.
    const engine::Operation* fn = comp.type()->FindOperation(op);
    if (!fn) throw ScriptError(type + " has no operation \"" + op + "\"");
    (*fn)(comp, c.w.size() > 3 ? ParseArgument(c.w[3]) : engine::Value{});
}

std::string ReadSet(const Words& w) {
    return JsonProblem(w[3]);
}
void RunSet(ScriptCall& c) {
    engine::Object& o = Target(c.engine, c.w[1]);
    auto [type, field] = SplitMember(c.w[2]);
    engine::Component& comp = ComponentOf(o, type);
    const engine::FieldBase& f = FieldOf(comp, field);
    nlohmann::json value = JsonArgument(c.w[3]);
    engine::LoadContext ctx(c.where, nullptr);
    // The paths are filled in before anything is decoded, because the live write and the plain
    // field read below both get this context.
    ctx.objectPath = o.Path();
    ctx.fieldPath = {type, field};
    // A value that lives in the physics world has to go through its setter, so the live table is
    // asked first, by the component's own type name. Only when it has no such field is the JSON
    // read straight into the component.
    if (!WriteLiveField(comp, comp.type()->name, field, value, ctx))
        f.Read(comp.type()->cast(&comp), value, ctx);
    // Comes after the write, whichever way it went, because decoding may have queued work on this
    // context.
    ctx.RunDeferred();
}

// The type word goes through the JSON check of `set` as well (a word nested too deep or a number out
// of range is refused when read, as it always was).
std::string ReadSetPref(const Words& w) {
    return JsonProblem(w[3]);
}
void RunSetPref(ScriptCall& c) {
    // Words 0 and 1 are "set" and "pref"; key, type and value follow.
    SetPref(c.w[2], c.w[3], c.w[4]);
}

void RunAutopilot(ScriptCall& c) {
    // The table has entries for "on" and "off" only, so a word that isn't "on" must be "off" here.
    // The "down" tests of the key, touch and pad commands rest on the same rule.
    c.autopilot.Switch(c.w[1] == "on");
}
void RunQuit(ScriptCall& c) {
    c.quit = true;
}

// --- Simulated input ---

void RunKey(ScriptCall& c) {
    engine::Input::SimulateKey(c.w[2], c.w[1] == "down");
}

// A finger on the middle of a widget, as the on-screen controls are held.
void RunTouch(ScriptCall& c) {
    engine::Object& o = Target(c.engine, c.w[2]);
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) throw ScriptError("\"" + c.w[2] + "\" has no RectTransform");
    // The centre is worked out anew for each event, so a widget that moved between "down" and "up"
    // gets the release at its new place. The widget must still be found at the release.
    engine::Input::SimulatePointer(0, rect->screenRect().center(), c.w[1] == "down");
}

// A gamepad's buttons ("a", "b", "start", "dpup"...); the first use connects the pad.
void RunPadButton(ScriptCall& c) {
    engine::Input::SetGamepadConnected(true);
    if (!engine::IsGamepadButton(c.w[2])) throw ScriptError("no gamepad button \"" + c.w[2] + "\"");
    engine::Input::SimulateGamepadButton(c.w[2], c.w[1] == "down");
}

// A gamepad's axes ("leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger") from -1 to 1.
void RunPadAxis(ScriptCall& c) {
    engine::Input::SetGamepadConnected(true);
    auto axis = engine::FindGamepadAxis(c.w[2]);
    if (!axis) throw ScriptError("no gamepad axis \"" + c.w[2] + "\"");
    engine::Input::SimulateGamepadAxis(*axis, NumberWord(c.w[3]));
}

// --- Prints: each writes its words as it goes, so a failure shows after what was written ---

void PrintText(ScriptCall& c) {
    // A chain of << is evaluated left to right, so the path and colon are already in the stream if
    // finding the widget or its text throws.
    c.out << c.w[2] << ": " << WidgetText(Target(c.engine, c.w[2])) << "\n";
    c.out.flush();
}

void PrintField(ScriptCall& c) {
    // Object and component are looked up before the first word is written, so a failure there
    // prints nothing; a failure in the field lookup comes after the " = ".
    engine::Object& o = Target(c.engine, c.w[2]);
    auto [type, field] = SplitMember(c.w[3]);
    engine::Component& comp = ComponentOf(o, type);
    c.out << c.w[2] << " " << c.w[3] << " = " << FieldText(comp, FieldOf(comp, field)) << "\n";
    c.out.flush();
}

void PrintPref(ScriptCall& c) {
    const Words& w = c.w;
    // The default is passed as a pointer so that a line without one can be told from a line whose
    // default is an empty word.
    c.out << "pref " << w[2] << " = " << PrefText(w[2], w[3], w.size() > 4 ? &w[4] : nullptr) << "\n";
    c.out.flush();
}

void PrintScene(ScriptCall& c) {
    c.out << "scene " << c.engine.activeScene().buildIndex() << " \"" << c.engine.activeScene().name()
          << "\"\n";
    c.out.flush();
}

void PrintPosition(ScriptCall& c) {
    c.out << "position " << c.w[2] << " = " << VectorText(Target(c.engine, c.w[2]).transform().position())
          << "\n";
    c.out.flush();
}

void PrintRotation(ScriptCall& c) {
    c.out << "rotation " << c.w[2] << " = " << VectorText(Target(c.engine, c.w[2]).transform().eulerAngles())
          << "\n";
    c.out.flush();
}

void PrintSpeed(ScriptCall& c) {
    // Read once and before any output, so both units describe the same value.
    float speed = SpeedOf(Target(c.engine, c.w[2]));
    c.out << "speed " << c.w[2] << " = " << engine::FloatToText(speed) << " m/s ("
          << engine::FloatToText(speed * kMilesPerHour) << " mph)\n";
    c.out.flush();
}

void PrintActive(ScriptCall& c) {
    c.out << "active " << c.w[2] << " = " << ActiveText(AnyTarget(c.engine, c.w[2])) << "\n";
    c.out.flush();
}

void PrintTimeScale(ScriptCall& c) {
    c.out << "timescale = " << TimeScaleText(c.engine) << "\n";
    c.out.flush();
}

void PrintGpu(ScriptCall& c) {
    c.out << GpuText() << "\n";
    c.out.flush();
}

// --- Checks (`expect`, and `wait` on them) ---

void ExpectText(ScriptCall& c) {
    std::string got = WidgetText(Target(c.engine, c.w[2]));
    // The whole text must match exactly, including case and spaces.
    Expect(got == c.w[3], "the text of " + c.w[2], "\"" + c.w[3] + "\"", "\"" + got + "\"");
}

std::string ReadExpectField(const Words& w) {
    return JsonProblem(w[4]);
}
void ExpectField(ScriptCall& c) {
    const Words& w = c.w;
    engine::Object& o = Target(c.engine, w[2]);
    auto [type, field] = SplitMember(w[3]);
    engine::Component& comp = ComponentOf(o, type);
    std::string got = FieldText(comp, FieldOf(comp, field));
    nlohmann::json want = JsonArgument(w[4]);
    // The field's text is parsed back so that values are compared, not spelling: 1 equals 1.0, and
    // the order of keys in an object doesn't matter.
    nlohmann::json gotJson = nlohmann::json::parse(got);
    // The tolerance holds only when both sides are plain numbers: 0.30000001 passes for 0.3, but
    // inside an array or object the same difference fails.
    bool same = gotJson == want || (gotJson.is_number() && want.is_number() &&
                                    std::abs(gotJson.get<double>() - want.get<double>()) < 1e-4);
    Expect(same, w[3] + " of " + w[2], want.dump(), got);
}

void ExpectPref(ScriptCall& c) {
    const Words& w = c.w;
    // The wanted value is word 4 here, which moves the optional default to word 5, one further on
    // than in PrintPref.
    std::string got = PrefText(w[2], w[3], w.size() > 5 ? &w[5] : nullptr);
    bool same = got == w[4];
    // Only floats get a second chance as numbers: a stored 0.5 satisfies a wanted 0.50. For the
    // other types the text must match character by character, so 07 isn't 7.
    if (!same && w[3] == "float") {
        float a = 0, b = 0;
        same = engine::ParseFloat(got, a) && engine::ParseFloat(w[4], b) && std::abs(a - b) < 1e-4f;
    }
    Expect(same, "pref " + w[2], w[4], got);
}

void ExpectScene(ScriptCall& c) {
    const std::string& got = c.engine.activeScene().name();
    int index = -1;
    // Name first, then build index: "expect scene 3" passes in a scene named 3 and in the one with
    // index 3. The index is compared only if the whole condition gets past ParseInt, so a name
    // that is no number can't match by index.
    bool same =
        got == c.w[2] || (engine::ParseInt(c.w[2], index) && index == c.engine.activeScene().buildIndex());
    Expect(same, "the active scene", "\"" + c.w[2] + "\"", "\"" + got + "\"");
}

void ExpectLog(ScriptCall& c) {
    // There is no single actual value to show for a missing line, so the message carries a fixed
    // text instead.
    Expect(c.log.ContainsPart(c.w[2]), "a log line containing", "\"" + c.w[2] + "\"", "no such line");
}

std::string ReadExpectActive(const Words& w) {
    return OneOf(w[3], {"true", "false"});
}
void ExpectActive(ScriptCall& c) {
    engine::Object& o = AnyTarget(c.engine, c.w[2]);
    Expect(o.activeInHierarchy() == BoolWord(c.w[3]), c.w[2] + " active", c.w[3], ActiveText(o));
}

void ExpectTimeScale(ScriptCall& c) {
    float want = NumberWord(c.w[2]);
    // Compares the scale that was requested, with a little room for float rounding.
    Expect(std::abs(c.engine.time().requestedTimeScale - want) < 1e-4f, "the time scale", c.w[2],
           TimeScaleText(c.engine));
}

std::string ReadExpectSpeed(const Words& w) {
    return OneOf(w[3], {"below", "above"});
}
void ExpectSpeed(ScriptCall& c) {
    const Words& w = c.w;
    float speed = SpeedOf(Target(c.engine, w[2])), limit = NumberWord(w[4]);
    // Both comparisons are strict, so at exactly 5 m/s neither "below 5" nor "above 5" holds.
    // ReadExpectSpeed refuses other words, which is why the second branch can take "above" for
    // granted.
    Expect(w[3] == "below" ? speed < limit : speed > limit, "the speed of " + w[2] + " (m/s)",
           w[3] + " " + w[4], engine::FloatToText(speed));
}

void ExpectPosition(ScriptCall& c) {
    const Words& w = c.w;
    engine::Vec3 want{NumberWord(w[3]), NumberWord(w[4]), NumberWord(w[5])};
    // The tolerance is a straight-line distance, not one per axis: 0.3 m off in both x and z is
    // 0.42 m and passes the default, while 0.4 m in both is 0.57 m and fails.
    float within = w.size() > 6 ? NumberWord(w[6]) : 0.5f;
    engine::Vec3 got = Target(c.engine, w[2]).transform().position();
    Expect((got - want).Magnitude() <= within, "the position of " + w[2],
           VectorText(want) + " within " + engine::FloatToText(within) + " m", VectorText(got));
}

std::string ReadExpectAutopilot(const Words& w) {
    return OneOf(w[2], {"won", "lost", "finished", "driving", "off"});
}
void ExpectAutopilot(ScriptCall& c) {
    std::string got = c.autopilot.State();
    // "finished" is not a state of its own but accepts either ending, so a wait on it ends whether
    // the level is won or lost.
    bool same = got == c.w[2] || (c.w[2] == "finished" && (got == "won" || got == "lost"));
    Expect(same, "the autopilot", c.w[2], got);
}

// The table, in the order of the usage text. A line takes the entry whose sub-word it has, else the
// entry of its command without one.
// clang-format off
const ScriptCommand kCommands[] = {
    {"click", "", 2, false, nullptr, RunClick, "click PATH"},
    {"call", "", 3, true, nullptr, RunCall, "call PATH Type.Op [ARG]"},
    {"set", "", 4, false, ReadSet, RunSet, "set PATH Type.field JSON"},
    {"key", "down", 3, false, nullptr, RunKey, "key down|up NAME"},
    {"key", "up", 3, false, nullptr, RunKey, ""},
    {"touch", "down", 3, false, nullptr, RunTouch, ""}, // the usage text does not list touch
    {"touch", "up", 3, false, nullptr, RunTouch, ""},
    {"pad", "down", 3, false, nullptr, RunPadButton, "pad down|up BUTTON"},
    {"pad", "up", 3, false, nullptr, RunPadButton, ""},
    {"pad", "axis", 4, false, nullptr, RunPadAxis, "pad axis AXIS VALUE"},
    {"print", "text", 3, false, nullptr, PrintText, "print text PATH"},
    {"print", "field", 4, false, nullptr, PrintField, "print field PATH Type.field"},
    {"print", "pref", 4, true, nullptr, PrintPref, "print pref KEY int|float|text [DEFAULT]"},
    {"print", "scene", 2, false, nullptr, PrintScene, "print scene"},
    {"print", "position", 3, false, nullptr, PrintPosition, "print position|rotation|speed|active PATH"},
    {"print", "rotation", 3, false, nullptr, PrintRotation, ""},
    {"print", "speed", 3, false, nullptr, PrintSpeed, ""},
    {"print", "active", 3, false, nullptr, PrintActive, ""},
    {"print", "timescale", 2, false, nullptr, PrintTimeScale, "print timescale"},
    {"print", "gpu", 2, false, nullptr, PrintGpu, "print gpu"},
    {"print", "ghost", 2, false, nullptr, PrintGhost, "print ghost"},
    {"expect", "text", 4, false, nullptr, ExpectText, "expect text PATH TEXT"},
    {"expect", "field", 5, false, ReadExpectField, ExpectField, "expect field PATH Type.field JSON"},
    {"expect", "pref", 5, true, nullptr, ExpectPref, "expect pref KEY int|float|text VALUE [DEFAULT]"},
    {"expect", "scene", 3, false, nullptr, ExpectScene, "expect scene NAME"},
    {"expect", "log", 3, false, nullptr, ExpectLog, "expect log TEXT"},
    {"expect", "active", 4, false, ReadExpectActive, ExpectActive, "expect active PATH true|false"},
    {"expect", "timescale", 3, false, nullptr, ExpectTimeScale, "expect timescale VALUE"},
    {"expect", "speed", 5, false, ReadExpectSpeed, ExpectSpeed, "expect speed PATH below|above M_PER_S"},
    {"expect", "position", 6, true, nullptr, ExpectPosition, "expect position PATH X Y Z [WITHIN]"},
    {"expect", "autopilot", 3, false, ReadExpectAutopilot, ExpectAutopilot,
     "expect autopilot won|lost|finished|driving|off"},
    {"expect", "runtime", 3, false, nullptr, ExpectRunTime, "expect runtime SECONDS"},
    {"expect", "ghost", 6, true, nullptr, ExpectGhost, "expect ghost SECONDS X Y Z [WITHIN]"},
    {"set", "pref", 5, false, ReadSetPref, RunSetPref, "set pref KEY int|float|text VALUE"},
    {"autopilot", "on", 2, false, nullptr, RunAutopilot, "autopilot on|off"},
    {"autopilot", "off", 2, false, nullptr, RunAutopilot, ""},
    {"record", "", 2, false, nullptr, RunRecordLine, "record FILE"},
    {"replay", "", 2, false, nullptr, RunReplayLine, "replay FILE"},
    {"quit", "", 1, false, nullptr, RunQuit, "quit"},
};
// clang-format on

} // namespace

// Returns the table entry for a split line, or nullptr when the command is unknown or the number
// of words doesn't fit. The count includes the command word itself.
const ScriptCommand* FindScriptCommand(const std::vector<std::string>& w) {
    if (w.empty()) return nullptr;
    const ScriptCommand* found = nullptr;
    for (const ScriptCommand& c : kCommands) {
        if (c.name != w[0]) continue;
        if (c.sub.empty()) {
            // An entry without a sub-word is only provisional, and the search goes on because a
            // closer match may stand later. For "set pref KEY int 5" the plain "set" is found
            // first and then replaced by "set pref".
            if (!found) found = &c;
        } else if (w.size() >= 2 && w[1] == c.sub) {
            found = &c;
            break;
        }
    }
    // A command whose entries all have sub-words ends here when the second word matches none, as
    // in "print foo".
    if (!found) return nullptr;
    // One extra word at most is allowed, and only for entries marked optional: "expect position"
    // takes 6 or 7 words, "click" exactly 2. Run functions rely on this and test the size only for
    // that last word. A wrong count is refused outright, with no return to the plain entry.
    bool fits =
        found->optional ? w.size() >= found->words && w.size() <= found->words + 1 : w.size() == found->words;
    return fits ? found : nullptr;
}

const std::string& ScriptUsage() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string usage = [] {
        std::string text = "commands: ";
        bool first = true;
        for (const ScriptCommand& c : kCommands) {
            // An empty usage marks an entry that another's text already covers, such as "key up"
            // under "key down|up NAME", or one that isn't listed.
            if (c.usage.empty()) continue;
            text += (first ? "" : " | ") + std::string(c.usage);
            first = false;
        }
        // "wait" and "try" have no table entries, so their help is added by hand, and
        // FindScriptCommand returns nullptr for a line that still begins with either.
        return text + "; \"wait [Ts] CHECK\" holds the script until an expect CHECK (written without "
                      "expect) holds; \"try COMMAND\" ignores a command's failure; PATH may be tag:TAG";
    }();
    return usage;
}

} // namespace app
