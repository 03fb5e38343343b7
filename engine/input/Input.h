#pragma once
// Keys, pointers (mouse and touches), the gamepad and the accelerometer as game code reads them.
//
// Keys are named as in "k", "n", "space", "left shift", "up", "w", "return", "f1". The Escape key,
// the device back key and a gamepad's B and Back buttons are one back key: it reads as "escape" and
// as "back", held while any of them is held. A key "went down" in the frame in which it was pressed,
// and "went up" in the frame it was released.
//
// Screen positions are pixels from the bottom-left corner. The mouse is pointer -1; touches are
// pointers 0, 1, 2... by finger. Every change reaches the game at the start of the next frame, in
// the order it happened, whether it came from the devices or from a script (Simulate...).
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kMousePointer = -1;

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    int id = kMousePointer;
    PointerEventType type = PointerEventType::Down;
    Vec2 position;
};

struct PointerState {
    int id = kMousePointer;
    Vec2 position;
    Vec2 delta;            // movement this frame
    bool down = false;     // held at the end of this frame
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// What the player used last: a key, a touch, or a gamepad button or stick (the mouse counts as
// none of them: a desktop player points at menus with it and drives with keys).
enum class InputDevice { None, Keys, Touch, Gamepad };

// Where the accelerometer reading comes from on a machine without the sensor.
enum class TiltEmulation { None, Keys, Gamepad };

class Input {
public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    // The keys that went down this frame, in the order they were pressed.
    static const std::vector<std::string>& keysWentDown();
    // The gamepad buttons that went down this frame, in the order they were pressed.
    static const std::vector<std::string>& gamepadButtonsWentDown();
    // The device of the last key press, touch, gamepad button or stick push (None until one).
    static InputDevice lastDevice();

    // Device acceleration in units of g (the phone lying flat, screen up, reads about (0, 0, -1)).
    static Vec3 acceleration();
    static bool accelerometerPresent();
    // "keys": the left and right arrow keys tilt the device; "gamepad": the left stick does.
    static void SetTiltEmulation(TiltEmulation mode);
    static TiltEmulation tiltEmulation();

    // Pointers and this frame's pointer events in order.
    static const std::vector<PointerState>& pointers();
    static const std::vector<PointerEvent>& pointerEvents();
    static const PointerState* pointer(int id);
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);

    // "Horizontal" (a/d, left/right, left stick) and "Vertical" (w/s, up/down, left stick), -1..1.
    static float GetAxis(std::string_view name);
    static bool gamepadConnected();
    static float GetGamepadAxis(GamepadAxis axis);
    // Buttons by name: "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder",
    // "dpup", "dpdown", "dpleft", "dpright".
    static bool GetGamepadButton(std::string_view name);
    // The button went down this frame.
    static bool GetGamepadButtonDown(std::string_view name);

    // Scripted input for tests and the headless runner; takes effect at the start of the next frame.
    static void SimulateKey(std::string_view name, bool down);
    static void SimulatePointer(int id, Vec2 screenPos, bool down);
    static void SimulateAcceleration(Vec3 a);
    static void SimulateGamepadAxis(GamepadAxis axis, float value);
    static void SimulateGamepadButton(std::string_view name, bool down);
    static void ClearSimulatedAcceleration();

    // Device events (the SDL backend) go through the same queue.
    static void QueueKey(std::string_view name, bool down);
    static void QueuePointer(int id, Vec2 position, PointerEventType type);
    static void SetGamepadConnected(bool on);
    static void SetSensorReading(std::optional<Vec3> a);

    // While the application is paused (the input system sets this at the start of each frame)
    // the keys, axes and gamepad read as released; what the devices do meanwhile is still
    // followed, so a key held through the pause reads as held again once it ends. Pointers are
    // left alone: whatever covers the screen (an ad) takes them.
    static void SetSuspended(bool suspended);
    static bool suspended();
    // For what covers the screen during the pause (a full-screen ad): the key went down this frame,
    // suspended or not.
    static bool GetKeyDownThroughPause(std::string_view name);

    // Applies the queued changes: the start of a frame. `dt` is the unscaled frame time.
    static void NewFrame(float dt);
    // Forgets all state (between tests).
    static void Reset();
};

} // namespace engine
