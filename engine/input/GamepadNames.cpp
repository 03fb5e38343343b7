/*
 * Checks gamepad button names and turns axis names into GamepadAxis values by searching two small
 * constant tables. The functions keep no state, and an unknown name gives false or an empty
 * optional instead of an error.
 */
#include "engine/input/GamepadNames.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The order has no meaning here, as the table is searched for membership alone.
constexpr std::string_view kButtons[] = {"a",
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

constexpr std::pair<std::string_view, GamepadAxis> kAxes[] = {{"leftx", GamepadAxis::LeftX},
                                                              {"lefty", GamepadAxis::LeftY},
                                                              {"rightx", GamepadAxis::RightX},
                                                              {"righty", GamepadAxis::RightY},
                                                              {"lefttrigger", GamepadAxis::LeftTrigger},
                                                              {"righttrigger", GamepadAxis::RightTrigger}};

} // namespace

bool IsGamepadButton(std::string_view name) {
    // The comparison is exact, so "A" is not a button. "lefttrigger" is not one either: the
    // triggers are in the axis table.
    return std::ranges::find(kButtons, name) != std::end(kButtons);
}

std::optional<GamepadAxis> FindGamepadAxis(std::string_view name) {
    // The projection compares the name with the first half of each pair: "lefty" finds the second
    // entry and yields GamepadAxis::LeftY.
    auto axis = std::ranges::find(kAxes, name, &std::pair<std::string_view, GamepadAxis>::first);
    if (axis == std::end(kAxes)) return std::nullopt;
    return axis->second;
}

} // namespace engine
