/*
 * Checks which driving hint is chosen for the input device used last, and that the keyboard hint
 * is built from the current key bindings.
 */
#include "game/hud/FirstRunHint.h"
#include "engine/input/InputBindings.h"

#include <gtest/gtest.h>

using engine::InputDevice;
using game::FirstRunHint;

TEST(FirstRunHintTest, TheHintFollowsTheDeviceUsedLast) {
    // The stored touch scheme matters only for touch, or on a phone before any input: keys and
    // gamepad override it, even on a phone. An unrecognised scheme falls back to the buttons.
    struct Case {
        InputDevice device;
        bool phone;
        const char* touchScheme;
        const char* scheme;
    } cases[] = {
        {InputDevice::Keys, true, "Tilt", "keys"},        {InputDevice::Gamepad, false, "Button", "gamepad"},
        {InputDevice::Touch, false, "Tilt", "tilt"},      {InputDevice::Touch, false, "Button", "buttons"},
        {InputDevice::None, false, "Tilt", "keys"}, // a desktop before any input
        {InputDevice::None, true, "", "buttons"},   // a phone before any choice: the buttons
        {InputDevice::None, true, "Steering", "buttons"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstRunHint::SchemeFor(c.device, c.phone, c.touchScheme), c.scheme)
            << int(c.device) << " " << c.phone << " " << c.touchScheme;
}

TEST(FirstRunHintTest, TheKeysShownAreTheKeysBoundNow) {
    // Bindings are shared by the whole process, so the defaults are restored before the exact text
    // is compared and again at the end for later tests.
    engine::InputBindings::RestoreDefaults();
    EXPECT_EQ(FirstRunHint::HintText("keys"), "UP / W  drive     DOWN / S  brake\nLEFT / A and RIGHT / D  "
                                              "steer     LEFT SHIFT / RIGHT SHIFT / N  boost");
    engine::InputBindings::BindKey(engine::Action::Throttle, "i");
    // The new key replaces both defaults, so the text begins with "I" instead of "UP / W".
    EXPECT_TRUE(FirstRunHint::HintText("keys").starts_with("I  drive"));
    EXPECT_NE(FirstRunHint::HintText("tilt").find("Tilt the device"), std::string::npos);
    EXPECT_NE(FirstRunHint::HintText("buttons").find("arrow buttons"), std::string::npos);
    EXPECT_NE(FirstRunHint::HintText("gamepad").find("RIGHT SHOULDER  boost"), std::string::npos);
    engine::InputBindings::RestoreDefaults();
}
