// The gamepad's names are SDL's own: every button SDL reports through the backend is one a script
// and a stored binding accept, and each axis name finds the axis SDL gives that name.
#include "engine/input/GamepadNames.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(GamepadNamesTest, EveryButtonSdlNamesUpToTheDpadIsKnown) {
    for (int b = SDL_CONTROLLER_BUTTON_A; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
        ASSERT_NE(name, nullptr) << b;
        EXPECT_TRUE(IsGamepadButton(name)) << name;
    }
}

TEST(GamepadNamesTest, NamesOutsideSdlsSpellingAreRefused) {
    for (std::string name : {"", "A", "dpup ", "dpad_up", "lefttrigger", "misc1", "touchpad"})
        EXPECT_FALSE(IsGamepadButton(name)) << '"' << name << '"';
    EXPECT_FALSE(FindGamepadAxis("LeftX"));
    EXPECT_FALSE(FindGamepadAxis("a"));
}

TEST(GamepadNamesTest, EachAxisNameFindsTheAxisSdlNamesSo) {
    for (int a = SDL_CONTROLLER_AXIS_LEFTX; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(a));
        ASSERT_NE(name, nullptr) << a;
        auto axis = FindGamepadAxis(name);
        ASSERT_TRUE(axis) << name;
        EXPECT_EQ(int(*axis), a) << name;
    }
}

} // namespace
