/*
 * Drains SDL's event queue on each Poll and passes keys, pointers and gamepad changes on to Input
 * under the game's own names and coordinates, then reads the accelerometer once. The windowEvents
 * hook sees an event first and can keep it from the rest. At most one gamepad and one
 * accelerometer are open at a time; both belong to this object, are opened by OpenDevices and are
 * closed in the destructor.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <cctype>

namespace engine {

namespace {
constexpr float kStandardGravity = 9.80665f;

float AxisValue(Sint16 v) {
    // Sint16 runs from -32768 to 32767, so each side has its own divisor and both ends reach
    // exactly -1 and 1; dividing -32768 by 32767 would overshoot.
    return v < 0 ? float(v) / 32768.0f : float(v) / 32767.0f;
}

GamepadAxis AxisFor(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return GamepadAxis::Count;
    }
}
} // namespace

SdlInputBackend::SdlInputBackend() {
    SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    OpenDevices();
}

SdlInputBackend::~SdlInputBackend() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (accel_) SDL_SensorClose(accel_);
}

void SdlInputBackend::OpenDevices() {
    // Runs at start and after a gamepad comes or goes; a device already open is kept. If one fails
    // to open, pad_ stays null and the search goes on to the next.
    if (!pad_)
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) break;
    Input::SetGamepadConnected(pad_ != nullptr);
    if (!accel_)
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (accel_ = SDL_SensorOpen(i))) break;
}

std::string SdlInputBackend::KeyName(int sym) {
    if (sym == SDLK_AC_BACK) return "back";
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return sym == SDLK_RETURN ? "return" : "enter";
    std::string name = SDL_GetKeyName(SDL_Keycode(sym));
    for (auto& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void SdlInputBackend::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
    if (accel_) {
        float v[3] = {0, 0, 0};
        // SDL reports m/s^2 with gravity pushing "up" out of the screen; the game reads units of g
        // the other way round (flat, screen up = (0, 0, -1)).
        if (SDL_SensorGetData(accel_, v, 3) == 0)
            Input::SetSensorReading(Vec3{-v[0], -v[1], -v[2]} / kStandardGravity);
    }
}

void SdlInputBackend::Handle(const SDL_Event& e) {
    if (windowEvents && windowEvents(e)) return;
    // SDL counts y down from the top, while Input is given y up from the bottom: with h at 720, a
    // mouse y of 20 becomes 700. A size whose callback is unset counts as 0, so both callbacks are
    // needed for usable positions.
    int h = screenHeight ? screenHeight() : 0;
    int w = screenWidth ? screenWidth() : 0;
    switch (e.type) {
    case SDL_QUIT:
        if (auto* engine = Engine::TryCurrent()) engine->RequestQuit();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key makes the system send repeats; dropping them leaves one down and one up per
        // press.
        if (e.key.repeat) break;
        Input::QueueKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    // SDL may copy each press to the other kind (touches as mouse clicks, mouse clicks as touches):
    // the copies are dropped, so a press counts once, as the device made it.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Input::QueuePointer(kMousePointer, {float(e.button.x), float(h - e.button.y)},
                            e.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueuePointer(kMousePointer, {float(e.motion.x), float(h - e.motion.y)},
                            PointerEventType::Move);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // Finger positions come as fractions of the window: with w 1280 and h 720, (0.25, 0.25)
        // becomes (320, 540).
        Vec2 p{e.tfinger.x * float(w), (1.0f - e.tfinger.y) * float(h)};
        auto type = e.type == SDL_FINGERDOWN ? PointerEventType::Down
                    : e.type == SDL_FINGERUP ? PointerEventType::Up
                                             : PointerEventType::Move;
        Input::QueuePointer(int(e.tfinger.fingerId & 0x7fffffff), p, type);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_) {
            // The event is not matched against pad_: the pad is closed and OpenDevices searches
            // again, so another controller, or the same one if it is still attached, takes over.
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
        }
        OpenDevices();
        break;
    case SDL_CONTROLLERAXISMOTION:
        Input::SimulateGamepadAxis(AxisFor(e.caxis.axis), AxisValue(e.caxis.value));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name =
                SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button)))
            Input::SimulateGamepadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

} // namespace engine
