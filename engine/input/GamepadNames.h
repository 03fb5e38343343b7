#pragma once
// The names of a gamepad's buttons and axes, as scripts, stored bindings and the SDL reader spell
// them: buttons "a", "b", "start", "dpup"..., axes "leftx", "lefttrigger"...
#include "engine/input/Input.h"

#include <optional>
#include <string_view>

namespace engine {

bool IsGamepadButton(std::string_view name);
std::optional<GamepadAxis> FindGamepadAxis(std::string_view name);

} // namespace engine
