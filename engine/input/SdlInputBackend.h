#pragma once
// Keyboard, mouse, touch, gamepad, accelerometer and quit from SDL's event queue.
#include "engine/input/InputBackend.h"

#include <functional>
#include <string>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

class SdlInputBackend : public InputBackend {
public:
    SdlInputBackend();
    ~SdlInputBackend() override;
    void Poll() override;
    // Sees every event first (the window's resize and fullscreen keys); returning true consumes it.
    std::function<bool(const SDL_Event&)> windowEvents;
    // Height of the drawable area, for turning SDL's top-left positions into bottom-left ones.
    std::function<int()> screenHeight;
    std::function<int()> screenWidth;

    // The game's name for an SDL key ("left shift", "k", "escape", "back").
    static std::string KeyName(int sdlKeycode);

private:
    void Handle(const SDL_Event& e);
    void OpenDevices();
    _SDL_GameController* pad_ = nullptr;
    _SDL_Sensor* accel_ = nullptr;
};

} // namespace engine
