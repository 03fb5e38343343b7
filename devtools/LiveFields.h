#pragma once
// Fields whose value lives in the physics world while a scene runs: a script reads and writes the
// running value (the body's velocity now), not the value the scene file started it with.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Component;
class LoadContext;
} // namespace engine

namespace app {

// The running value of `type.field` of `c`; false when the field is not a live one.
bool ReadLiveField(engine::Component& c, const std::string& type, const std::string& field,
                   nlohmann::json& out);
// Sets the running value through the component, as game code would; false when not a live field.
bool WriteLiveField(engine::Component& c, const std::string& type, const std::string& field,
                    const nlohmann::json& value, engine::LoadContext& ctx);

} // namespace app
