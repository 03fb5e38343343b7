/*
 * Collects input changes in a queue and turns them into the state that game code reads during a
 * frame. The Queue and Simulate calls for keys, pointers, buttons and axes append events; NewFrame
 * clears what belonged to the last frame, applies the events in order through Apply, and then
 * advances the emulated tilt. The readers look at one shared State and hide keys, axes and buttons
 * while input is suspended. Nothing here takes a lock, so callers have to keep these calls from
 * overlapping between threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <variant>

namespace engine {

namespace {
struct KeyEvent {
    std::string name;
    bool down;
};
struct AxisEvent {
    GamepadAxis axis;
    float value;
};
struct ButtonEvent {
    std::string name;
    bool down;
};
using Event = std::variant<KeyEvent, PointerEvent, AxisEvent, ButtonEvent>;

struct State {
    std::vector<Event> queue;
    // std::less<> lets the sets be searched with a string_view without building a std::string.
    std::set<std::string, std::less<>> held, wentDown, wentUp;
    std::set<std::string, std::less<>> buttons, buttonsDown;
    std::vector<std::string> keysDownInOrder, buttonsDownInOrder;
    InputDevice lastDevice = InputDevice::None;
    std::set<std::string, std::less<>> backSources; // what holds the back key ("key escape", "pad b")
    float axes[int(GamepadAxis::Count)] = {};
    bool gamepad = false;
    std::vector<PointerState> pointers;
    std::vector<PointerEvent> events;
    std::map<int, bool> queuedDown; // pointer held as of the last queued event
    std::optional<Vec3> simulated, sensor;
    TiltEmulation emulation = TiltEmulation::None;
    Vec3 emulated{0, 0, -1};
    bool suspended = false;
};

State& S() {
    static State s;
    return s;
}

// Only a real change of the held state marks the key as gone down or up, so a repeated down event
// does nothing. A press and release within one frame leave the name in both wentDown and wentUp,
// though it is no longer held.
void SetKeyHeld(const std::string& name, bool down) {
    auto& s = S();
    if (down && !s.held.contains(name)) {
        s.held.insert(name);
        s.wentDown.insert(name);
    } else if (!down && s.held.contains(name)) {
        s.held.erase(name);
        s.wentUp.insert(name);
    }
}

// Escape, the device back key and the pad's B and Back buttons are one back key, held while any of
// them is: letting go of one while another is held releases nothing.
void ApplyBackSource(const std::string& source, bool down) {
    auto& sources = S().backSources;
    if (down)
        sources.insert(source);
    else
        sources.erase(source);
    // With "key escape" and "pad b" both held, releasing the pad button leaves one source, so both
    // names stay held. Releasing the key as well empties the set and both go up.
    for (const char* name : {"escape", "back"})
        SetKeyHeld(name, !sources.empty());
}

// Finds the pointer or adds a new one. The reference lasts until the vector next changes, so it
// must not be kept.
PointerState& PointerFor(int id) {
    auto& ps = S().pointers;
    for (auto& p : ps)
        if (p.id == id) return p;
    ps.push_back({});
    ps.back().id = id;
    return ps.back();
}

// A stick or trigger pushed this far counts as the gamepad being used.
constexpr float kPadUsed = 0.3f;

void ApplyKey(const KeyEvent& e) {
    if (e.down) {
        S().lastDevice = InputDevice::Keys;
        // This has to run before the key is marked as held below, or no press would be listed. The
        // list takes the name that was pressed: Escape adds "escape" here, while wentDown gets
        // "back" too.
        if (!S().held.contains(e.name)) S().keysDownInOrder.push_back(e.name);
    }
    if (e.name == "escape" || e.name == "back")
        ApplyBackSource("key " + e.name, e.down);
    else
        SetKeyHeld(e.name, e.down);
}

void ApplyButton(const ButtonEvent& e) {
    auto& s = S();
    // Tested before the name joins the held buttons below, so a repeated down event is not counted
    // as a new press.
    if (e.down && !s.buttons.contains(e.name)) {
        s.buttonsDown.insert(e.name);
        s.buttonsDownInOrder.push_back(e.name);
    }
    if (e.down) s.lastDevice = InputDevice::Gamepad;
    if (e.down)
        s.buttons.insert(e.name);
    else
        s.buttons.erase(e.name);
    if (e.name == "b" || e.name == "back") ApplyBackSource("pad " + e.name, e.down);
}

void ApplyPointer(const PointerEvent& e) {
    PointerState& p = PointerFor(e.id);
    // Several moves in a frame add up: from x 10 to 15 and then to 30 gives a delta of 5 + 15 =
    // 20.
    p.delta = p.delta + (e.position - p.position);
    p.position = e.position;
    if (e.type == PointerEventType::Down) {
        if (e.id != kMousePointer) S().lastDevice = InputDevice::Touch;
        p.down = true;
        p.pressed = true;
        // Drops the jump from the pointer's previous position to the place of the press, which is
        // not a drag.
        p.delta = {};
    } else if (e.type == PointerEventType::Up) {
        p.down = false;
        // An ended touch stays in the list for the rest of the frame, so that its release can be
        // read; the next NewFrame removes it.
        p.released = true;
    }
    S().events.push_back(e);
}

struct Apply {
    void operator()(const KeyEvent& e) const { ApplyKey(e); }
    void operator()(const PointerEvent& e) const { ApplyPointer(e); }
    void operator()(const AxisEvent& e) const {
        S().axes[int(e.axis)] = e.value;
        // The absolute value makes both directions count, and small readings of a resting stick do
        // not change the device.
        if (std::fabs(e.value) > kPadUsed) S().lastDevice = InputDevice::Gamepad;
    }
    void operator()(const ButtonEvent& e) const { ApplyButton(e); }
};

// Moves the emulated reading towards the tilt asked for. It reads the raw state, so it goes on
// while input is suspended, and with emulation off the target is 0 and the reading returns to
// level. At dt 0.1 a step is at most 0.2, so a held right key gives x 0.2, 0.4, 0.5.
void StepEmulation(float dt) {
    auto& s = S();
    float target = 0;
    if (s.emulation == TiltEmulation::Keys)
        target = (s.held.contains("right") ? 0.5f : 0.0f) - (s.held.contains("left") ? 0.5f : 0.0f);
    if (s.emulation == TiltEmulation::Gamepad) target = s.axes[int(GamepadAxis::LeftX)] * 0.5f;
    // Tilting a phone takes time: the reading follows at up to 2 g per second.
    s.emulated.x = mathf::MoveTowards(s.emulated.x, target, 2.0f * dt);
    // Keeps the vector at length 1, as y stays 0: x 0.5 gives z of about -0.866. The max guards
    // the root against a slightly negative value from rounding.
    s.emulated.z = -std::sqrt(std::max(0.0f, 1.0f - s.emulated.x * s.emulated.x));
}
} // namespace

bool Input::GetKey(std::string_view name) {
    return !S().suspended && S().held.contains(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return !S().suspended && S().wentDown.contains(name);
}
bool Input::GetKeyUp(std::string_view name) {
    return !S().suspended && S().wentUp.contains(name);
}
bool Input::anyKey() {
    return !S().suspended && !S().held.empty();
}
const std::vector<std::string>& Input::keysWentDown() {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::string> none;
    return S().suspended ? none : S().keysDownInOrder;
}
const std::vector<std::string>& Input::gamepadButtonsWentDown() {
    static const std::vector<std::string> none;
    return S().suspended ? none : S().buttonsDownInOrder;
}
InputDevice Input::lastDevice() {
    return S().lastDevice;
}

void Input::SetSuspended(bool suspended) {
    S().suspended = suspended;
}
bool Input::suspended() {
    return S().suspended;
}
bool Input::GetKeyDownThroughPause(std::string_view name) {
    return S().wentDown.contains(name);
}

Vec3 Input::acceleration() {
    auto& s = S();
    // A scripted reading wins over the sensor, and the sensor over the emulation; with none of
    // them the result is the zero vector.
    if (s.simulated) return *s.simulated;
    if (s.sensor) return *s.sensor;
    if (s.emulation != TiltEmulation::None) return s.emulated;
    return {};
}

bool Input::accelerometerPresent() {
    return S().sensor.has_value();
}
void Input::SetTiltEmulation(TiltEmulation mode) {
    S().emulation = mode;
}
TiltEmulation Input::tiltEmulation() {
    return S().emulation;
}

const std::vector<PointerState>& Input::pointers() {
    return S().pointers;
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().events;
}

const PointerState* Input::pointer(int id) {
    // The pointer returned points into the shared list, so it must not be kept past the next
    // NewFrame or Reset.
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

Vec2 Input::mousePosition() {
    auto* p = pointer(kMousePointer);
    return p ? p->position : Vec2{};
}

bool Input::GetMouseButton(int button) {
    auto* p = pointer(kMousePointer);
    // Button 0 is the one tracked; other numbers read as not held, as does the mouse before its
    // first event.
    return button == 0 && p && p->down;
}
bool Input::GetMouseButtonDown(int button) {
    auto* p = pointer(kMousePointer);
    return button == 0 && p && p->pressed;
}
bool Input::GetMouseButtonUp(int button) {
    auto* p = pointer(kMousePointer);
    return button == 0 && p && p->released;
}

int Input::touchCount() {
    int n = 0;
    for (auto& p : S().pointers)
        if (p.id >= 0 && (p.down || p.released)) ++n;
    return n;
}

Touch Input::GetTouch(int index) {
    int n = 0;
    for (auto& p : S().pointers) {
        if (p.id < 0 || !(p.down || p.released)) continue;
        // The index counts current touches and is not a finger id: with fingers 0 and 2 on the
        // screen, index 1 is finger 2.
        if (n++ != index) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.delta;
        // The order decides: a touch that began and ended in the same frame reads as Began.
        t.phase = p.pressed                            ? TouchPhase::Began
                  : p.released                         ? TouchPhase::Ended
                  : (p.delta.x != 0 || p.delta.y != 0) ? TouchPhase::Moved
                                                       : TouchPhase::Stationary;
        return t;
    }
    // An index outside the current touches gives a default Touch, which looks like finger 0
    // beginning, so compare it with touchCount() first.
    return {};
}

float Input::GetAxis(std::string_view name) {
    auto key = [](const char* k) { return GetKey(k) ? 1.0f : 0.0f; };
    float v = 0;
    // GetKey already reads as released during suspension, but the stick values added below would
    // still come through.
    if (S().suspended) return 0;
    if (name == "Horizontal")
        v = key("d") + key("right") - key("a") - key("left") + S().axes[int(GamepadAxis::LeftX)];
    else if (name == "Vertical")
        v = key("w") + key("up") - key("s") - key("down") - S().axes[int(GamepadAxis::LeftY)];
    // The sum can leave the range: "d" and "right" together give 2, which becomes 1. Opposite keys
    // cancel to 0, and so does an unknown name.
    return std::clamp(v, -1.0f, 1.0f);
}

bool Input::gamepadConnected() {
    return S().gamepad;
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    // Count is the size of the axes array and has no slot in it, so it must not be used as an
    // index.
    return axis == GamepadAxis::Count || S().suspended ? 0.0f : S().axes[int(axis)];
}
bool Input::GetGamepadButton(std::string_view name) {
    return !S().suspended && S().buttons.contains(name);
}
bool Input::GetGamepadButtonDown(std::string_view name) {
    return !S().suspended && S().buttonsDown.contains(name);
}

void Input::SimulateKey(std::string_view name, bool down) {
    QueueKey(name, down);
}

void Input::SimulatePointer(int id, Vec2 screenPos, bool down) {
    // Compares with the last queued state, since the pointer list does not change until NewFrame.
    // Two calls with down true before the next frame thus queue a Down and then a Move, not two
    // presses.
    bool was = S().queuedDown[id];
    if (down && !was)
        QueuePointer(id, screenPos, PointerEventType::Down);
    else if (!down && was)
        QueuePointer(id, screenPos, PointerEventType::Up);
    else
        QueuePointer(id, screenPos, PointerEventType::Move);
}

void Input::SimulateAcceleration(Vec3 a) {
    S().simulated = a;
}
void Input::ClearSimulatedAcceleration() {
    S().simulated.reset();
}
void Input::SimulateGamepadAxis(GamepadAxis axis, float value) {
    // Count is dropped here because Apply uses the axis as an array index without a check.
    if (axis != GamepadAxis::Count) S().queue.push_back(AxisEvent{axis, std::clamp(value, -1.0f, 1.0f)});
}
void Input::SimulateGamepadButton(std::string_view name, bool down) {
    S().queue.push_back(ButtonEvent{std::string(name), down});
}

void Input::QueueKey(std::string_view name, bool down) {
    S().queue.push_back(KeyEvent{std::string(name), down});
}

void Input::QueuePointer(int id, Vec2 position, PointerEventType type) {
    // Recorded while queueing, so device events and SimulatePointer agree on whether the pointer
    // is held.
    if (type == PointerEventType::Down) S().queuedDown[id] = true;
    if (type == PointerEventType::Up) S().queuedDown[id] = false;
    S().queue.push_back(PointerEvent{id, type, position});
}

void Input::SetGamepadConnected(bool on) {
    S().gamepad = on;
}
void Input::SetSensorReading(std::optional<Vec3> a) {
    S().sensor = a;
}

void Input::NewFrame(float dt) {
    auto& s = S();
    s.wentDown.clear();
    s.wentUp.clear();
    s.buttonsDown.clear();
    s.keysDownInOrder.clear();
    s.buttonsDownInOrder.clear();
    s.events.clear();
    // Touches that ended last frame are gone; the mouse stays where it is.
    std::erase_if(s.pointers, [](const PointerState& p) { return p.id >= 0 && !p.down; });
    // What remains is the mouse and the touches still held; they keep their position and lose the
    // marks of the last frame.
    for (auto& p : s.pointers) {
        p.pressed = p.released = false;
        p.delta = {};
    }
    std::vector<Event> queue;
    // The swap leaves the shared queue empty, so events that arrive later wait for the next frame.
    queue.swap(s.queue);
    for (auto& e : queue)
        std::visit(Apply{}, e);
    // Runs after the events, so the tilt follows the keys and stick of this frame.
    StepEmulation(dt);
}

void Input::Reset() {
    // Also drops queued events, the suspension and the simulated reading, and ends the life of
    // references handed out earlier by pointers() and the like.
    S() = State{};
}

} // namespace engine
