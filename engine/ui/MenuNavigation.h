#pragma once
// Keyboard and gamepad control of a menu screen. The arrows, the d-pad or the left stick move the
// focus to the nearest usable button in that direction (a held d-pad or stick repeats), Enter or
// the A button presses the focused button; the B button is the back key (Input), which the screen's
// own back-key handling answers. The
// focus is shown by this object's own image (a frame), laid over the focused button; it hides
// after a touch or mouse press until the next arrow. Put it on a full-screen child of the canvas,
// drawn last, with an image that does not catch the pointer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiMath.h"

#include <vector>

namespace engine {

class MenuNavigation : public Component {
public:
    float margin = 10; // canvas units the frame stands out around the button
    // Where the focus lands first on a panel: the first of these that is usable, else the largest
    // button (the panel's main action).
    std::vector<Ref<Button>> preferred;
    // When set, the keys work only while one of these panels is shown, and only on its buttons
    // (a driving screen: arrows steer the car until the pause panel or a result popup is up).
    std::vector<Ref<Object>> panels;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    Button* focused() const { return focus_.get(); }
    // Moves the focus one step; (0, 0) just picks a first button when none has the focus.
    void Move(Vec2 direction);
    void Press();

    static void Register(TypeBuilder<MenuNavigation>& t) {
        t.field("margin", &MenuNavigation::margin)
            .field("preferred", &MenuNavigation::preferred)
            .field("panels", &MenuNavigation::panels);
    }

private:
    void ShowFrame(bool show);
    std::vector<Button*> Candidates() const;
    Ref<Button> focus_;
    Vec2 PadStep();
    bool frameShown_ = false;
    Vec2 padDirection_{0, 0};
    float repeatIn_ = 0;
};

} // namespace engine
