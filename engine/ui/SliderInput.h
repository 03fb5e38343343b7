#pragma once
// Keys and a gamepad axis for an on-screen slider (the camera slider of a driving screen), for a
// player without a touch screen: while a key is held the value moves towards its end at `speed`
// per second of real time, the axis moves it as far as it is pushed past its dead zone, and the
// centre key or button puts it back in the middle. Like a finger, they work only while a tap on
// the slider would reach it.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace engine {

class SliderInput : public Component {
public:
    std::string lowerKey, raiseKey, centreKey; // key names as Input reads them; empty for none
    std::string padAxis;                       // "leftx", "lefty", "rightx" or "righty"; empty for none
    std::string centrePadButton;
    std::string centreAction; // an action of InputBindings: when set, it centres in place of the two above
    float speed = 2;          // value units per second with a key held or the axis pushed fully
    float deadZone = 0.2f;    // of the axis

    void Update() override;

    static void Register(TypeBuilder<SliderInput>& t) {
        t.field("lowerKey", &SliderInput::lowerKey)
            .field("raiseKey", &SliderInput::raiseKey)
            .field("centreKey", &SliderInput::centreKey)
            .field("padAxis", &SliderInput::padAxis)
            .field("centrePadButton", &SliderInput::centrePadButton)
            .field("centreAction", &SliderInput::centreAction)
            .field("speed", &SliderInput::speed)
            .field("deadZone", &SliderInput::deadZone);
    }

private:
    float Push() const;
};

} // namespace engine
