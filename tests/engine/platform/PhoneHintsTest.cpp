// The phone's SDL settings are in place once applied.
#include "engine/platform/PhoneHints.h"

#include <SDL_hints.h>
#include <gtest/gtest.h>

#include <string>

// Applies the hints, then reads each one back through SDL_GetHint and compares it as text. The
// null check is an ASSERT because it must stop the test before a null pointer is compared with a
// std::string.
TEST(PhoneHints, TheBackKeyIsTrappedTouchesAreNotDoubledAndTheScreenIsLandscape) {
    engine::ApplyPhoneHints();
    struct Case {
        const char* hint;
        std::string value;
    } cases[] = {
        {SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"},
        {SDL_HINT_MOUSE_TOUCH_EVENTS, "0"},
        {SDL_HINT_TOUCH_MOUSE_EVENTS, "0"},
        {SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight"},
    };
    for (auto& c : cases) {
        const char* set = SDL_GetHint(c.hint);
        ASSERT_NE(set, nullptr) << c.hint;
        EXPECT_EQ(set, c.value) << c.hint;
    }
}
