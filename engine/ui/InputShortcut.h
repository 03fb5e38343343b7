#pragma once
// A key and a gamepad button for an on-screen control, for a player without a touch screen: either
// works the control on this object as a tap on its middle would (a Button is clicked, a Toggle
// flipped), and only while such a tap would reach it: shown, interactable and not covered by a
// popup or panel.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>
#include <string_view>

namespace engine {

class InputShortcut : public Component {
public:
    std::string key;       // a key as Input names it ("r"); empty for none
    std::string padButton; // a gamepad button as Input names it ("y"); empty for none
    // An action of InputBindings ("repair"): when set, its bound keys and buttons replace the two above.
    std::string action;

    void Update() override;
    // Whether a tap on the middle of `o` would reach it rather than something drawn over it.
    static bool TapReaches(const Object& o);
    // The key and button, or the bindings of the action, went down this frame.
    static bool Pressed(std::string_view action, std::string_view key, std::string_view padButton);

    static void Register(TypeBuilder<InputShortcut>& t) {
        t.field("key", &InputShortcut::key)
            .field("padButton", &InputShortcut::padButton)
            .field("action", &InputShortcut::action);
    }
};

} // namespace engine
