#pragma once
// What the commands of a script name and show: objects by path or tag, their components and fields,
// stored values, and the texts a script prints for them. Each throws ScriptError naming what is
// missing or malformed.
#include "engine/core/Math.h"
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace engine {
class Component;
class Engine;
class FieldBase;
class Object;
} // namespace engine

namespace app::script {

// An active object by path or name, or "tag:TAG" for the active object with that tag.
engine::Object& Target(engine::Engine& engine, const std::string& path);
// The same, also when it or a parent is inactive.
engine::Object& AnyTarget(engine::Engine& engine, const std::string& path);
engine::Component& ComponentOf(engine::Object& o, const std::string& type);
// "Type.member" into its two halves.
std::pair<std::string, std::string> SplitMember(const std::string& s);
const engine::FieldBase& FieldOf(engine::Component& c, const std::string& name);

// A JSON word of `set` and `expect field`; a word that is not JSON is a text.
nlohmann::json JsonArgument(const std::string& word);
// An operation's argument: an integer, a number, true/false or a text.
engine::Value ParseArgument(const std::string& s);
float NumberWord(const std::string& word);
bool BoolWord(const std::string& word);

std::string VectorText(const engine::Vec3& v);
// The speed of the object's Rigidbody in m/s.
float SpeedOf(engine::Object& o);
std::string ActiveText(const engine::Object& o);
std::string TimeScaleText(engine::Engine& engine);
// A field's value now: the running one for a live physics field, else the component's member.
std::string FieldText(engine::Component& c, const engine::FieldBase& f);
std::string WidgetText(engine::Object& o);
// The renderer's counters of the last frame drawn, and the particles alive now.
std::string GpuText();

// What the game reads for `key` as `type`: an absent key gives the game's default for it (the
// store's table of keys), or the default the script names.
std::string PrefText(const std::string& key, const std::string& type, const std::string* givenDefault);
// Writes the progress store as the game would; a value that does not read as the type is refused.
void SetPref(const std::string& key, const std::string& type, const std::string& value);

} // namespace app::script
