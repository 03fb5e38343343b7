#pragma once
// The object tags that scenes and prefabs set and the game looks objects up by (FindWithTag,
// CompareTag). The texts are what the scene files hold.
#include <string_view>

namespace game::tags {

inline constexpr std::string_view HudCanvas = "Canves";        // the driving HUD's canvas
inline constexpr std::string_view Car = "Car";                 // the player's car
inline constexpr std::string_view Player = "Player";           // an older name of the player's car
inline constexpr std::string_view MainCamera = "MainCamera";   // the camera that draws the scene
inline constexpr std::string_view CameraPivot = "CameraPivot"; // what the follow camera turns around
inline constexpr std::string_view Ring = "PickUp";             // the ring to pass next
inline constexpr std::string_view RingArrow = "Arrow";         // the arrow that points at it
inline constexpr std::string_view TimerText = "Timertext";     // the countdown's text group
inline constexpr std::string_view LevelManager = "LevelManager";
inline constexpr std::string_view AdsManager = "velto"; // the ads manager object

} // namespace game::tags
