#pragma once
// On a desktop the on-screen touch controls step aside while the player drives with the keyboard
// or a gamepad: any key or gamepad input fades them out over `fadeSeconds`, and a touch anywhere,
// or a mouse press on one of them, brings them back (that press still works the control). On a
// phone they always stay. The fade is a CanvasGroup alpha on each control (added when missing);
// a faded control still takes the pointer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {

class TouchControlsFade : public Component {
public:
    std::vector<Ref<Object>> controls;
    float fadeSeconds = 0.25f;
    float hiddenAlpha = 0;
    // Whether the fade applies here: on for desktop builds (platform "other").
    bool onlyOnDesktop = true;

    void Start() override;
    void Update() override;
    // 1 when fully shown, hiddenAlpha when fully faded.
    float alpha() const { return alpha_; }
    bool showing() const { return showing_; }

    static void Register(TypeBuilder<TouchControlsFade>& t);

private:
    bool KeyOrGamepadUsed() const;
    bool TouchedOrPressedOnControls() const;
    bool IsControl(const Object* o) const;
    void Apply();
    float alpha_ = 1;
    bool showing_ = true;
};

} // namespace engine
