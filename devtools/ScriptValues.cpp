/*
 * Turns the words of script lines into objects, components, fields and values, and engine state
 * back into text. The lookups build on each other: an object is found by path or tag, a component
 * on it by type name, then a field of that component by name. They return references and throw
 * ScriptError when nothing fits, so callers need no null checks. Preferences are read and written
 * under the type words int, float and text.
 */
#include "devtools/ScriptValues.h"

#include "devtools/LiveFields.h"
#include "devtools/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/data/JsonParse.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"

namespace app::script {

// With `tag:Player` the part after the four characters of the prefix is looked up as a tag; other
// words go to Find whole.
engine::Object& Target(engine::Engine& engine, const std::string& path) {
    engine::Object* o = path.starts_with("tag:") ? engine.FindWithTag(path.substr(4)) : engine.Find(path);
    if (!o) throw ScriptError("no active object \"" + path + "\"");
    return *o;
}

engine::Object& AnyTarget(engine::Engine& engine, const std::string& path) {
    if (path.starts_with("tag:")) return Target(engine, path);
    std::string_view p = path;
    // A leading slash is optional here: `/Canvas/HUD` and `Canvas/HUD` search for the same path.
    // The active scene is asked first, so it wins when both scenes have that path.
    if (p.starts_with('/')) p.remove_prefix(1);
    for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        if (engine::Object* o = scene->FindPath(p)) return *o;
    return Target(engine, path); // a name deeper down: only active objects are searched
}

engine::Component& ComponentOf(engine::Object& o, const std::string& type) {
    engine::Component* c = engine::FindComponentByType(o, type);
    if (!c) throw ScriptError("\"" + o.Path() + "\" has no component " + type);
    return *c;
}

// Splits at the first dot, so `A.b.c` gives `A` and `b.c`; `.b`, `A.` and a word without a dot are
// refused.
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

nlohmann::json JsonArgument(const std::string& word) {
    try {
        return engine::ParseJson(word);
    } catch (const engine::JsonError& e) {
        // A word that is not JSON is taken as a plain string, so `Main` needs no inner quotes
        // while `12` becomes a number. Other kinds of error are reported, not turned into a
        // string.
        if (e.kind() != engine::JsonError::Kind::Syntax) throw ScriptError(e.what());
        return word;
    }
}

engine::Value ParseArgument(const std::string& s) {
    int i = 0;
    float f = 0;
    // The order decides the type: `3` becomes an int before the float parser can take it, `2.5` a
    // float, `true` a bool, and what is left a string.
    if (engine::ParseInt(s, i)) return engine::Value(i);
    if (engine::ParseFloat(s, f)) return engine::Value(f);
    if (s == "true") return engine::Value(true);
    if (s == "false") return engine::Value(false);
    return engine::Value(s);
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

std::string VectorText(const engine::Vec3& v) {
    return "(" + engine::FloatToText(v.x) + ", " + engine::FloatToText(v.y) + ", " +
           engine::FloatToText(v.z) + ")";
}

float SpeedOf(engine::Object& o) {
    auto* body = o.GetComponent<engine::Rigidbody>();
    if (!body) throw ScriptError("\"" + o.Path() + "\" has no Rigidbody");
    return body->velocity().Magnitude();
}

std::string ActiveText(const engine::Object& o) {
    std::string text = o.activeInHierarchy() ? "true" : "false";
    if (o.activeSelf() && !o.activeInHierarchy()) text += " (set active, under an inactive parent)";
    return text;
}

std::string TimeScaleText(engine::Engine& engine) {
    std::string text = engine::FloatToText(engine.time().requestedTimeScale);
    // A pause is appended with its reasons and leaves the requested number as it is.
    if (engine.applicationPaused()) {
        text += " (application paused:";
        for (auto& reason : engine.pauseReasons())
            text += " " + reason;
        text += ")";
    }
    return text;
}

std::string FieldText(engine::Component& c, const engine::FieldBase& f) {
    nlohmann::json j;
    // A live value is preferred; otherwise the field is written out as for saving. `c.type()` is
    // used unchecked, so pass a field got from FieldOf, which throws for a component without a
    // type.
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

std::string GpuText() {
    engine::RenderSystem* r = engine::RenderSystem::Current();
    // No renderer is an answer here, not an error, so the line that asked does not fail.
    if (!r) return "gpu: no renderer";
    const engine::DeviceStats& st = r->device().stats;
    return "gpu: draw calls " + std::to_string(st.drawCalls) + ", triangles " + std::to_string(st.triangles) +
           ", particles " + std::to_string(st.particles) + " (alive " +
           std::to_string(engine::ParticleSystem::LiveCount()) + ", budget " +
           std::to_string(engine::ParticleSystem::budget()) + ")";
}

std::string PrefText(const std::string& key, const std::string& type, const std::string* givenDefault) {
    if (type != "int" && type != "float" && type != "text")
        throw ScriptError("pref type must be int, float or text, got \"" + type + "\"");
    // The default is settled in steps, each overriding the one before: the type's own, then a
    // known key's, then the caller's. An int key known with default 5 falls back to 5, or to 7
    // when 7 is given.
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
        // The default is parsed even when the key has a stored value, so a bad one fails whatever
        // the preferences hold.
        if (!engine::ParseInt(fallback, d)) throw ScriptError("the default of an int must be an integer");
        return std::to_string(engine::PlayerPrefs::GetInt(key, d));
    }
    if (type == "float") return engine::FloatToText(engine::PlayerPrefs::GetFloat(key, NumberWord(fallback)));
    return engine::PlayerPrefs::GetString(key, fallback);
}

void SetPref(const std::string& key, const std::string& type, const std::string& value) {
    if (type == "text") {
        engine::PlayerPrefs::SetString(key, value);
    } else if (type == "int") {
        int i = 0;
        // Parsed before anything is stored, so a bad value leaves the preference as it was.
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

} // namespace app::script
