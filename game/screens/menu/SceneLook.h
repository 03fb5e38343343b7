#pragma once
// The stored look settings applied to a scene: the sun's shadows and the environment reflections
// chosen by the quality setting.
#include "engine/render/Light.h"

#include <memory>

namespace engine {
class Cubemap;
}

namespace game {

// The scene's sun: the object named "Directional light", else "Directional Light"; null if neither.
engine::Light* FindDirectionalLight();
// The light on the object named exactly "Directional light" (no fallback), or null.
engine::Light* FindLowerCaseDirectionalLight();
// Quality 0: custom reflections with no texture; 2: custom reflections from `cube`. Other values
// change nothing. Returns whether the value was 0 or 2.
bool ApplyReflections(int quality, const std::shared_ptr<engine::Cubemap>& cube);
std::shared_ptr<engine::Cubemap> LoadBridgeCubemap();

} // namespace game
